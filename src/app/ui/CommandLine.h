#pragma once

#include <QString>
#include <QStringList>

// What the program's command line chooses. `--help` and `--version` print
// and end the process inside parse().
struct CommandLine {
    QString settingsFile;      // --settings FILE: the settings file of this run
    QString initialSettings;   // --initial-settings FILE: read while there is none yet
    QString demoProfileOut;    // --write-demo-profile FILE: write the demo profile, then end
    bool inUserRoutes = false; // --routes: run in the user's routes folder

    // The arguments of the running application (argv).
    static CommandLine parse(const QStringList& arguments);
    // Whether the arguments only ask for the usage or the version, which
    // are printed without opening any window (no display needed).
    static bool onlyPrints(int argc, char** argv);
};

#pragma once

#include <QString>

// Where the settings file of a run lives, and the files kept beside it.
//
// In this order:
//   1. a file named on the command line (--settings FILE), always;
//   2. portable mode: a settings file that already lies beside the
//      executable, named after it with ".in4", while that folder is
//      writable (a copy carried on a USB stick keeps its settings with it);
//   3. otherwise the user's configuration folder,
//      $XDG_CONFIG_HOME/fareboard/fareboard.in4 (~/.config/fareboard/...),
//      made with its folder at the first save.
// An installed copy in a folder the user cannot write therefore keeps its
// settings under ~/.config even when a settings file lies beside it.
class SettingsLocation {
public:
    enum class Kind { CommandLine, Portable, UserConfig };

    struct Inputs {
        QString commandLineFile;  // empty when --settings was not given
        QString programFolder;    // the executable's folder
        QString programBaseName;  // the executable's name without extension
        QString userConfigFolder; // the application's configuration folder
    };

    struct Choice {
        QString file;
        Kind kind = Kind::UserConfig;
    };

    static Choice choose(const Inputs& inputs);
    // The inputs of this process: its executable and the user's folders.
    static Inputs ofThisProgram(const QString& commandLineFile = QString());

    // The voice settings of the speech engine, beside the settings file.
    static QString speechFile(const QString& settingsFile);
    // The board's size and window options, beside the settings file and
    // apart from it, so the settings file's layout stays as it is.
    static QString viewFile(const QString& settingsFile);
};

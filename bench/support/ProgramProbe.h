#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The real fareboard executable as a user starts it, watched from outside:
// when its first frame is on the screen, how much memory it has used at
// the most, how much processor time it has taken. The executable is run
// from a scratch folder of its own, with the settings file given (or none:
// a first start), in the samples folder.
class ProgramProbe {
public:
    ProgramProbe();
    ~ProgramProbe();

    // The folder the program starts in, where it finds its routes (the
    // samples folder unless set).
    void setWorkingFolder(const QString& folder) { m_process.setWorkingDirectory(folder); }
    // The user's cache folder the program is given (a scratch folder).
    QString cacheFolder() const { return m_folder.filePath(QStringLiteral("cache")); }

    // The settings file the program finds beside itself; empty: none.
    void useSettings(const QByteArray& in4);

    // The milliseconds from the start to the first frame on the screen
    // (negative when none came within 30 s) and the peak memory then.
    struct Sample {
        double ms = -1;
        long peakRssKiB = 0;
    };

    // Starts it on the Qt platform given ("xcb", "offscreen") with the
    // command line given.
    Sample start(const QString& platform, const QStringList& arguments = {});
    // Starts it and returns at once; the clock starts just before.
    void launch(const QString& platform, const QStringList& arguments, QElapsedTimer& clock);
    // The command line of ./scripts/run: the user's routes folder (here the
    // probe's own) and the demo profile as the first start's settings.
    static QStringList demoProfile();
    void stop();
    // Sends `signal` and returns the milliseconds until the program has
    // ended (negative when it had not within 10 s); `exitCode` gets its code.
    double endBy(int signal, int* exitCode);
    // Where the program keeps its settings when none lay beside it.
    QString configSettingsPath() const;

    qint64 pid() const { return m_process.processId(); }
    long peakRssKiB() const;
    double cpuSeconds() const;

    // What a process holds now, from /proc/PID/smaps_rollup: its resident
    // memory, its proportional share of it and the pages only it has written.
    struct Memory {
        long rssKiB = 0;
        long pssKiB = 0;
        long privateDirtyKiB = 0;
    };
    static Memory memoryOf(qint64 pid);
    Memory memory() const { return memoryOf(pid()); }

    // The same measure of the minimal reference window.
    static Sample reference(const QString& platform);
    // The minimal window started and left running in `process` (the clock
    // starts just before).
    static void launchReference(QProcess& process, const QString& platform, QElapsedTimer& clock);

private:
    QTemporaryDir m_folder;
    QString m_executable;
    QProcess m_process;
};

// The fareboard-remote executable beside the program's build, for driving it.
int runRemote(const QStringList& args);

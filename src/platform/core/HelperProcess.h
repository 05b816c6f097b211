#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

// A helper program run beside the board (Open JTalk, for one), started
// from a worker thread with posix_spawn: the C library clones with the
// board's memory shared until the helper's exec (never a copy of the
// board's page tables), and the board sets up nothing of Qt's for it (no
// pipes, notifiers or environment copy), since all it wants is the end.
//
// The helper gets /dev/null for its standard input, output and error, no
// other open file of the board, default signal handling, the given working
// folder and a small environment of its own. It inherits the scheduling
// priority (nice value and policy) of the thread that starts it. It is killed and
// reaped when the object goes, if still running.
class HelperProcess {
public:
    enum class State { NotStarted, Running, Finished };

    HelperProcess() = default;
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // False when the program could not be run; errorString() says why.
    bool start(const QString& program, const QStringList& arguments, const QString& workingFolder);
    // A helper of the program's own that answers requests for as long as it
    // runs: its standard input and output are both `socket` (one end of a
    // socket pair, which the board keeps the other end of), its standard
    // error is the board's, and it gets the board's environment. The
    // working folder is the board's.
    bool startConnected(const QString& program, const QStringList& arguments, int socket);
    // Waits up to `milliseconds` for the helper to end; true once it has.
    bool waitForFinished(int milliseconds);
    // Ends the helper at once (SIGKILL) and reaps it.
    void kill();

    State state() const { return m_state; }
    // True when it ended by itself with exit status 0.
    bool succeeded() const;
    pid_t processId() const { return m_pid; }
    QString errorString() const { return m_error; }

    // The program's own helper `name`: beside the executable, else in
    // ../libexec/fareboard as installed; empty when there is none (or no
    // application object to tell where the executable is).
    static QString installedHelper(const QString& name);

    // What the helper's environment holds: enough for a program that reads
    // and writes files it is given, and nothing of the board's own.
    static QStringList environment();

private:
    bool reap(bool block);
    bool launch(const QString& program, const QStringList& arguments, const QString& workingFolder,
                int socket);

    pid_t m_pid = -1;
    int m_pidFd = -1; // a descriptor that becomes readable when the helper ends
    State m_state = State::NotStarted;
    int m_status = 0;
    QString m_error;
};

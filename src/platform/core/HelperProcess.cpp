/*
 * Runs one helper program per object and reports how it ended. Both start functions go through
 * launch, which sets up streams, working folder and signals before posix_spawn: a plain helper
 * gets null devices and a small environment, a connected one talks over a socket and inherits the
 * board's environment and error stream. The state goes from NotStarted to Running to Finished, and
 * only reap makes the last step, on behalf of waitForFinished or kill.
 */
#include "platform/core/HelperProcess.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A process's descriptor (Linux 5.3 and later): the helper's end can be
// waited for with poll(), with no signal handler that might reap the
// children of others (Qt's own QProcess children included).
int openPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    // The result is the same as from a kernel without the call: -1, which sends waitForFinished to
    // its short sleep.
    errno = ENOSYS;
    return -1;
#endif
}

// argv or envp for posix_spawn: the byte strings, then pointers to them.
class CStrings {
public:
    explicit CStrings(const QStringList& strings) {
        for (const QString& string : strings)
            m_bytes.push_back(QFile::encodeName(string));
        // A second pass, made once m_bytes has stopped growing. The pointers lead into its
        // strings, so they are good only while this object lives.
        for (QByteArray& bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        // posix_spawn finds the end of either list by this null pointer.
        m_pointers.push_back(nullptr);
    }
    char* const* data() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char*> m_pointers;
};

// Ties the two spawn structures to a scope, so each early return in launch releases them.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnActions() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnActions() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

bool nullStreams(SpawnActions& spawn) {
    return posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
           posix_spawn_file_actions_addopen(&spawn.actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
           posix_spawn_file_actions_addopen(&spawn.actions, 2, "/dev/null", O_WRONLY, 0) == 0;
}

// Input and output on the socket; the error stream stays the board's.
bool socketStreams(SpawnActions& spawn, int socket) {
    return posix_spawn_file_actions_adddup2(&spawn.actions, socket, 0) == 0 &&
           posix_spawn_file_actions_adddup2(&spawn.actions, socket, 1) == 0;
}

// Null devices (or the socket) for 0, 1 and 2, nothing else of ours open,
// every signal at its default and none blocked, whatever the board's
// threads have set.
bool prepare(SpawnActions& spawn, const QByteArray& folder, int socket) {
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // File actions run in the child in the order they are added: the socket must be copied to 0
    // and 1 before everything from 3 up is closed. The mask and the default signals take effect
    // only through the flags set last.
    return (socket < 0 ? nullStreams(spawn) : socketStreams(spawn, socket)) &&
           posix_spawn_file_actions_addclosefrom_np(&spawn.actions, 3) == 0 &&
           (folder.isEmpty() ||
            posix_spawn_file_actions_addchdir_np(&spawn.actions, folder.constData()) == 0) &&
           posix_spawnattr_setsigmask(&spawn.attributes, &none) == 0 &&
           posix_spawnattr_setsigdefault(&spawn.attributes, &all) == 0 &&
           posix_spawnattr_setflags(&spawn.attributes,
                                    POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
}

} // namespace

// A helper does not outlive its object: one still running is killed and reaped here, which also
// leaves no zombie behind.
HelperProcess::~HelperProcess() {
    if (m_state == State::Running)
        kill();
    if (m_pidFd >= 0)
        ::close(m_pidFd);
}

QString HelperProcess::installedHelper(const QString& name) {
    // applicationDirPath() needs an application object; without one the answer is the same as for
    // a helper that is not installed.
    if (!QCoreApplication::instance())
        return QString();
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {dir + u'/' + name, dir + QStringLiteral("/../libexec/fareboard/") + name}) {
        // The folder of the program itself comes first. The canonical path has links and ".."
        // resolved.
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).canonicalFilePath();
    }
    return QString();
}

// Built from nothing rather than copied, so a plain helper does not depend on the board's language
// or search path; HOME alone is passed on.
QStringList HelperProcess::environment() {
    QStringList variables{QStringLiteral("PATH=/usr/local/bin:/usr/bin:/bin"),
                          QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LC_ALL=C.UTF-8")};
    if (const QByteArray home = qgetenv("HOME"); !home.isEmpty())
        variables << QStringLiteral("HOME=") + QFile::decodeName(home);
    return variables;
}

bool HelperProcess::start(const QString& program, const QStringList& arguments,
                          const QString& workingFolder) {
    return launch(program, arguments, workingFolder, -1);
}

bool HelperProcess::startConnected(const QString& program, const QStringList& arguments,
                                   int socket) {
    return socket >= 0 && launch(program, arguments, QString(), socket);
}

bool HelperProcess::launch(const QString& program, const QStringList& arguments,
                           const QString& workingFolder, int socket) {
    // An object runs one helper in its life. A failed attempt leaves the state at NotStarted, so
    // another start may follow it.
    if (m_state != State::NotStarted)
        return false;
    // posix_spawn reports a missing program only as an exit status of 127.
    if (!QFileInfo(program).isExecutable() || QFileInfo(program).isDir()) {
        m_error = QStringLiteral("%1 を実行できません").arg(program);
        return false;
    }
    SpawnActions spawn;
    if (!prepare(spawn, QFile::encodeName(workingFolder), socket)) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // By custom the first argument is the program itself.
    CStrings argv(QStringList{program} + arguments);
    CStrings envp(environment());
    const QByteArray path = QFile::encodeName(program);
    // Takes the path as given, with no search through PATH, and returns its error number instead
    // of setting errno.
    const int error = ::posix_spawn(&m_pid, path.constData(), &spawn.actions, &spawn.attributes,
                                    argv.data(), socket < 0 ? envp.data() : environ);
    if (error != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(error));
        m_pid = -1;
        return false;
    }
    m_state = State::Running;
    // A failure here is no failure of the start: the helper runs all the same, and waiting falls
    // back to sleeping.
    m_pidFd = openPidFd(m_pid);
    return true;
}

// Collects the exit status, which can be done only once per process. False means that the helper
// is still running, which happens only when block is false.
bool HelperProcess::reap(bool block) {
    int status = 0;
    pid_t done;
    do
        done = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done == 0)
        return false;
    // Reaped by someone else (done < 0): gone, with no status to trust.
    m_status = done == m_pid ? status : -1;
    m_state = State::Finished;
    return true;
}

// Looks, waits once, then looks again. Without a process descriptor a call for 200 ms sleeps only
// 5 ms, so false says that the helper was still running at the last look, not that the time is up;
// callers wanting the full time must call again.
bool HelperProcess::waitForFinished(int milliseconds) {
    if (m_state != State::Running)
        return m_state == State::Finished;
    if (reap(false))
        return true;
    if (m_pidFd >= 0) {
        // The descriptor turns readable when the process ends, but polling does not collect the
        // status; the reap below still has to.
        pollfd ended{m_pidFd, POLLIN, 0};
        int ready;
        do
            ready = ::poll(&ended, 1, milliseconds);
        while (ready < 0 && errno == EINTR);
    } else {
        // No process descriptor (an old kernel): look again shortly.
        const timespec pause{0, long(std::min(milliseconds, 5)) * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
    return reap(false);
}

void HelperProcess::kill() {
    if (m_state != State::Running)
        return;
    ::kill(m_pid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this blocking wait does not depend on the helper's
    // cooperation.
    reap(true);
}

bool HelperProcess::succeeded() const {
    // The status is -1 when it could not be collected, and that is ruled out before the macros
    // take it apart. A helper ended by a signal has not exited in this sense, so it does not count
    // as a success.
    return m_state == State::Finished && m_status >= 0 && WIFEXITED(m_status) &&
           WEXITSTATUS(m_status) == 0;
}

#include "ProgramProbe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <csignal>
#include <ctime>
#include <unistd.h>

namespace {

long statusField(qint64 pid, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name(field);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

QProcessEnvironment environmentFor(const QString& platform) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    env.insert(QStringLiteral("FAREBOARD_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    return env;
}

// Waits for the "painted PEAK_RSS_KIB" line; the time is taken when it is
// read.
ProgramProbe::Sample waitForFrame(QProcess& process, const QElapsedTimer& clock) {
    while (process.waitForReadyRead(30000)) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("painted"))
                return {double(clock.nsecsElapsed()) / 1e6, line.split(' ').value(1).toLong()};
        }
    }
    return {};
}

void copyProgram(const QString& from, const QString& to) {
    QFile::copy(from, to);
    QFile::setPermissions(to,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Written out before it runs: pages of a file not yet on the disk count
    // as the private dirty memory of the process that maps them, and the
    // program's own code would be measured as memory it wrote.
    QFile copy(to);
    if (copy.open(QIODevice::ReadOnly))
        ::fsync(copy.handle());
}

} // namespace

ProgramProbe::ProgramProbe() {
    // A copy of its own, so the settings beside it are the probe's (the
    // program uses a settings file found beside itself).
    m_executable = m_folder.filePath(QStringLiteral("fareboard"));
    copyProgram(QStringLiteral(FAREBOARD_PROGRAM_PATH), m_executable);
    // Its helpers (the English voice, the sound decoder), which the program
    // looks for beside itself, as an installed one finds them.
    copyProgram(QStringLiteral(FAREBOARD_ENGLISH_VOICE_PATH),
                m_folder.filePath(QStringLiteral("fareboard-english-voice")));
    copyProgram(QStringLiteral(FAREBOARD_SOUND_DECODER_PATH),
                m_folder.filePath(QStringLiteral("fareboard-sound-decoder")));
    m_process.setWorkingDirectory(QStringLiteral(FAREBOARD_SAMPLES_DIR));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
}

ProgramProbe::~ProgramProbe() {
    stop();
}

void ProgramProbe::useSettings(const QByteArray& in4) {
    const QString path = m_folder.filePath(QStringLiteral("fareboard.in4"));
    QFile::remove(path);
    if (in4.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(in4);
}

ProgramProbe::Sample ProgramProbe::start(const QString& platform, const QStringList& arguments) {
    QElapsedTimer clock;
    launch(platform, arguments, clock);
    return waitForFrame(m_process, clock);
}

void ProgramProbe::launch(const QString& platform, const QStringList& arguments,
                          QElapsedTimer& clock) {
    QProcessEnvironment env = environmentFor(platform);
    // Where the program keeps its settings and the user's routes when none
    // lie beside it.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheFolder());
    m_process.setProcessEnvironment(env);
    clock.start();
    m_process.start(m_executable, arguments);
}

QStringList ProgramProbe::demoProfile() {
    return {QStringLiteral("--routes"), QStringLiteral("--initial-settings"),
            QStringLiteral(FAREBOARD_SAMPLES_DIR "/demo.in4")};
}

ProgramProbe::Memory ProgramProbe::memoryOf(qint64 pid) {
    Memory memory;
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    const auto value = [](const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
    };
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Rss:"))
            memory.rssKiB = value(line);
        else if (line.startsWith("Pss:"))
            memory.pssKiB = value(line);
        else if (line.startsWith("Private_Dirty:"))
            memory.privateDirtyKiB = value(line);
    }
    return memory;
}

void ProgramProbe::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // How long the exit takes is not part of any figure.
    m_process.kill();
    m_process.waitForFinished(10000);
}

double ProgramProbe::endBy(int signal, int* exitCode) {
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(m_process.processId()), signal);
    if (!m_process.waitForFinished(10000))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    *exitCode = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    return ms;
}

QString ProgramProbe::configSettingsPath() const {
    return m_folder.filePath(QStringLiteral("config/fareboard/fareboard.in4"));
}

long ProgramProbe::peakRssKiB() const {
    return statusField(m_process.processId(), "VmHWM:");
}

// The kernel's own count of the process's processor time, all threads, to
// the nanosecond (the tick counts of /proc are 10 ms coarse).
double ProgramProbe::cpuSeconds() const {
    clockid_t clock;
    timespec time{};
    if (clock_getcpuclockid(pid_t(m_process.processId()), &clock) != 0 ||
        clock_gettime(clock, &time) != 0)
        return 0;
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

ProgramProbe::Sample ProgramProbe::reference(const QString& platform) {
    QProcess process;
    QElapsedTimer clock;
    launchReference(process, platform, clock);
    const Sample sample = waitForFrame(process, clock);
    process.kill();
    process.waitForFinished(10000);
    return sample;
}

void ProgramProbe::launchReference(QProcess& process, const QString& platform,
                                   QElapsedTimer& clock) {
    process.setProcessEnvironment(environmentFor(platform));
    process.setStandardErrorFile(QProcess::nullDevice());
    clock.start();
    process.start(QStringLiteral(FAREBOARD_REFERENCE_PATH), {});
}

int runRemote(const QStringList& args) {
    QProcess remote;
    remote.setStandardOutputFile(QProcess::nullDevice());
    remote.start(QStringLiteral(FAREBOARD_REMOTE_PATH), args);
    remote.waitForFinished(30000);
    return remote.exitCode();
}

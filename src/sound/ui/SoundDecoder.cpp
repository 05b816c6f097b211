/*
 * Decodes a sound file in a child process or, when no helper path is known, in this process with
 * SDL's WAV reader. The helper gets the format and the sizes as arguments and the file on standard
 * input, and it answers with raw samples on standard output. Time, memory and output size are
 * checked while it runs, and its exit status is judged once it has stopped. The helper path and
 * the default budget are shared by all threads under one lock.
 */
#include "sound/ui/SoundDecoder.h"

#include "platform/core/HelperProcess.h"
#include "sound/core/AudioLibrary.h"
#include "sound/core/SoundChunk.h"
#include "sound/core/SoundFileCheck.h"
#include "sound/core/WavData.h"
#include "sound/ui/SoundDecode.h"
#include "sound/ui/WavChunkLoader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <SDL_audio.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString helperName = QStringLiteral("fareboard-sound-decoder");
// How often a running helper's memory is looked at.
constexpr int pollMs = 20;

QMutex g_configLock;
QString g_program;
// Tells a settled path from one not looked up yet, so an empty path is also remembered and not
// searched for again.
bool g_programSet = false;
SoundDecoder::Budget g_budget;

// Under the address or thread sanitizer the helper reserves terabytes of
// address space for its shadow memory, so a limit on address space would
// stop it at once; the memory budget is then kept by watching its resident
// size alone.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool limitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool limitAddressSpace = false;
#else
constexpr bool limitAddressSpace = true;
#endif
#else
constexpr bool limitAddressSpace = true;
#endif

// The second field of statm is the resident size in pages: 2560 pages of 4096 bytes give 10485760.
// An unreadable file gives 0 and so counts as no memory used.
qint64 residentBytes(qint64 pid) {
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

// For 44100 Hz, 2 channels and 16-bit samples this is 44100 * 2 * 2 = 176400.
int SoundDecoder::Spec::bytesPerSecond() const {
    return frequency * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
}

QString SoundDecoder::program() {
    QMutexLocker lock(&g_configLock);
    if (!g_programSet) {
        g_program = HelperProcess::installedHelper(helperName);
        g_programSet = true;
    }
    return g_program;
}

void SoundDecoder::setProgram(const QString& path) {
    QMutexLocker lock(&g_configLock);
    g_program = path;
    g_programSet = true;
}

SoundDecoder::Budget SoundDecoder::budget() {
    QMutexLocker lock(&g_configLock);
    return g_budget;
}

void SoundDecoder::setBudget(const Budget& budget) {
    QMutexLocker lock(&g_configLock);
    g_budget = budget;
}

SoundDecoder::Result SoundDecoder::decode(const QByteArray& file, const Spec& spec,
                                          qint64 maxSampleBytes, const Budget& budget) {
    const QString helper = program();
    if (helper.isEmpty())
        return decodeInProcess(file, spec, maxSampleBytes);
    return decodeInHelper(helper, file, spec, maxSampleBytes, budget);
}

SoundDecoder::Result SoundDecoder::decodeInProcess(const QByteArray& file, const Spec& spec,
                                                   qint64 maxSampleBytes) {
    // SDL reads WAV files only: a MIDI file is undecodable here. It is not
    // even handed to SDL, whose error text on a thread of ours (a worker
    // of the pool) would stay allocated after the thread has gone.
    const AudioLibrary* sdl = WavData::looksLikeWav(file) ? AudioLibrary::get() : nullptr;
    if (!sdl)
        return {Outcome::Undecodable, QByteArray()};
    const std::unique_ptr<SoundChunk> chunk(
        WavChunkLoader::load(*sdl, file, spec.frequency, spec.channels));
    // A sound over the limit is refused whole, not cut short.
    if (!chunk || qint64(chunk->bytes()) > maxSampleBytes)
        return {Outcome::Undecodable, QByteArray()};
    // QByteArray makes its own copy, needed because the chunk is destroyed on return.
    return {Outcome::Decoded,
            QByteArray(reinterpret_cast<const char*>(chunk->samples()), qsizetype(chunk->bytes()))};
}

SoundDecoder::Result SoundDecoder::decodeInHelper(const QString& helper, const QByteArray& file,
                                                  const Spec& spec, qint64 maxSampleBytes,
                                                  const Budget& budget) {
    QProcess child;
    child.setProgram(helper);
    child.setArguments({QString::number(spec.frequency), QString::number(spec.format),
                        QString::number(spec.channels), QString::number(file.size()),
                        QString::number(maxSampleBytes)});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // Error text is dropped, so it can neither mix with the samples nor pile up unread.
    child.setStandardErrorFile(QProcess::nullDevice());
    if (limitAddressSpace) {
        const rlim_t limit = rlim_t(budget.memoryBytes);
        // Runs in the child before the helper is executed, so the limit binds the helper and
        // leaves this process alone.
        child.setChildProcessModifier([limit] {
            const rlimit space{limit, limit};
            setrlimit(RLIMIT_AS, &space);
        });
    }
    // Started before the child, so that launching it counts against the time budget.
    QElapsedTimer clock;
    clock.start();
    child.start(QIODevice::ReadWrite);
    if (!child.waitForStarted(budget.milliseconds))
        return {Outcome::Undecodable, QByteArray()};
    // write() only queues the bytes; they go out during the waits below, and the channel closes
    // after the last of them, which the helper sees as end of input.
    child.write(file);
    child.closeWriteChannel();

    QByteArray samples;
    const auto abandon = [&child](Outcome why) {
        // The child is waited for after the kill, because a QProcess should not be destroyed while
        // its process still runs.
        child.kill();
        child.waitForFinished(1000);
        return Result{why, QByteArray()};
    };
    while (child.state() != QProcess::NotRunning) {
        const qint64 left = budget.milliseconds - clock.elapsed();
        if (left <= 0)
            return abandon(Outcome::OverTime);
        // The short wait lets a silent helper be checked too: with 7 ms left it waits 7 ms, with
        // 300 ms left it waits 20.
        child.waitForReadyRead(int(std::min<qint64>(left, pollMs)));
        samples += child.readAllStandardOutput();
        // Checked on each round, so endless output is stopped early instead of being collected
        // until the time is up.
        if (samples.size() > maxSampleBytes)
            return abandon(Outcome::Undecodable);
        if (residentBytes(child.processId()) > budget.memoryBytes)
            return abandon(Outcome::OverMemory);
    }
    // Picks up output that came in with the end of the process; the size is therefore tested once
    // more below.
    samples += child.readAllStandardOutput();
    // Tested before the general failure, which would otherwise swallow this nonzero status. An
    // exit code means something only after a normal exit.
    if (child.exitStatus() == QProcess::NormalExit &&
        child.exitCode() == SoundDecode::noMixerStatus)
        return {Outcome::NoMixer, QByteArray()};
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
        samples.size() > maxSampleBytes)
        return {Outcome::Undecodable, QByteArray()};
    return {Outcome::Decoded, samples};
}

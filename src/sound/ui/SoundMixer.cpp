#include "sound/ui/SoundMixer.h"

#include "platform/core/CappedRead.h"
#include "platform/core/OutsideFile.h"
#include "sound/core/MixerLibrary.h"
#include "sound/core/SoundChunk.h"
#include "sound/core/SoundFileCheck.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/SoundDecoder.h"

#include <QDebug>
#include <QFile>
#include <atomic>

namespace {
constexpr int playerChannels = 4;
// A margin beyond a sound's own length after which a synchronous wait ends
// anyway, so a stalled device can never hold the program for good.
constexpr int stallMarginMs = 2000;
// A sound decodes to at most this much more than its checked length: the
// note tails of a MIDI song.
constexpr int tailSeconds = 30;

bool isPlayerChannel(int channel) {
    return channel >= 0 && channel < playerChannels;
}

SoundFileCheck::Kind kindOf(const QString& path) {
    return path.right(3).toUpper().trimmed() == QLatin1String("MID") ? SoundFileCheck::Kind::Midi
                                                                     : SoundFileCheck::Kind::Wave;
}

QString unplayable(const QString& path, const QString& why) {
    return QStringLiteral("サウンドファイル「%1」は再生できません: %2").arg(path, why);
}

// The helper decodes with a library of its own, which the program itself
// never loads: without it no sound file plays (speech still does). Said
// once in full, then file by file.
QString noMixerWarning(const QString& path) {
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        return QStringLiteral("「%1」を読み込めないため、効果音の再生は使えません")
            .arg(QString::fromLatin1(MixerLibrary::soname()));
    return unplayable(path, QStringLiteral("効果音の再生に要るライブラリがありません。"));
}

// Reads, checks and decodes one sound file; runs on a worker thread. Empty
// samples mean unplayable, and then `warning` says why.
QByteArray decodeFile(const QString& path, const SoundDecoder::Spec& spec, QString& warning) {
    QByteArray bytes;
    const OutsideFile::Outcome outcome =
        OutsideFile::read(path, SoundFileCheck::maxFileBytes, bytes);
    if (!outcome.ok() && outcome.failure != OutsideFile::Failure::TooLarge) {
        warning = unplayable(path, OutsideFile::reason(outcome));
        return {};
    }
    if (!outcome.ok()) {
        warning = CappedRead::tooLargeMessage(path, SoundFileCheck::maxFileBytes);
        return {};
    }
    const SoundFileCheck::Verdict verdict = SoundFileCheck::check(bytes, kindOf(path));
    if (!verdict.playable) {
        warning = unplayable(path, verdict.why);
        return {};
    }
    const qint64 maxSamples =
        qint64(SoundFileCheck::maxSeconds + tailSeconds) * spec.bytesPerSecond();
    const SoundDecoder::Budget budget = SoundDecoder::budget();
    SoundDecoder::Result result = SoundDecoder::decode(bytes, spec, maxSamples, budget);
    switch (result.outcome) {
    case SoundDecoder::Outcome::Decoded:
        if (!result.samples.isEmpty())
            return result.samples;
        break;
    case SoundDecoder::Outcome::OverTime:
        warning = unplayable(path, QStringLiteral("読み込みが %1 ミリ秒を過ぎたため中止しました。")
                                       .arg(budget.milliseconds));
        return {};
    case SoundDecoder::Outcome::OverMemory:
        warning =
            unplayable(path, QStringLiteral("読み込みに %1 を超えるメモリが要るため中止しました。")
                                 .arg(CappedRead::capText(budget.memoryBytes)));
        return {};
    case SoundDecoder::Outcome::NoMixer:
        warning = noMixerWarning(path);
        return {};
    case SoundDecoder::Outcome::Undecodable:
        break;
    }
    warning = unplayable(path, QStringLiteral("内容を読み取れません。"));
    return {};
}

// One decoding serves every play of the same version of a file.
QString decodingKey(const SoundCache::Version& version) {
    return version.key + u'|' + QString::number(version.modified.toMSecsSinceEpoch()) + u'|' +
           QString::number(version.size);
}

} // namespace

SoundMixer& SoundMixer::instance() {
    static SoundMixer player;
    return player;
}

SoundMixer::SoundMixer() {
    // The device outlives the player, whose cache frees chunks on exit.
    AudioDevice::instance();
    m_pool.setMaxThreadCount(2);
}

SoundMixer::~SoundMixer() {
    m_pool.waitForDone();
}

SoundMixer::Start SoundMixer::play(int channel, const QString& path) {
    if (!isPlayerChannel(channel) || !AudioDevice::instance().open())
        return Start::Silent;
    AudioDevice::instance().halt(channel);
    const quint64 request = ++m_request[channel];
    m_waitingFor[channel] = 0;
    const SoundCache::Version version = SoundCache::versionOf(path);
    SoundChunk* chunk = nullptr;
    switch (m_cache.find(version, &chunk)) {
    case SoundCache::State::Playable:
        return start(channel, chunk) ? Start::Playing : Start::Silent;
    case SoundCache::State::Unplayable:
        return Start::Silent;
    case SoundCache::State::Unknown:
        break;
    }
    m_waitingFor[channel] = request;
    decodeLater(channel, version, path);
    return Start::Decoding;
}

void SoundMixer::decodeLater(int channel, const SoundCache::Version& version, const QString& path) {
    QList<Waiter>& waiters = m_decoding[decodingKey(version)];
    waiters.append(Waiter{channel, m_request[channel]});
    if (waiters.size() > 1)
        return; // already being decoded
    const AudioDevice& device = AudioDevice::instance();
    const SoundDecoder::Spec spec{device.frequency(), device.format(), device.outputChannels()};
    m_pool.start([this, version, path, spec] {
        QString warning;
        const QByteArray samples = decodeFile(path, spec, warning);
        if (!warning.isEmpty())
            qWarning().noquote() << warning;
        QMetaObject::invokeMethod(
            &m_receiver, [this, version, samples] { finishDecode(version, samples); },
            Qt::QueuedConnection);
    });
}

void SoundMixer::finishDecode(const SoundCache::Version& version, const QByteArray& samples) {
    // The helper made the samples in the device's format: they play as they are.
    SoundChunk* chunk = samples.isEmpty()
                            ? nullptr
                            : SoundChunk::fromBytes(samples.constData(), size_t(samples.size()));
    m_cache.store(version, chunk);
    const QList<Waiter> waiters = m_decoding.take(decodingKey(version));
    for (const Waiter& waiter : waiters) {
        // Only a channel still waiting for this very request starts.
        if (m_waitingFor[waiter.channel] != waiter.request)
            continue;
        m_waitingFor[waiter.channel] = 0;
        if (chunk)
            start(waiter.channel, chunk);
    }
}

bool SoundMixer::start(int channel, SoundChunk* chunk) {
    m_startGeneration[channel] = AudioDevice::instance().generation(channel);
    m_playingLengthMs[channel] = lengthMs(chunk);
    return AudioDevice::instance().play(channel, chunk);
}

bool SoundMixer::waitForStart(int channel) {
    if (!isPlayerChannel(channel) || !AudioDevice::instance().isOpen())
        return false;
    const quint64 request = m_request[channel];
    if (m_waitingFor[channel] == request) {
        // The decoding ends within its budget; the margin covers reading.
        HeldWait::until([this, channel, request] { return m_waitingFor[channel] != request; },
                        SoundDecoder::budget().milliseconds + stallMarginMs);
    }
    return m_request[channel] == request && m_waitingFor[channel] == 0 &&
           AudioDevice::instance().isPlaying(channel);
}

void SoundMixer::waitForEnd(int channel) {
    if (!isPlayerChannel(channel) || !AudioDevice::instance().isOpen())
        return;
    const quint64 started = m_startGeneration[channel];
    HeldWait::until(
        [channel, started] {
            return AudioDevice::instance().generation(channel) != started ||
                   !AudioDevice::instance().isPlaying(channel);
        },
        m_playingLengthMs[channel] + stallMarginMs);
}

void SoundMixer::stop(int channel) {
    if (!isPlayerChannel(channel) || !AudioDevice::instance().isOpen())
        return;
    ++m_request[channel];
    m_waitingFor[channel] = 0;
    AudioDevice::instance().halt(channel);
}

void SoundMixer::stopAll() {
    if (!AudioDevice::instance().isOpen())
        return;
    for (int channel = 0; channel < playerChannels; ++channel)
        stop(channel);
    m_cache.releaseRetired();
}

bool SoundMixer::isBusy(int channel) const {
    if (!isPlayerChannel(channel) || !AudioDevice::instance().isOpen())
        return false;
    return m_waitingFor[channel] != 0 || AudioDevice::instance().isPlaying(channel);
}

int SoundMixer::lengthMs(const SoundChunk* chunk) const {
    const qint64 bytesPerSecond = AudioDevice::instance().bytesPerSecond();
    return int(qint64(chunk->bytes()) * 1000 / qMax<qint64>(1, bytesPerSecond));
}

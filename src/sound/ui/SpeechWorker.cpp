#include "sound/ui/SpeechWorker.h"

#include "platform/core/MemoryTuning.h"
#include "sound/core/OpenJTalkVoice.h"
#include "sound/core/SpeechCache.h"
#include "sound/core/SpeechSynthesizer.h"
#include "sound/core/WavData.h"
#include "sound/ui/AudioDevice.h"

#include <QFile>
#include <cstdio>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

SpeechWorker::SpeechWorker(const std::atomic<quint64>& latestTicket,
                           std::shared_ptr<SpeechCache> cache, bool fallbackVoice)
    : m_latestTicket(latestTicket), m_cache(std::move(cache)), m_fallbackVoice(fallbackVoice) {}

SpeechWorker::~SpeechWorker() = default;

bool SpeechWorker::initialize(const SpeechSettings& settings) {
    // The worker that makes speech ahead yields to every other thread, and
    // so do the Open JTalk processes it starts, which inherit its nice value
    // and policy (on Linux a thread has its own; Qt's thread priorities do
    // not reach the normal scheduler). Nice 19 alone lets it finish its
    // time slice before the window's thread, woken for its next frame, may
    // run on that processor; the idle policy gives way at once.
    if (!m_fallbackVoice && !m_synthesizer) {
        setpriority(PRIO_PROCESS, id_t(gettid()), 19);
        const sched_param none{};
        sched_setscheduler(gettid(), SCHED_IDLE, &none);
    }
    if (!m_synthesizer)
        m_synthesizer = std::make_unique<SpeechSynthesizer>(m_fallbackVoice);
    if (m_fallbackVoice && settings.engine == SpeechSettings::Engine::OpenJTalk)
        warnMissingOpenJTalk(OpenJTalkVoice::missingPart(settings));
    return m_synthesizer->canSpeakWith(settings);
}

void SpeechWorker::initializeAndReport(const SpeechSettings& settings) {
    emit initialized(initialize(settings));
}

// The same line at the start and at each announcement is written once.
void SpeechWorker::warnMissingOpenJTalk(const QString& problem) {
    if (!problem.isEmpty())
        warnOnce(QStringLiteral("fareboard: %1。espeak-ng で読み上げます").arg(problem));
}

void SpeechWorker::setReadings(const ReadingDictionary& entries) {
    if (m_synthesizer)
        m_synthesizer->setOperatorDictionary(entries);
}

void SpeechWorker::synthesize(quint64 ticket, const SpeechRequest& request) {
    if (!m_synthesizer || ticket != m_latestTicket.load())
        return;
    const QString key = request.key();
    if (const auto ready = m_cache->find(key)) {
        emit synthesized(ticket, ready->wav, ready->reading);
        return;
    }
    QStringList unread;
    // The voice asks between pieces; a stop or a newer request cuts a
    // long synthesis short.
    const auto overtaken = [this, ticket] { return ticket != m_latestTicket.load(); };
    const SpeechSynthesizer::Speech speech =
        m_synthesizer->speak(request.text, request.settings, overtaken, &unread);
    // Announcements come seconds apart: the dictionary's pages need not
    // stay mapped in between, nor pile up from one reading to the next.
    m_synthesizer->releaseDictionary();
    // The previous announcement's samples and MeCab's lattice were freed
    // in the middle of the heaps, where the C library keeps them.
    MemoryTuning::giveFreedPagesBack();
    warnUnread(unread);
    if (ticket == m_latestTicket.load())
        warnMissingOpenJTalk(speech.problem);
    if (ticket != m_latestTicket.load())
        return;
    const QByteArray wav = playable(speech);
    if (speech.byOpenJTalk)
        m_cache->insert(key, {wav, speech.reading});
    emit synthesized(ticket, wav, speech.reading);
}

void SpeechWorker::synthesizeAhead(quint64 ticket, const QList<SpeechRequest>& requests) {
    if (!m_synthesizer)
        return;
    const auto overtaken = [this, ticket] { return ticket != m_latestTicket.load(); };
    for (const SpeechRequest& request : requests) {
        if (overtaken())
            break;
        // Only the engines that are slow to start are worth the ahead work.
        if (request.settings.engine != SpeechSettings::Engine::OpenJTalk)
            continue;
        const QString key = request.key();
        if (m_cache->contains(key))
            continue;
        const SpeechSynthesizer::Speech speech =
            m_synthesizer->speak(request.text, request.settings, overtaken);
        if (!speech.byOpenJTalk)
            break; // Open JTalk fails: the announcement is made when played
        m_cache->insert(key, {playable(speech), speech.reading});
    }
    m_synthesizer->releaseDictionary();
    MemoryTuning::giveFreedPagesBack();
}

// Open JTalk speaks at 48 kHz. Taken to the mixer's rate here, on the
// worker, the mixer need not resample a whole announcement itself at the
// moment it should start to play (some hundreds of milliseconds).
QByteArray SpeechWorker::playable(const SpeechSynthesizer::Speech& speech) {
    if (!speech.byOpenJTalk)
        return WavData::fromPcm16(speech.samples, speech.sampleRate);
    return WavData::fromPcm16(
        WavData::resampled(speech.samples, speech.sampleRate, AudioDevice::sampleRate),
        AudioDevice::sampleRate);
}

void SpeechWorker::loadRecording(quint64 ticket, const QString& wavFile,
                                 const SpeechRequest& request) {
    if (ticket != m_latestTicket.load())
        return;
    QFile file(wavFile);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.size() <= maxRecordingBytes)
        bytes = file.read(maxRecordingBytes);
    if (!WavData::looksLikeWav(bytes)) {
        std::fprintf(stderr, "fareboard: 録音 %s を再生できないため、合成音声で読み上げます\n",
                     wavFile.toUtf8().constData());
        synthesize(ticket, request);
        return;
    }
    emit synthesized(ticket, bytes, QString());
}

void SpeechWorker::warnOnce(const QString& line) {
    if (m_warned.contains(line))
        return;
    m_warned.insert(line);
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

void SpeechWorker::warnUnread(const QStringList& unread) {
    for (const QString& character : unread)
        warnOnce(QStringLiteral("fareboard: 読みの分からない文字「%1」を読み上げから外しました"
                                "（readings.csv に読みを書けます）")
                     .arg(character));
}

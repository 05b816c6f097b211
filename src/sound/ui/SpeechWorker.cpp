#include "sound/ui/SpeechWorker.h"

#include "platform/core/MemoryTuning.h"
#include "sound/core/SpeechSynthesizer.h"
#include "sound/core/WavData.h"

#include <QFile>
#include <cstdio>

SpeechWorker::SpeechWorker(const std::atomic<quint64>& latestTicket)
    : m_latestTicket(latestTicket) {}

SpeechWorker::~SpeechWorker() = default;

bool SpeechWorker::initialize() {
    if (!m_synthesizer)
        m_synthesizer = std::make_unique<SpeechSynthesizer>();
    return m_synthesizer->isValid();
}

void SpeechWorker::initializeAndReport() {
    emit initialized(initialize());
}

void SpeechWorker::setReadings(const ReadingDictionary& entries) {
    if (m_synthesizer)
        m_synthesizer->setOperatorDictionary(entries);
}

void SpeechWorker::synthesize(quint64 ticket, const QString& text, const SpeechSettings& settings) {
    if (!m_synthesizer || ticket != m_latestTicket.load())
        return;
    QStringList unread;
    const QString kana = m_synthesizer->reading(text, &unread);
    // Announcements come seconds apart: the dictionary's pages need not
    // stay mapped in between, nor pile up from one reading to the next.
    m_synthesizer->releaseDictionary();
    // The previous announcement's samples and MeCab's lattice were freed
    // in the middle of the heaps, where the C library keeps them.
    MemoryTuning::giveFreedPagesBack();
    warnUnread(unread);
    // The voice asks between pieces; a stop or a newer request cuts a
    // long synthesis short.
    const auto overtaken = [this, ticket] { return ticket != m_latestTicket.load(); };
    const std::vector<qint16> samples = m_synthesizer->synthesizeReading(kana, settings, overtaken);
    if (ticket != m_latestTicket.load())
        return;
    emit synthesized(ticket, WavData::fromPcm16(samples, m_synthesizer->sampleRate()), kana);
}

void SpeechWorker::loadRecording(quint64 ticket, const QString& wavFile, const QString& text,
                                 const SpeechSettings& settings) {
    if (ticket != m_latestTicket.load())
        return;
    QFile file(wavFile);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.size() <= maxRecordingBytes)
        bytes = file.read(maxRecordingBytes);
    if (!WavData::looksLikeWav(bytes)) {
        std::fprintf(stderr, "fareboard: 録音 %s を再生できないため、合成音声で読み上げます\n",
                     wavFile.toUtf8().constData());
        synthesize(ticket, text, settings);
        return;
    }
    emit synthesized(ticket, bytes, QString());
}

void SpeechWorker::warnUnread(const QStringList& unread) {
    for (const QString& character : unread) {
        if (m_warned.contains(character))
            continue;
        m_warned.insert(character);
        std::fprintf(stderr,
                     "fareboard: 読みの分からない文字「%s」を読み上げから外しました"
                     "（readings.csv に読みを書けます）\n",
                     character.toUtf8().constData());
    }
}

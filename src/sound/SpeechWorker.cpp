/*
 * Turns the newest speech request into a WAV in memory, comparing its ticket with the shared
 * counter before, during and after synthesis. Until initialize() has created the synthesizer,
 * requests are dropped without a signal.
 */
#include "sound/SpeechWorker.h"

#include "sound/SpeechSynthesizer.h"
#include "sound/WavData.h"

SpeechWorker::SpeechWorker(const std::atomic<quint64>& latestTicket)
    : m_latestTicket(latestTicket) {}

SpeechWorker::~SpeechWorker() = default;

bool SpeechWorker::initialize() {
    if (!m_synthesizer)
        m_synthesizer = std::make_unique<SpeechSynthesizer>();
    return m_synthesizer->isValid();
}

void SpeechWorker::synthesize(quint64 ticket, const QString& text, const SpeechSettings& settings) {
    if (!m_synthesizer || ticket != m_latestTicket.load())
        return;
    // The voice asks between pieces; a stop or a newer request cuts a
    // long synthesis short.
    const auto overtaken = [this, ticket] { return ticket != m_latestTicket.load(); };
    const std::vector<qint16> samples = m_synthesizer->synthesize(text, settings, overtaken);
    // Samples of an overtaken request may be cut short, so they are never emitted.
    if (ticket != m_latestTicket.load())
        return;
    emit synthesized(ticket, WavData::fromPcm16(samples, m_synthesizer->sampleRate()));
}

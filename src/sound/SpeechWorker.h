#pragma once

#include "sound/SpeechSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class SpeechSynthesizer;

// Runs the synthesizer on a thread of its own, so that the window never
// waits for speech: MeCab and espeak-ng are created, used and destroyed
// on that one thread.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    // `latestTicket` is the engine's counter of requests; a request whose
    // ticket is no longer the latest is abandoned.
    explicit SpeechWorker(const std::atomic<quint64>& latestTicket);
    ~SpeechWorker() override;

    // Loads MeCab and the voice; false when either fails.
    bool initialize();
    // Synthesises and emits synthesized() unless overtaken meanwhile.
    void synthesize(quint64 ticket, const QString& text, const SpeechSettings& settings);

signals:
    // A WAV file in memory, ready for the mixer.
    void synthesized(quint64 ticket, const QByteArray& wav);

private:
    const std::atomic<quint64>& m_latestTicket;
    std::unique_ptr<SpeechSynthesizer> m_synthesizer;
};

#pragma once

#include "sound/core/SpeechSettings.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <atomic>
#include <memory>

class ReadingDictionary;
class SpeechSynthesizer;

// Runs the synthesizer on a thread of its own, so that the window never
// waits for speech: MeCab and espeak-ng are created, used and destroyed
// on that one thread. Recorded announcements are read there too.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    // Recordings larger than this are not read (about six minutes of CD
    // quality sound).
    static constexpr qint64 maxRecordingBytes = 64 * 1024 * 1024;

    // `latestTicket` is the engine's counter of requests; a request whose
    // ticket is no longer the latest is abandoned.
    explicit SpeechWorker(const std::atomic<quint64>& latestTicket);
    ~SpeechWorker() override;

    // Loads MeCab and the voice; false when either fails.
    bool initialize();
    // The same, reported through initialized().
    void initializeAndReport();
    void setReadings(const ReadingDictionary& entries);
    // Synthesises and emits synthesized() unless overtaken meanwhile.
    // Characters left out of the reading are reported on the standard
    // error, each once.
    void synthesize(quint64 ticket, const QString& text, const SpeechSettings& settings);
    // Emits the WAV file's bytes; a file that cannot be read, or is not a
    // WAV file, is replaced by the synthesised `text`.
    void loadRecording(quint64 ticket, const QString& wavFile, const QString& text,
                       const SpeechSettings& settings);

signals:
    void initialized(bool ok);
    // A WAV file in memory, ready for the mixer, with the kana the voice
    // read (empty for a recording).
    void synthesized(quint64 ticket, const QByteArray& wav, const QString& reading);

private:
    void warnUnread(const QStringList& unread);

    const std::atomic<quint64>& m_latestTicket;
    std::unique_ptr<SpeechSynthesizer> m_synthesizer;
    QSet<QString> m_warned;
};

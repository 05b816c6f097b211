#pragma once

#include "sound/core/SpeechRequest.h"
#include "sound/core/SpeechSynthesizer.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <atomic>
#include <memory>

class ReadingDictionary;
class SpeechCache;

// Runs the synthesizer on a thread of its own, so that the window never
// waits for speech: MeCab and espeak-ng are created, used and destroyed
// on that one thread. Recorded announcements are read there too.
// A second worker, without the espeak-ng voice, makes a route's speech
// ahead into the shared cache on a thread of lowest priority.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    // Recordings larger than this are not read (about six minutes of CD
    // quality sound).
    static constexpr qint64 maxRecordingBytes = 64 * 1024 * 1024;

    // `latestTicket` is the engine's counter of requests; a request whose
    // ticket is no longer the latest is abandoned.
    // `cache` holds the speech made ahead; `fallbackVoice` false for the
    // worker that makes it (see SpeechSynthesizer).
    SpeechWorker(const std::atomic<quint64>& latestTicket, std::shared_ptr<SpeechCache> cache,
                 bool fallbackVoice = true);
    ~SpeechWorker() override;

    // Loads MeCab and the voice; false when either fails. Where `settings`
    // name Open JTalk and it cannot speak, says so in one line.
    bool initialize(const SpeechSettings& settings = SpeechSettings{});
    // The same, reported through initialized().
    void initializeAndReport(const SpeechSettings& settings);
    void setReadings(const ReadingDictionary& entries);
    // Synthesises and emits synthesized() unless overtaken meanwhile.
    // Characters left out of the reading are reported on the standard
    // error, each once.
    // Speech found in the cache is not made again.
    void synthesize(quint64 ticket, const SpeechRequest& request);
    // Makes the speech of each request into the cache, one after the
    // other, until done or until `ticket` is no longer the latest.
    void synthesizeAhead(quint64 ticket, const QList<SpeechRequest>& requests);
    // Emits the WAV file's bytes; a file that cannot be read, or is not a
    // WAV file, is replaced by the synthesised `text`.
    void loadRecording(quint64 ticket, const QString& wavFile, const SpeechRequest& request);

signals:
    void initialized(bool ok);
    // A WAV file in memory, ready for the mixer, with the kana the voice
    // read (empty for a recording).
    void synthesized(quint64 ticket, const QByteArray& wav, const QString& reading);

private:
    void warnUnread(const QStringList& unread);
    static QByteArray playable(const SpeechSynthesizer::Speech& speech);
    void warnOnce(const QString& line);
    void warnMissingOpenJTalk(const QString& problem);

    const std::atomic<quint64>& m_latestTicket;
    std::shared_ptr<SpeechCache> m_cache;
    bool m_fallbackVoice;
    std::unique_ptr<SpeechSynthesizer> m_synthesizer;
    QSet<QString> m_warned;
};

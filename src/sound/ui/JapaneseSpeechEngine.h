#pragma once

#include "sound/core/SpeechEngine.h"
#include "sound/core/SpeechRequest.h"
#include "sound/core/SpeechSettings.h"
#include "sound/ui/SpeechChunk.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class SpeechCache;
class SpeechWorker;

// The program's speech engine: Japanese text is read through MeCab and
// spoken by Open JTalk (or espeak-ng) on a worker thread, and the speech
// plays on a mixer channel of its own, apart from the four sound-player
// channels. A second worker, at the lowest priority, makes the route's
// announcements ahead into a cache, so that "送り" need not wait for them.
// Everything here is called on the user-interface thread and returns at
// once; the speech itself goes on in the background.
class JapaneseSpeechEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    // Voice settings are read from and saved to `settingsFile`.
    explicit JapaneseSpeechEngine(const QString& settingsFile = SpeechSettings::defaultFile());
    ~JapaneseSpeechEngine() override;

    // Starts the worker and loads MeCab and the voice, waiting for it;
    // false when either cannot start (the engine is then unusable).
    bool start();
    // The same without waiting: startFinished() follows on this thread.
    void startInBackground();
    // Starts in the background unless asked already.
    void whenStarted(std::function<void(bool started)> done) override;

    // Stops what is being spoken, then speaks `text`: its first
    // SpokenText::maxCharacters characters, with a warning when it is longer.
    void speak(const QString& text) override;
    void stop() override;
    // 1 while speech is being prepared or played, 0 when silent, -1 when
    // the engine never started.
    int status() const override;
    // The dialog "rate, pitch, volume"; confirmed values are saved.
    void showSettings(QWidget* owner, const QString& title) override;
    // Applies to the texts spoken after it.
    void setReadings(const ReadingDictionary& entries, const QString& version) override;
    // The recording plays on the speech channel at the speech settings'
    // volume; a file that is not a readable WAV file is replaced by the
    // spoken text.
    void playRecording(const QString& wavFile, const QString& text) override;
    // Makes the speech of `texts` ahead with the current settings.
    void prepare(const QStringList& texts) override;
    // The speech made so far (for tests and benchmarks).
    const SpeechCache& cache() const { return *m_cache; }

    // The kana the voice read for the speech playing last; empty for a
    // recording.
    QString lastReading() const { return m_lastReading; }

    SpeechSettings settings() const { return m_settings; }
    // Stores and saves the settings; they apply from the next speech, and
    // the texts prepared last are made ahead again with them.
    void setSettings(const SpeechSettings& settings);

signals:
    // The speech of each speak() as a WAV file in memory, at the moment it
    // starts to play (also without an audio device).
    void speechStarted(const QByteArray& wav);
    // The start has ended: MeCab and the voice are loaded, or `ok` is false.
    void startFinished(bool ok);

private:
    enum class Start { NotAsked, Starting, Started, Failed };

    void makeWorker();
    void makeAheadWorker();
    SpeechRequest request(const QString& text) const;
    void onWorkerInitialized(bool ok);
    void finishStart(bool ok);
    bool isStarted() const { return m_start == Start::Started; }
    // Stops what is playing and hands `request` to the worker under a new
    // ticket; its outcome arrives through play().
    void startRequest(std::function<void(SpeechWorker& worker, quint64 ticket)> request);
    void play(quint64 ticket, const QByteArray& wav, const QString& reading);

    QString m_settingsFile;
    SpeechSettings m_settings;
    QThread m_thread;
    QPointer<SpeechWorker> m_worker;
    std::atomic<quint64> m_ticket{0};
    std::shared_ptr<SpeechCache> m_cache;
    QThread m_aheadThread;
    QPointer<SpeechWorker> m_aheadWorker;
    std::atomic<quint64> m_aheadTicket{0};
    QString m_readingsVersion;
    QStringList m_preparedTexts;
    Start m_start = Start::NotAsked;
    std::vector<std::function<void(bool started)>> m_whenStarted;
    bool m_pending = false;
    SpeechChunk m_speech;
    QString m_lastReading;
};

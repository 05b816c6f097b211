#include "sound/ui/JapaneseSpeechEngine.h"

#include "platform/ui/ModalDialog.h"
#include "sound/core/OpenJTalkVoice.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/SpeechCache.h"
#include "sound/core/SpokenText.h"
#include "sound/ui/AudioDevice.h"
#include "sound/ui/SpeechSettingsDialog.h"
#include "sound/ui/SpeechWorker.h"

#include <QCoreApplication>
#include <QDebug>
#include <utility>

JapaneseSpeechEngine::JapaneseSpeechEngine(const QString& settingsFile)
    : m_settingsFile(settingsFile), m_settings(SpeechSettings::load(settingsFile)),
      m_cache(std::make_shared<SpeechCache>()) {}

namespace {

// A worker is freed on the thread that made its MeCab and voice while that
// thread still runs. Once the application object is gone (an engine kept
// until the end of the process) no event reaches that thread any more, so
// the worker is deleted after the thread has ended; nothing else can touch
// it then.
void endWorker(QThread& thread, QPointer<SpeechWorker>& worker) {
    if (worker && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            worker, [doomed = worker.data()] { delete doomed; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    delete worker.data();
}

} // namespace

JapaneseSpeechEngine::~JapaneseSpeechEngine() {
    ++m_ticket; // a synthesis under way stops at its next piece
    ++m_aheadTicket;
    endWorker(m_aheadThread, m_aheadWorker);
    endWorker(m_thread, m_worker);
    m_speech.release();
}

void JapaneseSpeechEngine::makeWorker() {
    if (m_worker)
        return;
    m_worker = new SpeechWorker(m_ticket, m_cache);
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &SpeechWorker::synthesized, this, &JapaneseSpeechEngine::play);
    connect(m_worker, &SpeechWorker::initialized, this, &JapaneseSpeechEngine::onWorkerInitialized);
    m_thread.setObjectName(QStringLiteral("speech"));
    m_thread.start();
}

// The ahead work never competes with the window or the voice being heard:
// its thread runs at the lowest priority, and Open JTalk runs as its child.
void JapaneseSpeechEngine::makeAheadWorker() {
    if (m_aheadWorker)
        return;
    m_aheadWorker = new SpeechWorker(m_aheadTicket, m_cache, false);
    m_aheadWorker->moveToThread(&m_aheadThread);
    m_aheadThread.setObjectName(QStringLiteral("speech-ahead"));
    m_aheadThread.start(QThread::LowestPriority);
    QMetaObject::invokeMethod(
        m_aheadWorker, [worker = m_aheadWorker.data()] { worker->initialize(); },
        Qt::QueuedConnection);
}

SpeechRequest JapaneseSpeechEngine::request(const QString& text) const {
    SpeechRequest request;
    request.text = text;
    request.settings = m_settings;
    request.readings = m_readingsVersion;
    return request;
}

void JapaneseSpeechEngine::prepare(const QStringList& texts) {
    m_preparedTexts = texts;
    const quint64 ticket = ++m_aheadTicket;
    if (!isStarted() || m_settings.engine != SpeechSettings::Engine::OpenJTalk ||
        !OpenJTalkVoice::missingPart(m_settings).isEmpty())
        return;
    makeAheadWorker();
    QList<SpeechRequest> requests;
    for (const QString& text : texts) {
        if (!text.trimmed().isEmpty())
            requests.append(request(SpokenText::cut(text, nullptr)));
    }
    QMetaObject::invokeMethod(
        m_aheadWorker,
        [worker = m_aheadWorker.data(), ticket, requests] {
            worker->synthesizeAhead(ticket, requests);
        },
        Qt::QueuedConnection);
}

bool JapaneseSpeechEngine::start() {
    if (isStarted())
        return true;
    makeWorker();
    bool ok = false;
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker.data(), settings = m_settings] { return worker->initialize(settings); },
        Qt::BlockingQueuedConnection, &ok);
    finishStart(ok);
    return ok;
}

// Loading the dictionary and the voice takes a few milliseconds, which the
// window does not wait for.
void JapaneseSpeechEngine::startInBackground() {
    if (m_start == Start::Starting || isStarted())
        return;
    makeWorker();
    m_start = Start::Starting;
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker.data(), settings = m_settings] {
            worker->initializeAndReport(settings);
        },
        Qt::QueuedConnection);
}

void JapaneseSpeechEngine::whenStarted(std::function<void(bool started)> done) {
    switch (m_start) {
    case Start::Started:
    case Start::Failed:
        done(isStarted());
        return;
    case Start::NotAsked:
        startInBackground();
        break;
    case Start::Starting:
        break;
    }
    m_whenStarted.push_back(std::move(done));
}

// A report of a background start that a waiting start() has overtaken
// changes nothing.
void JapaneseSpeechEngine::onWorkerInitialized(bool ok) {
    if (m_start == Start::Starting)
        finishStart(ok);
}

// The waiting callers are told last, once the outcome is kept and announced.
void JapaneseSpeechEngine::finishStart(bool ok) {
    m_start = ok ? Start::Started : Start::Failed;
    const std::vector<std::function<void(bool)>> waiting = std::exchange(m_whenStarted, {});
    emit startFinished(ok);
    for (const auto& done : waiting)
        done(ok);
}

void JapaneseSpeechEngine::speak(const QString& announcement) {
    if (!isStarted())
        return;
    bool wasCut = false;
    const QString text = SpokenText::cut(announcement, &wasCut);
    if (wasCut)
        qWarning().noquote() << SpokenText::cutWarning(announcement.size());
    startRequest([request = request(text)](SpeechWorker& worker, quint64 ticket) {
        worker.synthesize(ticket, request);
    });
}

void JapaneseSpeechEngine::startRequest(
    std::function<void(SpeechWorker& worker, quint64 ticket)> request) {
    if (!isStarted())
        return;
    stop();
    const quint64 ticket = m_ticket.load();
    m_pending = true;
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker.data(), ticket, request = std::move(request)] {
            request(*worker, ticket);
        },
        Qt::QueuedConnection);
}

void JapaneseSpeechEngine::setReadings(const ReadingDictionary& entries, const QString& version) {
    // Queued like the texts, so every text spoken after this call is read
    // with these entries; speech made under the old ones is not used.
    m_readingsVersion = version;
    for (SpeechWorker* worker : {m_worker.data(), m_aheadWorker.data()}) {
        if (worker)
            QMetaObject::invokeMethod(
                worker, [worker, entries] { worker->setReadings(entries); }, Qt::QueuedConnection);
    }
}

void JapaneseSpeechEngine::playRecording(const QString& wavFile, const QString& text) {
    startRequest([wavFile, request = request(text)](SpeechWorker& worker, quint64 ticket) {
        worker.loadRecording(ticket, wavFile, request);
    });
}

void JapaneseSpeechEngine::stop() {
    ++m_ticket;
    m_pending = false;
    AudioDevice& device = AudioDevice::instance();
    if (!device.isOpen())
        return;
    device.halt(AudioDevice::speechChannel);
    // A stopped announcement is not heard again: its samples (some
    // hundreds of kilobytes a few seconds) go now, not when the next one
    // has been read and spoken.
    m_speech.release();
}

int JapaneseSpeechEngine::status() const {
    if (!isStarted())
        return -1;
    if (m_pending)
        return 1;
    return AudioDevice::instance().isPlaying(AudioDevice::speechChannel) ? 1 : 0;
}

void JapaneseSpeechEngine::showSettings(QWidget* owner, const QString& title) {
    SpeechSettingsDialog dialog(owner);
    dialog.setWindowTitle(title);
    dialog.setSettings(m_settings);
    if (ModalDialog::exec(dialog) == QDialog::Accepted)
        setSettings(dialog.settings());
}

void JapaneseSpeechEngine::setSettings(const SpeechSettings& settings) {
    const SpeechSettings values = settings.clamped();
    if (values == m_settings)
        return;
    m_settings = values;
    m_settings.save(m_settingsFile);
    // The route's speech is made again in the new voice.
    if (!m_preparedTexts.isEmpty())
        prepare(m_preparedTexts);
}

void JapaneseSpeechEngine::play(quint64 ticket, const QByteArray& wav, const QString& reading) {
    if (ticket != m_ticket.load())
        return;
    m_pending = false;
    m_lastReading = reading;
    emit speechStarted(wav);
    m_speech.play(wav, m_settings.volume);
}

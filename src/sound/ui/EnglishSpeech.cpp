#include "sound/ui/EnglishSpeech.h"

#include "sound/ui/EnglishWorker.h"

#include <QCoreApplication>

EnglishSpeech::EnglishSpeech() {
    m_worker = new EnglishWorker;
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &EnglishWorker::workedOut, this, &EnglishSpeech::routeWorkedOut);
    connect(m_worker, &EnglishWorker::synthesized, this, &EnglishSpeech::synthesized);
    m_thread.setObjectName(QStringLiteral("english"));
    // Speaking ahead must never take the window's time.
    m_thread.start(QThread::LowestPriority);
}

EnglishSpeech::~EnglishSpeech() {
    // The reader and the voice are freed on the thread that made them.
    if (m_worker && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker.data()] { delete worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker.data();
    m_speech.release();
}

void EnglishSpeech::setSettings(const SpeechSettings& settings) {
    const SpeechSettings values = settings.clamped();
    const bool rateChanged = values.englishRate != m_settings.englishRate;
    m_settings = values;
    if (!rateChanged || !m_routeWorkedOut)
        return;
    // Another speed is another sound: the route is made again at it.
    prepare(m_texts);
}

// Apart from the Japanese voice's keys: the voice and its speed.
QString EnglishSpeech::keyOf(const QString& text) const {
    return QStringLiteral("english\n%1\n%2").arg(m_settings.englishRate).arg(text);
}

// The same route set again (a "リセット") is not worked out again: its
// names and English stand, and its speech is in the cache.
void EnglishSpeech::setRoute(const Route& route) {
    if (m_routeWorkedOut && !route.readingsVersion.isEmpty() && route.sameAs(m_lastRoute)) {
        emit namesReady(m_names);
        prepare(m_texts);
        return;
    }
    m_lastRoute = route;
    const quint64 ticket = ++m_route;
    m_routeWorkedOut = false;
    m_texts.clear();
    m_queue.clear();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker.data(), ticket, route] { worker->workOut(ticket, route); },
        Qt::QueuedConnection);
}

void EnglishSpeech::routeWorkedOut(quint64 route, const QStringList& names,
                                   const QStringList& texts, const QString& voiceName) {
    if (route != m_route.load())
        return;
    m_routeWorkedOut = true;
    m_names = names;
    m_voiceName = voiceName;
    m_texts = texts;
    emit namesReady(names);
    prepare(texts);
    if (allReady())
        emit allSynthesized();
}

void EnglishSpeech::prepare(const QStringList& texts) {
    for (const QString& text : texts) {
        if (!text.isEmpty() && !m_cache.contains(keyOf(text)) && !m_queue.contains(text))
            m_queue << text;
    }
    pump();
}

QString EnglishSpeech::itemText(int index) const {
    return m_texts.value(index - 1);
}

void EnglishSpeech::speakItem(int index) {
    speak(itemText(index));
}

void EnglishSpeech::speak(const QString& text) {
    stop();
    if (text.isEmpty())
        return;
    if (const std::optional<SpeechCache::Entry> ready = m_cache.find(keyOf(text))) {
        play(text, ready->wav);
        return;
    }
    m_wanted = text;
    pump();
}

// One text at a time goes to the worker, the one waiting to play first,
// so that it never queues behind the whole route.
void EnglishSpeech::pump() {
    if (m_working)
        return;
    QString text = m_wanted;
    if (text.isEmpty() || m_cache.contains(keyOf(text))) {
        while (!m_queue.isEmpty() && m_cache.contains(keyOf(m_queue.front())))
            m_queue.removeFirst();
        if (m_queue.isEmpty())
            return;
        text = m_queue.takeFirst();
    }
    m_working = true;
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker.data(), key = keyOf(text), text, rate = m_settings.englishRate] {
            worker->synthesize(key, text, rate);
        },
        Qt::QueuedConnection);
}

void EnglishSpeech::synthesized(const QString& key, const QByteArray& wav) {
    m_working = false;
    if (!wav.isEmpty() && !m_cache.contains(key))
        m_cache.insert(key, SpeechCache::Entry{wav, QString()});
    if (!m_wanted.isEmpty() && keyOf(m_wanted) == key)
        play(std::exchange(m_wanted, QString()), wav);
    pump();
    if (allReady())
        emit allSynthesized();
}

void EnglishSpeech::play(const QString& text, const QByteArray& wav) {
    if (wav.isEmpty())
        return; // no English voice: the Japanese stays alone
    emit speechStarted(wav, text);
    m_speech.play(wav, m_settings.englishVolume);
}

void EnglishSpeech::stop() {
    m_wanted.clear();
    m_speech.release();
}

bool EnglishSpeech::isBusy() const {
    if (!m_wanted.isEmpty())
        return true;
    return m_speech.isPlaying();
}

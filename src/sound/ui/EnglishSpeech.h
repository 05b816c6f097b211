#pragma once

#include "sound/core/EnglishRoute.h"
#include "sound/core/SpeechCache.h"
#include "sound/core/SpeechEngine.h"
#include "sound/core/SpeechSettings.h"
#include "sound/ui/SpeechChunk.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <atomic>

class EnglishWorker;

// The English voice of the bilingual announcements. At a route setting it
// works out, on a thread of its own (with the English voice's helper
// process, see EnglishWorker), every stop's English name (the
// operator's own, else the name in Latin letters from the reading the
// Japanese voice gives it) and every announcement's English, tells them,
// and then synthesizes all of them ahead at the lowest priority, so that an
// English announcement plays at once when its turn comes. It plays on the
// speech channel, after the Japanese: the broadcast starts it once that
// channel is silent.
//
// It is a speech engine like the Japanese one, and keeps what it made in
// the same kind of bounded cache, by the text and the voice's speed.
// Everything here is called on the user-interface thread and returns at
// once.
class EnglishSpeech : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    // What one route gives the English.
    using Route = EnglishRoute;

    // What the English made ahead may take (a long route has some hundreds
    // of announcements of some tens of kilobytes each).
    static constexpr qint64 cacheBytes = qint64(64) << 20;

    EnglishSpeech();
    ~EnglishSpeech() override;

    // The rate and volume of the English voice (the rest is the Japanese's).
    void setSettings(const SpeechSettings& settings);
    // Starts working out the route; namesReady() follows.
    void setRoute(const Route& route);
    // The English of announcement `index` (1-based); empty until the route
    // is worked out and where there is nothing to say.
    QString itemText(int index) const;
    // Plays announcement `index`'s English: at once when it is ready,
    // else as soon as it is synthesized. Nothing when it has none.
    void speakItem(int index);
    void speak(const QString& text) override;
    // Halts the English, playing or waiting.
    void stop() override;
    // Waiting to play, or playing.
    bool isBusy() const;
    int status() const override { return isBusy() ? 1 : 0; }
    // The English voice's speed and volume are set in the Japanese voice's
    // dialog.
    void showSettings(QWidget* owner, const QString& title) override {
        (void)owner;
        (void)title;
    }
    // Texts to synthesize ahead, after the route's own.
    void prepare(const QStringList& texts) override;
    // Every announcement of the route set last is synthesized.
    bool allReady() const { return m_routeWorkedOut && m_queue.isEmpty() && !m_working; }
    // The voice that speaks ("Flite (cmu_us_slt)"); empty until it is
    // loaded, and when there is none.
    QString voiceName() const { return m_voiceName; }

signals:
    // The English names of the route's stops, in order.
    void namesReady(const QStringList& names);
    // Every announcement of the route is ready to play.
    void allSynthesized();
    // The English of a speakItem()/speak() as a WAV file in memory, at the
    // moment it starts to play (also without an audio device).
    void speechStarted(const QByteArray& wav, const QString& text);

private:
    QString keyOf(const QString& text) const;
    void routeWorkedOut(quint64 route, const QStringList& names, const QStringList& texts,
                        const QString& voiceName);
    void synthesized(const QString& key, const QByteArray& wav);
    void pump();
    void play(const QString& text, const QByteArray& wav);

    QThread m_thread;
    QPointer<EnglishWorker> m_worker;
    SpeechSettings m_settings;
    std::atomic<quint64> m_route{0};
    bool m_routeWorkedOut = false;
    Route m_lastRoute;
    QStringList m_names;
    QStringList m_texts;
    SpeechCache m_cache{cacheBytes};
    QStringList m_queue; // texts to synthesize ahead
    QString m_wanted;    // the text waiting to play, first in line
    bool m_working = false;
    SpeechChunk m_speech;
    QString m_voiceName;
};

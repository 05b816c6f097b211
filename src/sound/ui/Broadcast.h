#pragma once

#include "sound/core/BroadcastItem.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/Romaji.h"
#include "sound/core/SpeechSettings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

class EnglishSpeech;
class SpeechEngine;
class QWidget;

// The voice broadcast: a route's announcements, read from its broadcast
// file when the route is set, stepped through like a tape by the buttons
// of the block BroadcastControls. Before an announcement a pre-broadcast
// sound may play; an announcement may also step the fare display.
//
// One object a run, made by the program's composition root with what it
// needs; the block follows its signals. Everything is called on the
// user-interface thread. Failures are silent.
class Broadcast : public QObject {
    Q_OBJECT
public:
    // The options that pick the pre-broadcast sounds, read at the moment of
    // each step (the options own them).
    struct SoundChoice {
        // "常に右記のサウンドを鳴らす" selected (else the broadcast file's
        // flag chooses, and only for "送り"; "戻し" always goes by the flag).
        bool alwaysPlayFixedSound = true;
        QString fixedSound;    // the always-played sound
        QString flagSounds[3]; // the sounds for flag 1, 2 and 3
        // "同期再生(サウンドが完全に再生された後で放送開始)": the speech
        // starts after the sound; otherwise they play together.
        bool synchronous = true;
    };

    using SoundChoiceSource = std::function<SoundChoice()>;
    // stepStop(1) steps the fare display forward, stepStop(0) back.
    using StepHook = std::function<void(int forward)>;
    // Makes the speech engine; nullptr when it cannot be created.
    using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

    // What the broadcast works with; empty ones take the default named.
    struct Dependencies {
        SoundChoiceSource soundChoice; // default: SoundChoice{}
        StepHook stepStop;             // default: the board does not move
        // Where the MeCab + espeak-ng engine keeps its voice settings.
        QString speechSettingsFile = SpeechSettings::defaultFile();
        SpeechEngineFactory engineFactory; // default: the MeCab + espeak-ng engine
        // The system name compared with "Windows Vista" (default OsInfo::systemName).
        std::function<QString()> osName;
        // How long a route setting waits for an engine that is still
        // starting; it goes on without speech after that.
        int speechStartWaitMs = 5000;
    };

    explicit Broadcast(Dependencies dependencies, QObject* parent = nullptr);
    ~Broadcast() override;

    // The window that owns the broadcast's dialogs (the control panel);
    // the block sets itself here when it is attached.
    void setDialogOwner(QWidget* owner);

    // --- the broadcast ---
    // Creates the speech engine and sets the block's caption and state. An
    // engine that starts in the background is not waited for: until it
    // reports, the block stays as it is without an engine ("音合使用不可",
    // disabled), then it follows the outcome.
    void startSpeech();
    // Reads folder + routeBase + "tp.csv". Any failure (missing,
    // unreadable, empty or damaged file) empties the broadcast and locks the
    // block until a file loads: a route must never speak the
    // announcements of another. An engine still starting is waited for
    // first, with the operator's input held.
    void loadRoute(const QString& folder, const QString& routeBase);
    void stepForward();
    void stepBack();
    // Puts the tape at the announcement of stop `row` and plays it as "送り"
    // would (its pre-broadcast sound, then the speech), the stops between
    // unheard. The first stop has none: the tape goes back to its start.
    // Without an announcement for the stop the tape stays and nothing plays.
    void announceStop(int row);
    void speakItem(int index);
    void stopSpeech();
    // The engine's dialog "音声の調節", owned by the control panel.
    void showSpeechSettings();
    // The field of item `index` (1-based), 0 outside 1..count.
    int itemSoundFlag(int index) const;
    int itemAdvanceFlag(int index) const;
    int position() const { return m_position; }
    int count() const { return m_count; }
    // Drops the engine, also one still starting.
    void releaseSpeech();
    // Between these, startSpeech leaves the block as without an engine and
    // makes the engine at the release (the program holds it until its board
    // is on the screen); a route setting meanwhile releases it at once.
    void holdSpeechStart() { m_startHeld = true; }
    void releaseSpeechStart();
    // An engine has been made and has not reported yet.
    bool speechStarting() const { return m_speechStarting; }

    // --- English for visitors ---
    // With `on`, every announcement is said again in English once the
    // Japanese has ended, and englishNamesReady() tells the stops' English
    // names; without, the English is dropped. Called after loadRoute with
    // the route's stops (their Japanese names in order) and the operator's
    // English names of them (element i for stop i + 1; may be short).
    void setEnglishRoute(bool on, const QStringList& stopNames, const QStringList& givenNames,
                         Romaji::Labial labial);
    // The English voice while English is on, else nullptr. Once made it is
    // kept for the run (its thread, reader and voice), also while off.
    EnglishSpeech* english() const { return m_englishOn ? m_english.get() : nullptr; }

    // --- a word of the voice outside the broadcast (the stop request) ---
    // Speaks `text` once the voice has finished what it says and the sound
    // alias `afterSound` ("S1".."S4") has ended: an announcement in
    // progress is never cut, it is waited for. A later call takes the place
    // of one still waiting; after `longestWaitMs` the text is dropped.
    void speakWhenQuiet(const QString& text, const QString& afterSound);
    // The text still waiting is not spoken.
    void dropWaitingSpeech();
    // Texts spoken outside the broadcast (the answer to a stop request),
    // made ahead with each route's announcements so that they too start
    // at once.
    void setStandingTexts(const QStringList& texts) { m_standingTexts = texts; }
    bool speechWaiting() const { return m_quietWait.isActive(); }
    static constexpr int longestWaitMs = 60000;

    // Item n is items()[n - 1].
    const QVector<BroadcastItem>& items() const { return m_items; }
    bool speechAvailable() const { return m_speechAvailable; }
    // A speech engine and a broadcast file that loaded: the block may be used.
    bool isReady() const { return m_speechAvailable && m_fileLoaded; }

    // --- the block's buttons ---
    void forwardClicked(); // "送り"
    void backClicked();    // "戻し"
    void stopClicked();    // "■"
    void adjustClicked();  // "調整"

signals:
    // The block's caption: "音合使用可" or "音合使用不可".
    void captionChanged(const QString& caption);
    // Whether the block as a whole takes clicks.
    void blockEnabledChanged(bool enabled);
    // Whether the four step buttons take clicks.
    void buttonsEnabledChanged(bool enabled);
    // SpeechAvailable() took a new value.
    void speechAvailableChanged(bool available);
    // The English names of the route's stops, in order; empty when English
    // is off.
    void englishNamesReady(const QStringList& names);

private:
    bool onUnsupportedSystem() const;
    void dropEngine();
    void engineStarted(quint64 start, bool ok);
    void waitForSpeechStart();
    void setSpeechAvailable(bool available);
    void showSpeechState();
    void loadReadings(const QString& folder);
    void prepareSpeech();
    void stepStop(int forward);
    void announceForward();
    SoundChoice soundChoice() const;
    QWidget* dialogOwner() const;
    void speakIfQuiet();
    void sayEnglishWhenSilent();
    void cancelEnglish();

    Dependencies m_dependencies;
    QVector<BroadcastItem> m_items;
    int m_count = 0;
    int m_position = 0;
    bool m_speechAvailable = false;
    bool m_fileLoaded = false;
    // The engine that speaks, once it has started.
    std::unique_ptr<SpeechEngine> m_engine;
    // The engine made last while it starts; after a failed start it stays
    // here, unused, until the next startSpeech or releaseSpeech (it reported
    // from inside its own call and cannot be dropped there).
    std::unique_ptr<SpeechEngine> m_startingEngine;
    bool m_speechStarting = false;
    bool m_startHeld = false;
    bool m_startWaiting = false; // an startSpeech came while held
    // Tells the report of an engine made by an earlier startSpeech apart.
    quint64 m_startCount = 0;
    QPointer<QWidget> m_dialogOwner;
    // Where the items came from, for their recordings.
    QString m_folder;
    QString m_routeBase;
    // The reading-dictionary problems shown last, so that the same ones
    // are not shown at every route setting.
    QStringList m_shownReadingProblems;
    QStringList m_standingTexts;
    // The text waiting for the voice and the sound to end.
    QTimer m_quietWait;
    QElapsedTimer m_waitingSince;
    QString m_waitingText;
    QString m_waitingAfter;
    // The operator's readings of the route, for the English names.
    ReadingDictionary m_readings;
    QString m_readingsVersion;
    std::unique_ptr<EnglishSpeech> m_english;
    bool m_englishOn = false;
    // The English waits for the Japanese to end: the item it follows, and
    // the timer that looks whether the speech channel is free.
    int m_englishItem = 0;
    QTimer m_englishWait;
};

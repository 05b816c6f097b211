#include "sound/ui/Broadcast.h"

#include "platform/core/OsInfo.h"
#include "platform/ui/MessageBox.h"
#include "sound/core/BroadcastFile.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/core/StopAnnouncement.h"
#include "sound/ui/EnglishSpeech.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/JapaneseSpeechEngine.h"
#include "sound/ui/SoundChannels.h"

#include <QDateTime>
#include <QFileInfo>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace {

const QString unsupportedSystem = QStringLiteral("Windows Vista");
const QString captionAvailable = QStringLiteral("音合使用可");
const QString captionUnavailable = QStringLiteral("音合使用不可");
// How often a waiting English announcement looks whether the Japanese has
// ended: soon enough that the pause between them sounds natural.
constexpr int englishPollMs = 40;

// The sound for a flag 1..3; none for any other flag.
QString flagSound(const Broadcast::SoundChoice& choice, int flag) {
    return flag >= 1 && flag <= 3 ? choice.flagSounds[flag - 1] : QString();
}

void playPreBroadcastSound(const QString& file, const QString& suffix, bool synchronous) {
    SoundChannels::play(file, suffix, synchronous ? -1 : 0, 0);
}

} // namespace

Broadcast::Broadcast(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)) {
    if (!m_dependencies.engineFactory) {
        m_dependencies.engineFactory = [file = m_dependencies.speechSettingsFile] {
            auto engine = std::make_unique<JapaneseSpeechEngine>(file);
            engine->startInBackground();
            return std::unique_ptr<SpeechEngine>(std::move(engine));
        };
    }
    if (!m_dependencies.osName)
        m_dependencies.osName = OsInfo::systemName;
    m_englishWait.setInterval(englishPollMs);
    connect(&m_englishWait, &QTimer::timeout, this, &Broadcast::sayEnglishWhenSilent);
}

Broadcast::~Broadcast() = default;

void Broadcast::setDialogOwner(QWidget* owner) {
    m_dialogOwner = owner;
}

QWidget* Broadcast::dialogOwner() const {
    return m_dialogOwner ? m_dialogOwner->window() : nullptr;
}

bool Broadcast::onUnsupportedSystem() const {
    return m_dependencies.osName() == unsupportedSystem;
}

Broadcast::SoundChoice Broadcast::soundChoice() const {
    return m_dependencies.soundChoice ? m_dependencies.soundChoice() : SoundChoice{};
}

void Broadcast::stepStop(int forward) {
    if (m_dependencies.stepStop)
        m_dependencies.stepStop(forward);
}

void Broadcast::setSpeechAvailable(bool available) {
    if (available == m_speechAvailable)
        return;
    m_speechAvailable = available;
    emit speechAvailableChanged(available);
}

void Broadcast::showSpeechState() {
    emit captionChanged(m_speechAvailable ? captionAvailable : captionUnavailable);
    emit blockEnabledChanged(m_speechAvailable);
}

namespace {

// The operator's dictionaries as they are on disk now: the same files with
// the same sizes and times hold the same entries, so the speech made ahead
// at an earlier route setting still holds.
QString readingsVersion(const QString& folder) {
    QString version;
    for (const QString& file :
         {ReadingDictionary::userFile(), ReadingDictionary::folderFile(folder)}) {
        const QFileInfo info(file);
        version += QStringLiteral("%1:%2:%3;")
                       .arg(info.absoluteFilePath())
                       .arg(info.exists() ? info.size() : -1)
                       .arg(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0);
    }
    return version;
}

} // namespace

// The operator's reading dictionaries are read at each route setting, so
// that an edit is heard after the next "リセット".
void Broadcast::loadReadings(const QString& folder) {
    QStringList problems;
    const ReadingDictionary entries = ReadingDictionary::loadOperator(folder, &problems);
    m_readings = entries;
    m_readingsVersion = readingsVersion(folder);
    if (m_engine)
        m_engine->setReadings(entries, m_readingsVersion);
    for (const QString& problem : problems)
        std::fprintf(stderr, "fareboard: %s\n", problem.toUtf8().constData());
    // The box only when the faults changed, not at every route setting.
    if (problems == m_shownReadingProblems)
        return;
    m_shownReadingProblems = problems;
    if (problems.isEmpty())
        return;
    constexpr qsizetype shown = 10;
    QString text = QStringLiteral("読み辞書に誤りがあります。誤りのある行は使われません。\n\n") +
                   problems.mid(0, shown).join(u'\n');
    if (problems.size() > shown)
        text += QStringLiteral("\nほか %1 件").arg(problems.size() - shown);
    MessageBox::show(dialogOwner(), text, MessageBox::Buttons::Ok, MessageBox::Icon::Warning);
}

void Broadcast::dropEngine() {
    ++m_startCount;
    m_speechStarting = false;
    m_startingEngine.reset();
    m_engine.reset();
    setSpeechAvailable(false);
}

void Broadcast::startSpeech() {
    dropEngine();
    if (m_startHeld) {
        m_startWaiting = true;
        showSpeechState();
        return;
    }
    if (!onUnsupportedSystem())
        m_startingEngine = m_dependencies.engineFactory();
    if (!m_startingEngine) {
        showSpeechState();
        return;
    }
    m_speechStarting = true;
    m_startingEngine->whenStarted(
        [this, start = m_startCount](bool ok) { engineStarted(start, ok); });
    if (m_speechStarting)
        showSpeechState(); // as without an engine, until it reports
}

void Broadcast::releaseSpeechStart() {
    m_startHeld = false;
    if (std::exchange(m_startWaiting, false))
        startSpeech();
}

void Broadcast::engineStarted(quint64 start, bool ok) {
    if (start != m_startCount || !m_speechStarting)
        return;
    m_speechStarting = false;
    if (ok)
        m_engine = std::move(m_startingEngine);
    setSpeechAvailable(ok);
    showSpeechState();
    // Only when a route setting gave up waiting for it: the file is there.
    if (ok && m_fileLoaded)
        emit buttonsEnabledChanged(true);
}

void Broadcast::waitForSpeechStart() {
    HeldWait::until([this] { return !m_speechStarting; }, m_dependencies.speechStartWaitMs);
}

void Broadcast::loadRoute(const QString& folder, const QString& routeBase) {
    if (onUnsupportedSystem())
        return;
    releaseSpeechStart();
    waitForSpeechStart();
    loadReadings(folder);
    BroadcastFile::Result result = BroadcastFile::read(BroadcastFile::find(folder, routeBase));
    m_position = 0;
    m_fileLoaded = result.failure == BroadcastFile::Failure::None;
    if (!m_fileLoaded) {
        m_items.clear();
        m_count = 0;
        emit blockEnabledChanged(false);
        return;
    }
    m_folder = folder;
    m_routeBase = routeBase;
    m_items = std::move(result.items);
    m_count = result.lineCount;
    prepareSpeech();
    if (m_speechAvailable) {
        emit blockEnabledChanged(true);
        emit buttonsEnabledChanged(true);
    }
}

// The announcements are made ahead, so that "送り" speaks at once when the
// bus moves. (Those with a recording too: looking for 300 recordings here
// would cost the window more than the spare speech costs the worker.)
void Broadcast::prepareSpeech() {
    if (!m_engine)
        return;
    QStringList texts = m_standingTexts;
    texts.reserve(m_items.size() + m_standingTexts.size());
    for (const BroadcastItem& item : std::as_const(m_items))
        texts.append(item.AnnounceText);
    m_engine->prepare(texts);
}

void Broadcast::stepForward() {
    ++m_position;
    if (m_position > m_count) {
        m_position = m_count;
        return;
    }
    announceForward();
}

void Broadcast::announceForward() {
    const SoundChoice choice = soundChoice();
    const QString sound = choice.alwaysPlayFixedSound
                              ? choice.fixedSound
                              : flagSound(choice, itemSoundFlag(m_position));
    playPreBroadcastSound(sound, SoundChannel::suffix(SoundChannel::Channel::S3),
                          choice.synchronous);
    speakItem(m_position);
}

void Broadcast::announceStop(int row) {
    const int item = StopAnnouncement::itemFor(m_items, m_count, row);
    if (item == 0) {
        if (row == 1)
            m_position = 0;
        return;
    }
    m_position = item;
    announceForward();
}

void Broadcast::stepBack() {
    --m_position;
    if (m_position < 1) {
        m_position = 1;
        return;
    }
    const SoundChoice choice = soundChoice();
    playPreBroadcastSound(flagSound(choice, itemSoundFlag(m_position)),
                          SoundChannel::suffix(SoundChannel::Channel::S2), choice.synchronous);
    speakItem(m_position);
}

void Broadcast::speakItem(int index) {
    if (!m_engine || index < 1 || index > m_items.size())
        return;
    cancelEnglish();
    m_engine->stop();
    const QString& text = m_items[index - 1].AnnounceText;
    // A recording of the item, where the operator has one, takes the
    // place of the synthesised voice.
    const QString recording = BroadcastFile::recording(m_folder, m_routeBase, index);
    if (recording.isEmpty())
        m_engine->speak(text);
    else
        m_engine->playRecording(recording, text);
    if (m_engine->status() == -1)
        m_engine->stop();
    if (english()) {
        m_englishItem = index;
        m_englishWait.start();
    }
}

// The English never cuts the Japanese: it starts once the speech channel
// is silent, and not at all when the Japanese was stopped meanwhile.
void Broadcast::sayEnglishWhenSilent() {
    if (!english() || !m_engine) {
        cancelEnglish();
        return;
    }
    if (m_engine->status() == 1)
        return;
    m_englishWait.stop();
    m_english->speakItem(std::exchange(m_englishItem, 0));
}

void Broadcast::cancelEnglish() {
    m_englishWait.stop();
    m_englishItem = 0;
    if (m_english)
        m_english->stop();
}

void Broadcast::setEnglishRoute(bool on, const QStringList& stopNames,
                                const QStringList& givenNames, Romaji::Labial labial) {
    cancelEnglish();
    if (!on) {
        if (std::exchange(m_englishOn, false))
            emit englishNamesReady({});
        return;
    }
    m_englishOn = true;
    if (!m_english) {
        m_english = std::make_unique<EnglishSpeech>();
        // A route worked out while English was turned off is not shown.
        connect(m_english.get(), &EnglishSpeech::namesReady, this,
                [this](const QStringList& names) {
                    if (m_englishOn)
                        emit englishNamesReady(names);
                });
    }
    m_english->setSettings(SpeechSettings::load(m_dependencies.speechSettingsFile));
    EnglishSpeech::Route route;
    route.stopNames = stopNames;
    route.givenNames = givenNames;
    for (const BroadcastItem& item : m_items) {
        route.announcements << item.AnnounceText;
        route.advanceFlags << item.AdvanceFlag;
        route.englishTexts << item.EnglishText;
    }
    route.readings = m_readings;
    route.readingsVersion = m_readingsVersion;
    route.labial = labial;
    m_english->setRoute(route);
}

void Broadcast::stopSpeech() {
    cancelEnglish();
    if (m_engine)
        m_engine->stop();
}

void Broadcast::showSpeechSettings() {
    if (!m_engine)
        return;
    m_engine->showSettings(dialogOwner(), QStringLiteral("音声の調節"));
    // The English voice's rate and volume are set in the same dialog; an
    // English turned off takes them when it is turned on again.
    if (english())
        english()->setSettings(SpeechSettings::load(m_dependencies.speechSettingsFile));
}

int Broadcast::itemSoundFlag(int index) const {
    if (index < 1 || index > m_count || index > m_items.size())
        return 0;
    return m_items[index - 1].SoundFlag;
}

int Broadcast::itemAdvanceFlag(int index) const {
    if (index < 1 || index > m_count || index > m_items.size())
        return 0;
    return m_items[index - 1].AdvanceFlag;
}

void Broadcast::releaseSpeech() {
    m_startWaiting = false;
    dropEngine();
}

void Broadcast::forwardClicked() {
    stepForward();
    // Also when the step was refused at the end of the broadcast.
    if (itemAdvanceFlag(position()) == 1)
        stepStop(1);
}

void Broadcast::backClicked() {
    stepBack();
    if (itemAdvanceFlag(position()) == 1)
        stepStop(0);
}

void Broadcast::stopClicked() {
    stopSpeech();
}

void Broadcast::adjustClicked() {
    showSpeechSettings();
}

// ---- a word outside the broadcast ----------------------------------------------

namespace {
// How often a waiting text looks whether the voice and the sound have ended.
constexpr int quietPollMs = 20;
} // namespace

void Broadcast::speakWhenQuiet(const QString& text, const QString& afterSound) {
    if (!m_engine)
        return;
    m_waitingText = text;
    m_waitingAfter = afterSound;
    m_waitingSince.start();
    if (!m_quietWait.isActive()) {
        m_quietWait.setInterval(quietPollMs);
        connect(&m_quietWait, &QTimer::timeout, this, &Broadcast::speakIfQuiet,
                Qt::UniqueConnection);
        m_quietWait.start();
    }
}

void Broadcast::dropWaitingSpeech() {
    m_quietWait.stop();
    m_waitingText.clear();
}

void Broadcast::speakIfQuiet() {
    if (!m_engine || m_waitingSince.hasExpired(longestWaitMs)) {
        dropWaitingSpeech();
        return;
    }
    if (m_engine->status() == 1 || SoundChannels::isPlaying(m_waitingAfter))
        return;
    // The English of the announcement before is part of it.
    if (m_englishWait.isActive() || (english() && english()->isBusy()))
        return;
    const QString text = m_waitingText;
    dropWaitingSpeech();
    m_engine->speak(text);
}

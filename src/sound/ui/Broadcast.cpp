#include "sound/ui/Broadcast.h"

#include "platform/ui/MessageBox.h"
#include "platform/core/OsInfo.h"
#include "sound/core/BroadcastFile.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/JapaneseSpeechEngine.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/ui/SoundChannels.h"

#include <QWidget>
#include <cstdio>
#include <utility>

namespace {

const QString unsupportedSystem = QStringLiteral("Windows Vista");
const QString captionAvailable = QStringLiteral("音合使用可");
const QString captionUnavailable = QStringLiteral("音合使用不可");

// The sound for a flag 1..3; none for any other flag.
QString flagSound(const mdlM_Tape::TapeSoundChoice& choice, int flag) {
    return flag >= 1 && flag <= 3 ? choice.flagSounds[flag - 1] : QString();
}

void playPreBroadcastSound(const QString& file, const QString& suffix, bool synchronous) {
    mdlSndAPI::PlaySoundFile(file, suffix, synchronous ? -1 : 0, 0);
}

} // namespace

mdlM_Tape::mdlM_Tape(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)) {
    if (!m_dependencies.engineFactory) {
        m_dependencies.engineFactory = [file = m_dependencies.speechSettingsFile] {
            auto engine = std::make_unique<JapaneseSpeechEngine>(file);
            engine->startInBackground();
            return std::unique_ptr<SpeechEngine>(std::move(engine));
        };
    }
    if (!m_dependencies.osName)
        m_dependencies.osName = GetOsInfo;
}

mdlM_Tape::~mdlM_Tape() = default;

void mdlM_Tape::setDialogOwner(QWidget* owner) {
    m_dialogOwner = owner;
}

QWidget* mdlM_Tape::dialogOwner() const {
    return m_dialogOwner ? m_dialogOwner->window() : nullptr;
}

bool mdlM_Tape::onUnsupportedSystem() const {
    return m_dependencies.osName() == unsupportedSystem;
}

mdlM_Tape::TapeSoundChoice mdlM_Tape::soundChoice() const {
    return m_dependencies.soundChoice ? m_dependencies.soundChoice() : TapeSoundChoice{};
}

void mdlM_Tape::stepStop(int forward) {
    if (m_dependencies.stepStop)
        m_dependencies.stepStop(forward);
}

void mdlM_Tape::setSpeechAvailable(bool available) {
    if (available == m_speechAvailable)
        return;
    m_speechAvailable = available;
    emit speechAvailableChanged(available);
}

void mdlM_Tape::showSpeechState() {
    emit captionChanged(m_speechAvailable ? captionAvailable : captionUnavailable);
    emit blockEnabledChanged(m_speechAvailable);
}

// The operator's reading dictionaries are read at each route setting, so
// that an edit is heard after the next "リセット".
void mdlM_Tape::loadReadings(const QString& folder) {
    QStringList problems;
    const ReadingDictionary entries = ReadingDictionary::loadOperator(folder, &problems);
    if (m_engine)
        m_engine->setReadings(entries);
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

void mdlM_Tape::dropEngine() {
    ++m_startCount;
    m_speechStarting = false;
    m_startingEngine.reset();
    m_engine.reset();
    setSpeechAvailable(false);
}

void mdlM_Tape::InitSpeech() {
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

void mdlM_Tape::releaseSpeechStart() {
    m_startHeld = false;
    if (std::exchange(m_startWaiting, false))
        InitSpeech();
}

void mdlM_Tape::engineStarted(quint64 start, bool ok) {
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

void mdlM_Tape::waitForSpeechStart() {
    HeldWait::until([this] { return !m_speechStarting; }, m_dependencies.speechStartWaitMs);
}

void mdlM_Tape::LoadBroadcastData(const QString& folder, const QString& routeBase) {
    if (onUnsupportedSystem())
        return;
    releaseSpeechStart();
    waitForSpeechStart();
    loadReadings(folder);
    BroadcastFile::Result result = BroadcastFile::read(BroadcastFile::find(folder, routeBase));
    m_index = 0;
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
    if (m_speechAvailable) {
        emit blockEnabledChanged(true);
        emit buttonsEnabledChanged(true);
    }
}

void mdlM_Tape::TapeNext() {
    ++m_index;
    if (m_index > m_count) {
        m_index = m_count;
        return;
    }
    const TapeSoundChoice choice = soundChoice();
    const QString sound = choice.alwaysPlayFixedSound
                              ? choice.fixedSound
                              : flagSound(choice, GetItemSoundFlag(m_index));
    playPreBroadcastSound(sound, mdlSndAPI::suffix(mdlSndAPI::Channel::S3), choice.synchronous);
    SpeakBroadcastItem(m_index);
}

void mdlM_Tape::TapeBack() {
    --m_index;
    if (m_index < 1) {
        m_index = 1;
        return;
    }
    const TapeSoundChoice choice = soundChoice();
    playPreBroadcastSound(flagSound(choice, GetItemSoundFlag(m_index)),
                          mdlSndAPI::suffix(mdlSndAPI::Channel::S2), choice.synchronous);
    SpeakBroadcastItem(m_index);
}

void mdlM_Tape::SpeakBroadcastItem(int index) {
    if (!m_engine || index < 1 || index > m_items.size())
        return;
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
}

void mdlM_Tape::StopSpeech() {
    if (m_engine)
        m_engine->stop();
}

void mdlM_Tape::ShowSpeechSettings() {
    if (m_engine)
        m_engine->showSettings(dialogOwner(), QStringLiteral("音声の調節"));
}

int mdlM_Tape::GetItemSoundFlag(int index) const {
    if (index < 1 || index > m_count || index > m_items.size())
        return 0;
    return m_items[index - 1].SoundFlag;
}

int mdlM_Tape::GetItemAdvanceFlag(int index) const {
    if (index < 1 || index > m_count || index > m_items.size())
        return 0;
    return m_items[index - 1].AdvanceFlag;
}

void mdlM_Tape::ReleaseSpeech() {
    m_startWaiting = false;
    dropEngine();
}

void mdlM_Tape::cmdTapeNext_Click() {
    TapeNext();
    // Also when the step was refused at the end of the tape.
    if (GetItemAdvanceFlag(BroadcastIndex()) == 1)
        stepStop(1);
}

void mdlM_Tape::cmdTapeBack_Click() {
    TapeBack();
    if (GetItemAdvanceFlag(BroadcastIndex()) == 1)
        stepStop(0);
}

void mdlM_Tape::cmdTapeStop_Click() {
    StopSpeech();
}

void mdlM_Tape::cmdTapeSet_Click() {
    ShowSpeechSettings();
}

#include "sound/mdlM_Tape.h"

#include "platform/OsInfo.h"
#include "sound/BroadcastFile.h"
#include "sound/JapaneseSpeechEngine.h"
#include "sound/grpM_Tape.h"
#include "sound/mdlSndAPI.h"

#include <QPointer>

namespace mdlM_Tape {

namespace {

const QString unsupportedSystem = QStringLiteral("Windows Vista");
const QString captionAvailable = QStringLiteral("音合使用可");
const QString captionUnavailable = QStringLiteral("音合使用不可");

QString& speechSettingsFile() {
    static QString file = SpeechSettings::defaultFile();
    return file;
}

std::unique_ptr<SpeechEngine> makeJapaneseEngine() {
    auto engine = std::make_unique<JapaneseSpeechEngine>(speechSettingsFile());
    if (!engine->start())
        return nullptr;
    return engine;
}

struct TapeState {
    QVector<BroadcastItem> items;
    int count = 0;
    int index = 0;
    bool speechAvailable = false;
    std::unique_ptr<SpeechEngine> engine;
    QPointer<grpM_Tape> block;
    SoundChoiceSource soundChoice;
    StepStopHook stepStop;
    SpeechEngineFactory engineFactory = makeJapaneseEngine;
    std::function<QString()> osName = GetOsInfo;
};

TapeState& state() {
    static TapeState tape;
    return tape;
}

bool onUnsupportedSystem() {
    return state().osName && state().osName() == unsupportedSystem;
}

void setBlockEnabled(bool enabled) {
    if (state().block)
        state().block->setEnabled(enabled);
}

void setBlockCaption(const QString& caption) {
    if (state().block)
        state().block->setCaption(caption);
}

TapeSoundChoice soundChoice() {
    return state().soundChoice ? state().soundChoice() : TapeSoundChoice{};
}

// The sound for a flag 1..3; none for any other flag.
QString flagSound(const TapeSoundChoice& choice, int flag) {
    return flag >= 1 && flag <= 3 ? choice.flagSounds[flag - 1] : QString();
}

void playPreBroadcastSound(const QString& file, const QString& suffix, bool synchronous) {
    mdlSndAPI::PlaySoundFile(file, suffix, synchronous ? -1 : 0, 0);
}

void stepStop(int forward) {
    if (state().stepStop)
        state().stepStop(forward);
}

} // namespace

void setSpeechSettingsFile(const QString& file) {
    speechSettingsFile() = file;
}

void setTapeBlock(grpM_Tape* block) {
    state().block = block;
}

void setSoundChoiceSource(SoundChoiceSource source) {
    state().soundChoice = std::move(source);
}

void setStepStopHook(StepStopHook hook) {
    state().stepStop = std::move(hook);
}

void setSpeechEngineFactory(SpeechEngineFactory factory) {
    state().engineFactory = factory ? std::move(factory) : makeJapaneseEngine;
}

void setOsNameSource(std::function<QString()> source) {
    state().osName = source ? std::move(source) : GetOsInfo;
}

void InitSpeech() {
    TapeState& tape = state();
    tape.engine.reset();
    tape.speechAvailable = false;
    if (!onUnsupportedSystem())
        tape.engine = tape.engineFactory();
    tape.speechAvailable = tape.engine != nullptr;
    setBlockCaption(tape.speechAvailable ? captionAvailable : captionUnavailable);
    setBlockEnabled(tape.speechAvailable);
}

void LoadBroadcastData(const QString& folder, const QString& routeBase) {
    if (onUnsupportedSystem())
        return;
    TapeState& tape = state();
    const BroadcastFile::Result result =
        BroadcastFile::read(BroadcastFile::find(folder, routeBase));
    if (!result.failedBeforeCounting()) {
        tape.items = result.items;
        tape.count = result.lineCount;
        // A failing line leaves the counter on it, as the reading stopped.
        tape.index = result.failedLine;
    }
    if (result.failure != BroadcastFile::Failure::None) {
        setBlockEnabled(false);
        return;
    }
    if (tape.speechAvailable) {
        setBlockEnabled(true);
        if (tape.block)
            tape.block->setButtonsEnabled(true);
    }
    tape.index = 0;
}

void TapeNext() {
    TapeState& tape = state();
    ++tape.index;
    if (tape.index > tape.count) {
        tape.index = tape.count;
        return;
    }
    const TapeSoundChoice choice = soundChoice();
    const QString sound = choice.alwaysPlayFixedSound
                              ? choice.fixedSound
                              : flagSound(choice, GetItemSoundFlag(tape.index));
    playPreBroadcastSound(sound, QStringLiteral("S3"), choice.synchronous);
    SpeakBroadcastItem(tape.index);
}

void TapeBack() {
    TapeState& tape = state();
    --tape.index;
    if (tape.index < 1) {
        tape.index = 1;
        return;
    }
    const TapeSoundChoice choice = soundChoice();
    playPreBroadcastSound(flagSound(choice, GetItemSoundFlag(tape.index)), QStringLiteral("S2"),
                          choice.synchronous);
    SpeakBroadcastItem(tape.index);
}

void SpeakBroadcastItem(int index) {
    TapeState& tape = state();
    if (!tape.engine || index < 1 || index > tape.items.size())
        return;
    tape.engine->stop();
    tape.engine->speak(tape.items[index - 1].AnnounceText);
    if (tape.engine->status() == -1)
        tape.engine->stop();
}

void StopSpeech() {
    if (state().engine)
        state().engine->stop();
}

void ShowSpeechSettings() {
    TapeState& tape = state();
    if (!tape.engine)
        return;
    QWidget* owner = tape.block ? tape.block->window() : nullptr;
    tape.engine->showSettings(owner, QStringLiteral("音声の調節"));
}

int GetItemSoundFlag(int index) {
    const TapeState& tape = state();
    if (index < 1 || index > tape.count || index > tape.items.size())
        return 0;
    return tape.items[index - 1].SoundFlag;
}

int GetItemAdvanceFlag(int index) {
    const TapeState& tape = state();
    if (index < 1 || index > tape.count || index > tape.items.size())
        return 0;
    return tape.items[index - 1].AdvanceFlag;
}

int GetTapeIndex() {
    return state().index;
}

int GetTapeCount() {
    return state().count;
}

void ReleaseSpeech() {
    state().engine.reset();
    state().speechAvailable = false;
}

const QVector<BroadcastItem>& BroadcastItems() {
    return state().items;
}

int BroadcastCount() {
    return state().count;
}

int BroadcastIndex() {
    return state().index;
}

bool SpeechAvailable() {
    return state().speechAvailable;
}

void cmdTapeNext_Click() {
    TapeNext();
    // Also when the step was refused at the end of the tape.
    if (GetItemAdvanceFlag(BroadcastIndex()) == 1)
        stepStop(1);
}

void cmdTapeBack_Click() {
    TapeBack();
    if (GetItemAdvanceFlag(BroadcastIndex()) == 1)
        stepStop(0);
}

void cmdTapeStop_Click() {
    StopSpeech();
}

void cmdTapeSet_Click() {
    ShowSpeechSettings();
}

} // namespace mdlM_Tape

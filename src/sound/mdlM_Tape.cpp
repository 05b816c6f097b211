/*
 * Keeps one tape of announcements for the whole program and steps through it: a route setting
 * fills the tape, a button moves the index, plays the pre-broadcast sound, speaks the item and may
 * then step the fare display. All functions share the single TapeState, and the outside world is
 * reached through the block, hooks and factories stored in it. The wiring comes first, then
 * InitSpeech, then LoadBroadcastData, because dictionary entries are handed only to an engine that
 * already exists.
 */
#include "sound/mdlM_Tape.h"

#include "platform/MessageBox.h"
#include "platform/OsInfo.h"
#include "sound/BroadcastFile.h"
#include "sound/JapaneseSpeechEngine.h"
#include "sound/ReadingDictionary.h"
#include "sound/grpM_Tape.h"
#include "sound/mdlSndAPI.h"

#include <QPointer>
#include <cstdio>

namespace mdlM_Tape {

namespace {

const QString unsupportedSystem = QStringLiteral("Windows Vista");
const QString captionAvailable = QStringLiteral("音合使用可");
const QString captionUnavailable = QStringLiteral("音合使用不可");

// Returned by reference so that setSpeechSettingsFile can replace the path; the default is worked
// out at the first call.
QString& speechSettingsFile() {
    static QString file = SpeechSettings::defaultFile();
    return file;
}

// An engine that does not start is dropped here, so callers need only test for null.
std::unique_ptr<SpeechEngine> makeJapaneseEngine() {
    auto engine = std::make_unique<JapaneseSpeechEngine>(speechSettingsFile());
    if (!engine->start())
        return nullptr;
    return engine;
}

struct TapeState {
    QVector<BroadcastItem> items;
    // The file's line count, kept apart from items.size(); the flag getters check an index against
    // both.
    int count = 0;
    // 1-based position on the tape; 0 after a load, before the first item.
    int index = 0;
    bool speechAvailable = false;
    bool fileLoaded = false;
    std::unique_ptr<SpeechEngine> engine;
    // Becomes null by itself when the widget is destroyed, which is why each use tests it first.
    QPointer<grpM_Tape> block;
    SoundChoiceSource soundChoice;
    StepStopHook stepStop;
    SpeechEngineFactory engineFactory = makeJapaneseEngine;
    std::function<QString()> osName = GetOsInfo;
    // Where the items came from, for their recordings.
    QString folder;
    QString routeBase;
    // The reading-dictionary problems shown last, so that the same ones
    // are not shown at every route setting.
    QStringList shownReadingProblems;
};

// Built at the first call and alive until the program ends, so the engine would outlast the
// application object unless ReleaseSpeech drops it earlier.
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

// Without a source the defaults of TapeSoundChoice apply: the fixed sound is chosen, but its name
// is empty.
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

// The operator's reading dictionaries are read at each route setting, so
// that an edit is heard after the next "リセット".
void loadReadings(const QString& folder) {
    TapeState& tape = state();
    QStringList problems;
    const ReadingDictionary entries = ReadingDictionary::loadOperator(folder, &problems);
    if (tape.engine)
        tape.engine->setReadings(entries);
    for (const QString& problem : problems)
        std::fprintf(stderr, "fareboard: %s\n", problem.toUtf8().constData());
    // The box only when the faults changed, not at every route setting.
    if (problems == tape.shownReadingProblems)
        return;
    // Stored even when empty: once the faults are mended the memory is cleared, and the same
    // faults coming back later are shown again.
    tape.shownReadingProblems = problems;
    if (problems.isEmpty())
        return;
    // Keeps the box to a readable height: with 13 problems it lists 10 and adds a line for the
    // other 3. The error output above gets them all.
    constexpr qsizetype shown = 10;
    QString text = QStringLiteral("読み辞書に誤りがあります。誤りのある行は使われません。\n\n") +
                   problems.mid(0, shown).join(u'\n');
    if (problems.size() > shown)
        text += QStringLiteral("\nほか %1 件").arg(problems.size() - shown);
    QWidget* owner = tape.block ? tape.block->window() : nullptr;
    MessageBox::show(owner, text, MessageBox::Buttons::Ok, MessageBox::Icon::Warning);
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
    // An empty function brings back the default, so InitSpeech can call the factory without
    // testing it.
    state().engineFactory = factory ? std::move(factory) : makeJapaneseEngine;
}

void setOsNameSource(std::function<QString()> source) {
    state().osName = source ? std::move(source) : GetOsInfo;
}

void InitSpeech() {
    TapeState& tape = state();
    // The old engine is destroyed before the new one is made, so two never exist side by side;
    // espeak-ng allows only one voice a process.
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
    loadReadings(folder);
    BroadcastFile::Result result = BroadcastFile::read(BroadcastFile::find(folder, routeBase));
    tape.index = 0;
    tape.fileLoaded = result.failure == BroadcastFile::Failure::None;
    // The items and the count are emptied together, so after a failed load SpeakBroadcastItem
    // finds nothing to speak, although the folder and route of the last good file are still
    // stored.
    if (!tape.fileLoaded) {
        tape.items.clear();
        tape.count = 0;
        setBlockEnabled(false);
        return;
    }
    tape.folder = folder;
    tape.routeBase = routeBase;
    tape.items = std::move(result.items);
    tape.count = result.lineCount;
    // A loaded file alone does not unlock the block; without an engine it stays as InitSpeech left
    // it.
    if (tape.speechAvailable) {
        setBlockEnabled(true);
        if (tape.block)
            tape.block->setButtonsEnabled(true);
    }
}

void TapeNext() {
    TapeState& tape = state();
    ++tape.index;
    // At the end the index stays on the last item, and neither sound nor speech is started: with 5
    // items, a step from 5 goes to 6 and is set back to 5.
    if (tape.index > tape.count) {
        tape.index = tape.count;
        return;
    }
    const TapeSoundChoice choice = soundChoice();
    const QString sound = choice.alwaysPlayFixedSound
                              ? choice.fixedSound
                              : flagSound(choice, GetItemSoundFlag(tape.index));
    // The sound is requested before the speech, since synchronous playback can only delay what is
    // called after it.
    playPreBroadcastSound(sound, mdlSndAPI::suffix(mdlSndAPI::Channel::S3), choice.synchronous);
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
    playPreBroadcastSound(flagSound(choice, GetItemSoundFlag(tape.index)),
                          mdlSndAPI::suffix(mdlSndAPI::Channel::S2), choice.synchronous);
    SpeakBroadcastItem(tape.index);
}

void SpeakBroadcastItem(int index) {
    TapeState& tape = state();
    // Index 0, the state after a load, is turned away here, as is any index on an empty tape.
    if (!tape.engine || index < 1 || index > tape.items.size())
        return;
    tape.engine->stop();
    // A reference into the tape, valid only while the items are not replaced during this call.
    const QString& text = tape.items[index - 1].AnnounceText;
    // A recording of the item, where the operator has one, takes the
    // place of the synthesised voice.
    const QString recording = BroadcastFile::recording(tape.folder, tape.routeBase, index);
    if (recording.isEmpty())
        tape.engine->speak(text);
    else
        tape.engine->playRecording(recording, text);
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
    // Zero also means "no sound" and "no step" to the callers, so an index off the tape needs no
    // test of its own there.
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
    // Afterwards the speaking functions do nothing until InitSpeech makes another engine; the
    // loaded items stay.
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

bool BroadcastReady() {
    return state().speechAvailable && state().fileLoaded;
}

void cmdTapeNext_Click() {
    TapeNext();
    // Also when the step was refused at the end of the tape.
    if (GetItemAdvanceFlag(BroadcastIndex()) == 1)
        stepStop(1);
}

void cmdTapeBack_Click() {
    TapeBack();
    // The flag is that of the item now reached, not of the one just left: going back from item 4
    // to 3 looks at item 3.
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

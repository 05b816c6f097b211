#pragma once

#include "sound/BroadcastItem.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class SpeechEngine;
class grpM_Tape;

// The voice broadcast: a route's announcements, read from its broadcast
// file when the route is set, stepped through like a tape by the buttons
// of the block grpM_Tape. Before an announcement a pre-broadcast sound may
// play; an announcement may also step the fare display.
//
// Everything is called on the user-interface thread. Failures are silent.
namespace mdlM_Tape {

// The options that pick the pre-broadcast sounds, read at the moment of
// each step (the options window owns them).
struct TapeSoundChoice {
    // "常に右記のサウンドを鳴らす" selected (else the broadcast file's flag
    // chooses, and only for "送り"; "戻し" always goes by the flag).
    bool alwaysPlayFixedSound = true;
    QString fixedSound;    // the always-played sound
    QString flagSounds[3]; // the sounds for flag 1, 2 and 3
    // "同期再生(サウンドが完全に再生された後で放送開始)": the speech starts
    // after the sound; otherwise they play together.
    bool synchronous = true;
};

using SoundChoiceSource = std::function<TapeSoundChoice()>;
// StepStop(1) steps the fare display forward, StepStop(0) back.
using StepStopHook = std::function<void(int forward)>;
// Makes the speech engine; nullptr when it cannot be created.
using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

// --- wiring (done once by the control panel and the board) ---
void setTapeBlock(grpM_Tape* block);
void setSoundChoiceSource(SoundChoiceSource source);
void setStepStopHook(StepStopHook hook);
// Where the MeCab + espeak-ng engine keeps its voice settings (default
// SpeechSettings::defaultFile()); takes effect when the engine is made.
void setSpeechSettingsFile(const QString& file);
// The default makes the MeCab + espeak-ng engine.
void setSpeechEngineFactory(SpeechEngineFactory factory);
// The system name compared with "Windows Vista" (default GetOsInfo).
void setOsNameSource(std::function<QString()> source);

// --- the broadcast ---
// Creates the speech engine and sets the block's caption and state.
void InitSpeech();
// Reads folder + routeBase + "tp.csv". Any failure (missing, unreadable,
// empty or damaged file) empties the tape and locks the block until a file
// loads: a route must never speak the announcements of another.
void LoadBroadcastData(const QString& folder, const QString& routeBase);
void TapeNext();
void TapeBack();
void SpeakBroadcastItem(int index);
void StopSpeech();
// The engine's dialog "音声の調節", owned by the control panel.
void ShowSpeechSettings();
// The field of item `index` (1-based), 0 outside 1..BroadcastCount.
int GetItemSoundFlag(int index);
int GetItemAdvanceFlag(int index);
int GetTapeIndex();
int GetTapeCount();
// Drops the engine; call before the application object goes away.
void ReleaseSpeech();

// Item n is BroadcastItems()[n - 1].
const QVector<BroadcastItem>& BroadcastItems();
int BroadcastCount();
int BroadcastIndex();
bool SpeechAvailable();
// A speech engine and a broadcast file that loaded: the block may be used.
bool BroadcastReady();

// --- the block's buttons ---
void cmdTapeNext_Click(); // "送り"
void cmdTapeBack_Click(); // "戻し"
void cmdTapeStop_Click(); // "■"
void cmdTapeSet_Click();  // "調整"

} // namespace mdlM_Tape

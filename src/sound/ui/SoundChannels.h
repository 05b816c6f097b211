#pragma once

#include "sound/core/SoundChannel.h"

#include <QString>

// The sound player: every sound of the program (route setting, list and
// keypad clicks, stop change, the sound before a broadcast) is a WAV or MIDI
// file played on one of four independent channels named by an alias, the
// executable's base name followed by "S1".."S4".
//
// Each alias holds one sound at a time; playing under it first stops what it
// held. Without an audio device every call is silent and nothing fails.
namespace SoundChannels {

// Plays `file` under the alias of `suffix`.
// - An empty name, or one that is not a plain visible file, does nothing at
//   all: a sound still playing under the alias goes on.
// - Otherwise the alias is stopped; a name whose last three characters are
//   not "WAV" or "MID" (any case) then plays nothing.
// - The sound starts from its beginning, also when it is the one playing.
// - `synchronous` nonzero: returns when the sound has ended and a further
//   `pauseMs` milliseconds have passed, waiting with the operator's input
//   held while windows keep painting. Zero: returns at once.
void play(const QString& file, const QString& suffix, int synchronous, int pauseMs);

// Stops all four aliases.
void stopAll();

// Whether the alias of `suffix` plays a sound now (or is about to: its
// sound is still being read).
bool isPlaying(const QString& suffix);

// The alias of a suffix: executable base name + suffix.
QString alias(const QString& suffix);

} // namespace SoundChannels

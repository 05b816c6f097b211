#pragma once

#include <QString>

// The sound player: every sound of the program (route setting, list and
// keypad clicks, stop change, the sound before a broadcast) is a WAV or MIDI
// file played on one of four independent channels named by an alias, the
// executable's base name followed by "S1".."S4".
//
// Each alias holds one sound at a time; playing under it first stops what it
// held. Without an audio device every call is silent and nothing fails.
namespace mdlSndAPI {

enum class SoundType { None, Wave, Sequencer };

// The four channels. S1 takes the panel's own sounds (route setting, reset,
// keys), S2 the stop change and the pre-broadcast sound chosen by a flag, S3
// the fixed pre-broadcast sound.
enum class Channel { S1, S2, S3, S4 };

// The alias suffix of a channel, "S1".."S4".
QString suffix(Channel channel);

// Plays `file` under the alias of `suffix`.
// - An empty name, or one that is not a plain visible file, does nothing at
//   all: a sound still playing under the alias goes on.
// - Otherwise the alias is stopped; a name whose last three characters are
//   not "WAV" or "MID" (any case) then plays nothing.
// - The sound starts from its beginning, also when it is the one playing.
// - `synchronous` nonzero: returns when the sound has ended and a further
//   `pauseMs` milliseconds have passed, waiting with the operator's input
//   held while windows keep painting. Zero: returns at once.
void PlaySoundFile(const QString& file, const QString& suffix, int synchronous, int pauseMs);

// Stops all four aliases.
void CloseAllSounds();

// The alias of a suffix: executable base name + suffix.
QString soundAlias(const QString& suffix);

// The type by the name's last three characters, upper-cased and trimmed.
SoundType soundTypeOf(const QString& file);

// The mixer channel of an alias suffix "S1".."S4" (0..3), or -1.
int channelOfSuffix(const QString& suffix);

} // namespace mdlSndAPI

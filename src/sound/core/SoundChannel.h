#pragma once

#include <QString>

#include <functional>

// The names of the four sound channels, shared by everything that asks for a
// sound without playing it itself.
namespace SoundChannel {

enum class SoundType { None, Wave, Sequencer };

// The four channels. S1 takes the panel's own sounds (route setting, reset,
// keys), S2 the stop change and the pre-broadcast sound chosen by a flag, S3
// the fixed pre-broadcast sound, S4 the stop request's chime.
enum class Channel { S1, S2, S3, S4 };

// The alias suffix of a channel, "S1".."S4".
QString suffix(Channel channel);

// The type by the name's last three characters, upper-cased and trimmed.
SoundType typeOf(const QString& file);

// The mixer channel of an alias suffix "S1".."S4" (0..3), or -1.
int channelOf(const QString& suffix);

// Plays `file` under the alias of `suffix` (see SoundChannels::play).
using PlaySound =
    std::function<void(const QString& file, const QString& suffix, int synchronous, int pauseMs)>;

} // namespace SoundChannel

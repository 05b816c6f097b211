#pragma once

#include <QByteArray>

// Sound files made by the tests themselves.
namespace SoundFixtures {

// A square wave of `amplitude` for `loudMs`, then `silentMs` of silence.
QByteArray toneWav(int amplitude, int loudMs, int silentMs = 0);

// A standard MIDI file of one piano note lasting about `ms`.
QByteArray noteMidi(int ms);

// A MIDI file of a tune of short piano notes, four a second, for about
// `seconds`: unlike one long note (whose sound dies away early), every
// second of it must be rendered.
QByteArray tuneMidi(int seconds);

// A MIDI file of 89 bytes whose one track claims to be 3.7 GB long.
QByteArray midiTrackClaimingGigabytes();

} // namespace SoundFixtures

#pragma once

#include <QByteArray>

// Sound files made by the tests themselves.
namespace SoundFixtures {

// A square wave of `amplitude` for `loudMs`, then `silentMs` of silence.
QByteArray toneWav(int amplitude, int loudMs, int silentMs = 0);

// A standard MIDI file of one piano note lasting about `ms`.
QByteArray noteMidi(int ms);

} // namespace SoundFixtures

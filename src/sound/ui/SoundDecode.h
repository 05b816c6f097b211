#pragma once

#include <cstddef>
#include <vector>

// Decodes a whole WAV or MIDI file in memory into samples in the format of
// the open mixer device. The decoding helper program runs it in a process of
// its own (and the sound-file fuzzer in its own); the program never does: it
// would map the mixer and all its codecs. Plain C++ so that the helper
// needs nothing but the mixer.
namespace SoundDecode {

// The helper's exit status when the mixer library cannot be loaded.
constexpr int noMixerStatus = 5;

// The samples, or false when the mixer cannot decode the bytes or they
// would come to more than `maxOutputBytes`. Needs an open mixer device.
bool toSamples(const void* bytes, size_t size, size_t maxOutputBytes,
               std::vector<unsigned char>& out);

} // namespace SoundDecode

#pragma once

#include <cstddef>
#include <vector>

// Decodes a whole WAV or MIDI file in memory into samples in the format of
// the open mixer device. Shared by the decoding helper program, which runs
// it in a process of its own, and by the program when that helper is not
// installed; plain C++ so that the helper needs nothing but the mixer.
namespace SoundDecode {

// The samples, or false when the mixer cannot decode the bytes or they
// would come to more than `maxOutputBytes`. Needs an open mixer device.
bool toSamples(const void* bytes, size_t size, size_t maxOutputBytes,
               std::vector<unsigned char>& out);

} // namespace SoundDecode

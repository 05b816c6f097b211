#pragma once

#include <QByteArray>

class SoundChunk;
struct AudioLibrary;

// Reads a WAV file in memory (any rate, mono or stereo, 8 to 32 bits, as
// SDL reads them) and converts it with SDL's own converter into signed
// 16-bit samples at `frequency` with `channels` channels: speech of the
// voices (48, 22.05 or 16 kHz mono) made ready for the device.
namespace WavChunkLoader {

// The converted sound, holding only its samples (the converter's larger
// working buffer is let go); nullptr when the bytes are no WAV file.
SoundChunk* load(const AudioLibrary& sdl, const QByteArray& wav, int frequency, int channels);

} // namespace WavChunkLoader

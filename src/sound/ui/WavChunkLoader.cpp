#include "sound/ui/WavChunkLoader.h"

#include "sound/core/AudioLibrary.h"
#include "sound/core/SoundChunk.h"

#include <cstring>
#include <vector>

namespace WavChunkLoader {

namespace {

// Frees what SDL allocated on every way out.
struct SdlBuffer {
    const AudioLibrary& sdl;
    Uint8* bytes = nullptr;
    ~SdlBuffer() { sdl.SDL_free(bytes); }
};

SoundChunk* samplesOf(const Uint8* bytes, size_t size, int channels) {
    const size_t frame = sizeof(std::int16_t) * size_t(channels);
    std::vector<std::int16_t> samples((size - size % frame) / sizeof(std::int16_t));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes, samples.size() * sizeof(std::int16_t));
    return new SoundChunk(std::move(samples));
}

} // namespace

SoundChunk* load(const AudioLibrary& sdl, const QByteArray& wav, int frequency, int channels) {
    if (wav.isEmpty() || channels <= 0 || frequency <= 0)
        return nullptr;
    SDL_RWops* source = sdl.SDL_RWFromConstMem(wav.constData(), int(wav.size()));
    if (!source)
        return nullptr;
    SDL_AudioSpec spec{};
    SdlBuffer read{sdl};
    Uint32 length = 0;
    if (!sdl.SDL_LoadWAV_RW(source, 1, &spec, &read.bytes, &length))
        return nullptr;
    const Uint32 frame = Uint32(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frame == 0)
        return nullptr;
    length -= length % frame;
    SDL_AudioCVT converter{};
    const int needed = sdl.SDL_BuildAudioCVT(&converter, spec.format, spec.channels, spec.freq,
                                             AUDIO_S16SYS, Uint8(channels), frequency);
    if (needed < 0)
        return nullptr;
    if (needed == 0)
        return samplesOf(read.bytes, length, channels);
    // The converter works in place in a buffer len_mult times the input.
    SdlBuffer work{
        sdl, static_cast<Uint8*>(sdl.SDL_malloc(size_t(length) * size_t(converter.len_mult)))};
    if (!work.bytes)
        return nullptr;
    std::memcpy(work.bytes, read.bytes, length);
    converter.buf = work.bytes;
    converter.len = int(length);
    if (sdl.SDL_ConvertAudio(&converter) != 0)
        return nullptr;
    return samplesOf(work.bytes, size_t(converter.len_cvt), channels);
}

} // namespace WavChunkLoader

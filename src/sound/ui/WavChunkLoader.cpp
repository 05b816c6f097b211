#include "sound/ui/WavChunkLoader.h"

#include "sound/core/AudioLibrary.h"
#include "sound/core/SoundChunk.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace WavChunkLoader {

namespace {

// What SDL allocated, given back on every way out unless taken.
class SdlBuffer {
public:
    SdlBuffer(const AudioLibrary& sdl, Uint8* bytes) : m_sdl(sdl), m_bytes(bytes) {}
    ~SdlBuffer() { reset(nullptr); }
    SdlBuffer(const SdlBuffer&) = delete;
    SdlBuffer& operator=(const SdlBuffer&) = delete;
    Uint8* get() const { return m_bytes; }
    void reset(Uint8* bytes) {
        m_sdl.SDL_free(m_bytes);
        m_bytes = bytes;
    }
    Uint8* take() { return std::exchange(m_bytes, nullptr); }
    // SDL_realloc moved the bytes: the old place is no longer ours to free.
    void moved(Uint8* to) { m_bytes = to; }

private:
    const AudioLibrary& m_sdl;
    Uint8* m_bytes;
};

// The chunk keeps SDL's buffer itself, cut to whole frames.
SoundChunk* chunkOf(const AudioLibrary& sdl, SdlBuffer& buffer, size_t bytes, int channels) {
    const size_t frame = sizeof(std::int16_t) * size_t(channels);
    const size_t count = (bytes - bytes % frame) / sizeof(std::int16_t);
    return new SoundChunk(reinterpret_cast<std::int16_t*>(buffer.take()), count, sdl.SDL_free);
}

} // namespace

SoundChunk* load(const AudioLibrary& sdl, const QByteArray& wav, int frequency, int channels) {
    if (wav.isEmpty() || channels <= 0 || frequency <= 0)
        return nullptr;
    SDL_RWops* source = sdl.SDL_RWFromConstMem(wav.constData(), int(wav.size()));
    if (!source)
        return nullptr;
    SDL_AudioSpec spec{};
    Uint8* read = nullptr;
    Uint32 length = 0;
    if (!sdl.SDL_LoadWAV_RW(source, 1, &spec, &read, &length))
        return nullptr;
    SdlBuffer buffer(sdl, read);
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
        return chunkOf(sdl, buffer, length, channels);
    // The converter works in place, in a buffer len_mult times the input.
    // The file's own samples go as soon as they are copied in, and the
    // buffer is cut to the result: only what plays is kept, never the
    // working space (megabytes for an announcement of a few seconds).
    auto* work = static_cast<Uint8*>(sdl.SDL_malloc(size_t(length) * size_t(converter.len_mult)));
    if (!work)
        return nullptr;
    std::memcpy(work, buffer.get(), length);
    buffer.reset(work);
    converter.buf = work;
    converter.len = int(length);
    if (sdl.SDL_ConvertAudio(&converter) != 0)
        return nullptr;
    const size_t result = size_t(converter.len_cvt);
    if (auto* fitted = static_cast<Uint8*>(sdl.SDL_realloc(work, std::max<size_t>(1, result))))
        buffer.moved(fitted);
    return chunkOf(sdl, buffer, result, channels);
}

} // namespace WavChunkLoader

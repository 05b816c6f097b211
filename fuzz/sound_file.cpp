// Fuzzes the sound files as the player takes them: the structure check that
// stands before the decoder, then the mixer's own decoding of whatever passes
// it. A file that passes the check but makes the decoder hang or eat memory
// (a MIDI bomb) is a finding: the check should have refused it.

#include "sound/core/SoundFileCheck.h"
#include "sound/ui/SoundDecode.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
constexpr int frequency = 44100;
constexpr int bytesPerSecond = frequency * 4;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint("SDL_MIXER_DISABLE_FLUIDSYNTH", "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0)
        std::abort();
    Mix_Init(MIX_INIT_MID);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    // The first byte chooses the kind the file's name would give.
    const auto kind = (data[0] & 1) ? SoundFileCheck::Kind::Midi : SoundFileCheck::Kind::Wave;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const SoundFileCheck::Verdict verdict = SoundFileCheck::check(bytes, kind);
    if (!verdict.playable)
        return 0;
    if (verdict.seconds < 0 || verdict.seconds > SoundFileCheck::maxSeconds)
        __builtin_trap();
    std::vector<unsigned char> samples;
    const size_t maxBytes = size_t(SoundFileCheck::maxSeconds + 30) * bytesPerSecond;
    (void)SoundDecode::toSamples(bytes.data(), size_t(bytes.size()), maxBytes, samples);
    return 0;
}

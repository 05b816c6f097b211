#pragma once

#include "platform/core/LazyLibrary.h"

#include <SDL.h>

// The functions of SDL2's core audio that play the program's sounds and
// speech and read WAV files in memory. Loaded when the audio device is first
// opened (see LazyLibrary). Sound files are decoded by a helper program
// (fareboard-sound-decoder) with the larger mixer library and its codecs,
// which this process never loads.
#define FAREBOARD_AUDIO_FUNCTIONS(F)                                                               \
    F(SDL_SetHint)                                                                                 \
    F(SDL_InitSubSystem)                                                                           \
    F(SDL_QuitSubSystem)                                                                           \
    F(SDL_OpenAudioDevice)                                                                         \
    F(SDL_CloseAudioDevice)                                                                        \
    F(SDL_PauseAudioDevice)                                                                        \
    F(SDL_RWFromConstMem)                                                                          \
    F(SDL_LoadWAV_RW)                                                                              \
    F(SDL_BuildAudioCVT)                                                                           \
    F(SDL_ConvertAudio)                                                                            \
    F(SDL_malloc)                                                                                  \
    F(SDL_realloc)                                                                                 \
    F(SDL_free)

struct AudioLibrary {
    FAREBOARD_AUDIO_FUNCTIONS(FAREBOARD_LAZY_FUNCTION)

    // SDL, loaded on the first call; nullptr when it cannot be.
    static const AudioLibrary* get();
    void resolve(LazyLibrary& library) { FAREBOARD_AUDIO_FUNCTIONS(FAREBOARD_LAZY_RESOLVE) }
};

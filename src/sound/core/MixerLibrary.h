#pragma once

#include "platform/core/LazyLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

// The functions of SDL2_mixer, and of SDL2 beneath it, that decode sound
// files. Only the decoding helper (fareboard-sound-decoder) loads it, with
// its codec libraries; the program plays through SDL's core audio alone
// (AudioLibrary).
#define FAREBOARD_MIXER_FUNCTIONS(F)                                                               \
    F(SDL_SetHint)                                                                                 \
    F(SDL_Init)                                                                                    \
    F(SDL_RWFromConstMem)                                                                          \
    F(Mix_Init)                                                                                    \
    F(Mix_OpenAudio)                                                                               \
    F(Mix_QuerySpec)                                                                               \
    F(Mix_LoadWAV_RW)                                                                              \
    F(Mix_FreeChunk)

struct MixerLibrary {
    FAREBOARD_MIXER_FUNCTIONS(FAREBOARD_LAZY_FUNCTION)

    // The mixer, loaded on the first call; nullptr when it cannot be.
    static const MixerLibrary* get();
    // The library's file name, for messages.
    static const char* soname();
    void resolve(LazyLibrary& library) { FAREBOARD_MIXER_FUNCTIONS(FAREBOARD_LAZY_RESOLVE) }
};

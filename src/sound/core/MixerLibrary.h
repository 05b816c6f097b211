#pragma once

#include "platform/core/LazyLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

// The functions of SDL2_mixer, and of SDL2 beneath it, that play the
// program's sounds and speech and decode sound files. Loaded when the audio
// device is first opened (see LazyLibrary).
#define FAREBOARD_MIXER_FUNCTIONS(F)                                                               \
    F(SDL_SetHint)                                                                                 \
    F(SDL_Init)                                                                                    \
    F(SDL_InitSubSystem)                                                                           \
    F(SDL_QuitSubSystem)                                                                           \
    F(SDL_malloc)                                                                                  \
    F(SDL_realloc)                                                                                 \
    F(SDL_free)                                                                                    \
    F(SDL_RWFromConstMem)                                                                          \
    F(Mix_Init)                                                                                    \
    F(Mix_OpenAudio)                                                                               \
    F(Mix_CloseAudio)                                                                              \
    F(Mix_QuerySpec)                                                                               \
    F(Mix_AllocateChannels)                                                                        \
    F(Mix_ChannelFinished)                                                                         \
    F(Mix_LoadWAV_RW)                                                                              \
    F(Mix_QuickLoad_RAW)                                                                           \
    F(Mix_FreeChunk)                                                                               \
    F(Mix_VolumeChunk)                                                                             \
    F(Mix_PlayChannel)                                                                             \
    F(Mix_HaltChannel)                                                                             \
    F(Mix_Playing)                                                                                 \
    F(Mix_GetChunk)

struct MixerLibrary {
    FAREBOARD_MIXER_FUNCTIONS(FAREBOARD_LAZY_FUNCTION)

    // The mixer, loaded on the first call; nullptr when it cannot be.
    static const MixerLibrary* get();
    void resolve(LazyLibrary& library) { FAREBOARD_MIXER_FUNCTIONS(FAREBOARD_LAZY_RESOLVE) }
};

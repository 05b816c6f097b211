#pragma once

#include "platform/core/LazyLibrary.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

// The functions of espeak-ng that the Japanese voice uses. Loaded when the
// first voice is made (see LazyLibrary).
#define FAREBOARD_ESPEAK_FUNCTIONS(F)                                                              \
    F(espeak_ng_InitializePath)                                                                    \
    F(espeak_ng_Initialize)                                                                        \
    F(espeak_ng_InitializeOutput)                                                                  \
    F(espeak_ng_GetSampleRate)                                                                     \
    F(espeak_SetVoiceByName)                                                                       \
    F(espeak_SetSynthCallback)                                                                     \
    F(espeak_SetParameter)                                                                         \
    F(espeak_Synth)                                                                                \
    F(espeak_TextToPhonemes)

struct EspeakLibrary {
    FAREBOARD_ESPEAK_FUNCTIONS(FAREBOARD_LAZY_FUNCTION)

    // espeak-ng, loaded on the first call; nullptr when it cannot be.
    static const EspeakLibrary* get();
    void resolve(LazyLibrary& library) { FAREBOARD_ESPEAK_FUNCTIONS(FAREBOARD_LAZY_RESOLVE) }
};

#pragma once

#include "platform/core/LazyLibrary.h"

#include <flite.h>

// Each of Flite's voices is a library of its own that registers itself;
// Debian's headers do not declare the registration.
extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

// The functions of Flite that the English voice uses. Loaded when the
// first English announcement is made (see LazyLibrary).
#define FAREBOARD_FLITE_FUNCTIONS(F)                                                               \
    F(flite_init)                                                                                  \
    F(flite_text_to_wave)                                                                          \
    F(flite_feat_set_float)                                                                        \
    F(delete_wave)

#define FAREBOARD_FLITE_VOICE_FUNCTIONS(F) F(register_cmu_us_slt)

struct FliteLibrary {
    FAREBOARD_FLITE_FUNCTIONS(FAREBOARD_LAZY_FUNCTION)

    // Flite, loaded on the first call; nullptr when it cannot be.
    static const FliteLibrary* get();
    void resolve(LazyLibrary& library) { FAREBOARD_FLITE_FUNCTIONS(FAREBOARD_LAZY_RESOLVE) }
};

// The US female voice "slt".
struct FliteVoiceLibrary {
    FAREBOARD_FLITE_VOICE_FUNCTIONS(FAREBOARD_LAZY_FUNCTION)

    static const FliteVoiceLibrary* get();
    void resolve(LazyLibrary& library) { FAREBOARD_FLITE_VOICE_FUNCTIONS(FAREBOARD_LAZY_RESOLVE) }
};

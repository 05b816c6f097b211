/*
 * Loads Flite and its separate voice library on demand through LazyLibrary.
 */
#include "sound/core/FliteLibrary.h"

const FliteLibrary* FliteLibrary::get() {
    return LazyLibrary::load<FliteLibrary>(FAREBOARD_FLITE_SONAME, "英語の音声合成");
}

// A non-null result means that Flite itself is loaded too.
const FliteVoiceLibrary* FliteVoiceLibrary::get() {
    // The voice needs Flite itself loaded first.
    if (!FliteLibrary::get())
        return nullptr;
    return LazyLibrary::load<FliteVoiceLibrary>(FAREBOARD_FLITE_VOICE_SONAME, "英語の音声合成");
}

/*
 * Loads the SDL mixer through LazyLibrary under its compiled-in file name.
 */
#include "sound/core/MixerLibrary.h"

const char* MixerLibrary::soname() {
    return FAREBOARD_MIXER_SONAME;
}

const MixerLibrary* MixerLibrary::get() {
    return LazyLibrary::load<MixerLibrary>(soname(), "音の再生");
}

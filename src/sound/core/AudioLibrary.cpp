/*
 * Loads SDL through LazyLibrary and hands out its function table.
 */
#include "sound/core/AudioLibrary.h"

const AudioLibrary* AudioLibrary::get() {
    return LazyLibrary::load<AudioLibrary>(FAREBOARD_SDL_SONAME, "音の再生");
}

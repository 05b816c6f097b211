/*
 * Hands out espeak-ng's functions, leaving the loading to LazyLibrary.
 */
#include "sound/core/EspeakLibrary.h"

const EspeakLibrary* EspeakLibrary::get() {
    return LazyLibrary::load<EspeakLibrary>(FAREBOARD_ESPEAK_SONAME, "音声合成");
}

#include "sound/core/MixerLibrary.h"

const MixerLibrary* MixerLibrary::get() {
    return LazyLibrary::load<MixerLibrary>(FAREBOARD_MIXER_SONAME, "音の再生");
}

// Planted for the layering test: never compiled. rule platform-to-anything

#include "sound/core/SoundChannel.h"

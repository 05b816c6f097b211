// Planted for the layering test: never compiled. rule board-to-sound-ui

#include "sound/ui/SoundChannels.h"

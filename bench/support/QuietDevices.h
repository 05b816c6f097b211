#pragma once

#include <QtGlobal>

// The sound benchmarks run headless and silent unless told otherwise: no
// window on the screen, and the mixer writing to no speaker. Called before
// the application object is made.
inline void useQuietDevicesUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
}

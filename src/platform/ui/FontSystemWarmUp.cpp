/*
 * Runs fontconfig's initialisation on a background thread; the joinable() check lets finish() be
 * called repeatedly.
 */
#include "platform/ui/FontSystemWarmUp.h"

#include <fontconfig/fontconfig.h>

FontSystemWarmUp::FontSystemWarmUp() : m_thread([] { FcInit(); }) {}

FontSystemWarmUp::~FontSystemWarmUp() {
    finish();
}

void FontSystemWarmUp::finish() {
    if (m_thread.joinable())
        m_thread.join();
}

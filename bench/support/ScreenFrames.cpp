/*
 * Turns damage reports into a frame count, taking in whatever has arrived whenever the count is
 * read or reset.
 */
#include "ScreenFrames.h"

ScreenFrames::ScreenFrames(int height) : m_height(height) {
    m_clock.start();
}

ScreenFrames::~ScreenFrames() = default;

bool ScreenFrames::isOpen() const {
    return m_damage.isOpen();
}

void ScreenFrames::restart() {
    drain();
    m_frames = 0;
}

int ScreenFrames::frames() {
    drain();
    return m_frames;
}

void ScreenFrames::drain() {
    for (const ScreenDamage::Report& report : m_damage.take(0, m_clock)) {
        // Matching reports stamped 5, 5 and 6 make two frames; m_anyTime lets the first count even
        // at time 0.
        if (report.area.height() == m_height && (!m_anyTime || report.serverMs != m_lastTime)) {
            ++m_frames;
            m_lastTime = report.serverMs;
            m_anyTime = true;
        }
    }
}

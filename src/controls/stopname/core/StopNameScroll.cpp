#include "controls/stopname/core/StopNameScroll.h"

#include <algorithm>
#include <cmath>

namespace {

// A negative speed moves the strip right for ever; keeping the position in
// a bounded range keeps the pixel edge a valid integer however long it runs.
constexpr double positionLimit = 1e9;

int pixelEdge(double pos) {
    return int(std::lround(std::clamp(pos, -positionLimit, positionLimit)));
}

} // namespace

void StopNameScroll::start(int stripWidth, int windowWidth, int stripLeft) {
    m_stripWidth = stripWidth;
    m_windowWidth = windowWidth;
    m_pos = windowWidth;
    m_left = stripLeft;
}

bool StopNameScroll::pass(qint16 speed) {
    m_pos = std::clamp(m_pos - speed / 200, -positionLimit, positionLimit);
    m_left = pixelEdge(m_pos);
    const bool wrapped = m_left <= -m_stripWidth;
    if (wrapped) {
        m_left = m_windowWidth;
        m_pos = m_windowWidth;
    }
    m_pos -= speed / 200.0;
    return wrapped;
}

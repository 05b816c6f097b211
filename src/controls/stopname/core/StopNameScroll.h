#pragma once

#include <QtGlobal>

// The arithmetic of one scrolling name: where the strip is after each pass.
// A pass moves the strip left in two half-steps, first by the whole part
// (Speed div 200) and then by the fraction (Speed / 200), so the strip
// creeps at low speeds (0.025 px a pass at 5) and runs at high ones (20 px
// at 2000). The strip's left edge sits on whole pixels; the position in
// between is kept exactly.
class StopNameScroll {
public:
    // Passes run 64 times a second, the pace the sign was tuned for.
    static constexpr qint64 passIntervalNs = 15'625'000;

    // Starts a strip `stripWidth` wide at the right edge of a window
    // `windowWidth` wide. The strip's edge stays where it is until the
    // first pass.
    void start(int stripWidth, int windowWidth, int stripLeft);

    // One pass at `speed`. True when the strip had left the window and was
    // put back at the right edge: the sign then stays empty for the pause
    // before the next pass.
    bool pass(qint16 speed);

    int stripLeft() const { return m_left; }
    double position() const { return m_pos; }

private:
    double m_pos = 0;
    int m_left = 0;
    int m_stripWidth = 0;
    int m_windowWidth = 0;
};

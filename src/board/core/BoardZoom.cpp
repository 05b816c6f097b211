/*
 * Turns design coordinates into drawn pixels and keeps the chosen step inside the table of steps.
 * The rectangle form of scaled does the rounding; its size form, centred and largestFittingStep go
 * through it, so they agree on the drawn size.
 */
#include "board/core/BoardZoom.h"

#include <algorithm>
#include <cmath>

bool BoardZoom::setStep(int step) {
    const int clamped = std::clamp(step, 0, int(steps.size()) - 1);
    if (clamped == m_step)
        return false;
    m_step = clamped;
    return true;
}

QRect BoardZoom::scaled(const QRect& design, double scale, QPoint origin) {
    const auto at = [scale](int v) { return int(std::lround(v * scale)); };
    const int left = at(design.x());
    const int top = at(design.y());
    // The far edge is scaled, not the width: at 1.5, x 1 with width 1 runs from 2 to 3, and a
    // neighbour at x 2 starts at 3.
    const int right = at(design.x() + design.width());
    const int bottom = at(design.y() + design.height());
    return QRect(left, top, right - left, bottom - top).translated(origin);
}

QSize BoardZoom::scaled(QSize design, double scale) {
    return scaled(QRect(QPoint(0, 0), design), scale).size();
}

double BoardZoom::fitScale(QSize design, QSize area) {
    // Also keeps a zero design width or height out of the divisions below.
    if (design.isEmpty() || area.isEmpty())
        return 1.0;
    return std::min(double(area.width()) / design.width(), double(area.height()) / design.height());
}

QPoint BoardZoom::centred(QSize design, double scale, QSize area) {
    const QSize drawn = scaled(design, scale);
    return {(area.width() - drawn.width()) / 2, (area.height() - drawn.height()) / 2};
}

int BoardZoom::largestFittingStep(QSize design, QSize area) {
    const int last = int(steps.size()) - 1;
    if (area.isEmpty())
        return last;
    for (int step = last; step > 0; --step) {
        const QSize drawn = scaled(design, steps[size_t(step)]);
        if (drawn.width() <= area.width() && drawn.height() <= area.height())
            return step;
    }
    return 0;
}

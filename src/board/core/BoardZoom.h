#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

// The sizes the board is shown at: x1 (its design size, 621 x 330 px),
// x1.5, x2 and x3, and in full screen the largest size that fits, centred.
// Everything is drawn at the size, so the arithmetic of where a control
// lands lives here.
class BoardZoom {
public:
    static constexpr std::array<double, 4> steps = {1.0, 1.5, 2.0, 3.0};

    int step() const { return m_step; }
    double scale() const { return steps[size_t(m_step)]; }
    // Clamped to the steps; false when nothing changed.
    bool setStep(int step);
    bool zoomIn() { return setStep(m_step + 1); }
    bool zoomOut() { return setStep(m_step - 1); }
    bool reset() { return setStep(0); }

    // A design rectangle at `scale`, moved by `origin`. Edges are rounded
    // on their own, so controls that touch at x1 still touch.
    static QRect scaled(const QRect& design, double scale, QPoint origin = {});
    static QSize scaled(QSize design, double scale);
    // The largest scale at which `design` fits into `area`.
    static double fitScale(QSize design, QSize area);
    // Where the board drawn at `scale` starts when centred in `area`.
    static QPoint centred(QSize design, double scale, QSize area);
    // The largest step at which the whole of `design` fits into `area` (the
    // usable part of the screen the board is on): the steps offered there.
    // The first step is always offered, and every step when no screen is
    // known (an empty area).
    static int largestFittingStep(QSize design, QSize area);

private:
    int m_step = 0;
};

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Keeps a window where a person can reach it. A saved place may lie on a
// monitor that is gone, or beyond the edge of a screen that has shrunk (a
// new resolution or scale factor); such a window is brought onto the
// nearest screen, wholly visible. A window the screens show whole together,
// one that straddles two monitors side by side, stays where it was put.
namespace ScreenFit {

// Whether every pixel of `window` lies on one of the `screens`.
bool isShown(const QRect& window, const QList<QRect>& screens);

// Where the top left of `window` (its outer frame) goes: unchanged when the
// screens show it whole; otherwise moved just enough to lie wholly on the
// screen it overlaps most, or the nearest one when it overlaps none. A
// window larger than that screen keeps its top left corner on it. With no
// screens the place stays.
QPoint onto(const QRect& window, const QList<QRect>& screens);

} // namespace ScreenFit

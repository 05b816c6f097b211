#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Keeps a window where a person can reach it. A saved place may lie on a
// monitor that is gone, or beyond the edge of a screen that has shrunk (a
// new resolution or scale factor); such a window is brought onto the
// nearest screen, wholly visible.
namespace ScreenFit {

// Where the top left of `window` (its outer frame) goes: unchanged when a
// screen holds it whole; otherwise moved just enough to lie wholly on the
// screen it overlaps most, or the nearest one when it overlaps none. A
// window larger than that screen keeps its top left corner on it. With no
// screens the place stays.
QPoint onto(const QRect& window, const QList<QRect>& screens);

} // namespace ScreenFit

#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

// Places top-level windows by their outer frame (title bar and borders
// included), the rectangle the operator sees. Right after a window is shown
// the window manager may not have framed it yet, and its frame is then
// unknown; the place is worked out again once the frame is there, so the
// frame, not the client area, ends up where it was meant to.
namespace FramedPlacement {

// Given the window's outer rectangle as it is now, returns where its top
// left corner is to go.
using Rule = std::function<QPoint(const QRect& frame)>;

// Moves `window` by `rule` now, and once more when the window manager adds
// or changes its frame within the next moments. A later call for the same
// window replaces an earlier one that is still waiting.
void place(QWidget& window, Rule rule);

// The frame's margins around the client area as known now; none for a
// window without a frame or one not framed yet.
QMargins margins(const QWidget& window);

// The part of every screen that windows may use (without the desktop's own
// panels and task bars).
QList<QRect> screens();

} // namespace FramedPlacement

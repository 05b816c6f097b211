#pragma once

#include <QImage>

// The board's own front panel, drawn at the window's size (621 x 330): a
// black board in a white rounded frame, the "次は" arrow box beside the grey
// window of the stop-name sign, the grid of unlit fare cells with the 整理券
// mark and 運・賃 down its left edge, and the footer about children's fares.
namespace PanelPicture {

// The picture at the window's size, shared: every backlight mode starts
// from it. The build draws it with draw() into the program's resources, so
// showing it needs no text drawing and no font.
const QImage& builtIn();

// Draws a fresh copy, `scale` times the window's design size, every line
// and character drawn at that size (a board shown larger).
QImage draw(double scale = 1.0);

} // namespace PanelPicture

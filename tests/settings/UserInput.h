#pragma once

#include <QPoint>

class QWidget;

// What a person does with the mouse, delivered the way the window system
// would deliver it: press and release at a point of the widget.
namespace UserInput {

// A left click at `pos` (the widget's centre when omitted).
void click(QWidget* widget, QPoint pos = QPoint(-1, -1));

// Shows the window and lets it lay itself out and paint.
void showWindow(QWidget* window);

} // namespace UserInput

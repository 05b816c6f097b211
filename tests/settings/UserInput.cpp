/*
 * Turns one call into the press and release events of a left click, sent straight to the widget.
 */
#include "UserInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace UserInput {

void click(QWidget* widget, QPoint pos) {
    // (-1, -1) stands for "no position given", so that point itself cannot be clicked.
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The held buttons are empty here because the left one is already up.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    QApplication::processEvents();
}

void showWindow(QWidget* window) {
    window->show();
    QApplication::processEvents();
}

} // namespace UserInput

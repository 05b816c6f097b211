/*
 * Fills a frame with black and signals a left double click; accepting the event keeps it from the
 * parent widget.
 */
#include "panel/EntryFrame.h"

#include <QMouseEvent>

EntryFrame::EntryFrame(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

void EntryFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit DblClick();
    event->accept();
}

#include "panel/ui/EntryFrame.h"

#include <QMouseEvent>

EntryFrame::EntryFrame(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

// Labels pass their clicks on to the frame; only a double-click where no
// control of the frame lies is one on the frame itself.
void EntryFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        emit doubleClicked();
    event->accept();
}

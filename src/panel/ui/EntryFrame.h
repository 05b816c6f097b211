#pragma once

#include <QFrame>

// One of the two stacked entry frames of the control panel (lists or
// keypad). A double-click on the frame's own surface, not on a control in
// it, asks for the frame to be sent to the back.
class EntryFrame : public QFrame {
    Q_OBJECT
public:
    explicit EntryFrame(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

#pragma once

#include <QListWidget>

// One digit of the route or section entry: a list of the items "0".."9",
// one item high, that starts without a selection. The boxes stand so close
// (the route boxes even overlap) that only their left part shows, so there
// is no scroll bar: the visible item is always the selected one, and a
// click, a wheel step or an arrow key moves the selection by one.
class DigitList : public QListWidget {
    Q_OBJECT
public:
    explicit DigitList(QWidget* parent = nullptr);

    // The selected digit as text, or an empty text without a selection.
    QString selectedDigit() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitItems();
};

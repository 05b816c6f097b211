#pragma once

#include <QScrollBar>

// A horizontal scroll bar whose value runs from `leftEnd` at the left end
// down to `rightEnd` at the right end (leftEnd > rightEnd), with the arrows,
// the track and the thumb all moving the way they look. Qt's own inverted
// appearance only flips the thumb, so the bar keeps an ordinary range and
// translates it.
class ReversedScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ReversedScrollBar(int leftEnd, int rightEnd, QWidget* parent = nullptr);

    int barValue() const { return m_leftEnd - value(); }
    void setBarValue(int value);
    // Whether `value` lies between the two ends.
    bool holds(int value) const {
        return m_leftEnd - value >= minimum() && m_leftEnd - value <= maximum();
    }

signals:
    void barValueChanged(int value);

private:
    int m_leftEnd;
};

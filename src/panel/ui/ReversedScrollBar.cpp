/*
 * Mirrors values about the left end: with ends 10 and 2 the inner range is 0..8, and bar value 7
 * is stored as 3.
 */
#include "panel/ui/ReversedScrollBar.h"

ReversedScrollBar::ReversedScrollBar(int leftEnd, int rightEnd, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), m_leftEnd(leftEnd) {
    setRange(0, leftEnd - rightEnd);
    connect(this, &QScrollBar::valueChanged, this,
            [this](int value) { emit barValueChanged(m_leftEnd - value); });
}

void ReversedScrollBar::setBarValue(int value) {
    setValue(m_leftEnd - value);
}

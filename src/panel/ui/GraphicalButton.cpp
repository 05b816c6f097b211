/*
 * Paints a push button by hand: back colour, one-pixel edge, caption and dotted focus frame, each
 * drawn over the one before. A single sunken flag swaps the edge colours and moves the caption, so
 * the two always change together.
 */
#include "panel/ui/GraphicalButton.h"

#include "platform/ui/Units.h"

#include <QPainter>

GraphicalButton::GraphicalButton(const QString& caption, quint32 backColor, QWidget* parent)
    : QPushButton(caption, parent), m_back(Units::toQColor(backColor)) {}

void GraphicalButton::setTextColor(quint32 color) {
    const QColor text = Units::toQColor(color);
    // An unchanged colour schedules no repaint.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void GraphicalButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_back);
    const bool sunken = isDown() || isChecked();
    const QColor light = sunken ? QColor(64, 64, 64) : QColor(Qt::white);
    const QColor dark = sunken ? QColor(Qt::white) : QColor(64, 64, 64);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(isEnabled() ? m_text : QColor(128, 128, 128));
    const int shift = sunken ? 1 : 0;
    // Sunken offsets are 2, 2, 0, 0 instead of 1, 1, -1, -1: the text box moves but keeps its
    // size, so the caption wraps the same.
    p.drawText(r.adjusted(1 + shift, 1 + shift, -1 + shift, -1 + shift),
               Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

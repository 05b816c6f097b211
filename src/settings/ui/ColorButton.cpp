/*
 * Fills a push button's face with the colour it holds, and repaints and signals when that colour
 * changes.
 */
#include "settings/ui/ColorButton.h"

#include "platform/ui/Units.h"

#include <QPainter>
#include <QStyleOptionButton>

ColorButton::ColorButton(quint32 backColor, QWidget* parent)
    : QPushButton(parent), m_backColor(backColor & 0xFFFFFF) {}

void ColorButton::setBackColor(quint32 bgr) {
    // Masked before the comparison, so 0xFF0000FF equals a held 0x0000FF and emits nothing.
    bgr &= 0xFFFFFF;
    if (bgr == m_backColor)
        return;
    m_backColor = bgr;
    update();
    emit backColorChanged();
}

QSize ColorButton::sizeHint() const {
    return {48, 22};
}

void ColorButton::paintEvent(QPaintEvent* event) {
    // The button is drawn first, since it would otherwise cover the fill.
    QPushButton::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    QPainter painter(this);
    painter.fillRect(face, Units::toQColor(m_backColor));
}

/*
 * Paints a rounded red plate with centred text, and keeps the text and scale that the next paint
 * uses. The setters only store a changed value and ask for a repaint; paintEvent() passes both to
 * drawPlate(), which is static and can paint on any painter without a lamp.
 */
#include "board/ui/StopRequestLamp.h"

#include "platform/ui/FaceMap.h"

#include <QFontMetricsF>
#include <QPainter>

QString StopRequestLamp::defaultText() {
    return QStringLiteral("つぎ とまります");
}

StopRequestLamp::StopRequestLamp(QWidget* parent) : QWidget(parent), m_text(defaultText()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An explicit hide keeps the lamp dark when its parent is shown.
    hide();
}

void StopRequestLamp::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void StopRequestLamp::setDisplayScale(double scale) {
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    update();
}

void StopRequestLamp::drawPlate(QPainter& painter, const QRectF& area, const QString& text,
                                double scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal edge = 1.0 * scale;
    // The pen is centred on the outline, so insetting by half its width keeps the stroke inside
    // the area.
    const QRectF plate = area.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
    painter.setPen(QPen(QColor(255, 150, 140), edge));
    painter.setBrush(litColor());
    painter.drawRoundedRect(plate, 3 * scale, 3 * scale);
    QFont font(FaceMap::family(QStringLiteral("ＭＳ ゴシック")));
    font.setBold(true);
    font.setPixelSize(qMax(1, qRound(13 * scale)));
    // A longer text is narrowed to the plate rather than cut.
    const qreal room = plate.width() - 6 * scale;
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    // Truncating keeps the percentage from rounding up past the room: 114 of 130 gives 87, not 88.
    if (wide > room && wide > 0)
        font.setStretch(qMax(1, int(100 * room / wide)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(plate, Qt::AlignCenter, text);
    painter.restore();
}

void StopRequestLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawPlate(painter, QRectF(rect()), m_text, m_scale);
}

/*
 * Renders text into a small bitmap and reports which pixels came out black. Face, points and
 * weight persist between draws and rebuild the font only when one changes; clear() resets the
 * pixels and the text top but leaves the font. Drawing adds to what the bitmap already holds, so
 * clear() has to come before an unrelated character.
 */
#include "controls/stopname/ui/DotScratch.h"

#include "platform/ui/FaceMap.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr QRgb background = 0xFFFFFFFF;

} // namespace

DotScratch::DotScratch()
    : m_image(size, size, QImage::Format_RGB32), m_face(QStringLiteral("ＭＳ ゴシック")) {
    // The setters skip values already held, so the default font must be built here.
    refreshFont();
    clear();
}

void DotScratch::clear() {
    m_image.fill(background);
    m_textTop = 0;
}

void DotScratch::setFace(const QString& designFace) {
    if (designFace == m_face)
        return;
    m_face = designFace;
    refreshFont();
}

void DotScratch::setPoints(int points) {
    if (points == m_points)
        return;
    m_points = points;
    refreshFont();
}

void DotScratch::setBold(bool bold) {
    if (bold == m_bold)
        return;
    m_bold = bold;
    refreshFont();
}

void DotScratch::refreshFont() {
    m_font = FaceMap::font(m_face, m_points, m_bold);
    // Smoothing would leave grey edge pixels that never read as black, and
    // hinting snaps the strokes to whole pixels like a screen font.
    m_font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    m_font.setHintingPreference(QFont::PreferFullHinting);
    m_ascent = QFontMetrics(m_font).ascent();
}

void DotScratch::draw(const QString& text) {
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, not the top: text top 2 with ascent 12 draws at y 14.
    painter.drawText(QPoint(0, m_textTop + m_ascent), text);
}

bool DotScratch::isBlack(int i, int j) const {
    if (i < 0 || j < 0 || i >= size || j >= size)
        return false;
    const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(j));
    // The mask drops the alpha byte, so 0xFF000000 counts as black while 0xFF010101 does not.
    return (line[i] & 0x00FFFFFF) == 0;
}

int DotScratch::advance(const QString& text) const {
    return QFontMetrics(m_font).horizontalAdvance(text);
}

#include "controls/digit/ui/DigitFace.h"

#include "controls/digit/core/DigitRules.h"
#include "platform/ui/FaceMap.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QSize>

#include <algorithm>

namespace {

// Seven-segment faces place every digit in the same advance; of that advance
// the "8" uses about three quarters, and its height is the whole em.
constexpr qreal inkWidthPerEm = 0.75;
constexpr qreal advancePerEm = 0.816;
constexpr qreal heightFill = 0.86;

// A character the face lacks would come from a fallback font with another
// width; "!" is the face's own blank of full width.
const QChar blankGlyph = QLatin1Char('!');

} // namespace

DigitFace::DigitFace() {
    setLook(Look());
}

qreal DigitFace::emSize(int sizeClass, int spacing) {
    const DigitRules::SizeClass size = DigitRules::sizeClass(sizeClass);
    const qreal byWidth = (size.widthPerDigit - spacing) / inkWidthPerEm;
    return std::min(byWidth, size.height * heightFill);
}

void DigitFace::clear(const QColor& background) {
    m_background = background;
    m_positions = 0;
    m_lit.clear();
}

void DigitFace::setDigits(int positions, const QString& lit, const QColor& unlitColor,
                          const QColor& litColor) {
    m_positions = std::max(positions, 0);
    m_lit = lit;
    m_unlitColor = unlitColor;
    m_litColor = litColor;
}

void DigitFace::setLook(const Look& look) {
    // Every drawing of a cell gives its look again; the face it matched stays.
    if (m_fontMatched && look == m_look)
        return;
    m_look = look;
    const DigitRules::SizeClass size = DigitRules::sizeClass(look.sizeClass);
    m_pitch = size.widthPerDigit;
    m_height = size.height;
    m_em = emSize(look.sizeClass, look.spacing);
    m_fontPoints = size.fontPoints;
    m_fontMatched = false;
}

const QRawFont& DigitFace::font() const {
    if (!m_fontMatched) {
        m_font = rawFont(m_look.faceName, m_fontPoints, m_look.bold, m_em);
        m_fontMatched = true;
    }
    return m_font;
}

QRawFont DigitFace::rawFont(const QString& faceName, int points, bool bold, qreal em) {
    // Forty-two cells share a handful of looks; matching a font through the
    // font system costs more than everything else a new cell does.
    static QHash<QString, QRawFont> cache;
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(faceName).arg(points).arg(bold).arg(em);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    QFont font = FaceMap::font(faceName, points, bold);
    // Hinting would snap each glyph's outline on its own, so a lit "7" could
    // sit a pixel off the unlit "8" beneath it.
    font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(em);
    cache.insert(key, raw);
    return raw;
}

QString DigitFace::glyphText(const QString& text) const {
    QString mapped = text;
    for (QChar& ch : mapped) {
        if (ch == QLatin1Char(' ') || !font().supportsCharacter(ch))
            ch = blankGlyph;
    }
    return mapped;
}

// Each character gets its own position of one pitch, counted from the right
// edge; characters without an advance of their own in the face (the decimal
// point) mark the position before them instead of taking one.
void DigitFace::drawRow(QPainter& painter, const QString& text, qreal right,
                        const QColor& color) const {
    const QString mapped = glyphText(text);
    QList<quint32> glyphs = font().glyphIndexesForString(mapped);
    const QList<QPointF> advances = font().advancesForGlyphIndexes(glyphs);
    const qreal fullAdvance = m_em * advancePerEm;
    const qreal inset = (m_pitch - fullAdvance) / 2;
    const qreal baseline = (m_height - m_em) / 2 + m_em;
    QList<QPointF> positions(glyphs.size());
    qreal x = right;
    for (qsizetype i = glyphs.size() - 1; i >= 0; --i) {
        const bool takesPosition = advances[i].x() >= fullAdvance / 2;
        const qreal cellLeft = takesPosition ? x - m_pitch : x;
        positions[i] = QPointF(cellLeft + inset, baseline);
        x = cellLeft;
    }
    QGlyphRun run;
    run.setRawFont(font());
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

void DigitFace::paint(QPainter& painter, const QSize& size) const {
    painter.fillRect(QRect(QPoint(0, 0), size), m_background);
    if (m_positions == 0)
        return;
    const qreal unlitRight = qreal(m_positions) * m_pitch;
    drawRow(painter, QString(m_positions, QLatin1Char('8')), unlitRight, m_unlitColor);
    if (!m_lit.isEmpty())
        drawRow(painter, m_lit, size.width(), m_litColor);
}

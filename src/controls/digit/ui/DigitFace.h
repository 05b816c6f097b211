#pragma once

#include <QColor>
#include <QRawFont>
#include <QString>

class QPainter;
class QSize;

// The picture on a digit cell's persistent face: what the last drawing left
// there. Kept as data so the face can be painted again at any device pixel
// ratio without losing sharpness.
//
// The face draws `positions` unlit "8"s, one per digit position, and over
// them `lit`, right-aligned, one character per position (a space, or a
// character the face lacks, leaves its position unlit). Positions have a fixed
// pitch of the size class's width per digit, so every lit character falls
// exactly on its unlit "8".
class DigitFace {
public:
    struct Look {
        QString faceName = QStringLiteral("M_DegitA"); // design face name
        bool bold = true;
        int sizeClass = 0; // size class
        int spacing = 0;   // pixels between characters, taken from the pitch

        friend bool operator==(const Look&, const Look&) = default;
    };

    DigitFace();

    // Clears to `background`: nothing lit, no unlit positions.
    void clear(const QColor& background);
    // The picture of one drawing.
    void setDigits(int positions, const QString& lit, const QColor& unlitColor,
                   const QColor& litColor);
    void setLook(const Look& look);

    const QColor& background() const { return m_background; }
    int positions() const { return m_positions; }
    const QString& lit() const { return m_lit; }

    // Paints the face into a cell of `size` logical pixels.
    void paint(QPainter& painter, const QSize& size) const;

    // Em size of the digit face for a size class: the "8" fills the pitch
    // less the spacing and most of the height.
    static qreal emSize(int sizeClass, int spacing);

private:
    static QRawFont rawFont(const QString& faceName, int points, bool bold, qreal em);
    const QRawFont& font() const;
    QString glyphText(const QString& text) const;
    void drawRow(QPainter& painter, const QString& text, qreal right, const QColor& color) const;

    QColor m_background;
    int m_positions = 0;
    QString m_lit;
    QColor m_unlitColor;
    QColor m_litColor;
    Look m_look;
    // Matched at the first drawing: a cell is made with a look of its own
    // before it is given the look it shows.
    mutable QRawFont m_font;
    mutable bool m_fontMatched = false;
    int m_fontPoints = 0;
    qreal m_em = 0;
    int m_pitch = 0;
    int m_height = 0;
};

#pragma once

#include <QFont>
#include <QImage>
#include <QString>

// The sign's scratch cell: an 18 × 18-px surface where one character is
// rendered with an ordinary typeface so that its pixels can be read back as
// dots. Glyphs are drawn without smoothing, so every pixel is either pure
// black (a dot) or the white background.
class DotScratch {
public:
    static constexpr int size = 18;

    DotScratch();

    // Clears the cell to white and puts the text top back at 0.
    void clear();

    // The font of the next draw: a design face name, points at 96 dpi.
    void setFace(const QString& designFace);
    void setPoints(int points);
    void setBold(bool bold);
    // How far below the cell's top edge the character cell of the text starts.
    void setTextTop(int top) { m_textTop = top; }

    QString face() const { return m_face; }
    int points() const { return m_points; }
    bool bold() const { return m_bold; }
    int textTop() const { return m_textTop; }

    // Draws `text` with its character cell's top-left corner at (0, text top).
    void draw(const QString& text);

    // How far the next draw's font moves on after `text`, in pixels: the
    // width a character takes in a proportional face.
    int advance(const QString& text) const;

    // True when pixel (i, j) is exactly black; false outside the cell.
    bool isBlack(int i, int j) const;

    const QImage& image() const { return m_image; }

private:
    void refreshFont();

    QImage m_image;
    QFont m_font;
    int m_ascent = 0;
    QString m_face;
    int m_points = 14;
    bool m_bold = false;
    int m_textTop = 0;
};

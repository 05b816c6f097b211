#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Reads a rendered digit cell back into characters, the way a person looks at
// a seven-segment display: each position's segments are found from the ink
// of its "8", then each segment's centre is sampled and judged lit or unlit
// by the nearer of the two colours.
//
// Per position the result is the character its lit segments spell ('0'-'9',
// '-', a few letters), ' ' when every segment shows unlit, '_' when nothing
// at all is drawn there, '~' when the unlit "8" is incomplete (a segment
// shows background) and '?' for a lit pattern with no character.
class SevenSegmentReader {
public:
    struct Colors {
        QColor background;
        QColor unlit;
        QColor lit;
    };

    SevenSegmentReader(const QImage& image, const Colors& colors);

    // Reads `positions` positions of `pitch` device pixels, from x = 0.
    QString read(int positions, int pitch) const;
    // The lit segments of one position as a bit mask (bit 0 = a ... bit 6 = g).
    int litSegments(int position, int pitch) const;

private:
    enum class Sample { Background, Unlit, Lit };
    QRect inkBox(int position, int pitch) const;
    Sample sampleAt(QPointF centre, int radius) const;
    bool readSegments(const QRect& box, int& litMask) const;

    QImage m_image;
    Colors m_colors;
};

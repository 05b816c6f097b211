/*
 * Turns a picture of seven-segment digits into text or bit masks by comparing pixel colours. For
 * each position inkBox finds the rectangle that differs from the background, readSegments places
 * seven sample points in it, and sampleAt classifies the pixels around each point. read looks the
 * resulting mask up in patterns, while litSegments returns it raw. The sample points scale with
 * the ink box, so the unlit segments must be drawn too, or the box shrinks and the points move.
 */
#include "support/SevenSegmentReader.h"

#include <QHash>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

// Segment centres as fractions of the "8"'s ink box: a top, b upper right,
// c lower right, d bottom, e lower left, f upper left, g middle.
struct Spot {
    double x;
    double y;
};
const Spot segmentSpots[7] = {
    {0.5, 0.04}, {0.92, 0.27}, {0.92, 0.73}, {0.5, 0.96}, {0.08, 0.73}, {0.08, 0.27}, {0.5, 0.5},
};

// 7 is listed twice because it may be drawn with or without segment f: 0x27 is a, b, c and f, 0x07
// is a, b and c.
const QHash<int, QChar>& patterns() {
    // Bit 0 = a ... bit 6 = g.
    static const QHash<int, QChar> table = {
        {0x3F, '0'}, {0x06, '1'}, {0x5B, '2'}, {0x4F, '3'}, {0x66, '4'}, {0x6D, '5'},
        {0x7D, '6'}, {0x27, '7'}, {0x07, '7'}, {0x7F, '8'}, {0x6F, '9'}, {0x40, '-'},
        {0x77, 'A'}, {0x7C, 'b'}, {0x39, 'C'}, {0x5E, 'd'}, {0x79, 'E'}, {0x71, 'F'},
    };
    return table;
}

// Sum of the channel differences, from 0 for equal colours to 765 for black against white; alpha
// is ignored.
int distance(QRgb a, const QColor& b) {
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
           std::abs(qBlue(a) - b.blue());
}

} // namespace

SevenSegmentReader::SevenSegmentReader(const QImage& image, const Colors& colors)
    : m_image(image.convertToFormat(QImage::Format_RGB32)), m_colors(colors) {}

QRect SevenSegmentReader::inkBox(int position, int pitch) const {
    QRect box;
    const int left = position * pitch;
    const int right = std::min(left + pitch, m_image.width());
    for (int y = 0; y < m_image.height(); ++y) {
        for (int x = left; x < right; ++x) {
            if (distance(m_image.pixel(x, y), m_colors.background) > 24)
                box |= QRect(x, y, 1, 1);
        }
    }
    // Still a null rectangle when no pixel differed enough, which the callers test with isEmpty().
    return box;
}

// The most inked pixel near the centre decides, so a thin segment that only
// partly covers the centre pixel is still seen.
SevenSegmentReader::Sample SevenSegmentReader::sampleAt(QPointF centre, int radius) const {
    const QPoint c = centre.toPoint();
    QRgb best = m_colors.background.rgb();
    int bestInk = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (!m_image.rect().contains(p))
                continue;
            const int ink = distance(m_image.pixel(p), m_colors.background);
            if (ink > bestInk) {
                bestInk = ink;
                best = m_image.pixel(p);
            }
        }
    }
    if (bestInk <= 24)
        return Sample::Background;
    // A pixel equally far from both colours counts as unlit.
    return distance(best, m_colors.lit) < distance(best, m_colors.unlit) ? Sample::Lit
                                                                         : Sample::Unlit;
}

bool SevenSegmentReader::readSegments(const QRect& box, int& litMask) const {
    // A box 60 pixels wide gives radius 5, an 11 by 11 window; narrow boxes still get 3 by 3.
    const int radius = std::max(1, box.width() / 12);
    litMask = 0;
    bool complete = true;
    for (int s = 0; s < 7; ++s) {
        const QPointF centre(box.left() + segmentSpots[s].x * (box.width() - 1),
                             box.top() + segmentSpots[s].y * (box.height() - 1));
        const Sample sample = sampleAt(centre, radius);
        // The loop goes on after a missing segment, so litMask still holds the other lit ones.
        if (sample == Sample::Background)
            complete = false;
        else if (sample == Sample::Lit)
            litMask |= 1 << s;
    }
    return complete;
}

int SevenSegmentReader::litSegments(int position, int pitch) const {
    const QRect box = inkBox(position, pitch);
    int mask = 0;
    if (!box.isEmpty())
        readSegments(box, mask);
    return mask;
}

QString SevenSegmentReader::read(int positions, int pitch) const {
    QString text;
    for (int i = 0; i < positions; ++i) {
        const QRect box = inkBox(i, pitch);
        int mask = 0;
        if (box.isEmpty())
            text += QLatin1Char('_');
        else if (!readSegments(box, mask))
            text += QLatin1Char('~');
        else if (mask == 0)
            text += QLatin1Char(' ');
        else
            text += patterns().value(mask, QLatin1Char('?'));
    }
    return text;
}

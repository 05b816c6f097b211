#include "controls/stopname/core/StopNameLayout.h"

#include "platform/core/ByteText.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <array>

namespace {

struct Placement {
    int x0;
    int pitch;
};

// Rows 0..7 by unit count; eight and more units take the last row. Without
// the prefix the rows centre the text on x 216 (within three pixels); with
// it the first two cells hold "次は" and the rows centre on x 270.
constexpr std::array<Placement, 9> plainRows{{
    {0, 0},
    {188, 0},
    {135, 108},
    {81, 108},
    {67, 81},
    {27, 81},
    {21, 66},
    {18, 57},
    {0, 54},
}};

constexpr std::array<Placement, 9> prefixRows{{
    {0, 0},
    {242, 0},
    {188, 108},
    {162, 81},
    {135, 72},
    {135, 54},
    {108, 54},
    {108, 54},
    {108, 54},
}};

constexpr int widenedFrom(bool prefix) {
    return prefix ? 7 : 8;
}

} // namespace

StopNameLayout StopNameLayout::of(int units, bool prefix) {
    const int h = units < 0 ? 0 : units;
    const int row = h < int(plainRows.size()) ? h : int(plainRows.size()) - 1;
    const Placement place = prefix ? prefixRows[row] : plainRows[row];

    StopNameLayout layout;
    layout.x0 = place.x0;
    layout.pitch = place.pitch;
    layout.cells = (prefix && h >= 1) ? h + prefixCells : h;
    // A name of nine or more units starts just outside the window on the
    // right; a prefixed name of seven or eight starts at 0 and only jumps
    // there when its first scroll pass runs.
    layout.stripLeft = h >= 9 ? windowWidth : 0;
    if (h >= widenedFrom(prefix))
        layout.stripWidth = layout.cells * cellWidth;
    layout.scrolls = layout.cells >= 9;
    return layout;
}

int StopNameLayout::unitsOf(const QString& name) {
    return ByteText::byteLength(name) / 2;
}

QStringList StopNameLayout::pieces(const QString& name) {
    return piecesOf(Cp932::encodeLossy(name));
}

QStringList StopNameLayout::piecesOf(QByteArrayView bytes) {
    // One forward scan finds the characters (a trail byte is never taken for
    // a lead byte); each whole character goes to the piece it starts in
    // unless it runs into the next one.
    const qsizetype size = bytes.size();
    QStringList list;
    list.reserve((size + 1) / 2);
    QByteArray piece;
    qsizetype i = 0;
    for (qsizetype first = 0; first < size; first += 2) {
        piece.clear();
        const qsizetype end = std::min<qsizetype>(size, first + 2);
        while (i < end) {
            const bool wide =
                Cp932::isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < size;
            const qsizetype width = wide ? 2 : 1;
            if (i + width <= end)
                piece.append(bytes.data() + i, width);
            i += width;
        }
        list.append(Cp932::decode(piece));
    }
    return list;
}

QByteArray StopNameLayout::shownBytes(const QString& name) {
    // Every character takes at least one byte and at most two UTF-16 units,
    // so this many units always hold more than the cap: encoding only them
    // keeps a huge name from being encoded whole.
    QByteArray bytes = Cp932::encodeLossy(name.left(2 * (maxNameBytes + 1)));
    if (bytes.size() <= maxNameBytes)
        return bytes;
    qsizetype cut = 0;
    while (cut < maxNameBytes) {
        const bool wide = Cp932::isLeadByte(static_cast<unsigned char>(bytes[cut]));
        const qsizetype width = wide ? 2 : 1;
        if (cut + width > maxNameBytes)
            break;
        cut += width;
    }
    bytes.truncate(cut);
    return bytes;
}

StopNameLayout StopNameLayout::ofWidth(int width) {
    StopNameLayout layout;
    const int w = std::max(width, 0);
    layout.scrolls = w > windowWidth;
    if (!layout.scrolls) {
        layout.x0 = (windowWidth - w) / 2;
        return layout;
    }
    layout.stripWidth = w;
    layout.stripLeft = windowWidth;
    return layout;
}

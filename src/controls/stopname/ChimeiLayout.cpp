#include "controls/stopname/ChimeiLayout.h"

#include "platform/ByteText.h"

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

ChimeiLayout ChimeiLayout::of(int units, bool prefix) {
    const int h = units < 0 ? 0 : units;
    const int row = h < int(plainRows.size()) ? h : int(plainRows.size()) - 1;
    const Placement place = prefix ? prefixRows[row] : plainRows[row];

    ChimeiLayout layout;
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

int ChimeiLayout::unitsOf(const QString& name) {
    return LenB_ASCII(name) / 2;
}

QStringList ChimeiLayout::pieces(const QString& name) {
    const int bytes = LenB_ASCII(name);
    QStringList list;
    for (int first = 1; first <= bytes; first += 2)
        list.append(MidB_ASCII(name, first, 2));
    return list;
}

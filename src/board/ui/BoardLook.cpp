/*
 * Copies the display options onto the board's widgets. show is the entry: it sets the labels,
 * gives the forty fare cells and both clock cells the same three colours, then sets up the sign
 * and lastly the chroma key. The unlit colour comes from unlitColorOf, which calls mixed when a
 * keyed board dims its dark segments.
 */
#include "board/ui/BoardLook.h"

#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"

#include <cmath>

namespace {

void applyLabels(const Options::TicketNumbers& labels, BoardWindow& board, quint32 color) {
    board.setLabelsVisible(labels.shown);
    board.setTicketNumbering(labels.scheme, labels.twoDigits ? 1 : 0);
    board.setLabelColor(color);
}

// The unlit segments' colour: as set, or (keyed for a video) dimmed
// towards the cell's ground or hidden in it.
quint32 unlitColorOf(const Options& options) {
    const Options::Digit& digit = options.digit;
    // Without the chroma key the unlitSegments choice has no effect.
    if (!options.chromaKey.on)
        return digit.baseForeColor;
    switch (options.chromaKey.unlitSegments) {
    case 1:
        // 35% of the way from the ground to the set colour, so the segments stay faintly visible;
        // the next case uses the ground colour itself, which hides them.
        return BoardLook::mixed(digit.backColor, digit.baseForeColor, 0.35);
    case 2:
        return digit.backColor;
    default:
        return digit.baseForeColor;
    }
}

void applyCellColors(const Options& options, DigitCell& cell) {
    cell.setBackColor(options.digit.backColor);
    cell.setUnlitColor(unlitColorOf(options));
    cell.setLitColor(options.digit.degitForeColor);
}

void applySign(const Options::StopName& look, StopNameSign& sign) {
    sign.setBackColor(look.backColor);
    sign.setForeColor(look.foreColor);
    sign.setFontRule(static_cast<qint16>(look.fontMode));
    sign.setFontBold(look.bold);
    sign.setPrefixMode(static_cast<qint16>(look.tsugiwaMode));
    sign.setPrefixColor(look.tsugiwaColor);
    sign.setPrefixFontRule(static_cast<qint16>(look.tsugiwaFontMode));
    sign.setPrefixBold(look.tsugiwaBold);
}

} // namespace

void BoardLook::show(const Options& options, BoardWindow& board, quint32 labelColor) {
    applyLabels(options.ticketNumbers, board, labelColor);
    for (int n = 1; n <= 40; ++n)
        applyCellColors(options, board.cell(n));
    applyCellColors(options, board.clockCell(0));
    applyCellColors(options, board.clockCell(1));
    applySign(options.stopName, board.stopNameSign());
    board.stopNameSign().setEnglishHold(options.english.signHoldSeconds());
    board.setChromaKey(options.chromaKey.on, options.chromaKey.color);
}

quint32 BoardLook::mixed(quint32 from, quint32 to, double share) {
    quint32 result = 0;
    // Each 8-bit channel is blended on its own, and the top byte stays 0. From 0x00 to 0xFF with
    // share 0.35 a channel gives 89.25, rounded to 89. A share outside 0..1 could push a channel
    // past its byte and into its neighbour.
    for (int shift : {0, 8, 16}) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        result |= quint32(std::lround(a + (b - a) * share)) << shift;
    }
    return result;
}

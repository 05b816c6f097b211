#include "board/ui/BoardLook.h"

#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"

namespace {

void applyLabels(const Options::TicketNumbers& labels, BoardWindow& board, quint32 color) {
    board.setLabelsVisible(labels.shown);
    board.setTicketNumbering(labels.scheme, labels.twoDigits ? 1 : 0);
    board.setLabelColor(color);
}

void applyCellColors(const Options::Digit& digit, DigitCell& cell) {
    cell.setBackColor(digit.backColor);
    cell.setUnlitColor(digit.baseForeColor);
    cell.setLitColor(digit.degitForeColor);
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
        applyCellColors(options.digit, board.cell(n));
    applyCellColors(options.digit, board.clockCell(0));
    applyCellColors(options.digit, board.clockCell(1));
    applySign(options.stopName, board.stopNameSign());
    board.stopNameSign().setEnglishHold(options.english.signHoldSeconds());
}

/*
 * Puts a stored set of options onto the board. showLook does the work with a label colour given by
 * the caller, so it needs no control panel; SetProp derives that colour from the panel's selected
 * backlight, calls showLook and then runs the panel's backlight handler again. The options are
 * only read.
 */
#include "panel/ui/ApplyOptions.h"

#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "panel/ui/ControlPanel.h"

namespace {

// Each mode is tested on its own; with no backlight button selected the
// labels turn black.
quint32 labelColorOf(const Options::TicketNumbers& labels, const frmCtl& panel) {
    quint32 color = 0;
    // If several modes reported selected, the highest one would win, since each match overwrites
    // the colour before it.
    for (int mode = 0; mode < 3; ++mode) {
        if (panel.backlightSelected(mode))
            color = labels.colors[size_t(mode)];
    }
    return color;
}

void applyLabels(const Options::TicketNumbers& labels, Form1& board, quint32 color) {
    board.setLabelsVisible(labels.shown);
    // The second argument is 1 for two-digit numbers and 0 otherwise.
    board.SeirikenNumSet(labels.scheme, labels.twoDigits ? 1 : 0);
    board.setLabelColor(color);
}

void applyCellColors(const Options::Digit& digit, M_Degit& cell) {
    cell.setBackColor(digit.backColor);
    cell.setBaseForeColor(digit.baseForeColor);
    cell.setDegitForeColor(digit.degitForeColor);
}

void applySign(const Options::StopName& look, ChimeiCtl_DX& sign) {
    sign.setBackColor(look.backColor);
    sign.setForeColor(look.foreColor);
    sign.setFontMode(static_cast<qint16>(look.fontMode));
    sign.setFontBold(look.bold);
    sign.setTsugiwaMode(static_cast<qint16>(look.tsugiwaMode));
    sign.setTsugiwaColor(look.tsugiwaColor);
    sign.setTsugiwaFontMode(static_cast<qint16>(look.tsugiwaFontMode));
    sign.setTsugiwaBold(look.tsugiwaBold);
}

} // namespace

void ApplyOptions::showLook(const Options& options, Form1& board, quint32 labelColor) {
    applyLabels(options.ticketNumbers, board, labelColor);
    // Fare cells are numbered from 1, the two time cells from 0.
    for (int n = 1; n <= 40; ++n)
        applyCellColors(options.digit, board.Degit(n));
    applyCellColors(options.digit, board.TimeDegit(0));
    applyCellColors(options.digit, board.TimeDegit(1));
    applySign(options.stopName, board.ChimeiCtl());
}

void ApplyOptions::SetProp(const Options& options, Form1& board, frmCtl& panel) {
    showLook(options, board, labelColorOf(options.ticketNumbers, panel));
    panel.Option4_Click(panel.backlightIndex());
}

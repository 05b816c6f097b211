/*
 * Carries the settings made in the options window over to the board in one pass. SetProp reads
 * each control of the options window by name and writes the value straight to the labels, the fare
 * and clock cells and the stop-name sign, without keeping a copy. It ends by running the panel's
 * backlight handler again for the mode now selected, so the panel's button state must be up to
 * date before the call.
 */
#include "panel/ApplyOptions.h"

#include "board/Form1.h"
#include "controls/digit/M_Degit.h"
#include "controls/stopname/ChimeiCtl_DX.h"
#include "panel/frmCtl.h"
#include "settings/OptionDesign.h"
#include "settings/frmOption.h"

using OptionDesign::arrayName;

namespace {

void applyLabels(const frmOption& options, Form1& board, const frmCtl& panel) {
    board.setLabelsVisible(options.isChecked(QStringLiteral("Check1")));
    board.SeirikenNumSet(options.listIndex(QStringLiteral("Combo2")),
                         options.isChecked(QStringLiteral("Check2")) ? 1 : 0);
    // Each mode is tested on its own; with no backlight button selected the
    // labels turn black.
    quint32 color = 0;
    // A later mode overrides an earlier one: if modes 0 and 2 both reported selected, the colour
    // of Command5(2) would stay.
    for (int mode = 0; mode < 3; ++mode) {
        if (panel.backlightSelected(mode))
            color = options.buttonColor(arrayName("Command5", mode));
    }
    board.setLabelColor(color);
}

void applyCellColors(const frmOption& options, M_Degit& cell) {
    cell.setBackColor(options.buttonColor(arrayName("Command8", 0)));
    cell.setBaseForeColor(options.buttonColor(arrayName("Command8", 1)));
    cell.setDegitForeColor(options.buttonColor(arrayName("Command8", 2)));
}

void applySign(const frmOption& options, ChimeiCtl_DX& sign) {
    sign.setBackColor(options.buttonColor(arrayName("Command9", 0)));
    sign.setForeColor(options.buttonColor(arrayName("Command9", 1)));
    sign.setFontMode(static_cast<qint16>(options.listIndex(QStringLiteral("Combo3"))));
    sign.setFontBold(options.isChecked(QStringLiteral("Check4")));
    sign.setTsugiwaMode(static_cast<qint16>(options.listIndex(QStringLiteral("Combo6"))));
    sign.setTsugiwaColor(options.buttonColor(arrayName("Command9", 2)));
    sign.setTsugiwaFontMode(static_cast<qint16>(options.listIndex(QStringLiteral("Combo5"))));
    sign.setTsugiwaBold(options.isChecked(QStringLiteral("Check5")));
}

} // namespace

void ApplyOptions::SetProp(const frmOption& options, Form1& board, frmCtl& panel) {
    applyLabels(options, board, panel);
    // Fare cells count from 1 to 40, while the two time cells below count from 0.
    for (int n = 1; n <= 40; ++n)
        applyCellColors(options, board.Degit(n));
    applyCellColors(options, board.TimeDegit(0));
    applyCellColors(options, board.TimeDegit(1));
    applySign(options, board.ChimeiCtl());
    panel.Option4_Click(panel.backlightIndex());
}

/*
 * Takes a snapshot of the options that showing a stop depends on. read turns list positions, which
 * start at 0, into numbers that start at 1 and resolves groups of option buttons into one choice,
 * so the run works on plain values. Nothing is cached here; each call looks at the controls again.
 */
#include "panel/BoardInputs.h"

#include "settings/OptionDesign.h"
#include "settings/frmOption.h"

using OptionDesign::arrayName;

namespace {

// An information digit is shown only while its box is ticked and its cell
// list has a selection (item i is cell i + 1).
FareDisplay::InfoCell infoCell(const frmOption& options, int check, int list) {
    const int index = options.listIndex(arrayName("Combo4", list));
    return {options.isChecked(arrayName("Check3", check)) && index >= 0, index + 1};
}

int dateChoice(const frmOption& options) {
    if (options.isChecked(arrayName("Option4", 0)))
        return 0;
    return options.isChecked(arrayName("Option4", 1)) ? 1 : 2;
}

StopStep::SoundOptions stepSound(const frmOption& options) {
    StopStep::SoundOptions sound;
    sound.always = options.isChecked(arrayName("Option2", 0));
    sound.alwaysFile = options.soundFile(7);
    // No selection falls back to the first column: index -1 and index 0 both give 1, index 3 gives
    // 4.
    sound.flagColumn = qMax(0, options.listIndex(QStringLiteral("Combo1"))) + 1;
    for (int flag = 0; flag < 3; ++flag)
        sound.flagFiles[size_t(flag)] = options.soundFile(8 + flag);
    return sound;
}

} // namespace

BoardRun::Inputs BoardInputs::read(const frmOption& options, bool lateNight) {
    BoardRun::Inputs in;
    in.display.lateNight = lateNight;
    in.display.rowNumber = infoCell(options, 0, 0);
    in.display.rowFromZero = options.isChecked(arrayName("Check3", 4));
    in.display.ticketNumber = infoCell(options, 1, 1);
    in.display.routeNumber = infoCell(options, 2, 2);
    in.display.dataColumn = infoCell(options, 3, 3);
    const int column = options.listIndex(arrayName("Combo4", 4));
    // The data digit needs a second list as well: without a column chosen there it stays hidden,
    // and dataColumnIndex is 0.
    in.display.dataColumn.shown = in.display.dataColumn.shown && column >= 0;
    in.display.dataColumnIndex = column + 1;
    in.tsugiwaMode = options.listIndex(QStringLiteral("Combo6"));
    in.dateChoice = dateChoice(options);
    in.fixedDate = options.fixedDate();
    in.previewEnabled = options.isChecked(QStringLiteral("chkUseSeiriPrev"));
    in.stepSound = stepSound(options);
    in.synchronousStepSound = options.isChecked(arrayName("Option6", 0));
    return in;
}

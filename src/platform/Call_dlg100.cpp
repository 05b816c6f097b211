/*
 * Runs the digit settings dialog on the caller's three values and writes them back only after OK.
 */
#include "platform/Call_dlg100.h"

#include "platform/DigitSettingsDialog.h"
#include "platform/ModalDialog.h"

int Call_dlg100(QWidget* owner, qint16 digitCount, qint16& zeroMode, qint16& shift,
                qint16& fillZero) {
    DigitSettingsDialog dialog(owner);
    // The count goes first: it sets the ranges that limit the shift and fill values.
    dialog.setDigitCount(digitCount);
    dialog.setValues({zeroMode, shift, fillZero});
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return 0;
    const DigitSettingsDialog::Values chosen = dialog.values();
    zeroMode = qint16(chosen.zeroMode);
    shift = qint16(chosen.shift);
    fillZero = qint16(chosen.fillZero);
    return 1;
}

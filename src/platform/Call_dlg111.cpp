/*
 * Lets the user pick a date for a SystemTime record, writing only its year, month, day and
 * weekday.
 */
#include "platform/Call_dlg111.h"

#include "platform/Clock.h"
#include "platform/DateDialog.h"
#include "platform/ModalDialog.h"

namespace {

QDate initialDate(const SystemTime& record) {
    // A zeroed record gives year 0, month 0, day 0, which QDate reports as invalid, so today is
    // used.
    const QDate held(record.wYear, record.wMonth, record.wDay);
    return held.isValid() ? held : Clock::today();
}

} // namespace

int Call_dlg111(QWidget* owner, SystemTime& date) {
    DateDialog dialog(owner, initialDate(date));
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return 0;
    const QDate chosen = dialog.selectedDate();
    date.wYear = quint16(chosen.year());
    date.wMonth = quint16(chosen.month());
    date.wDay = quint16(chosen.day());
    // The remainder turns Sunday from 7 into 0 and leaves Monday to Saturday at 1 to 6.
    date.wDayOfWeek = quint16(chosen.dayOfWeek() % 7); // Qt counts Monday = 1 .. Sunday = 7
    return 1;
}

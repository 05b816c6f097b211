/*
 * Shows a calendar and moves its date between a SystemTime record and Qt's QDate. ask() runs the
 * whole exchange: initialDate() picks the starting day, the modal loop waits for the operator, and
 * an accepted date is split back into the record's fields.
 */
#include "platform/ui/DateDialog.h"

#include "platform/core/Clock.h"
#include "platform/core/JapaneseLocale.h"
#include "platform/ui/ModalDialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

DateDialog::DateDialog(QWidget* owner, const QDate& initial)
    : QDialog(owner), m_calendar(new QCalendarWidget(this)) {
    setWindowTitle(QStringLiteral("日付の選択"));
    // Month and day names in Japanese, whatever locale the program runs in.
    m_calendar->setLocale(JapaneseLocale::locale());
    m_calendar->setSelectedDate(initial);
    m_calendar->setGridVisible(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a day in the calendar, by double click or Enter, confirms the dialog just as OK
    // does.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
}

QDate DateDialog::selectedDate() const {
    return m_calendar->selectedDate();
}

void DateDialog::setSelectedDate(const QDate& date) {
    m_calendar->setSelectedDate(date);
}

namespace {

QDate initialDate(const SystemTime& record) {
    // A zeroed record gives year 0, month 0, day 0, which QDate reports as invalid, so today is
    // used.
    const QDate held(record.year, record.month, record.day);
    return held.isValid() ? held : Clock::today();
}

} // namespace

int DateDialog::ask(QWidget* owner, SystemTime& date) {
    DateDialog dialog(owner, initialDate(date));
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return 0;
    const QDate chosen = dialog.selectedDate();
    // Just the date fields are written; the record's hour, minute, second and milliseconds keep
    // their values.
    date.year = quint16(chosen.year());
    date.month = quint16(chosen.month());
    date.day = quint16(chosen.day());
    // The remainder turns Sunday's 7 into 0 and leaves Monday 1 to Saturday 6 as they are.
    date.dayOfWeek = quint16(chosen.dayOfWeek() % 7); // Qt counts Monday = 1 .. Sunday = 7
    return 1;
}

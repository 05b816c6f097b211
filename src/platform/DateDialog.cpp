/*
 * Puts a calendar and two buttons into a dialog and leaves the chosen date in the calendar.
 * Because selectedDate() reads it however the dialog was closed, a caller has to check the
 * dialog's result to tell a confirmed date from a cancelled one.
 */
#include "platform/DateDialog.h"

#include "platform/JapaneseLocale.h"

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
    // Activating a day, as with a double-click or Enter, confirms at once without the OK button.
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

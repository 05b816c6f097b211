#pragma once

#include <QDate>
#include <QDialog>

#include "platform/core/SystemTime.h"

class QCalendarWidget;

// A calendar in a small modal dialog with "OK" and "キャンセル".
class DateDialog : public QDialog {
    Q_OBJECT
public:
    explicit DateDialog(QWidget* owner, const QDate& initial);

    // Opens on the date held in `date`, or on today when the record holds no
    // valid date (callers hand it a zeroed record). When the operator
    // confirms, year, month, day and day of the week are written back and the
    // result is 1; when cancelled the record stays as it was and the result is 0.
    static int ask(QWidget* owner, SystemTime& date);

    QDate selectedDate() const;
    void setSelectedDate(const QDate& date);

private:
    QCalendarWidget* m_calendar;
};

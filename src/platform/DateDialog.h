#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

// A calendar in a small modal dialog with "OK" and "キャンセル".
class DateDialog : public QDialog {
    Q_OBJECT
public:
    explicit DateDialog(QWidget* owner, const QDate& initial);

    QDate selectedDate() const;
    void setSelectedDate(const QDate& date);

private:
    QCalendarWidget* m_calendar;
};

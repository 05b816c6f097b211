#pragma once

#include <QString>
#include <QtGlobal>

// The data of one stop that a ticket is drawn for. The date arrives as the
// caller formats it: mm-dd-yyyy for the system date, yyyy/mm/dd for a fixed
// one; the time as hh:mm:ss.
struct TicketFields {
    QString stopName;
    QString dateText;
    QString timeText;
    qint32 route = 0;
    qint16 ticketNumber = 0;
    qint16 row = 0;
    qint16 companyIndex = -1; // -1: no company chosen
};

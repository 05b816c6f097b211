#pragma once

#include <QtGlobal>

// A date and time record in the 16-byte layout the date dialog exchanges with
// its callers: eight 16-bit fields, the day of the week counted from Sunday = 0.
struct SystemTime {
    quint16 year = 0;
    quint16 month = 0;
    quint16 dayOfWeek = 0;
    quint16 day = 0;
    quint16 hour = 0;
    quint16 minute = 0;
    quint16 second = 0;
    quint16 milliseconds = 0;
};
static_assert(sizeof(SystemTime) == 16);

#pragma once

#include <QtGlobal>

// A date and time record in the 16-byte layout the date dialog exchanges with
// its callers: eight 16-bit fields, the day of the week counted from Sunday = 0.
struct SystemTime {
    quint16 wYear = 0;
    quint16 wMonth = 0;
    quint16 wDayOfWeek = 0;
    quint16 wDay = 0;
    quint16 wHour = 0;
    quint16 wMinute = 0;
    quint16 wSecond = 0;
    quint16 wMilliseconds = 0;
};
static_assert(sizeof(SystemTime) == 16);

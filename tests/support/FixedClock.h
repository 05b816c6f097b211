#pragma once

#include "platform/core/Clock.h"

// Holds the program's clock at one moment for the life of a test.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment) { Clock::setFixed(moment); }
    ~FixedClock() { Clock::setFixed({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    // A moment a second before midnight, where a test that compared with
    // the wall clock would be most likely to fail.
    static QDateTime lastSecondOf2024() { return {QDate(2024, 12, 31), QTime(23, 59, 59)}; }
};

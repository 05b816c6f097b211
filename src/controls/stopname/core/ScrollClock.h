#pragma once

#include <QtGlobal>

// The time base of the sign's scrolling: a monotonic clock in nanoseconds.
// The control asks it when a pass is due, so tests can hand in a clock of
// their own and move time forward instead of waiting.
class ScrollClock {
public:
    virtual ~ScrollClock() = default;

    // Nanoseconds since an arbitrary fixed start; never goes back.
    virtual qint64 nowNs() const;

    // The process's steady clock, shared by every control that is not
    // given another one.
    static const ScrollClock& steady();
};

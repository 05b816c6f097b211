/*
 * Reads the steady clock in nanoseconds, through one shared instance built when steady() is first
 * called.
 */
#include "controls/stopname/core/ScrollClock.h"

#include <chrono>

qint64 ScrollClock::nowNs() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

const ScrollClock& ScrollClock::steady() {
    static const ScrollClock clock;
    return clock;
}

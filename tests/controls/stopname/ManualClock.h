#pragma once

#include "controls/stopname/core/ScrollClock.h"

// A clock that stands still until a test moves it.
class ManualClock : public ScrollClock {
public:
    qint64 nowNs() const override { return m_now; }
    void advanceNs(qint64 ns) { m_now += ns; }
    void advanceMs(qint64 ms) { m_now += ms * 1'000'000; }

private:
    qint64 m_now = 1'000'000'000;
};

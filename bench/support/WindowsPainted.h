#pragma once

#include "ScreenDamage.h"

#include <QElapsedTimer>
#include <QRect>
#include <vector>

// When a program's windows are wholly on the screen, as the X server tells
// it: every pixel of each shown top-level window has been drawn since the
// watch began. Read from the server's damage reports, not from anything
// the program says of itself.
namespace WindowsPainted {

struct Window {
    QRect place;
    double ms = -1; // on the clock given, when its last missing pixel came
};

// Forgets what the server has reported so far (the last program's windows
// going away, say).
void drain(ScreenDamage& damage);

// Waits until `count` top-level windows are shown and wholly drawn, at most
// `timeoutMs`; empty when they were not by then.
std::vector<Window> waitFor(ScreenDamage& damage, const QElapsedTimer& clock, int count,
                            int timeoutMs);

// The latest of them, in ms; negative when there were none.
double whole(const std::vector<Window>& windows);

} // namespace WindowsPainted

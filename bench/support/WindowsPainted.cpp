/*
 * Finds when windows are wholly drawn by subtracting the reported rectangles from each window's
 * area until nothing is left. Reports gathered by waitFor are measured against the windows'
 * current places, and whole reduces the result to the slowest window.
 */
#include "WindowsPainted.h"

#include <QRegion>
#include <algorithm>

namespace WindowsPainted {

namespace {

// Windows smaller than this are the toolkit's helpers, never drawn.
const QSize leastWindow(64, 32);

// When the reports, in order, have covered all of `place`; negative when
// they never did.
double coveredAt(const std::vector<ScreenDamage::Report>& reports, const QRect& place) {
    // A window whose left half arrives at 12 ms and right half at 15 ms gives 15.
    QRegion missing(place);
    for (const ScreenDamage::Report& report : reports) {
        missing -= QRegion(report.area);
        if (missing.isEmpty())
            return double(report.arrivedNs) / 1e6;
    }
    return -1;
}

} // namespace

void drain(ScreenDamage& damage) {
    QElapsedTimer clock;
    clock.start();
    // Ends at the first take that brings nothing, so continuous drawing keeps it looping.
    while (!damage.take(20, clock).empty()) {
    }
}

std::vector<Window> waitFor(ScreenDamage& damage, const QElapsedTimer& clock, int count,
                            int timeoutMs) {
    std::vector<ScreenDamage::Report> reports;
    while (clock.elapsed() < timeoutMs) {
        const std::vector<ScreenDamage::Report> more = damage.take(5, clock);
        reports.insert(reports.end(), more.begin(), more.end());
        if (more.empty())
            continue;
        // Places are read afresh after each batch and checked against all reports kept, so a
        // window listed late still gets credit for earlier drawing.
        const std::vector<QRect> shown = damage.shownWindows(leastWindow);
        if (int(shown.size()) < count)
            continue;
        std::vector<Window> windows;
        for (const QRect& place : shown)
            windows.push_back({place, coveredAt(reports, place)});
        if (std::all_of(windows.begin(), windows.end(), [](const Window& w) { return w.ms >= 0; }))
            return windows;
    }
    return {};
}

double whole(const std::vector<Window>& windows) {
    double latest = -1;
    for (const Window& window : windows)
        latest = std::max(latest, window.ms);
    return latest;
}

} // namespace WindowsPainted

// Processor time of the real program while the sample route's longest stop
// name scrolls across the sign at scroll speed 201, on a virtual X display
// of its own: CPU seconds of the process over 10 s of wall time, taken as
// five windows of 2 s whose median is the figure (the machine may be busy
// with other work for a moment). The X server's own count of the sign's
// frames in the same windows shows that the scroll keeps its pace; a pass
// held up by a busy machine is caught up in the next wake, so a frame can
// carry two passes.

#include "controls/stopname/ui/StopNameSign.h"
#include "support/BenchDesktop.h"
#include "support/ProgramProbe.h"
#include "support/ScreenFrames.h"
#include "support/ScrollSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int speed = 201;
constexpr int windows = 5;
constexpr int windowMs = 2000;
constexpr int drainMs = 50;
// Row 9 of route 12, "市立中央図書館入口", is wider than the sign.
const QString longNameRow = QStringLiteral("9");

} // namespace

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, true);
    if (!BenchDesktop::hasDisplay()) {
        std::printf("scroll_x11: no X display (xvfb-run), nothing measured\n");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // for the settings written here
    QApplication app(argc, argv);
    const QByteArray settings = ScrollSettings::withSpeed(speed);
    if (settings.isEmpty()) {
        std::fprintf(stderr, "scroll_x11: no settings file written\n");
        return 1;
    }
    ProgramProbe board;
    board.useSettings(settings);
    if (board.start(QStringLiteral("xcb")).ms < 0 ||
        runRemote({QStringLiteral("route"), QStringLiteral("12"), longNameRow}) != 0) {
        std::fprintf(stderr, "scroll_x11: the board did not start or take route 12\n");
        return 1;
    }
    // The sign is the only thing on the board drawn at its height.
    ScreenFrames frames(StopNameSign::stripHeight);
    QThread::msleep(500); // the name starts moving
    std::vector<double> shares;
    std::vector<double> frameRates;
    int framesTotal = 0;
    double cpuTotal = 0;
    double secondsTotal = 0;
    for (int w = 0; w < windows; ++w) {
        frames.restart();
        const double cpuBefore = board.cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // The reports are taken in as they come: the server gives up on a
        // client that lets them pile up.
        for (int slept = 0; slept < windowMs; slept += drainMs) {
            QThread::msleep(drainMs);
            frames.frames();
        }
        const double cpu = board.cpuSeconds() - cpuBefore;
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        const int shown = frames.frames();
        std::printf("window %d: %.4f s CPU in %.3f s: %.4f, %d frames\n", w + 1, cpu, seconds,
                    cpu / seconds, shown);
        shares.push_back(cpu / seconds);
        frameRates.push_back(shown / seconds);
        framesTotal += shown;
        cpuTotal += cpu;
        secondsTotal += seconds;
    }
    const double framesPerSecond = framesTotal / secondsTotal;
    std::sort(shares.begin(), shares.end());
    std::sort(frameRates.begin(), frameRates.end());
    std::printf(
        "program on X11, speed %d: %.3f s CPU in %.2f s (%.4f), %.1f sign frames a second\n", speed,
        cpuTotal, secondsTotal, cpuTotal / secondsTotal, framesPerSecond);
    std::printf("figure: scroll_cpu_per_wall_x11 = %.4f (goal <= 0.015)\n", shares[windows / 2]);
    if (frames.isOpen())
        std::printf("figure: scroll_frames_per_second_x11 = %.1f (goal >= 60)\n",
                    frameRates[windows / 2]);
    else
        std::printf("scroll_x11: the X server counts no frames (no damage extension)\n");
    return 0;
}

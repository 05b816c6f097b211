// Start-up of the real program beside a minimal Qt Widgets window (one
// Japanese label in the board's Gothic face), both separate executables,
// started alternately several times and timed from the start of the
// process to its first frame on the screen: for the program, once every
// fare cell, ticket label and the sign have painted and the frame has been
// flushed. Measured on a virtual X display of its own (xvfb-run) and
// offscreen; also the peak memory at that moment.

#include "support/BenchDesktop.h"
#include "support/ProgramProbe.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 11;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Figures {
    double boardMs = 0, minimalMs = 0, boardRss = 0, minimalRss = 0;
};

Figures measure(const QString& platform) {
    ProgramProbe board;
    board.start(platform); // warms the file cache
    board.stop();
    ProgramProbe::reference(platform);
    std::vector<double> boardMs, minimalMs, boardRss, minimalRss;
    for (int round = 0; round < rounds; ++round) {
        const ProgramProbe::Sample b = board.start(platform);
        board.stop();
        const ProgramProbe::Sample m = ProgramProbe::reference(platform);
        if (b.ms < 0 || m.ms < 0) {
            std::fprintf(stderr, "board_startup: no first frame on %s\n", qPrintable(platform));
            std::exit(1);
        }
        boardMs.push_back(b.ms);
        minimalMs.push_back(m.ms);
        boardRss.push_back(double(b.peakRssKiB));
        minimalRss.push_back(double(m.peakRssKiB));
    }
    Figures f{median(boardMs), median(minimalMs), median(boardRss), median(minimalRss)};
    std::printf("%s: board first frame %.1f ms, %.0f KiB; minimal window %.1f ms, %.0f KiB\n",
                qPrintable(platform), f.boardMs, f.boardRss, f.minimalMs, f.minimalRss);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, true);
    QCoreApplication app(argc, argv);
    const Figures offscreen = measure(QStringLiteral("offscreen"));
    std::printf("figure: startup_vs_minimal = %.2f (goal <= 1.5)\n",
                offscreen.boardMs / offscreen.minimalMs);
    std::printf("figure: peak_rss_vs_minimal = %.2f (goal <= 1.6)\n",
                offscreen.boardRss / offscreen.minimalRss);
    if (BenchDesktop::hasDisplay()) {
        const Figures x11 = measure(QStringLiteral("xcb"));
        std::printf("figure: startup_vs_minimal_x11 = %.2f (goal <= 1.5)\n",
                    x11.boardMs / x11.minimalMs);
        std::printf("figure: peak_rss_vs_minimal_x11 = %.2f (goal <= 1.6)\n",
                    x11.boardRss / x11.minimalRss);
    }
    return 0;
}

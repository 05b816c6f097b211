// How soon the real program ends after a SIGTERM (a logout, a shutdown,
// `kill`), its settings saved: from the signal sent to the process gone, on
// the offscreen platform, several rounds; the settings file must be there
// after each.

#include "support/BenchDesktop.h"
#include "support/ProgramProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, false);
    QCoreApplication app(argc, argv);
    constexpr int rounds = 7;
    std::vector<double> endMs;
    ProgramProbe board;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(board.configSettingsPath());
        if (board.start(QStringLiteral("offscreen")).ms < 0) {
            std::fprintf(stderr, "signal_end: the board never painted\n");
            return 1;
        }
        int code = -1;
        const double ms = board.endBy(SIGTERM, &code);
        if (ms < 0 || code != 0 || !QFile::exists(board.configSettingsPath())) {
            std::fprintf(
                stderr, "signal_end: round %d: ended after %.0f ms with %d, %s\n", round, ms, code,
                QFile::exists(board.configSettingsPath()) ? "settings saved" : "no settings file");
            return 1;
        }
        endMs.push_back(ms);
    }
    std::sort(endMs.begin(), endMs.end());
    const double median = endMs[endMs.size() / 2];
    std::printf("SIGTERM to the end of the board, settings saved: median %.1f ms, worst %.1f ms "
                "over %d rounds\n",
                median, endMs.back(), rounds);
    std::printf("figure: signal_end_ms = %.1f (goal <= 1000)\n", median);
    return 0;
}

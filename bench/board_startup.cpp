// Start-up of the real program beside a minimal Qt Widgets window (one
// Japanese label in the board's Gothic face), both separate executables,
// started alternately several times. Two measures:
// - to the program's own first frame: once every fare cell, ticket label
//   and the sign have painted and the frame has been flushed, as the
//   program reports it (offscreen and on a virtual X display);
// - on the X display, to both windows wholly on the screen, as the X
//   server reports it: the program as ./scripts/run starts it (the demo
//   profile), until the board and the control panel have every pixel
//   drawn, against the minimal window drawn whole.
// Also the peak memory at the first frame.

#include "board/ui/BoardLayout.h"
#include "platform/ui/Units.h"
#include "support/BenchDesktop.h"
#include "support/ProgramProbe.h"
#include "support/ScreenDamage.h"
#include "support/WindowsPainted.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 11;
constexpr int timeoutMs = 30000;

// The median of a series with its spread, as printed beside it.
struct Series {
    std::vector<double> values;

    void add(double value) { values.push_back(value); }
    double median() const {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    QString text(const char* unit) const {
        const auto [least, most] = std::minmax_element(values.begin(), values.end());
        return values.empty() ? QString()
                              : QStringLiteral("%1 %4 (%2-%3 over %5 runs)")
                                    .arg(median(), 0, 'f', 1)
                                    .arg(*least, 0, 'f', 1)
                                    .arg(*most, 0, 'f', 1)
                                    .arg(QLatin1String(unit))
                                    .arg(values.size());
    }
};

[[noreturn]] void fail(const char* what, const QString& platform) {
    std::fprintf(stderr, "board_startup: %s on %s\n", what, qPrintable(platform));
    std::exit(1);
}

struct Figures {
    double boardMs = 0, minimalMs = 0, boardRss = 0, minimalRss = 0;
};

// To the first frame the program itself reports.
Figures measureFirstFrame(const QString& platform) {
    ProgramProbe board;
    board.start(platform); // warms the file cache
    board.stop();
    ProgramProbe::reference(platform);
    Series boardMs, minimalMs, boardRss, minimalRss;
    for (int round = 0; round < rounds; ++round) {
        const ProgramProbe::Sample b = board.start(platform);
        board.stop();
        const ProgramProbe::Sample m = ProgramProbe::reference(platform);
        if (b.ms < 0 || m.ms < 0)
            fail("no first frame", platform);
        boardMs.add(b.ms);
        minimalMs.add(m.ms);
        boardRss.add(double(b.peakRssKiB));
        minimalRss.add(double(m.peakRssKiB));
    }
    Figures f{boardMs.median(), minimalMs.median(), boardRss.median(), minimalRss.median()};
    std::printf("%s: board first frame %s, %.0f KiB; minimal window %s, %.0f KiB\n",
                qPrintable(platform), qPrintable(boardMs.text("ms")), f.boardRss,
                qPrintable(minimalMs.text("ms")), f.minimalRss);
    return f;
}

struct Painted {
    double bothMs = 0, boardMs = 0, minimalMs = 0;
};

// To the windows wholly drawn, as the X server reports it.
Painted measurePainted() {
    const QString xcb = QStringLiteral("xcb");
    const QSize boardSize = Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight);
    ScreenDamage damage;
    if (!damage.isOpen())
        fail("no damage reports", xcb);
    ProgramProbe board;
    Series both, boardOnly, minimal;
    for (int round = -1; round < rounds; ++round) { // the first warms the caches
        QElapsedTimer clock;
        WindowsPainted::drain(damage);
        board.launch(xcb, ProgramProbe::demoProfile(), clock);
        const std::vector<WindowsPainted::Window> windows =
            WindowsPainted::waitFor(damage, clock, 2, timeoutMs);
        board.stop();
        WindowsPainted::drain(damage);
        QProcess reference;
        ProgramProbe::launchReference(reference, xcb, clock);
        const double referenceMs =
            WindowsPainted::whole(WindowsPainted::waitFor(damage, clock, 1, timeoutMs));
        reference.kill();
        reference.waitForFinished(10000);
        if (windows.empty() || referenceMs < 0)
            fail("the windows were never wholly drawn", xcb);
        if (round < 0)
            continue;
        both.add(WindowsPainted::whole(windows));
        for (const WindowsPainted::Window& window : windows) {
            if (window.place.size() == boardSize)
                boardOnly.add(window.ms);
        }
        minimal.add(referenceMs);
    }
    std::printf("xcb, drawn on the screen (demo profile): board and control panel %s "
                "(the board alone %s); minimal window %s\n",
                qPrintable(both.text("ms")), qPrintable(boardOnly.text("ms")),
                qPrintable(minimal.text("ms")));
    return {both.median(), boardOnly.median(), minimal.median()};
}

} // namespace

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, true);
    QCoreApplication app(argc, argv);
    const Figures offscreen = measureFirstFrame(QStringLiteral("offscreen"));
    std::printf("figure: startup_vs_minimal = %.2f (goal <= 1.5)\n",
                offscreen.boardMs / offscreen.minimalMs);
    std::printf("figure: peak_rss_vs_minimal = %.2f (goal <= 1.6)\n",
                offscreen.boardRss / offscreen.minimalRss);
    if (BenchDesktop::hasDisplay()) {
        const Figures x11 = measureFirstFrame(QStringLiteral("xcb"));
        const Painted painted = measurePainted();
        std::printf("figure: startup_vs_minimal_x11 = %.2f (goal <= 1.5)\n",
                    x11.boardMs / x11.minimalMs);
        std::printf("figure: peak_rss_vs_minimal_x11 = %.2f (goal <= 1.6)\n",
                    x11.boardRss / x11.minimalRss);
        std::printf("figure: startup_board_window_vs_minimal_x11 = %.2f (goal <= 1.5)\n",
                    painted.boardMs / painted.minimalMs);
        std::printf("figure: startup_both_windows_vs_minimal_x11 = %.2f (goal <= 1.3)\n",
                    painted.bothMs / painted.minimalMs);
    }
    return 0;
}

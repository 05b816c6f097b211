// Time from "fareboard-remote forward" (or "back") being started to the
// whole stop on the screen of a virtual X display: the fare cells and the
// stop-name sign as the X server reports them drawn (its damage
// extension), the real program driven by the real command-line tool. Also
// whether the cells and the sign of a step reach the screen together, in
// one drawing the server reports once.
//
// A stop whose name scrolls keeps drawing the sign while it is shown, so
// the steps that leave such a stop are made but not measured.

#include "board/core/FareFile.h"
#include "board/ui/BoardLayout.h"
#include "controls/stopname/core/StopNameLayout.h"
#include "support/BenchDesktop.h"
#include "support/ProgramProbe.h"
#include "support/ScreenDamage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int stepLimitMs = 3000;

struct Step {
    double cellsMs = -1;
    double signMs = -1;
    bool together = false; // one report covered both
};

// Whether the name of each row of the route scrolls, with or without
// the prefix in front.
std::vector<bool> scrollingRows(const FareTable& table, int count) {
    std::vector<bool> scrolls(size_t(count) + 1, false);
    for (int row = 1; row <= count; ++row) {
        const int units = StopNameLayout::unitsOf(table.row(row).StopName);
        scrolls[size_t(row)] =
            StopNameLayout::of(units, false).scrolls || StopNameLayout::of(units, true).scrolls;
    }
    return scrolls;
}

// Where the board's cells and sign lie on the screen.
struct BoardPlace {
    QRect cells;
    QRect sign;
};

// The board's window tells where its cells and its sign are on the screen.
std::optional<BoardPlace> findBoard(ScreenDamage& damage) {
    const QRect window =
        damage.findWindow(Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight));
    if (window.isEmpty())
        return std::nullopt;
    const QRect cells =
        BoardLayout::cellRect(1).united(BoardLayout::cellRect(BoardLayout::cellCount));
    return BoardPlace{cells.translated(window.topLeft()),
                      BoardLayout::stopNameRect().translated(window.topLeft())};
}

// Runs one step and waits for the first report on the cells and on the sign
// after it (one report covers both where a flush joins them).
std::optional<Step> measureStep(ScreenDamage& damage, const BoardPlace& board,
                                const QString& verb) {
    QElapsedTimer clock;
    clock.start();
    damage.take(0, clock); // what was drawn before belongs to no step
    clock.start();
    QProcess remote;
    remote.setStandardOutputFile(QProcess::nullDevice());
    remote.start(QStringLiteral(FAREBOARD_REMOTE_PATH), {verb});
    Step step;
    while ((step.cellsMs < 0 || step.signMs < 0) && clock.elapsed() < stepLimitMs) {
        for (const ScreenDamage::Report& report : damage.take(20, clock)) {
            const double ms = double(report.arrivedNs) / 1e6;
            const bool cells = report.area.intersects(board.cells) && step.cellsMs < 0;
            const bool sign = report.area.intersects(board.sign) && step.signMs < 0;
            if (cells)
                step.cellsMs = ms;
            if (sign)
                step.signMs = ms;
            step.together = step.together || (cells && sign);
        }
    }
    remote.waitForFinished(stepLimitMs);
    if (remote.exitCode() != 0 || step.cellsMs < 0 || step.signMs < 0)
        return std::nullopt;
    return step;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    BenchDesktop::enter(argc, argv, true);
    if (!BenchDesktop::hasDisplay()) {
        std::printf("step_x11: no X display (xvfb-run), nothing measured\n");
        return 0;
    }
    QCoreApplication app(argc, argv);
    RunState state;
    state.Section = 1;
    FareTable table;
    if (!loadFareFile(QDir(QStringLiteral(FAREBOARD_SAMPLES_DIR)).filePath("12.hy3"), state, table)
             .loaded()) {
        std::fprintf(stderr, "step_x11: the sample route does not load\n");
        return 1;
    }
    const int stops = state.StopCount;
    const std::vector<bool> scrolls = scrollingRows(table, stops);

    ProgramProbe board;
    ScreenDamage damage;
    if (!damage.isOpen()) {
        std::printf("step_x11: the X server reports no damage, nothing measured\n");
        return 0;
    }
    if (board.start(QStringLiteral("xcb")).ms < 0 ||
        runRemote({QStringLiteral("route"), QStringLiteral("12"), QStringLiteral("1")}) != 0) {
        std::fprintf(stderr, "step_x11: the board did not start or take route 12\n");
        return 1;
    }
    const std::optional<BoardPlace> place = findBoard(damage);
    if (!place) {
        std::fprintf(stderr, "step_x11: the board's window was not found on the screen\n");
        return 1;
    }
    std::vector<double> allMs, cellsMs, signMs;
    int together = 0;
    int row = 1;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 2 * (stops - 1); ++i) {
            const bool forward = i < stops - 1;
            const bool measured = !scrolls[size_t(row)];
            const std::optional<Step> step = measureStep(
                damage, *place, forward ? QStringLiteral("forward") : QStringLiteral("back"));
            row += forward ? 1 : -1;
            if (!step) {
                std::fprintf(stderr, "step_x11: a step to row %d was not seen on the screen\n",
                             row);
                return 1;
            }
            if (!measured)
                continue;
            cellsMs.push_back(step->cellsMs);
            signMs.push_back(step->signMs);
            allMs.push_back(std::max(step->cellsMs, step->signMs));
            together += step->together ? 1 : 0;
        }
    }
    std::printf("over %zu steps: cells on the screen after %.1f ms, the sign after %.1f ms "
                "(medians), worst whole step %.1f ms; cells and sign drawn together in %d\n",
                allMs.size(), median(cellsMs), median(signMs),
                *std::max_element(allMs.begin(), allMs.end()), together);
    std::printf("figure: step_to_all_painted_x11_ms = %.1f (goal <= 12)\n", median(allMs));
    return 0;
}

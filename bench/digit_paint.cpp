// Assigning a value to a four-digit cell and painting it, beside Qt's own
// seven-segment widget doing the same at the same size, in one run.
#include "controls/digit/ui/DigitCell.h"

#include <QApplication>
#include <QImage>
#include <QLCDNumber>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

namespace {

// Both benchmarks draw into this one image, made at the first call and then reused, so allocating
// it is not a cost of each iteration.
QImage& target() {
    static QImage image(52, 20, QImage::Format_RGB32);
    return image;
}

void BM_DigitCell(benchmark::State& state) {
    DigitCell cell;
    cell.setFaceStyle(1);
    int value = 0;
    // Timing covers the loop alone; building the cell and setting its style stay outside it.
    for (auto _ : state) {
        cell.setValue(value);
        cell.render(&target());
        // Goes 0, 37, 74 and so on, and wraps from 9990 to 27. As 37 and 10000 share no factor, no
        // value comes back before 10000 iterations.
        value = (value + 37) % 10000;
    }
}

void BM_QLCDNumber(benchmark::State& state) {
    QLCDNumber lcd(4);
    // Matches the size of the target image, so the widget fills it.
    lcd.resize(52, 20);
    lcd.setSegmentStyle(QLCDNumber::Filled);
    int value = 0;
    for (auto _ : state) {
        lcd.display(value);
        lcd.render(&target());
        value = (value + 37) % 10000;
    }
}

BENCHMARK(BM_DigitCell)->Repetitions(5);
BENCHMARK(BM_QLCDNumber)->Repetitions(5);

// Keeps the best time per iteration of each benchmark over its repetitions.
class BestTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and median; they
            // are skipped so that the minimum is taken over measured runs.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double ns = run.GetAdjustedRealTime();
            // The first repetition inserts its time and later ones can only lower it.
            // function_name carries no repetition suffix, so main can look the result up by the
            // plain name.
            auto [it, added] = best.try_emplace(run.run_name.function_name, ns);
            if (!added)
                it->second = std::min(it->second, ns);
        }
    }
    std::map<std::string, double> best;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter flag has no entry and reads as 0 here, which is why the
    // ratio below tests lcd first.
    const double cell = reporter.best["BM_DigitCell"];
    const double lcd = reporter.best["BM_QLCDNumber"];
    std::printf("M_Degit value and paint: %.0f ns\n", cell);
    std::printf("QLCDNumber display and paint: %.0f ns\n", lcd);
    std::printf("figure: m_degit_vs_qlcdnumber = %.2f (goal <= 1.0)\n", lcd > 0 ? cell / lcd : 0.0);
    benchmark::Shutdown();
    return 0;
}

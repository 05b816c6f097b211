// Cost of putting a long stop name on the sign: showName of a 20-character
// full-width name renders and samples every character once. The goal is a
// tenth of a 60 Hz frame (1.7 ms of 16.7 ms). A name of the longest a fare
// file can hold (65 535 bytes) is laid out only up to what the sign shows
// in a pass, so it must cost no more than a frame.

#include "controls/stopname/ui/StopNameSign.h"
#include "stopname_bench.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include <cstdio>

namespace {

constexpr double frameMs = 1000.0 / 60.0;
// Far less than an operator needs to reach the route setting after a start.
constexpr int idleBeforeFirstNameMs = 500;
double g_showNameMs = 0;
double g_showHugeNameMs = 0;

const QString twentyChars = QStringLiteral("市役所前中央図書館総合体育館入口前広場通");

void BM_ShowName20(benchmark::State& state) {
    StopNameSign sign;
    sign.setPrefixMode(1);
    for (auto _ : state)
        sign.showName(twentyChars);
}
BENCHMARK(BM_ShowName20)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ShowHugeName(benchmark::State& state) {
    const QString huge(32767, u'駅');
    StopNameSign sign;
    for (auto _ : state)
        sign.showName(huge);
}
BENCHMARK(BM_ShowHugeName)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Plain output, so that the figure lines stay exactly as written.
class CapturingReporter : public benchmark::ConsoleReporter {
public:
    CapturingReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double ms = run.real_accumulated_time * 1000.0 / double(run.iterations);
            if (run.benchmark_name() == "BM_ShowHugeName/min_time:1.000")
                g_showHugeNameMs = ms;
            else
                g_showNameMs = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The first showName of a fresh process, as the first stop after a start
// meets it: the sign has been shown and the program has idled a moment, as
// it does before an operator can set a route; printed in ms by a child.
int coldChild(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StopNameSign sign;
    sign.setPrefixMode(1);
    sign.show();
    QTimer::singleShot(idleBeforeFirstNameMs, &app, &QCoreApplication::quit);
    app.exec();
    QElapsedTimer timer;
    timer.start();
    sign.showName(twentyChars);
    std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e6);
    return 0;
}

double coldShowNameMs(const char* self) {
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i) {
        QProcess child;
        child.start(QString::fromLocal8Bit(self), {QStringLiteral("--cold")});
        child.waitForFinished(30000);
        runs.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--cold") == 0)
        return coldChild(argc, argv);
    CapturingReporter reporter;
    runStopnameBenchmarks(argc, argv, reporter);
    std::printf("figure: show_name_20_ms = %.3f (goal <= 1.7)\n", g_showNameMs);
    std::printf("figure: show_name_20_vs_frame = %.3f (goal <= 0.1)\n", g_showNameMs / frameMs);
    const double coldMs = coldShowNameMs(argv[0]);
    std::printf("first showName of a process: %.2f ms\n", coldMs);
    std::printf("figure: cold_show_name_vs_frame = %.3f (goal <= 0.1)\n", coldMs / frameMs);
    std::printf("figure: show_name_65535_bytes_ms = %.3f (goal <= 16.7)\n", g_showHugeNameMs);
    return 0;
}

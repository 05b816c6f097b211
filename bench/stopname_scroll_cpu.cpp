// What a scrolling name costs the machine: a shown sign scrolls a
// 20-character name for 10 s of wall time while the event loop runs; the
// process's CPU time over that wall time must stay at 2 % or less.

#include "controls/stopname/ui/StopNameSign.h"
#include "stopname_bench.h"

#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

constexpr int showMs = 10'000;
double g_cpuPerWall = 0;
int g_stripMoves = 0;
int g_looks = 0;

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_ScrollFor10s(benchmark::State& state) {
    StopNameSign sign;
    sign.setScrollSpeed(200); // 1 px a pass: the sign repaints on every pass
    sign.show();
    sign.showName(QStringLiteral("市役所前中央図書館総合体育館入口前広場通"));
    QCoreApplication::processEvents();

    for (auto _ : state) {
        int lastLeft = sign.stripLeft();
        int moves = 0;
        int looks = 0;
        QTimer watch; // counts moves cheaply, 4 times a second
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ++looks;
            moves += sign.stripLeft() != lastLeft;
            lastLeft = sign.stripLeft();
        });
        watch.start(250);
        QEventLoop loop;
        QTimer::singleShot(showMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);

        const double cpu0 = processCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        loop.exec();
        const double cpu = processCpuSeconds() - cpu0;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();

        g_cpuPerWall = cpu / wall;
        g_stripMoves = moves;
        g_looks = looks;
        state.counters["cpu_per_wall"] = g_cpuPerWall;
    }
}
BENCHMARK(BM_ScrollFor10s)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
    runStopnameBenchmarks(argc, argv, reporter);
    // A sign that did not move would be cheap for the wrong reason.
    std::printf("strip seen moving in %d of %d quarter seconds\n", g_stripMoves, g_looks);
    std::printf("figure: scroll_cpu_per_wall = %.4f (goal <= 0.02)\n", g_cpuPerWall);
    return 0;
}

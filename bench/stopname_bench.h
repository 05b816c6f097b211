#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

// Runs the registered benchmarks of a stop-name sign program inside an
// offscreen QApplication, reporting through `reporter`; the caller prints
// its figure lines afterwards.
inline void runStopnameBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
}

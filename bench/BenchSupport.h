#pragma once
// What the benchmark programs share: the main of a program without windows.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace benchsupport {

// Runs the program's benchmarks inside a Qt application without windows.
inline int runBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport

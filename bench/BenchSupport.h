#pragma once
// What the benchmark programs share: the main of a program without windows
// and a reporter that keeps the times for the ratios printed after the runs.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// Runs the program's benchmarks inside a Qt application without windows.
inline int runBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The console report, keeping the real time of each benchmark by its name.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of the benchmark whose name starts with `name`; 0 when none ran.
    double time(const std::string& name) const {
        for (const auto& [n, t] : times)
            if (n.rfind(name, 0) == 0) return t;
        return 0;
    }
    std::map<std::string, double> times;
};

} // namespace benchsupport

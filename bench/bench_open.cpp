// Opening a project against checking its database file.
//
// On a generated project (20,000 chainages x 40 readings unless
// ORVANE_BENCH_CHAINAGES says otherwise):
//   (a) what opening a project costs: OpnPrj with every shared recordset and
//       the chainage list read (FillChn), then the project closed;
//   (b) the quick check of the database file (every page read and its
//       structure checked).
// The ratio (b) / (a) is printed at the end.
#include "bench/BenchSupport.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

QTemporaryDir* folder = nullptr;
std::map<std::string, double> seconds;

QString projectFolder() {
    if (!folder) {
        folder = new QTemporaryDir;
        ProjectGenerator::Options o;
        if (const char* n = std::getenv("ORVANE_BENCH_CHAINAGES")) o.chainages = std::atoi(n);
        else o.chainages = 20000;
        ProjectGenerator::makeFile(QDir(folder->path()).filePath("Road.mdb"), o);
    }
    return folder->path() + QLatin1Char('/');
}

void BM_OpenProject(benchmark::State& state) {
    const QString path = projectFolder();
    for (auto _ : state) {
        MdlRoad::OpnPrj(path);
        const auto list = MdlRoad::FillChn();
        benchmark::DoNotOptimize(list);
        MdlRoad::ClsPrj();
    }
}

void BM_QuickCheck(benchmark::State& state) {
    const QString path = projectFolder();
    db::Database d = db::Database::Open(path + "Road.mdb", ProjectKeys::projectKey());
    bool ok = true;
    for (auto _ : state) ok = ok && d.IsIntact();
    d.Close();
    if (!ok) state.SkipWithError("the generated project is damaged");
}

BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMillisecond)->MinTime(2);

// Prints the ratio of the check to the opening after the runs.
class Ratio : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double open = seconds["BM_OpenProject/min_time:2.000"], check = seconds["BM_QuickCheck/min_time:2.000"];
        if (open > 0) std::printf("check / open = %.2f\n", check / open);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Ratio reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete folder;
    return 0;
}

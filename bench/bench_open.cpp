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

namespace {

QTemporaryDir* folder = nullptr;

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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double open = reporter.time("BM_OpenProject"), check = reporter.time("BM_QuickCheck");
    if (open > 0) std::printf("check / open = %.2f\n", check / open);
    benchmark::Shutdown();
    delete folder;
    return 0;
}

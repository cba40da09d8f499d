// Laying chart speed: 20,000 chainages 5 m apart, each with a centre reading
// and readings every metre to 14 m on either side, charted at 25 offsets
// (12 left, 13 right) with the last readings beyond them: 60,002 rows of 37
// columns, over two million cells. "Chart" is the computation with the
// average-area rule off and on, "Export" writes the chart's text, "Raise"
// plans the formation raise over the same chainages.
//
// "Db" runs go through a generated project database of 20,000 chainages with
// 29 readings each (0.75 m apart, 580,000 readings): "DbRead" reads the
// sections of the range as the window does, "DbChart" reads and charts them
// at 25 offsets, "DbRaise" plans the raise and writes it in a transaction that
// is rolled back.
#include "bench/BenchSupport.h"
#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"
#include "core/clsOrvaneG2.h"
#include "layers/FormationRaise.h"
#include "layers/LayerSections.h"
#include "layers/LayingChart.h"
#include "layers/LayingOffsets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

using namespace layers;

constexpr int kChainages = 20000;
constexpr int kReadingsPerSide = 14;

const std::vector<ChartSection>& sections() {
    static const std::vector<ChartSection> all = [] {
        std::mt19937 rng(27);
        std::uniform_real_distribution<double> ground(-0.2, 0.2), depth(-0.05, 0.4);
        std::vector<ChartSection> out;
        out.reserve(kChainages);
        for (int i = 0; i < kChainages; ++i) {
            ChartSection s;
            s.chn = G2().FtoS(i * 5.0, 2);
            s.SElev = i % 3 == 0 ? "L" : i % 3 == 1 ? "R" : "N";
            s.LCamW = s.RCamW = 3.5;
            s.LCamH = s.RCamH = 0.0875;
            const double centre = 200 + 5 * std::sin(i / 400.0);
            auto reading = [&](const char* side, int oft) {
                const double g = centre + ground(rng);
                return ChartReading{side, float(oft), g, g + depth(rng)};
            };
            s.readings.push_back(reading("C", 0));
            for (int k = 1; k <= kReadingsPerSide; ++k) s.readings.push_back(reading("L", k));
            for (int k = 1; k <= kReadingsPerSide; ++k) s.readings.push_back(reading("R", k));
            out.push_back(std::move(s));
        }
        return out;
    }();
    return all;
}

QStringList offsets() {
    QStringList out;
    for (int k = 1; k <= 12; ++k) out << offsetText(u'L', k);
    for (int k = 1; k <= 13; ++k) out << offsetText(u'R', k);
    return out;
}

const core::ChainageRange kRange{"00-000", "99-995"};

void BM_Chart(benchmark::State& state) {
    const auto& secs = sections();
    LayingChart chart;
    chart.layOut(offsets(), true);
    for (auto _ : state) {
        const QString m = chart.compute(kRange, secs, {state.range(0) != 0, "0.15"});
        benchmark::DoNotOptimize(m);
    }
    const double cells = double(chart.MSFG.rows()) * double(chart.MSFG.cols());
    state.counters["cells"] = cells;
    state.counters["chainages"] = double(secs.size());
    state.counters["time_per_chainage"] = benchmark::Counter(double(secs.size()) * double(state.iterations()),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cell_MB"] = double(chart.MSFG.cellBytes()) / 1e6;
}

void BM_Export(benchmark::State& state) {
    LayingChart chart;
    chart.layOut(offsets(), true);
    chart.compute(kRange, sections(), {});
    size_t bytes = 0;
    for (auto _ : state) bytes = size_t(layingChartCsv(chart.MSFG, "Road", false).size());
    state.counters["MB"] = double(bytes) / 1e6;
}

void BM_Raise(benchmark::State& state) {
    const auto& secs = sections();
    size_t raised = 0;
    for (auto _ : state) raised = planFormationRaise(kRange, secs, "0.045").raised.size();
    state.counters["raised"] = double(raised);
}

// ---- through the database ----

QString projectPath() {
    static QTemporaryDir dir;
    return QDir(dir.path()).absolutePath() + QStringLiteral("/Road.mdb");
}

db::Database& project() {
    static db::Database d = [] {
        ProjectGenerator::Options o;
        o.chainages = kChainages;
        o.readings = 29;
        o.interval = 5;
        std::fprintf(stderr, "Generating %d chainages x %d readings...\n", o.chainages, o.readings);
        ProjectGenerator::makeFile(projectPath(), o);
        return db::Database::Open(projectPath(), ProjectKeys::projectKey());
    }();
    return d;
}

// 12 left and 13 right offsets among the generated ones (0.75 m apart).
QStringList dbOffsets() {
    QStringList out;
    for (int k = 1; k <= 12; ++k) out << offsetText(u'L', 0.75 * k);
    for (int k = 1; k <= 13; ++k) out << offsetText(u'R', 0.75 * k);
    return out;
}

void BM_DbRead(benchmark::State& state) {
    db::Database& d = project();
    size_t readings = 0;
    for (auto _ : state) {
        const std::vector<ChartSection> secs = chartSections(d, kRange);
        readings = 0;
        for (const ChartSection& s : secs) readings += s.readings.size();
    }
    state.counters["readings"] = double(readings);
}

void BM_DbChart(benchmark::State& state) {
    db::Database& d = project();
    LayingChart chart;
    chart.layOut(dbOffsets(), true);
    for (auto _ : state) {
        const QString m = chart.compute(kRange, chartSections(d, kRange), {state.range(0) != 0, "0.15"});
        if (!m.isEmpty()) state.SkipWithError(qPrintable(m));
    }
    state.counters["cells"] = double(chart.MSFG.rows()) * double(chart.MSFG.cols());
    state.counters["chainages"] = double((chart.MSFG.rows() - 2) / 3);
}

void BM_DbRaise(benchmark::State& state) {
    db::Database& d = project();
    size_t raised = 0, readings = 0;
    for (auto _ : state) {
        // A minimum above most depths lifts nearly every chainage.
        const FormationRaise r = planFormationRaise(kRange, chartSections(d, kRange), "0.8");
        db::Transaction tx(d);
        writeFormationRaise(d, r);
        tx.Rollback();
        raised = r.raised.size();
        readings = 0;
        for (const RaisedSection& s : r.raised) readings += s.readings.size();
    }
    state.counters["raised"] = double(raised);
    state.counters["readings"] = double(readings);
}

} // namespace

BENCHMARK(BM_Chart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Raise)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DbRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DbChart)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DbRaise)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // The program folder (its keys) of the run's own.
    QTemporaryDir home;
    qputenv("ORVANE_HOME", QFile::encodeName(home.path()));
    return benchsupport::runBenchmarks(argc, argv);
}

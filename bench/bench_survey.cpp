// Total-station survey speed: a point file of 1,000,000 surveyed points along
// a 100 km strip is read, the centre line taken from its "C" points, 20,000
// stations placed every 5 m, 40 offsets put on each (820,000 readings) and
// levelled from the three nearest surveyed points, and the project rows made.
// "time_per_reading" is the whole run per generated reading; "Levels" times the
// interpolation alone, and "LevelsAgainstScan" checks a sample of readings
// against the same rule worked by sorting every surveyed point by distance
// ("failed" must be 0) and shows what that costs per reading.
// "ImportToTransferStored" is the window's run through a new project
// database: the points read and stored in Orgn, the run, and its centre line,
// stations, section points and the project's sections, readings and apexes
// stored in one transaction; "store_s" is the part spent writing rows.
#include "bench/BenchSupport.h"
#include "core/ProjectSchema.h"
#include "survey/SurveyStore.h"
#include "survey/CreateTransfer.h"
#include "survey/OffsetList.h"
#include "survey/PointFile.h"
#include "survey/SectionPoints.h"
#include "survey/SurveyLevels.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <random>

namespace {

using namespace survey;

constexpr int kAlong = 20000;   // rows of surveyed points, 5 m apart
constexpr int kAcross = 50;     // points per row, 1 m apart: 1,000,000 in all
constexpr double kInterval = 5;
constexpr int kOffsetsPerSide = 20;

// The road's centre line: gently winding along +y.
double centreX(double y) { return 30 * std::sin(y / 700); }
double ground(double x, double y) { return 200 + 3 * std::sin(y / 300) + 0.02 * (x - centreX(y)); }

const QStringList& pointFile() {
    static const QStringList lines = [] {
        std::mt19937 rng(20240917);
        std::uniform_real_distribution<double> jitter(-0.3, 0.3), rough(-0.05, 0.05);
        QStringList out;
        out.reserve(kAlong * kAcross + 2100);
        int number = 0;
        for (int i = 0; i < kAlong; ++i) {
            const double y0 = i * 5.0;
            for (int j = 0; j < kAcross; ++j) {
                const double y = y0 + jitter(rng), x = centreX(y0) - 24.5 + j + jitter(rng);
                out << QStringLiteral("%1,%2,%3,%4,GL").arg(++number).arg(x, 0, 'f', 3).arg(y, 0, 'f', 3).arg(ground(x, y) + rough(rng), 0, 'f', 3);
            }
        }
        // centre-line points every 50 m, to just past the 100 km
        for (int k = 0; k <= 2000; ++k) {
            const double y = k * 50.0 + (k == 2000 ? 1 : 0);
            out << QStringLiteral("%1,%2,%3,%4,C").arg(++number).arg(centreX(y), 0, 'f', 3).arg(y, 0, 'f', 3).arg(ground(centreX(y), y), 0, 'f', 3);
        }
        return out;
    }();
    return lines;
}

// The file holds the centre-line points besides the million surveyed ones:
// more than a point file may hold by default.
PointFile parse(const QStringList& lines) { return parsePointFile(lines, PointFileLimits{.maxPoints = 2'000'000}); }

const PointFile& parsed() {
    static const PointFile f = parse(pointFile());
    return f;
}

CreateInputs inputs(const PointFile& f) {
    CreateInputs in;
    in.points = f.points;
    in.source = CentreSource::Remark;
    in.remark = "C";
    in.remarkChosen = true;
    in.projectFolder = "/tmp/";
    in.intervalText = QString::number(kInterval);
    in.withZ = false;
    OffsetList list;
    list.add("1.2", QString::number(kOffsetsPerSide), OffsetMode::Interval, OffsetSide::Both);
    in.offsets = list.parsed();
    return in;
}

void perReading(benchmark::State& state, size_t readings) {
    state.counters["readings"] = double(readings);
    state.counters["time_per_reading"] = benchmark::Counter(double(readings) * double(state.iterations()),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ImportToTransfer(benchmark::State& state) {
    const QStringList& lines = pointFile();
    size_t readings = 0;
    for (auto _ : state) {
        const PointFile f = parse(lines);
        const CreateOutcome out = createAndTransfer(inputs(f));
        if (!out.done) state.SkipWithError(out.message.toStdString().c_str());
        readings = out.rows.CSect.size();
        benchmark::DoNotOptimize(out.rows.CSect.data());
    }
    state.counters["stations"] = double(readings / (2 * kOffsetsPerSide + 1));
    perReading(state, readings);
}

void BM_ImportToTransferStored(benchmark::State& state) {
    const QStringList& lines = pointFile();
    size_t readings = 0, rows = 0;
    double storing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        db::Database db = ProjectSchema::createProjectFile(dir.filePath("Road.mdb"));
        state.ResumeTiming();
        const PointFile f = parse(lines);
        auto t0 = std::chrono::steady_clock::now();
        replacePoints(db, f.points);
        storing += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const CreateOutcome out = createAndTransfer(inputs(f));
        if (!out.done) state.SkipWithError(out.message.toStdString().c_str());
        t0 = std::chrono::steady_clock::now();
        storeCreateOutcome(db, out);
        storing += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        readings = out.rows.CSect.size();
        rows = f.points.size() + out.Cen.size() + out.Mid.size() + out.Offset.size() + out.rows.LSect.size() +
               out.rows.CSect.size() + out.rows.Plan.size();
        state.PauseTiming();
        db.Close();
        state.ResumeTiming();
    }
    state.counters["rows_stored"] = double(rows);
    state.counters["store_s"] = storing / double(state.iterations());
    perReading(state, readings);
}

void BM_ReadPointFile(benchmark::State& state) {
    const QStringList& lines = pointFile();
    for (auto _ : state) benchmark::DoNotOptimize(parse(lines).points.data());
    state.counters["points"] = double(lines.size());
}

// The section points of the run, before levelling.
const std::vector<OffsetRow>& unlevelled() {
    static const std::vector<OffsetRow> pts = [] {
        CreateInputs in = inputs(parsed());
        const std::vector<OffsetEntry> offsets = in.offsets;
        in.offsets.clear();
        const CreateOutcome out = createAndTransfer(in);
        return sectionPoints(out.Mid, offsets);
    }();
    return pts;
}

void BM_Levels(benchmark::State& state) {
    const SurveyLevels levels(parsed().points);
    unlevelled();
    for (auto _ : state) {
        std::vector<OffsetRow> pts = unlevelled();
        levelSectionPoints(pts, levels);
        benchmark::DoNotOptimize(pts.data());
    }
    perReading(state, unlevelled().size());
}

void BM_LevelsIndexBuild(benchmark::State& state) {
    parsed();
    for (auto _ : state) {
        const SurveyLevels levels(parsed().points);
        benchmark::DoNotOptimize(&levels);
    }
    state.counters["points"] = double(parsed().points.size());
}

void BM_LevelsAgainstScan(benchmark::State& state) {
    const SurveyLevels levels(parsed().points);
    const auto& pts = unlevelled();
    constexpr size_t kSample = 40;
    int failed = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < kSample; ++k) {
            const OffsetRow& p = pts[(k * 20021) % pts.size()];
            if (levels.level(p.x, p.y) != levels.levelByScan(p.x, p.y)) ++failed;
        }
    }
    state.counters["failed"] = failed;
    if (failed) state.SkipWithError("the index and the scan chose different points");
    perReading(state, kSample);
}

} // namespace

BENCHMARK(BM_ReadPointFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LevelsIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Levels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LevelsAgainstScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportToTransfer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportToTransferStored)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }

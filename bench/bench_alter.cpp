// Speed of the record alterations on a generated project (2,000 chainages x
// 40 readings unless ORVANE_BENCH_CHAINAGES says otherwise): reading every
// section, a random level change of every reading (the largest plan: one
// update per reading) and a shift of every chainage, each stored in one
// transaction.
#include "alterations/ChainageShift.h"
#include "alterations/RandomLevels.h"
#include "alterations/StoredSections.h"
#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Members are destroyed in reverse order, so the database goes before the temporary folder that
// holds its file; main still closes it by hand before the project is released.
struct Project {
    QTemporaryDir dir;
    QString path;
    db::Database db;
};

// Set by main once the project file is made and open, before any benchmark runs; the benchmarks
// only borrow it.
Project* project = nullptr;

void BM_LoadSections(benchmark::State& state) {
    size_t readings = 0;
    for (auto _ : state) {
        const std::vector<alter::Section> s = alter::loadSections(project->db);
        // Reset on each pass, so the counter reports the readings of one load rather than a sum
        // over the iterations.
        readings = 0;
        for (const alter::Section& x : s) readings += x.readings.size();
        benchmark::DoNotOptimize(readings);
    }
    state.counters["readings"] = double(readings);
}

void BM_RandomLevelsStored(benchmark::State& state) {
    // Loaded once outside the loop, so only planning and storing are timed; every iteration starts
    // from the same sections.
    const std::vector<alter::Section> sections = alter::loadSections(project->db);
    alter::RandomChoice c;
    c.minText = QStringLiteral("-0.05");
    c.maxText = QStringLiteral("0.05");
    c.leastCountText = QStringLiteral("0.01");
    c.ground = true;
    size_t updates = 0;
    for (auto _ : state) {
        // A fresh generator seeded with 7 on each pass draws the same values, so every iteration
        // plans and stores the same updates.
        alter::SeededRandom random(7);
        const alter::Outcome o = alter::randomLevels(sections, {{}, {}, true}, c, random);
        updates = o.plan.readings.size();
        alter::storePlan(project->db, o.plan);
    }
    state.counters["updates"] = double(updates);
}

void BM_ShiftEveryChainageStored(benchmark::State& state) {
    double distance = 10;
    for (auto _ : state) {
        // Reloading is left out of the time, but it is needed: each stored shift changes the
        // chainages the next shift must start from.
        state.PauseTiming();
        const std::vector<alter::Section> sections = alter::loadSectionRows(project->db);
        state.ResumeTiming();
        const alter::Outcome o =
            alter::shiftChainages(sections, {{}, {}, true}, QString::number(distance), 2);
        alter::storePlan(project->db, o.plan);
        // Alternating +10 and -10 returns the chainages to their generated values every second
        // iteration, so the project does not drift.
        distance = -distance;   // back and forth
    }
}

BENCHMARK(BM_LoadSections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomLevelsStored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftEveryChainageStored)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    auto p = std::make_unique<Project>();
    p->path = p->dir.filePath(QStringLiteral("Road.mdb"));
    ProjectGenerator::Options o;
    o.chainages = qEnvironmentVariableIsSet("ORVANE_BENCH_CHAINAGES") ? qEnvironmentVariableIntValue("ORVANE_BENCH_CHAINAGES") : 2000;
    o.readings = 40;
    ProjectGenerator::makeFile(p->path, o);
    p->db = db::Database::Open(p->path, ProjectKeys::projectKey());
    project = p.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed before the unique_ptr destroys the project and removes its folder.
    p->db.Close();
    return 0;
}

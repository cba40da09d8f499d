// Grade lines and the L-section over a project of 10,000 sections of nine
// readings (ORVANE_BENCH_SECTIONS says otherwise), read from the project
// database as the windows read it: the L-section table of the whole project,
// the level list of the whole project, and a grade line of 200 change points
// attached to every section in one transaction.
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "core/SectionStore.h"
#include "levels/GradeAttach.h"
#include "levels/LevelList.h"
#include "levels/LevelsStore.h"
#include "lsection/LSectStore.h"
#include "lsection/LSectTable.h"
#include "platform/ui/GridModel.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// Returns the section count for the generated project: 10,000 when ORVANE_BENCH_SECTIONS is unset,
// otherwise its value raised to at least 10, so "5" or a non-numeric value (atoi gives 0) both
// give 10.
int sectionCount() {
    const char* n = std::getenv("ORVANE_BENCH_SECTIONS");
    return n ? std::max(10, std::atoi(n)) : 10000;
}

// Generates the project file in a temporary folder, opens it as the shared project and reads its
// chainage list once; the destructor body runs ClsPrj before the dir member is destroyed, so the
// project is closed before its folder goes.
struct Project {
    QTemporaryDir dir;
    QStringList chainages;
    Project() {
        ProjectGenerator::Options o;
        o.chainages = sectionCount();
        o.readings = 9;
        const QString folder = dir.path() + u'/';
        ProjectGenerator::makeFile(folder + MdlRoad::kProjectFile, o);
        MdlRoad::OpnPrj(folder);
        chainages = store::sectionChainages(MdlRoad::DbRoad);
    }
    ~Project() { MdlRoad::ClsPrj(); }
};

Project& project() {
    // Built by whichever benchmark runs first and shared by all three, so generation is never
    // timed.
    static Project p;
    return p;
}

void BM_LSectionTableOfTheWholeProject(benchmark::State& state) {
    Project& p = project();
    db::Database& db = MdlRoad::DbRoad;
    ui::GridModel g;
    // Laid out once, outside the loop; each iteration shows into the same grid.
    lsection::layoutTable(g);
    for (auto _ : state) {
        // The range runs from the first to the last listed chainage, and readings are fetched
        // through the callback one chainage at a time, so database reads are part of the timing.
        const auto out = lsection::showTable(g, lsection::readRange(db, p.chainages.front(), p.chainages.back()),
                                             [&db](const QString& chn) { return lsection::readReadings(db, chn); });
        benchmark::DoNotOptimize(out.shown);
    }
    state.counters["sections"] = double(p.chainages.size());
}
BENCHMARK(BM_LSectionTableOfTheWholeProject)->Unit(benchmark::kMillisecond);

void BM_LevelListOfTheWholeProject(benchmark::State& state) {
    Project& p = project();
    db::Database& db = MdlRoad::DbRoad;
    ui::GridModel g;
    levels::layoutLevelList(g);
    for (auto _ : state) {
        const QString message = levels::showLevelList(
            g, store::sectionChainages(db), [&db](const QString& chn) { return levels::listReadings(db, chn); },
            p.chainages.front(), p.chainages.back(), levels::ListLevel::Formation);
        benchmark::DoNotOptimize(message);
    }
    state.counters["rows"] = double(g.rows() - 1);
}
BENCHMARK(BM_LevelListOfTheWholeProject)->Unit(benchmark::kMillisecond);

void BM_GradeLineAttachedToEverySection(benchmark::State& state) {
    Project& p = project();
    db::Database& db = MdlRoad::DbRoad;
    std::vector<levels::FrlRow> line;
    // With 10,000 sections step is 50, giving change points at indexes 0, 50, ..., 9950; index 50
    // gets 100 + (50 % 7) * 0.25 = 100.25. Below 200 sections step falls to 1.
    const int step = std::max<int>(1, int(p.chainages.size()) / 200);
    for (int i = 0; i < p.chainages.size(); i += step)
        line.push_back({p.chainages[i], 0, 100 + (i % 7) * 0.25});
    // Closes the line at the last chainage; when step is 1 that chainage appears twice.
    line.push_back({p.chainages.back(), 0, 101});
    for (auto _ : state) {
        const levels::GradeAttachOutcome out = levels::attachGradeLine(line, store::sectionChainages(db));
        levels::writeFormationLevels(db, out.changes);
        benchmark::DoNotOptimize(out.changes.size());
    }
    state.counters["sections"] = double(p.chainages.size());
}
// Capped at three runs because each one writes formation levels to every section.
BENCHMARK(BM_GradeLineAttachedToEverySection)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

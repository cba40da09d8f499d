// The earthwork statement from the project database against reading the same
// rows from the database directly.
//
// On generated projects of 20,000 and 50,000 chainages x 40 readings
// (ORVANE_BENCH_CHAINAGES names one size instead), over the whole range:
//   baseline   the two range queries (the section rows with the fields the
//              statement reads, the readings in index order) stepped through
//              with SQLite on a connection of its own, every column read;
//   statement  the statement window's Show: the sections of the range walked
//              through the program's database layer, each section's readings
//              read as the statement reaches it, and the statement computed
//              into its grid, with camber correction on.
// Each size prints its ratio at the end (the medians when run with
// --benchmark_repetitions); the goal is within 1.5x of the baseline at both
// sizes, the statement growing no faster than its rows.
//
// How it is measured: `bench_statement_db --benchmark_repetitions=5` in a
// release build (RelWithDebInfo, no sanitizers), wall times, the ratio of the
// two medians. The repetitions of the four runs take turns in a random order
// (the default here), since on a shared machine the load changes from minute
// to minute. On the 8-CPU shared machine with other builds going, the runs
// of the walk below gave 1.03 to 1.27x at 20,000 and 1.06 to 1.40x at 50,000
// (six runs, load average 1 to 7); the read of every section first gave 1.24
// to 1.34x and 1.44 to 1.90x in the same hour (three runs). At load 11 to 22
// runs spread further both ways: the baseline alone moved from 460 to 890 ms
// at 20,000 within minutes.
//
// Where the time goes (callgrind, 20,000 chainages, one Show): 5.58 G
// instructions against the baseline's 5.30 G (1.05x; 5.96 G when every
// reading was held). The engine's stepping is the same 3.98 G on both sides;
// the statement adds the statement itself (0.45 G) and its grid. Holding every
// reading of the range (152 bytes a reading: 120 MB at 20,000, 300 MB at
// 50,000, in fresh pages) cost more than its instructions: a page touched for
// the first time costs some 20 us on this machine, and the memory held grew
// with the rows. The walk holds two sections; what still grows with the rows
// is the statement's grid (a cell of 16 bytes for each column of a row).
#include "bench/BenchSupport.h"
#include "bench/RawProject.h"
#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/Database.h"
#include "platform/db/TextCompare.h"
#include "statements/EarthworkStatement.h"
#include "statements/StatementGrid.h"
#include "statements/StatementStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace {

struct Project {
    QTemporaryDir dir;
    QString path;
    core::ChainageRange range;
    int chainages = 0;
};

std::vector<std::unique_ptr<Project>> projects;

void bindText(sqlite3_stmt* s, int i, const QString& t) {
    const QByteArray b = t.toUtf8();
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Steps through a query, reading every column as a program using SQLite
// directly would: texts into strings, numbers as doubles.
double readAll(sqlite3_stmt* s) {
    double sum = 0;
    const int cols = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < cols; ++i) {
            if (sqlite3_column_type(s, i) == SQLITE_TEXT)
                sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                         sqlite3_column_bytes(s, i))
                           .size();
            else
                sum += sqlite3_column_double(s, i);
        }
    }
    sqlite3_reset(s);
    return sum;
}

void BM_Baseline(benchmark::State& state, const Project* project) {
    sqlite3* h = benchsupport::openRawProject(project->path);
    sqlite3_exec(h, "PRAGMA cache_size = -32000", nullptr, nullptr, nullptr);
    const auto prepare = [h](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        return s;
    };
    sqlite3_stmt* ls = prepare(
        "SELECT chn, Grl, FRL, LfA, RfA, LcA, RcA, LgA, RgA, LExCrW, RExCrW, LRW, RRW, DrnDep, RGD, DrnTWid, RGIS, Rem2 "
        "FROM LSect WHERE chn >= ?1 AND chn <= ?2 ORDER BY chn");
    sqlite3_stmt* cs =
        prepare("SELECT chn, Side, oft, Grl, FRL FROM CSect WHERE chn >= ?1 AND chn <= ?2 ORDER BY chn, Side, oft");
    double sum = 0;
    for (auto _ : state) {
        for (sqlite3_stmt* s : {ls, cs}) {
            bindText(s, 1, project->range.from);
            bindText(s, 2, project->range.to);
            sum += readAll(s);
        }
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(ls);
    sqlite3_finalize(cs);
    sqlite3_close_v2(h);
}

void BM_Statement(benchmark::State& state, const Project* project) {
    db::Database d = db::Database::Open(project->path, ProjectKeys::projectKey());
    stmt::EarthworkStatement s;
    stmt::StatementOptions o;
    o.chkCamberCorr = true;
    double cut = 0;
    for (auto _ : state) {
        const stmt::StatementOutcome out = s.show(project->range, stmt::walkSections(d, project->range), o, QString());
        cut += out.totals.cut;
    }
    benchmark::DoNotOptimize(cut);
    state.counters["rows"] = double(s.MSFGS.rows());
    d.Close();
}

// The median of the repetitions of a benchmark when there were several, else
// its one time.
double medianOf(const benchsupport::TimesReporter& r, const std::string& name) {
    for (const auto& [n, t] : r.times)
        if (n.rfind(name, 0) == 0 && n.size() > 7 && n.compare(n.size() - 7, 7, "_median") == 0) return t;
    return r.time(name);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The repetitions of the four runs take turns in a random order unless the
    // command line says otherwise: on a shared machine the load changes from
    // minute to minute, and both sides of a ratio should meet the same load.
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::string_view(a).starts_with("--benchmark_enable_random_interleaving");
        }))
        args.push_back(interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    std::vector<int> sizes{20000, 50000};
    if (const int n = qEnvironmentVariableIntValue("ORVANE_BENCH_CHAINAGES"); n > 0) sizes = {n};
    for (const int size : sizes) {
        auto p = std::make_unique<Project>();
        p->path = p->dir.filePath(QStringLiteral("Road.mdb"));
        ProjectGenerator::Options o;
        o.chainages = size;
        o.readings = 40;
        o.kmDigits = 3;   // up to 1,000 km of chainages: the texts keep their order with three digits
        std::printf("Generating %d chainages x %d readings...\n", o.chainages, o.readings);
        std::fflush(stdout);
        ProjectGenerator::makeFile(p->path, o);
        p->range = {G2().FtoS(0, o.kmDigits), G2().FtoS(double(o.chainages - 1) * o.interval, o.kmDigits)};
        p->chainages = o.chainages;
        projects.push_back(std::move(p));
    }

    const auto name = [](const Project& p, const char* kind) {
        return "RangeRead/" + std::to_string(p.chainages) + "/" + kind;
    };
    using Run = void (*)(benchmark::State&, const Project*);
    for (const auto& p : projects) {
        for (const auto& [kind, fn] : {std::pair<const char*, Run>{"baseline", BM_Baseline},
                                       std::pair<const char*, Run>{"statement", BM_Statement}}) {
            benchmark::RegisterBenchmark(name(*p, kind).c_str(), fn, p.get())
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->UseRealTime();
        }
    }
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& p : projects) {
        const double base = medianOf(reporter, name(*p, "baseline")), shown = medianOf(reporter, name(*p, "statement"));
        if (base > 0 && shown > 0)
            std::printf("%d chainages: statement / baseline %.2fx (goal within 1.5x)\n", p->chainages, shown / base);
    }
    benchmark::Shutdown();
    return 0;
}

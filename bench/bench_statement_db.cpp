// The earthwork statement from the project database against reading the same
// rows from the database directly.
//
// On a generated project (20,000 chainages x 40 readings unless
// ORVANE_BENCH_CHAINAGES says otherwise), over the whole range:
//   baseline   the two range queries (the section rows with the fields the
//              statement reads, the readings in index order) stepped through
//              with SQLite on a connection of its own, every column read;
//   statement  the statement window's Show: the sections of the range read
//              through the program's database layer and the statement
//              computed into its grid, with camber correction on.
// The ratio is printed at the end; the goal is within 2x of the baseline.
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

#include <cstdio>
#include <map>

namespace {

struct Project {
    QTemporaryDir dir;
    QString path;
    core::ChainageRange range;
    int chainages = 0;
};

Project* project = nullptr;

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

void BM_Baseline(benchmark::State& state) {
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

void BM_Statement(benchmark::State& state) {
    db::Database d = db::Database::Open(project->path, ProjectKeys::projectKey());
    stmt::EarthworkStatement s;
    stmt::StatementOptions o;
    o.chkCamberCorr = true;
    double cut = 0;
    for (auto _ : state) {
        const std::vector<stmt::StoredSection> rows = stmt::readSections(d, project->range);
        const stmt::StatementOutcome out = s.show(project->range, rows, o, QString());
        cut += out.totals.cut;
    }
    benchmark::DoNotOptimize(cut);
    state.counters["rows"] = double(s.MSFGS.rows());
    d.Close();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Project p;
    p.path = p.dir.filePath(QStringLiteral("Road.mdb"));
    ProjectGenerator::Options o;
    o.chainages = qEnvironmentVariableIntValue("ORVANE_BENCH_CHAINAGES");
    if (o.chainages <= 0) o.chainages = 20000;
    o.readings = 40;
    o.kmDigits = 3;   // 400 km of chainages: the texts keep their order with three digits
    std::printf("Generating %d chainages x %d readings...\n", o.chainages, o.readings);
    std::fflush(stdout);
    ProjectGenerator::makeFile(p.path, o);
    p.range = {G2().FtoS(0, o.kmDigits), G2().FtoS(double(o.chainages - 1) * o.interval, o.kmDigits)};
    p.chainages = o.chainages;
    project = &p;

    auto reg = [](const char* name, void (*fn)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    };
    reg("RangeRead/baseline", BM_Baseline);
    reg("RangeRead/statement", BM_Statement);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double base = reporter.time("RangeRead/baseline"), shown = reporter.time("RangeRead/statement");
    if (base > 0) std::printf("statement / baseline: %.2fx (goal within 2x)\n", shown / base);
    benchmark::Shutdown();
    return 0;
}

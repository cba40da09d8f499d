// Speed of the shared recordsets against SQLite used directly.
//
// On a generated project (20,000 chainages x 40 readings unless
// ORVANE_BENCH_CHAINAGES says otherwise):
//   (a) seek every chainage in LSect and walk its readings in CSect;
//   (b) rewrite every section's readings (delete and add 40) in one
//       transaction per section;
// each done through the recordsets and, as the baseline, with prepared
// statements on a connection of its own. The ratios are printed at the end;
// the goals are (a) within 1.5x and (b) within 2x of the baseline.
#include "bench/BenchSupport.h"
#include "bench/RawProject.h"
#include "core/ProjectFields.h"
#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/Database.h"
#include "platform/db/TextCompare.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

// One reading as a rewrite stores it; side is "C", "L" or "R".
struct Reading {
    QString side;
    double oft;
    double grl;
    double frl;
    double area;
};

// Shared with the benchmarks through `project`; chainages holds the keys main formats, in
// generation order, and readings is the count each rewrite stores per section.
struct Project {
    QTemporaryDir dir;
    QString path;
    QStringList chainages;
    int readings = 40;
};

Project* project = nullptr;

// The readings a rewrite stores for a section (the same each time).
std::vector<Reading> readingsFor(int n, int count) {
    std::vector<Reading> out;
    out.push_back({QStringLiteral("C"), 0.0, 100.0 + n % 7, 100.5, 0.0});
    // One centre, count / 2 left and count - left - 1 right readings, so count = 40 gives 1 + 20 +
    // 19 = 40 rows; only the first 8 on each side get a FRL, and n moves just the centre's level
    // by n % 7.
    const int left = count / 2;
    for (int r = 1; r <= left; ++r) out.push_back({QStringLiteral("L"), r * 0.75, 100.0 - r * 0.01, r <= 8 ? 100.4 : 0.0, 0.12});
    for (int r = 1; r < count - left; ++r) out.push_back({QStringLiteral("R"), r * 0.75, 100.0 + r * 0.01, r <= 8 ? 100.4 : 0.0, -0.1});
    return out;
}

// ---- recordsets -------------------------------------------------------------

void BM_SeekWalk_Recordsets(benchmark::State& state) {
    // A connection of its own; LSect is sought by chainage through Chn, CSect through CSO with a
    // key of chainage, side and offset.
    db::Database d = db::Database::Open(project->path, ProjectKeys::projectKey());
    db::Recordset ls = d.OpenTable(QStringLiteral("LSect"));
    db::Recordset cs = d.OpenTable(QStringLiteral("CSect"));
    ls.SetIndex(QStringLiteral("Chn"));
    cs.SetIndex(QStringLiteral("CSO"));
    double sum = 0;
    long long readings = 0;
    for (auto _ : state) {
        for (const QString& chn : project->chainages) {
            ls.Seek(u"=", {chn});
            // Chainages absent from LSect are skipped without walking CSect.
            if (ls.NoMatch()) continue;
            namespace l = fld::LSect;
            // Six fields of each kind are read and summed so that every value is actually fetched
            // and used.
            sum += ls.Value(l::Grl.view()).toDouble() + ls.Value(l::FRL.view()).toDouble() +
                   ls.Value(l::LRW.view()).toDouble();
            sum += ls.Value(l::LfA.view()).toDouble() + ls.Value(l::RcA.view()).toDouble() +
                   ls.Value(l::Lok.view()).toBool();
            // The walk starts at the centre reading at offset 0 and moves forward row by row.
            cs.Seek(u"=", {chn, QStringLiteral("C"), 0.0});
            while (!cs.NoMatch() && !cs.Eof()) {
                namespace c = fld::CSect;
                // Leaves the walk at the first row of another chainage; the index runs on past the
                // section.
                if (cs.Value(c::chn.view()).toString() != chn) break;
                sum += cs.Value(c::oft.view()).toDouble() + cs.Value(c::Grl.view()).toDouble() +
                       cs.Value(c::FRL.view()).toDouble();
                sum += cs.Value(c::Area.view()).toDouble() + cs.Value(c::Side.view()).toString().size() +
                       cs.Value(c::Calc.view()).toBool();
                ++readings;
                cs.MoveNext();
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    // The counter is per iteration, since readings grew over all of them.
    state.counters["readings"] = double(readings) / double(state.iterations());
    d.Close();
}

void BM_Rewrite_Recordsets(benchmark::State& state) {
    db::Database d = db::Database::Open(project->path, ProjectKeys::projectKey());
    db::Recordset cs = d.OpenTable(QStringLiteral("CSect"));
    cs.SetIndex(QStringLiteral("CSO"));
    for (auto _ : state) {
        int n = 0;
        for (const QString& chn : project->chainages) {
            // One transaction per section, committed once its rows are deleted and added again.
            db::Transaction tx(d);
            cs.Seek(u"=", {chn, QStringLiteral("C"), 0.0});
            // Deletes the section's rows one at a time while walking forward, stopping at the next
            // chainage.
            while (!cs.NoMatch() && !cs.Eof() && cs.Value(fld::CSect::chn.view()).toString() == chn) {
                cs.Delete();
                cs.MoveNext();
            }
            // n counts sections from 0 on each pass, so every section gets the same rows each
            // time, as in the baseline.
            for (const Reading& r : readingsFor(n++, project->readings)) {
                cs.AddNew();
                cs["chn"] = chn;
                cs["Side"] = r.side;
                cs["oft"] = r.oft;
                cs["Grl"] = r.grl;
                cs["FRL"] = r.frl;
                cs["Calc"] = false;
                cs["Area"] = r.area;
                cs["Rmk"] = QString();
                cs.Update();
            }
            tx.Commit();
        }
    }
    d.Close();
}

// ---- SQLite directly --------------------------------------------------------

struct Raw {
    sqlite3* h = nullptr;
    Raw() {
        h = benchsupport::openRawProject(project->path);
        // In WAL mode, synchronous NORMAL syncs at checkpoints rather than at every commit, which
        // lowers the cost of the per-section commits.
        sqlite3_exec(h, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        // A negative cache size is in KiB, so this asks for about 32,000 KiB of page cache.
        sqlite3_exec(h, "PRAGMA cache_size = -32000", nullptr, nullptr, nullptr);
    }
    ~Raw() { sqlite3_close_v2(h); }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        return s;
    }
};

QString text(sqlite3_stmt* s, int col) {
    // The length comes from sqlite3_column_bytes, so the text is not scanned for its terminator.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
}

void bindText(sqlite3_stmt* s, int i, const QString& t) {
    const QByteArray b = t.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is freed when the
    // function returns.
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void BM_SeekWalk_Baseline(benchmark::State& state) {
    Raw raw;
    sqlite3_stmt* ls = raw.prepare("SELECT * FROM LSect WHERE chn = ?");
    // Sorted by side, then offset within the chainage.
    sqlite3_stmt* cs = raw.prepare("SELECT * FROM CSect WHERE chn = ? ORDER BY Side, oft");
    // Column positions, as a program using SQLite directly would keep them.
    std::map<QString, int> lc, cc;
    for (int i = 0; i < sqlite3_column_count(ls); ++i) lc[QString::fromUtf8(sqlite3_column_name(ls, i))] = i;
    for (int i = 0; i < sqlite3_column_count(cs); ++i) cc[QString::fromUtf8(sqlite3_column_name(cs, i))] = i;
    double sum = 0;
    for (auto _ : state) {
        for (const QString& chn : project->chainages) {
            bindText(ls, 1, chn);
            if (sqlite3_step(ls) == SQLITE_ROW) {
                // The whole row is read, as a recordset holds it.
                for (int i = 0; i < sqlite3_column_count(ls); ++i) {
                    if (sqlite3_column_type(ls, i) == SQLITE_TEXT) sum += text(ls, i).size();
                    else sum += sqlite3_column_double(ls, i);
                }
            }
            // Reset after each chainage so the statement can be bound to the next one.
            sqlite3_reset(ls);
            bindText(cs, 1, chn);
            while (sqlite3_step(cs) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(cs); ++i) {
                    if (sqlite3_column_type(cs, i) == SQLITE_TEXT) sum += text(cs, i).size();
                    else sum += sqlite3_column_double(cs, i);
                }
            }
            sqlite3_reset(cs);
        }
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(ls);
    sqlite3_finalize(cs);
}

void BM_Rewrite_Baseline(benchmark::State& state) {
    Raw raw;
    // BEGIN and COMMIT are prepared once, so each section's transaction costs just a step and a
    // reset.
    sqlite3_stmt* begin = raw.prepare("BEGIN");
    sqlite3_stmt* commit = raw.prepare("COMMIT");
    sqlite3_stmt* del = raw.prepare("DELETE FROM CSect WHERE chn = ?");
    sqlite3_stmt* ins = raw.prepare("INSERT INTO CSect (chn, Side, oft, Grl, FRL, Calc, Area, Rmk) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (auto _ : state) {
        int n = 0;
        for (const QString& chn : project->chainages) {
            sqlite3_step(begin);
            sqlite3_reset(begin);
            bindText(del, 1, chn);
            sqlite3_step(del);
            sqlite3_reset(del);
            for (const Reading& r : readingsFor(n++, project->readings)) {
                bindText(ins, 1, chn);
                bindText(ins, 2, r.side);
                // Rounds the offset to single precision before storing; multiples of 0.75 up to 20
                // x 0.75 are exact in a float, so these values do not change.
                sqlite3_bind_double(ins, 3, double(float(r.oft)));
                sqlite3_bind_double(ins, 4, r.grl);
                sqlite3_bind_double(ins, 5, r.frl);
                // Calc is stored as 0, as the recordsets store false.
                sqlite3_bind_int(ins, 6, 0);
                sqlite3_bind_double(ins, 7, r.area);
                bindText(ins, 8, QString());
                if (sqlite3_step(ins) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw.h));
                sqlite3_reset(ins);
            }
            sqlite3_step(commit);
            sqlite3_reset(commit);
        }
    }
    for (sqlite3_stmt* s : {begin, commit, del, ins}) sqlite3_finalize(s);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Project p;
    p.path = p.dir.filePath(QStringLiteral("Road.mdb"));
    ProjectGenerator::Options o;
    // Unset or not positive gives 20,000 chainages; an unset variable reads as 0.
    o.chainages = qEnvironmentVariableIntValue("ORVANE_BENCH_CHAINAGES");
    if (o.chainages <= 0) o.chainages = 20000;
    o.readings = p.readings;
    std::printf("Generating %d chainages x %d readings...\n", o.chainages, o.readings);
    std::fflush(stdout);
    ProjectGenerator::makeFile(p.path, o);
    // The keys are formatted from each chainage's distance, n times the generator's interval, with
    // its kilometre digits.
    for (int n = 0; n < o.chainages; ++n) p.chainages << G2().FtoS(double(n) * o.interval, o.kmDigits);
    project = &p;

    auto reg = [](const char* name, void (*fn)(benchmark::State&)) {
        // Three iterations each, timed on the wall clock and reported in milliseconds.
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    };
    reg("SeekWalk/baseline", BM_SeekWalk_Baseline);
    reg("SeekWalk/recordsets", BM_SeekWalk_Recordsets);
    reg("Rewrite/baseline", BM_Rewrite_Baseline);
    reg("Rewrite/recordsets", BM_Rewrite_Recordsets);
    // The reporter keeps each benchmark's time by name, so the ratios can be worked out after the
    // runs.
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // 0 when the baseline did not run; otherwise, e.g., recordsets 300 ms over a baseline of 200
    // ms gives 1.5, which just meets the seek goal.
    auto ratio = [&](const char* a, const char* b) {
        const double base = reporter.time(b);
        return base > 0 ? reporter.time(a) / base : 0.0;
    };
    const double walk = ratio("SeekWalk/recordsets", "SeekWalk/baseline");
    const double rewrite = ratio("Rewrite/recordsets", "Rewrite/baseline");
    std::printf("\n(a) seek and walk: recordsets / SQLite = %.2f (goal <= 1.5) %s\n", walk, walk <= 1.5 ? "met" : "NOT MET");
    std::printf("(b) rewrite:       recordsets / SQLite = %.2f (goal <= 2.0) %s\n", rewrite, rewrite <= 2.0 ? "met" : "NOT MET");
    benchmark::Shutdown();
    return 0;
}

// Speed of the AutoCal batch run with saving, against the raw database work of
// the same run.
//
// On a generated project (500 chainages x 40 readings unless told otherwise):
//   (a) AutoCal over the whole list with "Save Data While Calculation": every
//       section loaded into the section editor, checked and saved;
//   (b) the baseline: every section's row, readings and layer row read, and
//       the row, readings and layer row written back in one transaction per
//       section, with prepared statements on a connection of its own.
// The ratio (a) / (b), the time per chainage and its split (load, check, save;
// the baseline's read, write and commit) are printed at the end; the goal is
// the whole batch within 2x of the baseline. Several sizes run one after the
// other on projects of their own:
//   bench_batch --chainages=20000,50000 --readings=40
// and on a project kept elsewhere (a network share's mount, say sshfs):
//   bench_batch --chainages=2000 --in=/mnt/share
// The machine's load moves the figures a great deal: compare runs taken
// alternately and look at /proc/loadavg.
//
// Where the time goes, a chainage of 40 readings (20,000 chainages, a quiet
// machine): baseline read 0.06 ms, write 0.08 ms, commit 0.27 ms; the batch
// load 0.14 ms, check 0.06 ms, save 0.49-0.52 ms, the rest (mostly the
// progress window) 0.03 ms. Inside the save: its transaction's commit 0.33 ms,
// the 48 inserts 0.08 ms, the delete of the old readings 0.03 ms, the section
// and layer rows 0.02 ms, the editor's own work (the grid's readings, the lock
// check, the recordset's row) about 0.05 ms. The save writes 48 readings
// against the baseline's 40 (the check adds computed rows), so its commit
// writes more pages; the engine takes most of the save's instructions.
// What brought the batch from 0.80 to 0.72-0.77 ms a chainage (ratio from
// about 2.0-2.2 to 1.6-1.9): the layer record works its areas out once a load
// instead of after each of some 30 boxes; a plain decimal is read in one pass
// (vb::Val); the digits a number is formatted from are worked out in whole
// numbers instead of through the library's text; the grid answers "blank?" and
// "first character?" without making a text; the chainage list finds an entry
// by halving (the linear search made the load grow with the project).
#include "bench/RawProject.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"
#include "platform/db/TextCompare.h"
#include "platform/files/ProgramFolder.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "xsection/edit/BatchRun.h"
#include "xsection/edit/EditorBridge.h"
#include "xsection/edit/SectionEditor.h"
#include "platform/widgets/frmFront.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Setup {
    std::vector<int> chainages{500};
    int readings = 40;
    QString in;   // the folder the projects are made in (a network share's mount); the temporary folder when empty
};

Setup setup;
QString folder;            // the project folder, ending with a separator
QStringList chainageList;  // in index order
double batchSeconds = 0, baselineSeconds = 0;
double rawReadSeconds = 0, rawWriteSeconds = 0, rawCommitSeconds = 0;   // the baseline's split
int batchWorked = 0, batchSaved = 0;

QString projectPath() { return folder + MdlRoad::kProjectFile; }

// ---- (a) the batch run ------------------------------------------------------------------------

class NoProgress : public edit::BatchProgress {
public:
    void start(const QString&, const QString&, int) override {}
    void showChainage(const QString&, int, int) override {}
    void addNote(const QString&) override { ++notes; }
    void showNotes() override {}
    void finish() override {}
    int notes = 0;
};

// The bridge with a stopwatch on each step of a pass.
class TimedEditor : public edit::BatchEditor {
public:
    explicit TimedEditor(edit::BatchEditor& e) : e_(e) {}
    // The step timed; its result passed on.
    template <class F>
    auto timed(double& total, F&& f) {
        QElapsedTimer t;
        t.start();
        const auto r = f();
        total += double(t.nsecsElapsed()) / 1e9;
        return r;
    }
    double loading = 0, checking = 0, saving = 0;

    bool busy() const override { return e_.busy(); }
    QStringList chainages() const override { return e_.chainages(); }
    Load load(const QString& c) override { return timed(loading, [&] { return e_.load(c); }); }
    bool isLocked() const override { return e_.isLocked(); }
    bool runCheck() override { return timed(checking, [&] { return e_.runCheck(); }); }
    bool runCal() override { return timed(checking, [&] { return e_.runCal(); }); }
    void keepStoredCheckFlag() override { e_.keepStoredCheckFlag(); }
    bool saveSection() override { return timed(saving, [&] { return e_.saveSection(); }); }
    bool findDatum() override { return e_.findDatum(); }
    void draw() override { e_.draw(); }
    void recomputeQuantities() override { e_.recomputeQuantities(); }
    void beginBatch(bool drawing, std::function<void(const QString&)> addNote) override {
        e_.beginBatch(drawing, std::move(addNote));
    }
    void endBatch() override { e_.endBatch(); }
    bool batchErr() const override { return e_.batchErr(); }
    void setBatchErr(bool on) override { e_.setBatchErr(on); }

private:
    edit::BatchEditor& e_;
};

double loadSeconds = 0, checkSeconds = 0, saveSeconds = 0;

void BM_AutoCal_Save(benchmark::State& state) {
    for (auto _ : state) {
        MdlRoad::OpnPrj(folder);
        SimpleMainState main;
        main.folder = folder;
        QWidget host;
        edit::SectionEditor editor(&host, main);
        editor.Form_Load();
        edit::EditorBridge bridge(editor);
        TimedEditor timed(bridge);
        frmFront progress;
        edit::BatchOptions o;
        o.from = editor.list.item(0);
        o.to = editor.list.item(editor.list.count() - 1);
        QElapsedTimer t;
        t.start();
        const edit::BatchResult r = edit::runBatch(timed, progress, o, folder);
        batchSeconds = double(t.nsecsElapsed()) / 1e9;
        loadSeconds = timed.loading;
        checkSeconds = timed.checking;
        saveSeconds = timed.saving;
        batchWorked = int(r.worked.size());
        batchSaved = int(r.saved.size());
        state.SetIterationTime(batchSeconds);
        state.counters["chainages"] = batchWorked;
        state.counters["ms_per_chainage"] = batchSeconds * 1000 / std::max(1, batchWorked);
        MdlRoad::ClsPrj();
    }
}

// ---- (b) the baseline ---------------------------------------------------------------------------

struct Raw {
    sqlite3* h = nullptr;
    Raw() {
        h = benchsupport::openRawProject(projectPath());
        sqlite3_exec(h, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
    ~Raw() { sqlite3_close_v2(h); }
    sqlite3_stmt* prepare(const QString& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        return s;
    }
};

void bindText(sqlite3_stmt* s, int i, const QString& t) {
    const QByteArray b = t.toUtf8();
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

QStringList columnsOf(Raw& raw, const char* table) {
    QStringList out;
    sqlite3_stmt* s = raw.prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(QLatin1String(table)));
    for (int i = 0; i < sqlite3_column_count(s); ++i) out << QString::fromUtf8(sqlite3_column_name(s, i));
    sqlite3_finalize(s);
    return out;
}

// "UPDATE t SET a = ?1, b = ?2 ... WHERE chn = ?n" over every column but chn.
sqlite3_stmt* updateOf(Raw& raw, const char* table, const QStringList& cols) {
    QStringList sets;
    int i = 1;
    for (const QString& c : cols)
        if (c.compare(u"chn", Qt::CaseInsensitive) != 0) sets << QStringLiteral("%1 = ?%2").arg(c).arg(i++);
    return raw.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE chn = ?%3")
                           .arg(QLatin1String(table), sets.join(QStringLiteral(", ")))
                           .arg(i));
}

void BM_RawLoadRewrite(benchmark::State& state) {
    for (auto _ : state) {
        Raw raw;
        const QStringList lcols = columnsOf(raw, "LSect"), ncols = columnsOf(raw, "NLay");
        sqlite3_stmt* selL = raw.prepare(QStringLiteral("SELECT * FROM LSect WHERE chn = ?"));
        sqlite3_stmt* selC = raw.prepare(QStringLiteral(
            "SELECT chn, Side, oft, Grl, FRL, Calc, Area, Rmk FROM CSect WHERE chn = ? ORDER BY Side, oft"));
        sqlite3_stmt* selN = raw.prepare(QStringLiteral("SELECT * FROM NLay WHERE chn = ?"));
        sqlite3_stmt* updL = updateOf(raw, "LSect", lcols);
        sqlite3_stmt* updN = updateOf(raw, "NLay", ncols);
        sqlite3_stmt* del = raw.prepare(QStringLiteral("DELETE FROM CSect WHERE chn = ?"));
        sqlite3_stmt* ins = raw.prepare(QStringLiteral(
            "INSERT INTO CSect (chn, Side, oft, Grl, FRL, Calc, Area, Rmk) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        sqlite3_stmt* begin = raw.prepare(QStringLiteral("BEGIN"));
        sqlite3_stmt* commit = raw.prepare(QStringLiteral("COMMIT"));
        struct Value {
            int type;
            double d;
            QByteArray t;
        };
        auto rowOf = [](sqlite3_stmt* s) {
            std::vector<Value> row;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const int type = sqlite3_column_type(s, i);
                Value v{type, sqlite3_column_double(s, i), {}};
                if (type == SQLITE_TEXT)
                    v.t = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
                row.push_back(std::move(v));
            }
            return row;
        };
        // Writes a read row back through an UPDATE over every column but chn.
        auto writeBack = [](sqlite3_stmt* upd, const std::vector<Value>& row, const QStringList& cols,
                            const QString& chn) {
            int i = 1;
            for (int c = 0; c < cols.size(); ++c) {
                if (cols[c].compare(u"chn", Qt::CaseInsensitive) == 0) continue;
                const Value& v = row[size_t(c)];
                if (v.type == SQLITE_NULL)
                    sqlite3_bind_null(upd, i);
                else if (v.type == SQLITE_TEXT)
                    sqlite3_bind_text(upd, i, v.t.constData(), int(v.t.size()), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_double(upd, i, v.d);
                ++i;
            }
            bindText(upd, i, chn);
            sqlite3_step(upd);
            sqlite3_reset(upd);
        };
        QElapsedTimer t;
        t.start();
        qint64 read = 0, write = 0, commitTime = 0, mark = 0;
        // The time since the last lap, added to `total`.
        auto lap = [&](qint64& total) {
            const qint64 now = t.nsecsElapsed();
            total += now - mark;
            mark = now;
        };
        for (const QString& chn : chainageList) {
            // Load.
            bindText(selL, 1, chn);
            std::vector<Value> lrow;
            if (sqlite3_step(selL) == SQLITE_ROW) lrow = rowOf(selL);
            sqlite3_reset(selL);
            std::vector<std::vector<Value>> readings;
            bindText(selC, 1, chn);
            while (sqlite3_step(selC) == SQLITE_ROW) readings.push_back(rowOf(selC));
            sqlite3_reset(selC);
            bindText(selN, 1, chn);
            std::vector<Value> nrow;
            if (sqlite3_step(selN) == SQLITE_ROW) nrow = rowOf(selN);
            sqlite3_reset(selN);
            lap(read);
            // Rewrite.
            sqlite3_step(begin);
            sqlite3_reset(begin);
            if (!lrow.empty()) writeBack(updL, lrow, lcols, chn);
            bindText(del, 1, chn);
            sqlite3_step(del);
            sqlite3_reset(del);
            for (const auto& r : readings) {
                bindText(ins, 1, chn);
                for (int c = 1; c < 8; ++c) {
                    const Value& v = r[size_t(c)];
                    if (v.type == SQLITE_NULL)
                        sqlite3_bind_null(ins, c + 1);
                    else if (v.type == SQLITE_TEXT)
                        sqlite3_bind_text(ins, c + 1, v.t.constData(), int(v.t.size()), SQLITE_TRANSIENT);
                    else
                        sqlite3_bind_double(ins, c + 1, v.d);
                }
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
            if (!nrow.empty()) writeBack(updN, nrow, ncols, chn);
            lap(write);
            sqlite3_step(commit);
            sqlite3_reset(commit);
            lap(commitTime);
        }
        baselineSeconds = double(t.nsecsElapsed()) / 1e9;
        rawReadSeconds = double(read) / 1e9;
        rawWriteSeconds = double(write) / 1e9;
        rawCommitSeconds = double(commitTime) / 1e9;
        state.SetIterationTime(baselineSeconds);
        state.counters["ms_per_chainage"] = baselineSeconds * 1000 / std::max<qsizetype>(1, chainageList.size());
        for (sqlite3_stmt* s : {selL, selC, selN, updL, updN, del, ins, begin, commit}) sqlite3_finalize(s);
    }
}

void readChainages() {
    chainageList.clear();
    Raw raw;
    sqlite3_stmt* s = raw.prepare(QStringLiteral("SELECT chn FROM LSect ORDER BY chn"));
    while (sqlite3_step(s) == SQLITE_ROW)
        chainageList << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
}

// Generates a project of `chainages` sections, runs both benchmarks on it
// and prints what they measured.
void runSize(int chainages) {
    QTemporaryDir dir(setup.in.isEmpty() ? QDir::tempPath() + QStringLiteral("/batch-XXXXXX")
                                         : setup.in + QStringLiteral("/batch-XXXXXX"));
    folder = QDir(dir.path()).absolutePath() + u'/';
    ProjectGenerator::Options o;
    o.chainages = chainages;
    o.readings = setup.readings;
    std::fprintf(stderr, "Generating %d chainages x %d readings...\n", o.chainages, o.readings);
    ProjectGenerator::makeFile(projectPath(), o);
    readChainages();
    batchSeconds = baselineSeconds = 0;

    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("RawLoadRewrite", BM_RawLoadRewrite)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AutoCal_Save", BM_AutoCal_Save)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // One reporter for each run: the library's own serves one run only.
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (baselineSeconds > 0 && batchSeconds > 0) {
        const double rawPer = 1000.0 / std::max<qsizetype>(1, chainageList.size());
        const double per = 1000.0 / std::max(1, batchWorked);
        std::printf("\n%d chainages x %d readings: %d worked, %d saved\n", chainages, setup.readings, batchWorked,
                    batchSaved);
        std::printf("baseline %.3f s (%.3f ms a chainage); AutoCal with Save %.3f s (%.3f ms a chainage)\n",
                    baselineSeconds, baselineSeconds * rawPer, batchSeconds, batchSeconds * per);
        std::printf("baseline a chainage: read %.3f ms, write %.3f ms, commit %.3f ms\n", rawReadSeconds * rawPer,
                    rawWriteSeconds * rawPer, rawCommitSeconds * rawPer);
        std::printf("a chainage: load %.3f ms, check %.3f ms, save %.3f ms, the rest %.3f ms\n", loadSeconds * per,
                    checkSeconds * per, saveSeconds * per,
                    (batchSeconds - loadSeconds - checkSeconds - saveSeconds) * per);
        std::printf("ratio %.2f (goal: within 2)\n", batchSeconds / baselineSeconds);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Our own arguments first; the rest go to the benchmark library.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--chainages=", 12) == 0) {
            setup.chainages.clear();
            for (const QByteArray& size : QByteArray(argv[i] + 12).split(','))
                if (size.toInt() > 0) setup.chainages.push_back(size.toInt());
        } else if (std::strncmp(argv[i], "--readings=", 11) == 0) {
            setup.readings = std::atoi(argv[i] + 11);
        } else if (std::strncmp(argv[i], "--in=", 5) == 0) {
            setup.in = QFile::decodeName(argv[i] + 5);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int n = int(rest.size());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("ORVANE_HOME", QFile::encodeName(home.path()));
    QApplication app(n, rest.data());
    // No message box may stop the run: prompts are counted, not shown.
    int prompts = 0;
    ui::setDialogs(std::make_unique<ui::ScriptedDialogs>([&prompts](const QString& p) {
        if (prompts++ < 5) std::fprintf(stderr, "prompt: %s\n", qPrintable(p));
    }));

    benchmark::Initialize(&n, rest.data());
    for (int chainages : setup.chainages) runSize(chainages);
    benchmark::Shutdown();
    if (prompts) std::printf("%d prompts during the run\n", prompts);
    return 0;
}

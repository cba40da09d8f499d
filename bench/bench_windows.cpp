// Windows at 2,000 chainages x 40 readings (ORVANE_BENCH_CHAINAGES says
// otherwise), built offscreen on a generated project; each should take less
// than a second:
// - StatementFirstShow: the earthwork statement window loaded (range boxes,
//   the statement of the whole range) and shown until it has painted, as
//   "S&tatement" opens it;
// - CamberFirstShow, ChangeFirstShow: the camber-correction statement and
//   "Change/Add Records" loaded and shown the same way, for comparison;
// - AllGroundLevels: "+/-  All GRL's" of the record alterations over every
//   chainage, answered 0.5 and -0.5 in turn, stored in one transaction each;
// - AllGroundLevelsAfterTwoAutoCal: the same command late in the session,
//   after two AutoCal runs with "Save Data While Calculation" over the whole
//   chainage list (timed on their own as TwoAutoCalRuns), as the main
//   window's AutoCal runs them; it should take no longer than the early one
//   (the ratio is printed at the end). The counter wal_MB is the size of
//   Road.mdb-wal after the command.
// Prompts are answered by scripted dialogs, so nothing waits for a click.
#include "alterations/frmChange.h"
#include "bench/BenchSupport.h"
#include "alterations/frmQuery.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "statements/frmStmt.h"
#include "statements/frmStmt2.h"
#include "platform/widgets/frmFront.h"
#include "xsection/edit/BatchRun.h"
#include "xsection/edit/EditorBridge.h"
#include "xsection/edit/SectionEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

ui::ScriptedDialogs* dialogs = nullptr;
QString folder;   // the project folder, ending with a separator
int prompts = 0;  // prompts nothing expected

// Shows the window and lets it paint.
void showAndPaint(QWidget& w) {
    w.show();
    QApplication::processEvents();
    w.repaint();
}

void BM_StatementFirstShow(benchmark::State& state) {
    SimpleMainState main;
    main.folder = folder;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        {
            stmt::frmStmt w(MdlRoad::DbRoad, main);
            w.Form_Load();
            showAndPaint(w);
            rows = w.statement.chainageRows();
            state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        }
        QApplication::processEvents();
    }
    state.counters["rows"] = rows;
}

// A window made, loaded and shown until it has painted, timed.
template <class Make>
void firstShow(benchmark::State& state, Make make) {
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        {
            auto w = make();
            w->Form_Load();
            showAndPaint(*w);
            state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        }
        QApplication::processEvents();
    }
}

void BM_CamberFirstShow(benchmark::State& state) {
    SimpleMainState main;
    main.folder = folder;
    firstShow(state, [&main] { return std::make_unique<stmt::frmStmt2>(MdlRoad::DbRoad, main); });
}

void BM_ChangeFirstShow(benchmark::State& state) {
    firstShow(state, [] { return std::make_unique<alter::frmChange>(MdlRoad::DbRoad); });
}

// The size of the project's write-ahead log, in MB.
double walMegabytes() { return double(QFileInfo(folder + MdlRoad::kProjectFile + "-wal").size()) / 1e6; }

void BM_AllGroundLevels(benchmark::State& state) {
    SimpleMainState main;
    main.folder = folder;
    alter::frmQuery w(MdlRoad::DbRoad, main);
    w.Form_Load();
    showAndPaint(w);
    w.chkAll->setChecked(true);
    bool up = true;
    for (auto _ : state) {
        dialogs->expectInput(QStringLiteral("change All GRL's"), up ? QStringLiteral("0.5") : QStringLiteral("-0.5"));
        dialogs->expectMessage(QStringLiteral("GRL Changes Successfully"));
        QElapsedTimer t;
        t.start();
        w.cmdGRL_Click();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        up = !up;
    }
    if (!dialogs->allUsed()) state.SkipWithError("the command did not ask or did not finish");
    state.counters["wal_MB"] = walMegabytes();
}

// The section editor of the main window, kept for the rest of the session as
// the main window keeps it.
struct Editor {
    SimpleMainState main;
    QWidget host;
    edit::SectionEditor editor{&host, main};
    edit::EditorBridge bridge{editor};
    Editor() {
        main.folder = folder;
        editor.Form_Load();
    }
};
Editor* sessionEditor = nullptr;
int autoCalRuns = 0;

// AutoCal with "Save Data While Calculation" over the whole chainage list, as
// the main window's AutoCal runs it.
bool runAutoCal() {
    if (!sessionEditor) sessionEditor = new Editor;
    edit::SectionEditor& e = sessionEditor->editor;
    frmFront progress;
    edit::BatchOptions o;
    o.from = e.list.item(0);
    o.to = e.list.item(e.list.count() - 1);
    const edit::BatchResult r = edit::runBatch(sessionEditor->bridge, progress, o, folder);
    ++autoCalRuns;
    return r.started && !r.failed && !r.saved.isEmpty();
}

void BM_TwoAutoCalRuns(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const bool ran = runAutoCal() && runAutoCal();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (!ran) state.SkipWithError("AutoCal saved nothing");
    }
    state.counters["wal_MB"] = walMegabytes();
}

void BM_AllGroundLevelsAfterTwoAutoCal(benchmark::State& state) {
    while (autoCalRuns < 2)
        if (!runAutoCal()) {
            state.SkipWithError("AutoCal saved nothing");
            return;
        }
    BM_AllGroundLevels(state);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("ORVANE_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    auto scripted = std::make_unique<ui::ScriptedDialogs>([](const QString& p) {
        if (prompts++ < 5) std::fprintf(stderr, "prompt: %s\n", qPrintable(p));
    });
    dialogs = scripted.get();
    ui::setDialogs(std::move(scripted));

    QTemporaryDir dir;
    folder = QDir(dir.path()).absolutePath() + u'/';
    ProjectGenerator::Options o;
    o.chainages = qEnvironmentVariableIsSet("ORVANE_BENCH_CHAINAGES") ? qEnvironmentVariableIntValue("ORVANE_BENCH_CHAINAGES") : 2000;
    o.readings = 40;
    std::fprintf(stderr, "Generating %d chainages x %d readings...\n", o.chainages, o.readings);
    ProjectGenerator::makeFile(folder + MdlRoad::kProjectFile, o);
    MdlRoad::OpnPrj(folder);

    using Run = void (*)(benchmark::State&);
    for (const auto& [name, fn] : {std::pair<const char*, Run>{"StatementFirstShow", BM_StatementFirstShow},
                                   std::pair<const char*, Run>{"CamberFirstShow", BM_CamberFirstShow},
                                   std::pair<const char*, Run>{"ChangeFirstShow", BM_ChangeFirstShow},
                                   std::pair<const char*, Run>{"AllGroundLevels", BM_AllGroundLevels}})
        benchmark::RegisterBenchmark(name, fn)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);
    // Late in the session: two AutoCal runs, then the same command again.
    benchmark::RegisterBenchmark("TwoAutoCalRuns", BM_TwoAutoCalRuns)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AllGroundLevelsAfterTwoAutoCal", BM_AllGroundLevelsAfterTwoAutoCal)
        ->Iterations(4)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double early = reporter.time("AllGroundLevels/"), late = reporter.time("AllGroundLevelsAfterTwoAutoCal");
    if (early > 0 && late > 0)
        std::printf("+/-  All GRL's: %.0f ms early, %.0f ms after two AutoCal runs (ratio %.2f)\n", early, late,
                    late / early);
    delete sessionEditor;
    MdlRoad::ClsPrj();
    if (prompts) std::printf("%d prompts nothing expected\n", prompts);
    return 0;
}

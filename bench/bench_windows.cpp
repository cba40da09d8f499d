// Windows at 2,000 chainages x 40 readings (ORVANE_BENCH_CHAINAGES says
// otherwise), built offscreen on a generated project; each should take less
// than a second:
// - StatementFirstShow: the earthwork statement window loaded (range boxes,
//   the statement of the whole range) and shown until it has painted, as
//   "S&tatement" opens it;
// - CamberFirstShow, ChangeFirstShow: the camber-correction statement and
//   "Change/Add Records" loaded and shown the same way, for comparison;
// - AllGroundLevels: "+/-  All GRL's" of the record alterations over every
//   chainage, answered 0.5 and -0.5 in turn, stored in one transaction each.
// Prompts are answered by scripted dialogs, so nothing waits for a click.
#include "alterations/frmChange.h"
#include "alterations/frmQuery.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "statements/frmStmt.h"
#include "statements/frmStmt2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MdlRoad::ClsPrj();
    if (prompts) std::printf("%d prompts nothing expected\n", prompts);
    return 0;
}

// Opens one of the pavement-layer windows on a generated project, to look at
// it as a user sees it:
//   layerwin <window> [chainages]
// window: layerqry (chainage mode), layerlist (list mode), crust, register,
// symbols (the register's second tab), statement, laying, settings (the
// laying chart's settings frame). The project and the program folder are temporary.
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "layers/frmLayerQry.h"
#include "layers/frmLayers.h"
#include "layers/frmLaying.h"
#include "layers/frmOthers.h"
#include "layers/frmStmtLyr.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// Makes a project with a few Othr rows, opens the layer window chosen by the first argument and
// runs the event loop; it returns 1 when the project cannot be made.
int main(int argc, char** argv) {
    QTemporaryDir home;
    // ORVANE_HOME always points at the temporary home here, whatever the caller had set, and it is
    // set before QApplication is made.
    qputenv("ORVANE_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // No argument, like any name the branches below do not match, ends in the laying window.
    const QString which = args.value(0, QStringLiteral("laying"));
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath() + u'/';
    SimpleMainState main;
    main.folder = folder;
    main.name = QStringLiteral("Synthetic road project");
    try {
        ProjectGenerator::Options o;
        o.chainages = args.value(1, QStringLiteral("60")).toInt();
        o.readings = 29;
        ProjectGenerator::makeFile(folder + MdlRoad::kProjectFile, o);
        MdlRoad::OpnPrj(folder);
        db::Database& d = MdlRoad::DbRoad;
        // Five rows spread over Tno 1, 2 and 3, each numbered by SNo from 1. null, a default
        // QVariant, leaves Widt and RemTx empty in the Tno 1 rows and Widt empty in the last row.
        const char* othr = "INSERT INTO Othr (Tno, SNo, chn, Code, Remk, RemNum, Widt, RemTx) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        const QVariant null;
        d.Execute(othr, {1, 1, "00-000", 1, " Case - A", 75, null, null});
        d.Execute(othr, {1, 2, "00-400", 3, " Case - C", 250, null, null});
        d.Execute(othr, {2, 1, "00-260", 2, " Bridge", 20, 1, "Major bridge over the river"});
        d.Execute(othr, {2, 2, "00-480", 1, " Culvert", 6, 1, "--"});
        d.Execute(othr, {3, 1, "00-100", 3, "Tree", -7.5, null, "near the well"});
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "layerwin: %s\n", qPrintable(e.description()));
        return 1;
    }

    std::unique_ptr<QDialog> w;
    if (which == QLatin1String("layerqry") || which == QLatin1String("layerlist")) {
        auto* q = new layers::frmLayerQry(MdlRoad::DbRoad);
        // layerqry and layerlist open the same window and differ only in the chainage passed:
        // 00-020 or All.
        q->setChainage(which == QLatin1String("layerqry") ? QStringLiteral("00-020") : QStringLiteral("All"));
        w.reset(q);
    } else if (which == QLatin1String("crust")) {
        w.reset(new layers::frmLayers(MdlRoad::DbRoad, main));
    } else if (which == QLatin1String("register") || which == QLatin1String("symbols")) {
        auto* r = new layers::frmOthers(MdlRoad::DbRoad, main);
        if (which == QLatin1String("symbols")) r->SSTTovrik->setCurrentIndex(1);
        w.reset(r);
    } else if (which == QLatin1String("statement")) {
        w.reset(new layers::frmStmtLyr(MdlRoad::DbRoad, main));
    } else {
        auto* l = new layers::frmLaying(MdlRoad::DbRoad, main);
        // Every name that reaches this branch gets cmdCorrect clicked before anything is shown.
        l->cmdCorrect->click();
        w.reset(l);
        if (which == QLatin1String("settings")) {
            // For settings the window is shown first and cmdSet is clicked on it; the show below
            // then finds it already visible.
            w->show();
            l->cmdSet->click();
        }
    }
    w->show();
    const int rc = app.exec();
    // The window is destroyed before ClsPrj, and the temporary folders are removed after both when
    // main returns.
    w.reset();
    MdlRoad::ClsPrj();
    return rc;
}

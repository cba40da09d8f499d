// Shows one of the plan's windows on a generated project, to look at it:
//   planview plan|draw|drawn|hcurve|dstable|design|kml [folder]
// The project is made in a temporary folder (or in `folder`, which must not
// hold one yet) with a few sections and a five-apex plan; "drawn" draws the
// plan from the plan window shown modally, into the drawing window.
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "plan/PlanStore.h"
#include "plan/PlanWindows.h"
#include "plan/TransitionCurve.h"
#include "plan/frmDesign.h"
#include "plan/frmHCurDsTable.h"
#include "plan/frmHorCurve.h"
#include "plan/frmKML.h"
#include "plan/frmPlan.h"
#include "platform/cad/Document.h"
#include "platform/cadview/DrawingWindow.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/QtDialogs.h"

#include <QLineEdit>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

// Makes a project with a five-apex plan, opens the window named by the first argument and runs the
// event loop. Any name other than those matched below opens the KML window; it returns 1 when the
// project cannot be made.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString which = args.value(0, QStringLiteral("plan"));
    QTemporaryDir temp;
    // A second argument replaces the temporary folder, but temp is still made and is removed at
    // the end. The folder ends with a separator so that file names can be appended to it.
    const QString folder = QDir(args.size() > 1 ? args[1] : temp.path()).absolutePath() + QLatin1Char('/');
    // Set before the project is made, so any message from the set-up already uses the Qt dialogs.
    ui::setStandardDialogs(std::make_unique<ui::QtDialogs>());
    try {
        ProjectGenerator::Options o;
        o.chainages = 20;
        o.readings = 7;
        ProjectGenerator::makeFile(folder + MdlRoad::kProjectFile, o);
        MdlRoad::OpnPrj(folder);
        // Five rows with ids 1 to 5 at rising chainages, from 00-000 to 01-200.
        plan::writePlan(MdlRoad::DbRoad, {{"1", "00-000", 45, 0, 0},
                                          {"2", "00-250", 80.5, 0, 0},
                                          {"3", "00-520", 30.25, 0, 0},
                                          {"4", "00-900", 350, 0, 0},
                                          {"5", "01-200", 10, 0, 0}});
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "planview: %s\n", qPrintable(e.description()));
        return 1;
    }
    SimpleMainState state;
    state.folder = folder;
    state.name = QStringLiteral("Improvement of the road from Km 0 to Km 1.2");
    std::unique_ptr<QDialog> w;
    if (which == QLatin1String("drawn")) {
        // An empty drawing is saved as LRod.dxf in the project folder before the plan window
        // draws.
        cad::Document().SaveAs(folder + QStringLiteral("LRod.dxf"));
        cad::DrawingWindow::installAsApplicationWindow();
        auto* p = new plan::frmPlan(MdlRoad::DbRoad, state);
        // Modality is set before show, since Qt applies a change of modality to a window already
        // shown only once it is hidden and shown again.
        p->setWindowModality(Qt::ApplicationModal);
        p->show();
        p->cmdSet_Click();
        p->cmdDraw_Click();
        w.reset(p);
    } else if (which == QLatin1String("plan") || which == QLatin1String("draw")) {
        auto* p = new plan::frmPlan(MdlRoad::DbRoad, state);
        // draw differs from plan only in the cmdSet_Click before the window shows.
        if (which == QLatin1String("draw")) p->cmdSet_Click();
        w.reset(p);
    } else if (which == QLatin1String("hcurve")) {
        auto* h = new plan::frmHorCurve(MdlRoad::DbRoad, state);
        // cmdEdit comes first, then the radius of 300 is typed and cmdCal is run on it.
        h->cmdEdit_Click();
        h->txtRadius->setText(QStringLiteral("300"));
        h->cmdCal_Click();
        w.reset(h);
    } else if (which == QLatin1String("dstable")) {
        // dstable uses no database. calculate works on l, whose apex chainage is set just before,
        // and designTable takes l and six further texts.
        plan::CurveDesign design;
        plan::CurveInputs in{QStringLiteral("250"), QStringLiteral("30"), QStringLiteral("240"), QStringLiteral("80")};
        plan::CurveLabels l;
        l.txtApexChn = QStringLiteral("00-520");
        design.calculate(in, l);
        QString message;
        const auto d = design.designTable(l, {QStringLiteral("250"), QStringLiteral("80"), QStringLiteral("7"),
                                              QStringLiteral("30"), QStringLiteral("240"), QStringLiteral("2.5")},
                                          &message);
        // The texts handed to the table window are the fields of l after calculate and designTable
        // have run.
        plan::CurveTexts k{l.txtApexChn, l.lblS, l.lblTs, l.lblEs, l.lblThita, l.lblDc, l.lblK, l.lblAngle};
        auto* t = new plan::frmHCurDsTable(*d, k, state);
        t->cmdDesign_Click();
        w.reset(t);
    } else if (which == QLatin1String("design")) {
        w = std::make_unique<plan::frmDesign>();
    } else {
        auto* k = new plan::frmKML(MdlRoad::DbRoad, state, nullptr);
        w.reset(k);
    }
    w->show();
    const int rc = app.exec();
    // The window is released before ClsPrj closes the project.
    w.reset();
    MdlRoad::ClsPrj();
    return rc;
}

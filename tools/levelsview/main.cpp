// Opens one window of the grade-line, drain, level-list and L-section tools
// on a generated project, to look at it as a user sees it:
//   levelsview <lsect|frl5|curve|drain|details|rls|fieldbook|irc|lschk|preview> [chainages]
// The project is made in a temporary folder and removed at the end.
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "levels/LinePick.h"
#include "levels/frmCurve.h"
#include "levels/frmDrain.h"
#include "levels/frmFRL5.h"
#include "levels/frmIRCTables.h"
#include "levels/frmLsChk.h"
#include "levels/frmRls.h"
#include "lsection/LSectPreview.h"
#include "lsection/frmLSect.h"
#include "lsection/frmPrvLSect.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

// Makes a project, opens the window chosen by the first argument and runs the event loop; it
// returns 1 when the project cannot be made or opened.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // With no argument, as with any unknown name, the final branch opens the L-section window.
    const QString which = args.value(0, QStringLiteral("lsect"));
    QTemporaryDir dir;
    SimpleMainState main;
    // The trailing separator lets kProjectFile be appended straight to the folder.
    main.folder = dir.path() + u'/';
    main.name = QStringLiteral("Improvement of the road from Rampur to Sitapur, km 0 to km 2");
    try {
        ProjectGenerator::Options o;
        o.chainages = args.size() > 1 ? args[1].toInt() : 60;
        o.readings = 9;
        ProjectGenerator::makeFile(main.folder + MdlRoad::kProjectFile, o);
        MdlRoad::OpnPrj(main.folder);
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "levelsview: %s\n", qPrintable(e.description()));
        return 1;
    }
    ScopedMainState scoped(main);
    db::Database& db = MdlRoad::DbRoad;

    // owner keeps alive the window that w was built from, for as long as w is open.
    std::unique_ptr<QWidget> owner;   // a window the one shown reads from
    std::unique_ptr<QWidget> w;
    if (which == QLatin1String("frl5")) {
        w = std::make_unique<levels::frmFRL5>(db, main);
    } else if (which == QLatin1String("curve")) {
        auto grade = std::make_unique<levels::frmFRL5>(db, main);
        // grid() is read before grade moves into owner; moving the unique_ptr leaves the window at
        // the same address.
        w = std::make_unique<levels::frmCurve>(db, main, grade->grid());
        owner = std::move(grade);
    } else if (which == QLatin1String("drain") || which == QLatin1String("details")) {
        auto d = std::make_unique<levels::frmDrain>(db, main);
        if (which == QLatin1String("details")) {
            // For details the drain window is shown first, and then cmdDetails is clicked on it.
            d->show();
            d->cmdDetails_Click();
        }
        w = std::move(d);
    } else if (which == QLatin1String("rls") || which == QLatin1String("fieldbook")) {
        auto r = std::make_unique<levels::frmRls>(db, main);
        r->cmdShow_Click();
        if (which == QLatin1String("fieldbook")) r->cmdExcel_KeyPress(10);
        w = std::move(r);
    } else if (which == QLatin1String("irc")) {
        w = std::make_unique<levels::frmIRCTables>();
    } else if (which == QLatin1String("lschk")) {
        // frmLsChk takes fixed pick boxes and no database.
        w = std::make_unique<levels::frmLsChk>(levels::PickBoxes{"511.5", "00-000", "1000", "200"}, 2);
    } else if (which == QLatin1String("preview")) {
        // The L-section window is never shown here. It supplies the table and the texts of txtDtm,
        // lblMn and lblMx for the preview, then stays in owner.
        auto l = std::make_unique<lsection::frmLSect>(db, main);
        auto p = std::make_unique<lsection::frmPrvLSect>();
        lsection::PreviewInput in;
        in.txtDtm = l->txtDtm->text();
        in.lblMn = l->lblMn->text();
        in.lblMx = l->lblMx->text();
        in.nameOfWork = main.name;
        p->Prv(lsection::buildPreview(l->table(), in));
        w = std::move(p);
        owner = std::move(l);
    } else {
        w = std::make_unique<lsection::frmLSect>(db, main);
    }
    w->show();
    const int rc = app.exec();
    // w is released before the window it read from, and both before ClsPrj closes the project.
    w.reset();
    owner.reset();
    MdlRoad::ClsPrj();
    return rc;
}

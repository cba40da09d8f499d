// Opens one window of the record alterations or the tabular views on a
// generated project, to look at it:
//   altwin <query|query-ticked|change|ldata|widths|strata|strata2> [chainages] [readings]
#include "alterations/frmChange.h"
#include "alterations/frmQuery.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/QtDialogs.h"
#include "views/frmLData.h"
#include "views/frmStrata.h"
#include "views/frmStrata2.h"
#include "views/frmWidths.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// Makes a throwaway project, opens the one window named by the first argument and runs the event
// loop. It returns 2 when there is no argument or the name is unknown, 1 when the project cannot
// be made or opened, and otherwise the code from app.exec.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: altwin <query|change|ldata|widths|strata|strata2> [chainages] [readings]\n");
        return 2;
    }
    // Set before any form exists, so messages raised while the forms load go through the Qt
    // dialogs.
    ui::setStandardDialogs(std::make_unique<ui::QtDialogs>());
    QTemporaryDir dir;
    const QString folder = files::withSeparator(dir.path());
    ProjectGenerator::Options o;
    // Missing counts fall back to 60 chainages and 9 readings; an argument that is not a number
    // gives 0 through toInt.
    o.chainages = args.size() > 1 ? args[1].toInt() : 60;
    o.readings = args.size() > 2 ? args[2].toInt() : 9;
    try {
        ProjectGenerator::makeFile(folder + QStringLiteral("Road.mdb"), o);
        MdlRoad::OpnPrj(folder);
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "altwin: %s\n", qPrintable(e.description()));
        return 1;
    }
    SimpleMainState main;
    main.folder = folder;
    main.name = QStringLiteral("Improvement of a district road");
    // Only the address of main is kept; main stays in scope until return, so it outlives every
    // window that reads it.
    setMainState(&main);
    db::Database& db = MdlRoad::DbRoad;
    std::unique_ptr<QWidget> w;
    const QString which = args[0];
    // startsWith sends both "query" and "query-ticked" into this branch; only the exact
    // "query-ticked" then ticks every box.
    if (which.startsWith(QLatin1String("query"))) {
        auto* q = new alter::frmQuery(db, main);
        q->Form_Load();
        if (which == QLatin1String("query-ticked")) {   // every value control shown
            q->chkExt->setChecked(true);
            q->chkCam->setChecked(true);
            q->optCam[1]->setChecked(true);
            for (QCheckBox* c : q->chk) c->setChecked(true);
        }
        w.reset(q);
    } else if (which == QLatin1String("change")) {
        auto* c = new alter::frmChange(db);
        c->Form_Load();
        w.reset(c);
    } else if (which == QLatin1String("ldata")) {
        auto* l = new views::frmLData(db, main);
        l->Form_Load();
        w.reset(l);
    } else if (which == QLatin1String("widths")) {
        auto* r = new views::frmWidths(db, main);
        r->Form_Load();
        w.reset(r);
    } else if (which == QLatin1String("strata")) {
        auto* s = new views::frmStrata(main);
        s->Initl();
        w.reset(s);
    } else if (which == QLatin1String("strata2")) {
        auto* s = new views::frmStrata2(main);
        s->Initl();
        w.reset(s);
    } else {
        std::fprintf(stderr, "altwin: no window %s\n", qPrintable(which));
        return 2;
    }
    w->show();
    const int rc = app.exec();
    // The window is destroyed before ClsPrj, so no window is left open on the project while it
    // closes; dir, declared earlier, is removed after both.
    w.reset();
    MdlRoad::ClsPrj();
    return rc;
}

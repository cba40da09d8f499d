// Opens a statement window on a generated project, to look at it:
//   stmtview [stmt|frames|haulage|camber] [chainages]
// "frames" shows the statement window with its export, saved-ranges and rate
// frames open; "haulage" opens the haulage window from it. The project is made
// in a temporary folder and removed at the end.
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/QtDialogs.h"
#include "statements/StatementWindows.h"
#include "statements/frmStmt.h"
#include "statements/frmStmt2.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString what = args.value(0, QStringLiteral("stmt"));
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    try {
        ProjectGenerator::Options o;
        o.chainages = args.size() > 1 ? args[1].toInt() : 60;
        o.readings = 15;
        ProjectGenerator::makeFile(folder + MdlRoad::kProjectFile, o);
        MdlRoad::OpnPrj(folder);
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "stmtview: %s\n", qPrintable(e.description()));
        return 1;
    }
    ui::setStandardDialogs(std::make_unique<ui::QtDialogs>());
    SimpleMainState main;
    main.folder = folder;
    main.name = QStringLiteral("Improvement of the district road from km 0 to km 1.2");
    ScopedMainState scope(main);
    if (what == QLatin1String("camber")) {
        stmt::openCamberStatement(nullptr, MdlRoad::DbRoad, main);
    } else {
        stmt::frmStmt w(MdlRoad::DbRoad, main);
        w.Form_Load();
        if (what == QLatin1String("frames")) {
            w.chkCamberCorr->setChecked(true);
            w.cmdExp_Click();
            w.cmdSet_Click();
            w.MSFGS->sendKey(ui::key::F7);
        }
        if (what == QLatin1String("haulage")) {
            w.show();
            w.cmdHollage_Click();
        } else {
            w.exec();
        }
    }
    MdlRoad::ClsPrj();
    return 0;
}

// Opens the survey window on a generated project, to look at it:
//   surveyview [csv|dwg|picked]
// "csv" reads a generated point file and shows the tab "From .CSV file" with
// an offset list; "dwg" opens the drawing frame over the grids as well;
// "picked" shows the centre-line grid of a picked line and the sections grid
// after a Create & Transfer run. The project is made in a temporary folder and
// removed at the end.
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/QtDialogs.h"
#include "survey/CentreLinePick.h"
#include "survey/CreateTransfer.h"
#include "survey/PointFile.h"
#include "survey/SurveyGrids.h"
#include "survey/Transfer.h"
#include "survey/frmTostn.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

// A strip of ground 60 m wide and 400 m long, surveyed every 5 m, with centre
// points of remark "C" every 25 m and a few trees and edge points.
QStringList siteLines() {
    QStringList lines;
    int n = 0;
    for (int i = 0; i <= 80; ++i)
        for (int j = 0; j <= 12; ++j) {
            const double y = i * 5.0, x = j * 5.0 - 30 + 4 * std::sin(y / 90);
            lines << QStringLiteral("%1,%2,%3,%4,%5")
                         .arg(++n)
                         .arg(x, 0, 'f', 3)
                         .arg(y, 0, 'f', 3)
                         .arg(200 + 0.01 * y + 0.02 * x, 0, 'f', 3)
                         .arg(j == 0 || j == 12 ? "EP" : (i % 7 == 3 && j == 2 ? "TR" : "GL"));
        }
    for (int k = 0; k <= 16; ++k) {
        const double y = k * 25.0, x = 4 * std::sin(y / 90);
        lines << QStringLiteral("%1,%2,%3,%4,C").arg(++n).arg(x, 0, 'f', 3).arg(y, 0, 'f', 3).arg(200 + 0.01 * y, 0, 'f', 3);
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString what = app.arguments().value(1);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    try {
        ProjectGenerator::Options o;
        o.chainages = 20;
        ProjectGenerator::makeFile(folder + MdlRoad::kProjectFile, o);
        MdlRoad::OpnPrj(folder);
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "surveyview: %s\n", qPrintable(e.description()));
        return 1;
    }
    SimpleMainState main;
    main.folder = folder;
    ScopedMainState scope(main);
    {
        survey::frmTostn w(MdlRoad::DbRoad, main);
        w.Form_Load();
        if (!what.isEmpty()) {
            const QString file = folder + "site.csv";
            files::writeLines(file, siteLines());
            w.FlName = file;
            w.lblFN->setText(file);
            w.Filedata();
            w.SSTab1->setCurrentIndex(survey::frmTostn::TabFromCsv);
            w.optOff[0]->setChecked(true);
            w.txtp->setText("2.5");
            w.btnAdd_Click();
            w.optOff[1]->setChecked(true);
            w.txtp->setText("3");
            w.txtNp->setText("4");
            w.btnAdd_Click();
        }
        if (what == QLatin1String("dwg")) {
            w.cboRem->setCurrentIndex(w.cboRem->findText("C"));
            w.cmdShowDwg_Click();
        }
        if (what == QLatin1String("picked")) {
            survey::CentreLineSettings s;
            s.withZ = false;
            survey::fillCentreGridFromPolyline(w.grid[1], {0, 0, 200, 1.5, 38.2, 200.4, 6, 91.7, 200.9, 3.1, 160.3, 201.6}, s);
            w.optCen[0]->setChecked(true);
            w.optCen_Click(0);
            w.cboRem->setCurrentIndex(w.cboRem->findText("C"));
            survey::CreateInputs in;
            in.source = survey::CentreSource::Remark;
            in.remark = "C";
            in.remarkChosen = true;
            in.projectFolder = folder;
            in.withZ = false;
            in.offsets = w.offsets.parsed();
            const survey::PointFile f = survey::readPointFile(folder + "site.csv");
            in.points = f.points;
            const survey::CreateOutcome out = survey::createAndTransfer(in);
            survey::fillSectionsGrid(w.grid[2], out.Offset, 0.001f);
            w.sst->setCurrentIndex(survey::frmTostn::TabFieldBook);
        }
        // Messages of the set-up above are only logged; the window's own are shown.
        ui::setStandardDialogs(std::make_unique<ui::QtDialogs>());
        w.exec();
    }
    MdlRoad::ClsPrj();
    return 0;
}

// Opens a level book window on a generated project, to look at it:
//   bookview [--settings | --import | --cp | --review] [--lines N]
// The project and the program folder live in a temporary folder.
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "core/clsOrvaneG2.h"
#include "levelbook/BookStore.h"
#include "levelbook/frmCP.h"
#include "levelbook/frmFB.h"
#include "levelbook/frmGrl.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace levelbook;

namespace {

// A ground-level book as a surveyor keeps it: a bench mark, then per chainage
// the centre and readings to either side, a change point now and then.
void fillBook(ui::GridModel& g, int lines) {
    // Row 1 is the bench mark: chainage 00-000, back sight 1.500 and reduced level 100.000; the
    // loop below fills rows 2 to lines.
    setupBook(g);
    g.setRows(lines + 1);
    g.setText(1, col::Chn, "00-000");
    g.setText(1, col::BS, "1.500");
    g.setText(1, col::RL, "100.000");
    g.setText(1, col::Remark, "BM");
    int chainage = 0;
    // k counts the lines after the bench mark. Change points fall at k = 12, 25, 38, 51 and so on,
    // each with a fore sight and a back sight; of those, k = 25, 51 and 77 are also marked TBM.
    for (int r = 2, k = 0; r <= lines; ++r, ++k) {
        if (k % 13 == 12) {
            g.setText(r, col::Chn, "CP");
            g.setText(r, col::FS, "1.215");
            g.setText(r, col::BS, "1.405");
            if (k % 26 == 25) g.setText(r, col::Remark, "TBM");
            continue;
        }
        // within = k % 5 picks the reading: 0 moves the chainage on by 20 and reads the centre, 1
        // and 2 read left at 1.5 and 3.0, and 3 and 4 read right at 1.5 and 3.0. A change point
        // uses up one k, so its group has one reading fewer.
        const int within = k % 5;
        if (within == 0) chainage += 20;
        g.setText(r, col::Chn, G2().FtoS(chainage, 2));
        if (within == 0) g.setText(r, col::Center, "0");
        else g.setText(r, within <= 2 ? col::Left : col::Right, vb::Format((within - 1) % 2 * 1.5 + 1.5, "#0.0##"));
        // The intermediate sight steps by 0.025 with the row: row 10 gives 1.250, r % 40 = 39
        // gives 1.975, and row 40 starts again at 1.000.
        g.setText(r, col::IS, vb::Format(1.0 + (r % 40) * 0.025, "#0.000"));
    }
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    // A caller's ORVANE_HOME is kept; otherwise the temporary home is set, before QApplication is
    // made.
    if (!std::getenv("ORVANE_HOME")) setenv("ORVANE_HOME", home.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    ui::setStandardDialogs(std::make_unique<ui::QtDialogs>());
    const QStringList args = app.arguments();
    int lines = 120;
    // --lines with no value after it leaves the count at 120.
    if (const qsizetype i = args.indexOf("--lines"); i >= 0 && i + 1 < args.size()) lines = args[i + 1].toInt();

    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    try {
        ProjectGenerator::Options o;
        o.chainages = 20;
        o.readings = 5;
        ProjectGenerator::makeFile(folder + MdlRoad::kProjectFile, o);
        MdlRoad::OpnPrj(folder);
        ui::GridModel ground, formation;
        fillBook(ground, lines);
        setupBook(formation);
        // The formation book is saved empty beside the ground book; a failed save is printed, and
        // the windows still open.
        const SaveOutcome saved = saveBooks(MdlRoad::DbRoad, ground, formation);
        if (!saved.saved) std::fprintf(stderr, "bookview: %s\n", qPrintable(saved.message));
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "bookview: %s\n", qPrintable(e.description()));
        return 1;
    }
    SimpleMainState main;
    main.folder = folder;
    main.name = "Village road from Km 0 to Km 2";

    // --review returns here, so the other flags have no effect when it is given.
    if (args.contains("--review")) {
        frmFB w(MdlRoad::DbRoad, folder);
        w.show();
        w.cmdShow_Click();
        return app.exec();
    }
    frmGrl w(MdlRoad::DbRoad, main);
    w.Form_Load();
    w.lblChn->setText("00-040");
    w.show();
    if (args.contains("--settings")) {
        w.cmdList_Click();
        w.chkOft->setChecked(true);
    }
    if (args.contains("--import")) w.cmdImport_Click();
    std::unique_ptr<frmCP> cp;
    if (args.contains("--cp")) {
        // cp is declared after w, so it is destroyed before w.
        cp = std::make_unique<frmCP>(w.books[0], folder, main.name, &w);
        cp->show();
    }
    return app.exec();
}

// The table windows on a generated project: the section parameter table with
// its range preset, keys, Update and export; the widths report and its
// export; the stratum-wise forms with their keys.
#include "ViewsFixture.h"

#include "core/MainState.h"
#include "core/StatementRange.h"
#include "core/StoredRow.h"
#include "platform/files/TextFile.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/KeyCases.h"
#include "tests/support/UserKeys.h"
#include "views/frmLData.h"
#include "views/frmStrata.h"
#include "views/frmStrata2.h"
#include "views/frmWidths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

namespace ls = fld::LSect;
using namespace views;

// Five sections 00-000 .. 00-080.
class TableWindow : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 5; }
    void SetUp() override {
        ProjectFixture::SetUp();
        main.folder = folder;
        main.name = QStringLiteral("Village road");
    }
    SimpleMainState main;
};

// Sixty sections 00-000 .. 01-180: "1-000" sorts after "09-980" as a text.
class LongTableWindow : public TableWindow {
protected:
    int chainages() const override { return 60; }
    int readings() const override { return 3; }
};

// Typed ends are read as chainages in the project's form: To "1-000" lists
// up to 01-000. An end that is no chainage ("40") is refused naming its box
// and the table keeps what it listed.
TEST_F(LongTableWindow, ParameterTableReadsATypedRangeAsChainages) {
    frmLData w(db(), main);
    w.Form_Load();
    testsupport::UserKeys keys(&w);
    keys.retype(w.cboFrChn, "00-000");
    keys.retype(w.cboToChn, "1-000");
    keys.press(w.cmdShow, Qt::Key_Space);
    ASSERT_EQ(w.grid.rows(), pcol::FirstData + 51);   // no spare row: the table goes on
    EXPECT_EQ(w.grid.text(pcol::FirstData + 50, pcol::Chn), "01-000");
    EXPECT_EQ(w.cboToChn->currentText(), "01-000");

    keys.retype(w.cboFrChn, "0-40");
    keys.retype(w.cboToChn, "40");
    dialogs().expectMessage("To Chn.: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    keys.press(w.cmdShow, Qt::Key_Space);
    EXPECT_EQ(w.grid.rows(), pcol::FirstData + 51);
    EXPECT_EQ(w.grid.text(pcol::FirstData, pcol::Chn), "00-000");

    // The widths report reads its range alike.
    frmWidths r(db(), main);
    r.Form_Load();
    testsupport::UserKeys reportKeys(&r);
    reportKeys.press(r.cboFrChn, QKeySequence::SelectAll);
    reportKeys.type(r.cboFrChn, "0-980");
    reportKeys.press(r.cboToChn, QKeySequence::SelectAll);
    reportKeys.type(r.cboToChn, "1-0");
    reportKeys.press(r.cmdShow, Qt::Key_Space);
    EXPECT_EQ(r.grid.rows(), 2 + 2);
    EXPECT_EQ(r.grid.text(3, wcol::Chn), "01-000");
}

// A one-line sst.zq1 presets only From; Show fills to the end of the table
// with the spare row, and showing writes nothing.
TEST_F(TableWindow, ParameterTableLoadsFromTheStatementRangeAndShowsWithoutWriting) {
    files::writeLines(folder + QStringLiteral("sst.zq1"), {QStringLiteral("00-040")});
    exec("UPDATE LSect SET RFSlp = 0, FSlp = 1.5 WHERE chn = '00-060'");
    frmLData w(db(), main);
    w.Form_Load();
    EXPECT_EQ(w.cboFrChn->currentText(), "00-040");
    EXPECT_EQ(w.cboToChn->currentText(), "00-080");
    ASSERT_EQ(w.grid.rows(), pcol::FirstData + 3 + 1);
    EXPECT_EQ(w.grid.text(2, pcol::Chn), "00-040");
    EXPECT_EQ(w.grid.text(5, pcol::Chn), "");                     // the spare row
    EXPECT_EQ(w.grid.text(3, pcol::FillingR), "1.5");             // shown from the left
    EXPECT_DOUBLE_EQ(lsect("00-060", ls::RFSlp).toDouble(), 0);   // not written

    w.cboToChn->setCurrentText(QStringLiteral("00-060"));
    w.cmdShow_Click();
    EXPECT_EQ(w.grid.rows(), pcol::FirstData + 2);                // no spare row
}

// A statement range kept with an empty To line opens the table on the From
// row alone (the row at From is always shown; no later chainage lies at or
// before an empty To); at the last chainage the table ends and the spare row
// stays. A To emptied in its box shows the same.
TEST_F(TableWindow, ParameterTableWithAnEmptyToShowsTheFromRow) {
    const struct {
        const char* from;
        int rows;
    } cases[] = {{"00-040", 1}, {"00-080", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        core::writeStatementRange(folder, {c.from, ""});
        frmLData w(db(), main);
        w.Form_Load();
        EXPECT_EQ(w.cboFrChn->currentText(), c.from);
        EXPECT_EQ(w.cboToChn->currentText(), "");
        ASSERT_EQ(w.grid.rows(), pcol::FirstData + c.rows);
        EXPECT_EQ(w.grid.text(pcol::FirstData, pcol::Chn), c.from);
    }
    frmLData w(db(), main);
    w.Form_Load();
    testsupport::UserKeys keys(&w);
    keys.retype(w.cboFrChn, "0-20");
    keys.press(w.cboToChn, QKeySequence::SelectAll);
    keys.press(w.cboToChn, Qt::Key_Delete);
    keys.press(w.cmdShow, Qt::Key_Space);
    ASSERT_EQ(w.grid.rows(), pcol::FirstData + 1);
    EXPECT_EQ(w.grid.text(pcol::FirstData, pcol::Chn), "00-020");
    EXPECT_EQ(w.cboFrChn->currentText(), "00-020");
}

// Keys typed in the grid mark what Update writes; only "l" and "u" lock and
// unlock; Export replaces RData.csv.
TEST_F(TableWindow, ParameterTableWritesTheMarkedCellsOnly) {
    frmLData w(db(), main);
    w.Form_Load();
    const double before = lsect("00-020", ls::RRW).toDouble();
    w.grid.setCurrent(3, pcol::FormationL);                        // 00-020
    w.MSFG->typeText(QStringLiteral("7.5"));
    w.grid.setCurrent(4, pcol::Lock);                              // 00-040
    w.MSFG->typeText(QStringLiteral("x"));
    EXPECT_EQ(w.grid.text(4, pcol::Lock), "U");
    w.MSFG->typeText(QStringLiteral("l"));
    EXPECT_EQ(w.grid.text(4, pcol::Lock), "L");
    w.cmdUpdate_Click();
    EXPECT_DOUBLE_EQ(lsect("00-020", ls::LRW).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(lsect("00-020", ls::RRW).toDouble(), before);
    EXPECT_TRUE(lsect("00-040", ls::Lok).toBool());
    EXPECT_FALSE(lsect("00-000", ls::Lok).toBool());

    dialogs().expectMessage(folder + QStringLiteral("RData.csv File created"));
    w.cmdExport_Click();
    const QStringList lines = files::readLines(folder + QStringLiteral("RData.csv"));
    ASSERT_EQ(lines.size(), w.grid.rows());
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("00-020,")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",7.5,")));
}

TEST_F(TableWindow, ParameterTableOfAnEmptyProjectSaysSo) {
    store::deleteAll(db(), fld::LSect::def);
    frmLData w(db(), main);
    dialogs().expectMessage("There is no Data Entry...");
    dialogs().expectMessage("There is no Data Entry...");
    w.Form_Load();
    EXPECT_EQ(w.grid.rows(), pcol::FirstData + 1);
}

// The report of every chainage on load; a From after To gives none; the
// export carries the name of work.
TEST_F(TableWindow, WidthsReportShowsAndExports) {
    exec("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES ('00-020', 'L', 8, 99.5, 99.5)");
    exec("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES ('00-020', 'L', 6, 101.2, 101.5)");
    exec("UPDATE LSect SET LRW = 5 WHERE chn = '00-020'");
    exec("DELETE FROM CSect WHERE chn = '00-020' AND Side = 'L' AND oft = 5");
    exec("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES ('00-020', 'L', 5, 100, 101.5)");
    frmWidths w(db(), main);
    w.Form_Load();
    ASSERT_EQ(w.grid.rows(), 2 + 5);
    EXPECT_EQ(w.grid.text(3, wcol::Chn), "00-020");
    EXPECT_EQ(w.grid.text(3, wcol::NullL), "8");
    EXPECT_EQ(w.grid.text(3, wcol::SlopeL), "3.61");   // the square root of 3 squared plus 2 squared

    w.grid.setCurrent(2, 1);
    w.MSFG->sendKey(ui::key::F12);
    EXPECT_FLOAT_EQ(w.grid.fontSize(), 9.75f);

    dialogs().expectMessage(QStringLiteral("File ") + folder + QStringLiteral("WidthRL.csv is Generated"));
    w.cmdExp_Click();
    const QStringList lines = files::readLines(folder + QStringLiteral("WidthRL.csv"));
    ASSERT_EQ(lines.size(), 3 + 1 + 5);
    EXPECT_EQ(lines[0], "\"Name of Work : Village road\"");

    w.cboFrChn->setCurrentText(QStringLiteral("00-060"));
    w.cboToChn->setCurrentText(QStringLiteral("00-020"));
    w.cmdShow_Click();
    EXPECT_EQ(w.grid.rows(), 2);
}

// Esc in a grid writes back the text the cell had and leaves the window open;
// unticking every stratum keeps the first one available.
TEST_F(TableWindow, StratumFormKeysStayInItsGrids) {
    frmStrata w(main);
    w.Initl();
    EXPECT_EQ(w.SST->currentIndex(), 7);
    EXPECT_EQ(w.cmdSave->text(), "Close");
    w.show();
    ui::GridView* g = w.MSFG[7];
    ui::GridModel& m = w.grids[7];
    m.setCurrent(1, 3);
    g->typeText(QStringLiteral("12"));
    m.setCurrent(1, 2);
    m.setCurrent(1, 3);                        // arrives again: "12" is the text to go back to
    g->typeText(QStringLiteral("5"));
    EXPECT_EQ(m.text(1, 3), "125");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCoreApplication::sendEvent(g, &esc);
    EXPECT_EQ(m.text(1, 3), "12");
    EXPECT_TRUE(w.isVisible());

    for (int k = 0; k < 7; ++k) w.chkStrata[size_t(k)]->setChecked(false);
    EXPECT_TRUE(w.chkStrata[0]->isChecked());
    EXPECT_TRUE(w.SST->isTabEnabled(1));
    EXPECT_FALSE(w.SST->isTabEnabled(2));
    EXPECT_TRUE(w.SST->isTabEnabled(8));
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
}

// Enter on a soil depth works out the top levels of the next strata.
TEST_F(TableWindow, StratumGridWorksOutTheLevelsBelowTheSoil) {
    main.round = QStringLiteral("0.01");
    frmStrata2 w(main);
    w.Initl();
    EXPECT_FLOAT_EQ(w.state.rndStp, 0.01f);
    w.grid.setCurrent(2, 11);
    w.MSFG->typeText(QStringLiteral("2"));
    w.grid.setCurrent(2, 7);
    w.MSFG->typeText(QStringLiteral("100\r1.5\r"));
    EXPECT_EQ(w.grid.text(2, 10), "98.50");
    EXPECT_EQ(w.grid.text(2, 13), "96.50");
    EXPECT_EQ(w.grid.col(), 9);
}

// Keys as a user presses them. Esc in a grid puts back what it has to put
// back; otherwise it goes to the window: the stratum form's Cancel, or closing
// a window that holds no typed change.
TEST_F(TableWindow, Keys) {
    using testsupport::closes;
    using testsupport::staysOpen;
    using testsupport::KeyCase;
    using testsupport::runKeyCases;

    runKeyCases<frmLData>(
        [&] {
            auto w = std::make_unique<frmLData>(db(), main);
            w->Form_Load();
            return w;
        },
        {
            {"Esc in the grid as shown closes", {}, [](frmLData& w) { return w.MSFG; }, Qt::Key_Escape, {},
             closes<frmLData>()},
            {"Esc in the grid after typing stays",
             [](frmLData& w) {
                 w.grid.setCurrent(3, pcol::FormationL);
                 w.MSFG->typeText(QStringLiteral("7.5"));
             },
             [](frmLData& w) { return w.MSFG; }, Qt::Key_Escape, {}, staysOpen<frmLData>()},
            {"Esc in From closes", {}, [](frmLData& w) { return w.cboFrChn; }, Qt::Key_Escape, {}, closes<frmLData>()},
            {"Esc in From after typing in the grid stays",
             [](frmLData& w) {
                 w.grid.setCurrent(3, pcol::FormationL);
                 w.MSFG->typeText(QStringLiteral("7.5"));
             },
             [](frmLData& w) { return w.cboFrChn; }, Qt::Key_Escape, {}, staysOpen<frmLData>()},
            {"Enter in the grid moves down", [](frmLData& w) { w.grid.setCurrent(3, pcol::FormationL); },
             [](frmLData& w) { return w.MSFG; }, Qt::Key_Return, {},
             [&](frmLData& w) {
                 EXPECT_EQ(w.grid.row(), 4);
                 EXPECT_TRUE(w.isVisible());
             }},
            {"F12 steps the font", {}, [](frmLData& w) { return w.MSFG; }, Qt::Key_F12, {},
             [](frmLData& w) { EXPECT_EQ(w.grid.fontSize(), 9.75f); }},
            {"L in the lock column locks", [](frmLData& w) { w.grid.setCurrent(3, pcol::Lock); },
             [](frmLData& w) { return w.MSFG; }, Qt::Key_L, {},
             [](frmLData& w) { EXPECT_EQ(w.grid.text(3, pcol::Lock), "L"); }},
        });

    runKeyCases<frmWidths>(
        [&] {
            auto w = std::make_unique<frmWidths>(db(), main);
            w->Form_Load();
            return w;
        },
        {
            {"Esc in the report closes", {}, [](frmWidths& w) { return w.MSFG; }, Qt::Key_Escape, {}, closes<frmWidths>()},
            {"Enter in From", {}, [](frmWidths& w) { return w.cboFrChn; }, Qt::Key_Return, {}, staysOpen<frmWidths>()},
            {"F12 steps the font", {}, [](frmWidths& w) { return w.MSFG; }, Qt::Key_F12, {},
             [](frmWidths& w) { EXPECT_EQ(w.grid.fontSize(), 9.75f); }},
        });

    // The stratum form: "12" typed, left and come back to, then "5".
    const auto typedAgain = [](frmStrata& w) {
        w.grids[7].setCurrent(1, 3);
        w.MSFG[7]->typeText(QStringLiteral("12"));
        w.grids[7].setCurrent(1, 2);
        w.grids[7].setCurrent(1, 3);
        w.MSFG[7]->typeText(QStringLiteral("5"));
    };
    runKeyCases<frmStrata>(
        [&] {
            auto w = std::make_unique<frmStrata>(main);
            w->Initl();
            return w;
        },
        {
            {"Esc puts the cell's text back", typedAgain, [](frmStrata& w) { return w.MSFG[7]; }, Qt::Key_Escape, {},
             [](frmStrata& w) {
                 EXPECT_EQ(w.grids[7].text(1, 3), "12");
                 EXPECT_TRUE(w.isVisible());
             }},
            {"Esc with nothing to put back is Cancel", {}, [](frmStrata& w) { return w.MSFG[7]; }, Qt::Key_Escape, {},
             closes<frmStrata>()},
        });

    runKeyCases<frmStrata2>(
        [&] {
            auto w = std::make_unique<frmStrata2>(main);
            w->Initl();
            return w;
        },
        {
            {"Esc before anything is typed closes", {}, [](frmStrata2& w) { return w.MSFG; }, Qt::Key_Escape, {},
             closes<frmStrata2>()},
            {"Esc after typing stays",
             [](frmStrata2& w) {
                 w.grid.setCurrent(2, 7);
                 w.MSFG->typeText(QStringLiteral("100"));
             },
             [](frmStrata2& w) { return w.MSFG; }, Qt::Key_Escape, {}, staysOpen<frmStrata2>()},
        });
}

} // namespace

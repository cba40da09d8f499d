// The drain window: lines saved and attached as 1 in N; the single-row
// question; a failed save changes neither table; the low points listed as
// cross-drainage works and kept among the road structures.
#include "LevelsWindowFixture.h"

#include "levels/CrossDrainage.h"
#include "levels/DrainGrid.h"
#include "levels/frmDrain.h"
#include "platform/cad/Document.h"
#include "platform/cad/ScriptedPicks.h"
#include "platform/widgets/GridView.h"
#include "tests/support/UserKeys.h"

#include <QFrame>
#include <QPushButton>

namespace levelstest {
namespace {

namespace dc = levels::draincol;
namespace cd = levels::cdcol;
using levels::DrainSide;

class DrainWindow : public LevelsWindow {
protected:
    std::unique_ptr<levels::frmDrain> open() { return std::make_unique<levels::frmDrain>(db(), main); }
    static void setRow(ui::GridModel& g, int r, const QString& chn, const QString& slope, const QString& irl) {
        if (g.rows() <= r) g.setRows(r + 1);
        g.setText(r, dc::SNo, QString::number(r));
        g.setText(r, dc::Chn, chn);
        g.setText(r, dc::Slope, slope);
        g.setText(r, dc::Irl, irl);
    }
    QVariant rnum(const QString& chn, const fld::Field& f) { return lsect(chn, f); }
};

TEST_F(DrainWindow, LinesAreSavedExactlyAndAttachedOneInN) {
    addSections({"00-000", "00-020", "00-040", "00-060"});
    exec("UPDATE LSect SET RNum1 = 7, RNum2 = 8");
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "FRL Calculations for Drain.");
    w->cmdEdit_Click();
    // Typed: the left line, its second row derived by Enter from a 2 % slope.
    w->grid(DrainSide::Left).setCurrent(1, dc::Chn);
    w->MSFG[0]->typeText(QStringLiteral("00-000\r\r2\r100\r\r00-050\r\r\r\r\r"));
    ui::GridModel& left = w->grid(DrainSide::Left);
    EXPECT_EQ(rowTexts(left, 2, dc::Chn, dc::Irl), QStringList({"00-050", "50", "", "101"}));
    left.setText(2, dc::Slope, QStringLiteral("50"));   // the stored slope is 1 in N
    w->cmdSave_Click();
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(column("LDrn", "chn"), QStringList({"00-000", "00-050"}));   // not the empty third row
    EXPECT_EQ(column("LDrn", "g1"), QStringList({"2", "50"}));
    EXPECT_TRUE(column("RDrn", "chn").isEmpty());   // a single-row grid saves nothing

    // The right grid has a single row: asked, No leaves RNum2 alone.
    dialogs().expectMessage("There is no Data for Right Drain. Are you want to remove RIGHT Drain Inverted Level...",
                            ui::Answer::No, "Confirm it.");
    w->cmdAttach_Click();
    EXPECT_NEAR(rnum("00-000", fld::LSect::RNum1).toDouble(), 100, 1e-9);
    EXPECT_NEAR(rnum("00-020", fld::LSect::RNum1).toDouble(), 100.4, 1e-9);
    EXPECT_NEAR(rnum("00-040", fld::LSect::RNum1).toDouble(), 100.8, 1e-9);
    EXPECT_EQ(rnum("00-060", fld::LSect::RNum1).toDouble(), 7);
    EXPECT_EQ(rnum("00-020", fld::LSect::RNum2).toDouble(), 8);

    // Yes empties RNum2 from the row's chainage (none: the first section) on.
    dialogs().expectMessage("RIGHT Drain Inverted Level", ui::Answer::Yes);
    w->cmdAttach_Click();
    for (const char* chn : {"00-000", "00-060"}) EXPECT_FALSE(rnum(chn, fld::LSect::RNum2).isValid()) << chn;

    // Opened again, the stored lines.
    w = open();
    EXPECT_EQ(rowTexts(w->grid(DrainSide::Left), 2, dc::Chn, dc::Irl), QStringList({"00-050", "50", "50", "101"}));
    EXPECT_EQ(w->grid(DrainSide::Right).rows(), 2);
}

// The datum answered for a drain pick is read by its leading number, as the
// scales are: "100m" is a datum of 100. A decimal comma is refused naming the
// datum, and the sheet's frame is asked again.
TEST_F(DrainWindow, PickReadsTheDatumByItsLeadingNumber) {
    pickablePolyline({0, 1.5, 2, 1.7});
    auto w = open();
    testsupport::UserKeys keys(w.get());
    keys.press(w->cmdEdit, Qt::Key_Space);
    for (const char* datum : {"100,5", "100m"}) {
        dialogs().expectInput("Enter Datum Value..", QString::fromLatin1(datum));
        dialogs().expectInput("Enter Starting Chainage(Format = 00-000)...", QStringLiteral("00-000"));
        dialogs().expectInput("Enter Horizontal Scale of your drawn L-Section...", QStringLiteral("1000"));
        dialogs().expectInput("Enter Vertical Scale of your drawn L-Section...", QStringLiteral("100"));
        if (QByteArray(datum) == "100,5")
            dialogs().expectMessage("The datum: \"100,5\" is not a number: write decimals with a point (\".\"), not a "
                                    "comma.");
    }
    dialogs().expectMessage("All Frls are Calculated.");
    keys.press(w->cmdPick, Qt::Key_Space);
    const ui::GridModel& left = w->grid(DrainSide::Left);
    EXPECT_EQ(rowTexts(left, 1, dc::Chn, dc::Irl), QStringList({"00-000", "", "", "101.500"}));
    EXPECT_EQ(rowTexts(left, 2, dc::Chn, dc::Irl), QStringList({"00-020", "20", "100.00", "101.700"}));
}

TEST_F(DrainWindow, AFailedSaveKeepsBothTables) {
    exec("INSERT INTO LDrn (SNo, chn, Dist, g1, FRL) VALUES (1, '00-000', 0, 0, 100), (2, '00-100', 100, 100, 101)");
    auto w = open();
    w->cmdEdit_Click();
    setRow(w->grid(DrainSide::Right), 1, "00-000", "", "99");
    setRow(w->grid(DrainSide::Right), 2, "00-100", "-100", "98");
    refuse("INSERT", "RDrn");
    dialogs().expectMessage("The drain lines were not saved: ");
    w->cmdSave_Click();
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(column("LDrn", "chn"), QStringList({"00-000", "00-100"}));
    EXPECT_TRUE(column("RDrn", "chn").isEmpty());
}

TEST_F(DrainWindow, AFailedAttachOrStoreOfWorksChangesNothing) {
    addSections({"00-000", "00-020", "00-040"});
    exec("UPDATE LSect SET RNum1 = 7, RNum2 = 8");
    exec("INSERT INTO Othr (Tno, SNo, chn, Code, RemNum, Remk) VALUES (2, 1, '00-010', 1, 99, 'old')");
    auto w = open();
    for (DrainSide side : {DrainSide::Left, DrainSide::Right}) {
        setRow(w->grid(side), 1, "00-000", "", "100");
        setRow(w->grid(side), 2, "00-040", "40", "101");
    }
    // The right side is refused after the left one was written: neither stays.
    exec("CREATE TRIGGER refuse_right BEFORE UPDATE OF RNum2 ON LSect BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialogs().expectMessage("The drain lines were not attached: ");
    w->cmdAttach_Click();
    EXPECT_EQ(rnum("00-020", fld::LSect::RNum1).toDouble(), 7);

    // The culvert is updated, then the added pipe is refused: the culvert stays as it was.
    ui::GridModel& g = w->detailGrid();
    g.setRows(3);
    const QStringList rows[] = {{"1", "00-010", "Culvert", "100.2", ""}, {"2", "00-030", "Pipe", "100.1", ""}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c < 5; ++c) g.setText(r, c, rows[r - 1][c]);
    refuse("INSERT", "Othr");
    dialogs().expectMessage("The cross-drainage works were not stored: ");
    w->cmdOK_Click();
    EXPECT_EQ(column("Othr", "RemNum"), QStringList({"99"}));
    EXPECT_EQ(column("Othr", "Remk"), QStringList({"old"}));
}

TEST_F(DrainWindow, LowPointsBecomeCrossDrainageWorks) {
    // A culvert of the road-details register with fields the frame does not
    // show, and a roadside tree.
    exec("INSERT INTO Othr (Tno, SNo, chn, Code, RemNum, Remk, Widt, RemTx) "
         "VALUES (2, 1, '00-010', 1, 99, 'old', 2.5, 'kept'), (3, 1, '00-030', 3, 0, 'tree', 1, '--')");
    auto w = open();
    ui::GridModel& left = w->grid(DrainSide::Left);
    const char* levelsAt[] = {"100.5", "100.2", "100.4", "100.1", "100.3"};
    for (int r = 1; r <= 5; ++r) setRow(left, r, chainagesEvery(10, 0, 40)[r - 1], "", levelsAt[r - 1]);

    w->show();
    w->cmdDetails_Click();
    ASSERT_TRUE(w->fraDetail->isVisible());
    ui::GridModel& g = w->detailGrid();
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(rowTexts(g, 1, cd::Chn, cd::Remark), QStringList({"00-010", "Culvert", "99", "old"}));
    w->cmdGet_Click();
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(rowTexts(g, 1, cd::Chn, cd::Inv), QStringList({"00-010", "", "100.2"}));
    EXPECT_EQ(rowTexts(g, 2, cd::Chn, cd::Inv), QStringList({"00-030", "", "100.1"}));

    // A low point without a symbol refuses the list; the frame stays.
    dialogs().expectMessage("Give the work at 00-010 a symbol");
    w->cmdOK_Click();
    EXPECT_TRUE(w->fraDetail->isVisible());

    g.setCurrent(1, cd::Symbol);
    w->MSFGG->typeText(QStringLiteral("1"));
    g.setCurrent(2, cd::Symbol);
    w->MSFGG->typeText(QStringLiteral("3"));
    EXPECT_EQ(g.text(2, cd::Symbol), "Pipe");
    w->cmdOK_Click();
    EXPECT_FALSE(w->fraDetail->isVisible());
    // The culvert keeps its row and the fields the frame does not carry; the
    // pipe is added; the tree is no cross-drainage work.
    EXPECT_EQ(column("Othr", "chn"), QStringList({"00-010", "00-030", "00-030"}));
    EXPECT_EQ(column("Othr", "Code"), QStringList({"1", "3", "6"}));
    EXPECT_EQ(column("Othr", "RemTx"), QStringList({"kept", "--", ""}));
    EXPECT_EQ(column("Othr", "Widt"), QStringList({"2.5", "1", ""}));
    EXPECT_EQ(column("Othr", "RemNum"), QStringList({"100.2", "0", "100.1"}));

    w->cmdDetails_Click();   // hides
    w->cmdDetails_Click();   // shows the stored works again
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(2, cd::Symbol), "Pipe");
}

} // namespace
} // namespace levelstest

// The level-list window: the list of a range in both listings, its workbook
// named after the statement range, the hidden field-book frame with a seeded
// book and its guards, and the level book's review behind "Orginal FB".
#include "LevelsWindowFixture.h"

#include "core/StatementRange.h"
#include "levels/LevelList.h"
#include "levels/LevelWindows.h"
#include "levels/frmRls.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/widgets/GridView.h"
#include "tests/support/UserKeys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace levelstest {
namespace {

namespace lc = levels::listcol;

class LevelListWindow : public LevelsWindow {
protected:
    void SetUp() override {
        LevelsWindow::SetUp();
        addSection("00-000", 254.3, 255, {"L 2 254.1", "R 3 254.6"});
        addSection("00-020", 254.5, 0, {"L 2.5 254.2"});
        // A reading the section design inserted, with its formation level.
        exec("INSERT INTO CSect (chn, Side, oft, Grl, FRL, Calc) VALUES ('00-020', 'R', 1.5, 254.4, 255.1, 1)");
        addSection("00-040", 254.9, 255.2);
    }
    std::unique_ptr<levels::frmRls> open() { return std::make_unique<levels::frmRls>(db(), main); }
};

TEST_F(LevelListWindow, ShowListsTheRangeInEitherListing) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "G.R.L. & F.R.L.'s of ROAD.");
    EXPECT_EQ(w->cboFrChn->currentText(), "00-000");
    EXPECT_EQ(w->cboToChn->currentText(), "00-040");
    EXPECT_FALSE(w->fff->isVisibleTo(w.get()));

    w->cboToChn->setCurrentText(QStringLiteral("00-020"));
    w->cmdShow_Click();
    const ui::GridModel& g = w->grid();
    ASSERT_EQ(g.rows(), 6);   // GRL listing: the computed reading is left out
    EXPECT_EQ(rowTexts(g, 1, lc::SNo, lc::Frl), QStringList({"1", "00-000", "", "0", "", "254.300", "255.000"}));
    EXPECT_EQ(rowTexts(g, 5, lc::Chn, lc::Frl), QStringList({"00-020", "2.5", "", "", "254.200", "254.200"}));

    w->optRL[0]->setChecked(true);
    w->cmdShow_Click();
    ASSERT_EQ(g.rows(), 7);
    EXPECT_EQ(rowTexts(g, 6, lc::Chn, lc::Frl), QStringList({"00-020", "", "", "1.5", "254.400", "255.100"}));
    EXPECT_EQ(g.backColour(6, lc::Frl), levels::kComputedColour);
    EXPECT_NE(g.backColour(5, lc::Frl), levels::kComputedColour);

    // A From text that names no section leaves the list as it was.
    w->cboFrChn->setCurrentText(QStringLiteral("00-010"));
    dialogs().expectMessage("No Records or wrong from chainage...");
    w->cmdShow_Click();
    EXPECT_EQ(g.rows(), 7);
}

// Typed ends are read as chainages in the project's form: From "0-20" is
// 00-020 (as typed it names no section) and To "1-000" is 01-000, which lies
// before 09-980. An end that is no chainage is refused naming its box and the
// list stays as it was.
TEST_F(LevelListWindow, ATypedRangeIsReadAsChainagesOrRefusedNamingItsBox) {
    for (const char* c : {"01-000", "09-980"}) addSection(c, 250, 251);
    auto w = open();
    testsupport::UserKeys keys(w.get());
    keys.retype(w->cboFrChn, "0-20");
    keys.retype(w->cboToChn, "1-000");
    keys.press(w->cmdShow, Qt::Key_Space);
    const ui::GridModel& g = w->grid();
    QStringList listed;
    for (int r = 1; r < g.rows(); ++r)
        if (!listed.contains(g.text(r, lc::Chn))) listed << g.text(r, lc::Chn);
    EXPECT_EQ(listed, QStringList({"00-020", "00-040", "01-000"}));
    EXPECT_EQ(w->cboFrChn->currentText(), "00-020");

    const int rows = g.rows();
    keys.retype(w->cboToChn, "40");
    dialogs().expectMessage("To Chn.: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    keys.press(w->cmdShow, Qt::Key_Space);
    EXPECT_EQ(g.rows(), rows);
}

TEST_F(LevelListWindow, TheWorkbookIsNamedAfterTheStatementRange) {
    core::writeStatementRange(folder, {QStringLiteral("00-000"), QStringLiteral("00-040")});
    auto w = open();
    w->cmdShow_Click();
    const QString file = folder + "AllRl00-000TO00-040.xlsx";
    dialogs().expectMessage("File " + file + " is Generated");
    w->cmdExcel_Click();
    const sheet::SheetCells cells = sheet::XlsxReader(file).readSheet(QStringLiteral("Sheet1"));
    EXPECT_EQ(cells.at("A1").toString(), "Chn");
    EXPECT_EQ(cells.at("A2").toString(), "00-000");
    EXPECT_EQ(cells.at("E2").toString(), "254.3");
}

TEST_F(LevelListWindow, TheFieldBookFrameMakesASeededBook) {
    auto w = open();
    // Ctrl+Enter on "Goto&Excel" shows the frame with the T.B.M. near the first level.
    w->cmdExcel_KeyPress(10);
    EXPECT_TRUE(w->fff->isVisibleTo(w.get()));
    EXPECT_EQ(w->txtTBM->text(), "0");   // nothing listed yet
    dialogs().expectMessage("1st press show button...");
    w->cmdOK_Click();

    w->cmdShow_Click();
    w->cmdExcel_KeyPress(10);
    EXPECT_FALSE(w->fff->isVisibleTo(w.get()));
    w->cmdExcel_KeyPress(10);
    EXPECT_EQ(w->txtTBM->text(), "300");
    EXPECT_EQ(w->grid().col(), lc::Grl);

    // Entries are checked before anything is written.
    w->Combo1->setCurrentText(QStringLiteral("0.5"));
    dialogs().expectMessage("Height of Staff must be a number of at least 1 m.");
    w->cmdOK_Click();
    EXPECT_TRUE(w->fff->isVisibleTo(w.get()));

    w->Combo1->setCurrentText(QStringLiteral("5.0"));
    w->txtTBM->setText(QStringLiteral("254"));
    w->randomSource = [] { return levels::RandomSource(7); };
    const QString file = folder + "FB-GRL00-000TO00-040.xlsx";
    dialogs().expectMessage("File " + file + " is Generated");
    w->cmdOK_Click();
    EXPECT_FALSE(w->fff->isVisibleTo(w.get()));
    const sheet::SheetCells cells = sheet::XlsxReader(file).readSheet(QStringLiteral("Sheet1"));
    EXPECT_EQ(cells.at("A1").toString(), "Road A to B");
    EXPECT_EQ(cells.at("E2").toString(), "GRL");
    EXPECT_EQ(cells.at("G4").formula, "=H4+D4");
}

TEST_F(LevelListWindow, OriginalFieldBookNeedsTheLevelBook) {
    EXPECT_FALSE(open()->cmdFB->isEnabled());
    int opened = 0;
    levels::hooks().openFieldBookReview = [&](QWidget*) { ++opened; };
    auto w = open();
    levels::hooks().openFieldBookReview = nullptr;
    EXPECT_TRUE(w->cmdFB->isEnabled());
    levels::hooks().openFieldBookReview = [&](QWidget*) { ++opened; };
    w->cmdFB->click();
    levels::hooks().openFieldBookReview = nullptr;
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace levelstest

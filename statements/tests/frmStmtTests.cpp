// The statement window on a project: its range and the statement range other
// windows read, Exit's totals, the distance keys and Rem2, the rate abstract,
// the haulage window, the exports and the options.
#include "core/StatementRange.h"
#include "platform/files/TextFile.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"
#include "statements/LeadStatement.h"
#include "statements/StatementGrid.h"
#include "statements/StatementHandOff.h"
#include "statements/StatementWindows.h"
#include "statements/frmHollage.h"
#include "statements/frmStmt.h"
#include "statements/frmStmt2.h"
#include "StatementFixture.h"
#include "StatementWindowFixture.h"
#include "core/StoredRow.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/UserKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <tuple>

using namespace stmt;

namespace {

namespace ls = fld::LSect;

struct StatementWindow : stmttest::StatementWindowFixture {};

TEST_F(StatementWindow, LoadsTheLastRangeAndLendsItsBoxesToOtherWindows) {
    files::writeBytesAtomic(folder + "sst.zq1", "00-000\r\n00-040\r\n");
    auto w = open();
    EXPECT_EQ(w->cboFrChn->count(), 4);
    EXPECT_EQ(w->range(), (core::ChainageRange{"00-000", "00-040"}));
    EXPECT_EQ(w->cboDigit->currentText(), "2");
    ASSERT_EQ(w->statement.MSFGS.rows(), 5);
    EXPECT_EQ(w->statement.total(sc::CtQty), "500.00");
    EXPECT_EQ(w->statement.total(sc::FlQty), "900.00");
    EXPECT_EQ(w->lblFQ[0]->text(), "900.00");
    EXPECT_EQ(w->lblFQ[1]->text(), "500.00");
    EXPECT_EQ(w->lblFQ[3]->text(), "500.00");
    EXPECT_FALSE(w->chkFill->isChecked() && w->chkGutter->isChecked());   // no gutter quantity
    EXPECT_EQ(w->MSFG2->model().rows(), 2);

    // Another window reading the range while the statement window is open
    // gets the boxes as typed, and neither the statement nor the file changes.
    w->cboToChn->setCurrentText("00-060");
    EXPECT_EQ(core::statementRange(folder, {"00-000", "00-060"}), (core::ChainageRange{"00-000", "00-060"}));
    EXPECT_EQ(bytes("sst.zq1"), "00-000\r\n00-040\r\n");
    EXPECT_EQ(w->statement.total(sc::CtQty), "500.00");

    // Exit posts the totals of the statement shown.
    w->cmdExit_Click();
    EXPECT_EQ(main.quantityCaption(0), "Fill=900.00");
    EXPECT_EQ(main.quantityCaption(1), "Cut=500.00");
    w.reset();
    EXPECT_EQ(core::statementRange(folder, {"00-000", "00-060"}), (core::ChainageRange{"00-000", "00-040"}));
}

// Typed ends are read as chainages in the project's form: To "1-000" is
// 01-000, which lies before 09-980 (as a text "1-000" sorts after it); the
// range is kept and lent to other windows so. An end that is no chainage is
// refused naming its box, and the statement and its range stay as they were.
TEST_F(StatementWindow, ATypedRangeIsReadAsChainagesOrRefusedNamingItsBox) {
    for (const char* chn : {"00-980", "01-000", "09-980"}) addSection(chn, 100, 100);
    auto w = open();
    testsupport::UserKeys keys(w.get());
    keys.retype(w->cboFrChn, "0-0");
    keys.retype(w->cboToChn, "1-000");
    keys.press(w->cmdShow, Qt::Key_Space);
    ASSERT_EQ(w->statement.MSFGS.rows(), 6 + 2);   // 00-000 .. 01-000 and the total
    EXPECT_EQ(cell(*w, 6, sc::Chn), "01-000");
    EXPECT_EQ(w->range(), (core::ChainageRange{"00-000", "01-000"}));
    EXPECT_EQ(w->cboToChn->currentText(), "01-000");
    EXPECT_EQ(bytes("sst.zq1"), "00-000\r\n01-000\r\n");
    EXPECT_EQ(core::statementRange(folder, {}), (core::ChainageRange{"00-000", "01-000"}));

    for (const auto& [box, text, message] :
         {std::tuple{w->cboToChn, "40", "To Chn.: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
          std::tuple{w->cboFrChn, "abc", "From Chn.: \"abc\" is not a Chainage, give it as Km-Metres (like 02-540)..."}}) {
        keys.retype(box, text);
        dialogs().expectMessage(message);
        keys.press(w->cmdShow, Qt::Key_Space);
        EXPECT_EQ(w->statement.MSFGS.rows(), 6 + 2);
        EXPECT_EQ(bytes("sst.zq1"), "00-000\r\n01-000\r\n");
        EXPECT_EQ(box->currentText(), text);
    }
    // Nothing is written under a refused range either.
    dialogs().expectMessage("From Chn.: \"abc\" is not a Chainage");
    keys.press(w->cmdExp, Qt::Key_Space);   // the export frame, which holds Detail
    keys.press(w->cmdDetail, Qt::Key_Space);
    EXPECT_TRUE(QDir(folder).entryList({"AreaDetail*"}).isEmpty());
    // The saved ranges take a range in the same form, and refuse alike.
    keys.press(w->cmdSet, Qt::Key_Space);
    keys.retype(w->cboFr, "0-980");
    keys.retype(w->cboTo, "1-0");
    keys.press(w->cmdAdd, Qt::Key_Space);
    keys.retype(w->cboTo, "1.000");
    dialogs().expectMessage("To Chn.: \"1.000\" is not a Chainage");
    keys.press(w->cmdAdd, Qt::Key_Space);
    EXPECT_EQ(bytes("ssg.zq1"), "00-980\r\n01-000\r\n");
}

TEST_F(StatementWindow, ExitPostsOnlyACompleteStatementOfTwoOrMoreChainages) {
    files::writeBytesAtomic(folder + "sst.zq1", "00-020\r\n00-020\r\n");
    {
        auto w = open();
        EXPECT_EQ(w->statement.MSFGS.rows(), 3);
        w->cmdExit_Click();
    }
    EXPECT_EQ(main.quantityCaption(0), "Fill=");
    EXPECT_EQ(main.quantityCaption(1), "Cut=");

    // A run that fails puts the grid back, says why, and leaves nothing to post.
    exec("UPDATE LSect SET Grl = NULL WHERE chn = '00-040'");
    auto w = open();
    w->cboFrChn->setCurrentText("00-000");
    w->cboToChn->setCurrentText("00-060");
    w->cmdShow_Click();
    ASSERT_EQ(w->statement.MSFGS.rows(), 6);
    w->chkImagine->setChecked(true);
    dialogs().expectMessage("Invalid use of Null");
    w->cmdShow_Click();
    EXPECT_EQ(w->statement.MSFGS.rows(), 6);
    EXPECT_EQ(cell(*w, 5, sc::Chn), "Total");
    EXPECT_FALSE(w->pbr1->isVisible());
    dialogs().expectMessage(kShowFirst);
    w->cmdHollage_Click();
    w->cmdExit_Click();
    EXPECT_EQ(main.quantityCaption(1), "Cut=");
}

TEST_F(StatementWindow, DistanceKeysStoreTheOverrideInRem2) {
    auto w = open();
    ui::GridModel& g = w->statement.MSFGS;
    const auto key = [&](int row, int code, int shift = 0) {
        g.setCurrent(row, sc::Dist);
        w->MSFGS->sendKey(code, shift);
    };
    dialogs().expectInput("Enter New Value for Distance between Chainage 00-020 & 00-040    ", "25");
    key(3, ui::key::F2);
    EXPECT_EQ(g.text(3, sc::Dist), "25.00");
    EXPECT_EQ(g.backColour(3, sc::Dist), kYellow);
    EXPECT_EQ(lsect("00-040", ls::Rem2).toString(), "25");
    EXPECT_EQ(g.text(3, sc::CtQty), "200");   // recomputed only by Show
    w->cmdShow_Click();
    EXPECT_EQ(g.text(3, sc::CtQty), "250");   // 25 × (0 + 20) / 2
    EXPECT_EQ(g.backColour(3, sc::Dist), kYellow);

    dialogs().expectInput("Enter New Value for Distance", std::nullopt);   // Cancel
    key(3, ui::key::F2);
    EXPECT_EQ(lsect("00-040", ls::Rem2).toString(), "25");
    EXPECT_EQ(g.text(3, sc::Dist), "25.00");

    key(4, 'S', ui::key::ShiftMask);   // the distance of the row above
    EXPECT_EQ(lsect("00-060", ls::Rem2).toString(), "25");
    key(4, 'S', ui::key::CtrlMask);    // not S
    dialogs().expectInput("Enter New Value for Distance", "");   // an empty answer removes the override
    key(3, ui::key::F2);
    EXPECT_FALSE(lsect("00-040", ls::Rem2).isValid());
    EXPECT_EQ(g.text(3, sc::Dist), "20.00");
    dialogs().expectInput("Enter New Value for Distance", "-5");
    dialogs().expectMessage(kOverrideRefused);
    key(3, ui::key::F2);
    EXPECT_FALSE(lsect("00-040", ls::Rem2).isValid());
    // Longer than a road can be.
    dialogs().expectInput("Enter New Value for Distance", "1e308");
    dialogs().expectMessage("\"Change Dist.\": \"1e308\" is out of range (0.000 to 9999999.999).");
    key(3, ui::key::F2);
    EXPECT_FALSE(lsect("00-040", ls::Rem2).isValid());

    // Nothing on the first row, the Total row or another column.
    key(1, ui::key::F2);
    key(5, ui::key::F2);
    g.setCurrent(3, sc::CtQty);
    w->MSFGS->sendKey(ui::key::F2);
    w->MSFGS->sendKey('S');
    EXPECT_FALSE(lsect("00-000", ls::Rem2).isValid());
    EXPECT_FALSE(lsect("00-040", ls::Rem2).isValid());
}

// Cutting 500, gutter 0.00 and filling 1200: the filling takes the 500 of cut
// material and 700 of extra material. With the rates 2, 3, 4 and 5 of
// Rate.qz1: 500 × 2 + 0 × 3 + 500 × 4 + 700 × 5 = 6500.
TEST_F(StatementWindow, RateAbstractFromTheTotalsAndRateQz1) {
    files::writeBytesAtomic(folder + "Rate.qz1", "2\r\n3\r\n4\r\n5\r\n");
    auto w = open();
    EXPECT_FALSE(w->fQty->isVisibleTo(w.get()));
    w->MSFGS->sendKey(ui::key::F7);
    EXPECT_TRUE(w->fQty->isVisibleTo(w.get()));
    QStringList boxes;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}) boxes << w->txtQRA[size_t(i)]->text();
    EXPECT_EQ(boxes, (QStringList{"500", "0.00", "500", "700", "2", "3", "4", "5", "1000", "0", "2000", "3500",
                                  "6,500.00"}));
    w->txtQRA[4]->setText("3");   // typed
    EXPECT_EQ(w->txtQRA[8]->text(), "1500");
    EXPECT_EQ(w->txtQRA[20]->text(), "7,000.00");
    w->cmdOK_Click();
    EXPECT_FALSE(w->fQty->isVisibleTo(w.get()));
    EXPECT_EQ(bytes("Rate.qz1"), "3\r\n3\r\n4\r\n5\r\n");

    // While the frame shows, a Show refreshes it.
    w->MSFGS->sendKey(ui::key::F7);
    exec("UPDATE LSect SET LfA = 0 WHERE chn = '00-040'");
    w->cmdShow_Click();   // filling 300 + 300 = 600
    EXPECT_EQ(w->txtQRA[2]->text(), "500");
    EXPECT_EQ(w->txtQRA[3]->text(), "100");
    EXPECT_EQ(w->txtQRA[20]->text(), "4,000.00");   // 500 × 3 + 500 × 4 + 100 × 5
}

// A rate beyond 0 to 99,999,999.99 shows no amount, and OK refuses it naming
// the box before Rate.qz1 is written.
TEST_F(StatementWindow, RatesOutOfRangeAreRefusedNamingTheBox) {
    files::writeBytesAtomic(folder + "Rate.qz1", "2\r\n3\r\n4\r\n5\r\n");
    auto w = open();
    w->MSFGS->sendKey(ui::key::F7);
    w->txtQRA[4]->setText("1e308");
    EXPECT_EQ(w->txtQRA[8]->text(), "");
    EXPECT_EQ(w->txtQRA[20]->text(), "5,500.00");
    w->txtQRA[5]->setText(QString(400, u'9'));
    w->txtQRA[7]->setText("-5");
    dialogs().expectMessage("\"Rate of Cutting\": \"1e308\" is out of range (0.00 to 99999999.99).\n"
                            "\"Rate of Gutter\": \"9999999999999999999999999999999999999...\" is out of range "
                            "(0.00 to 99999999.99).\n"
                            "\"Rate of Fill of ext. Matrl\": \"-5\" is out of range (0.00 to 99999999.99).");
    w->cmdOK->click();
    EXPECT_TRUE(w->fQty->isVisibleTo(w.get()));
    EXPECT_EQ(bytes("Rate.qz1"), "2\r\n3\r\n4\r\n5\r\n");
}

// A rate is read by its leading number: "450/-" is a rate of 450 and is kept
// as typed. A rate with a decimal comma is refused at OK naming its box;
// Rate.qz1 lines are read by the same rule.
TEST_F(StatementWindow, RatesTypedWithTheirUnitReadAsTheirNumber) {
    auto w = open();
    testsupport::UserKeys keys(w.get());
    keys.press(w->MSFGS, Qt::Key_F7);
    ASSERT_TRUE(w->fQty->isVisibleTo(w.get()));
    keys.type(w->txtQRA[4], "450/-");
    keys.type(w->txtQRA[5], "12.5 Rs");
    EXPECT_EQ(w->txtQRA[8]->text(), "225000");   // 500 x 450
    EXPECT_EQ(w->txtQRA[9]->text(), "0");
    EXPECT_EQ(w->txtQRA[20]->text(), "2,25,000.00");
    keys.press(w->cmdOK, Qt::Key_Space);
    EXPECT_FALSE(w->fQty->isVisibleTo(w.get()));
    EXPECT_EQ(bytes("Rate.qz1"), "450/-\r\n12.5 Rs\r\n\r\n\r\n");

    keys.press(w->MSFGS, Qt::Key_F7);
    EXPECT_EQ(w->txtQRA[4]->text(), "450/-");
    EXPECT_EQ(w->txtQRA[8]->text(), "225000");
    keys.type(w->txtQRA[6], "2,5");
    EXPECT_EQ(w->txtQRA[10]->text(), "");   // no amount for a rate refused
    dialogs().expectMessage("\"Rate of Fill of Cut Matrl\": \"2,5\" is not a number: write decimals with a point "
                            "(\".\"), not a comma.");
    keys.press(w->cmdOK, Qt::Key_Space);
    EXPECT_TRUE(w->fQty->isVisibleTo(w.get()));
    EXPECT_EQ(bytes("Rate.qz1"), "450/-\r\n12.5 Rs\r\n\r\n\r\n");
}

// A rate without a leading number ("--", words) counts as 0: its amount
// shows 0, OK keeps it in Rate.qz1 as typed, and F7 reads it back without a
// word.
TEST_F(StatementWindow, RatesWithoutANumberCountAsZero) {
    auto w = open();
    testsupport::UserKeys keys(w.get());
    keys.press(w->MSFGS, Qt::Key_F7);
    ASSERT_TRUE(w->fQty->isVisibleTo(w.get()));
    const QString typed[] = {"--", "abc", "nan", "??"};
    for (int i = 0; i < 4; ++i) {
        keys.type(w->txtQRA[size_t(4 + i)], typed[i]);
        EXPECT_EQ(w->txtQRA[size_t(8 + i)]->text(), "0") << i;
    }
    EXPECT_EQ(w->txtQRA[20]->text(), "0.00");
    keys.press(w->cmdOK, Qt::Key_Space);
    EXPECT_FALSE(w->fQty->isVisibleTo(w.get()));
    EXPECT_EQ(files::readLines(folder + "Rate.qz1"), QStringList(std::begin(typed), std::end(typed)));

    w.reset();
    w = open();
    testsupport::UserKeys again(w.get());
    again.press(w->MSFGS, Qt::Key_F7);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->txtQRA[size_t(4 + i)]->text(), typed[i]);
    EXPECT_EQ(w->txtQRA[20]->text(), "0.00");
}

// The lead statement of the four sections: cut volumes 300, 200 and 0, soft
// strata 80 % (240, 160, 0), useable 90 % of it (216, 144, 0) against fills of
// 300, 600 and 300: every stretch is short, no neighbour has any surplus, so
// the borrow pit takes 84 + 456 + 300 = 840.
TEST_F(StatementWindow, HaulageTakesTheRowsOfTheStatementShown) {
    auto w = open();
    // Ctrl+Enter on Show: the side layout, with no statement to hand on.
    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::sendEvent(w->cmdShow, &ctrlEnter);
    EXPECT_EQ(w->statement.MSFGS.cols(), 27);
    dialogs().expectMessage(kShowFirst);
    w->cmdHollage_Click();

    w->cmdShow_Click();
    EXPECT_EQ(w->statement.MSFGS.cols(), sc::Count);
    dialogs().expectModal("frmHollage", [&](QWidget& window) {
        auto& h = dynamic_cast<stmt::frmHollage&>(window);
        const ui::GridModel& g = h.MSFG->model();
        EXPECT_EQ(g.rows(), 5);
        EXPECT_EQ(g.text(2, lc::Chan), "0.020");
        EXPECT_EQ(g.text(2, lc::Dist), "20.00");
        EXPECT_EQ(g.text(2, lc::CtQty), "300");
        EXPECT_EQ(g.text(4, lc::FlQty), "300");
        h.cmdSet_Click();
        EXPECT_TRUE(h.f1->isVisibleTo(&h));
        EXPECT_EQ(h.lblC->text(), "500.00");
        EXPECT_EQ(h.lblF->text(), "1200.00");
        dialogs().expectMessage(kLeadDone);
        h.cmdCal_Click();
        EXPECT_EQ(h.txtBrw->text(), "840");
        EXPECT_EQ(g.text(5, lc::Chan), "Total");
        dialogs().expectMessage("Lead00-000TO00-060_80_90.csv is Generated");
        h.cmdExport_Click();
        return 0;
    });
    w->cmdHollage_Click();
    EXPECT_TRUE(QFile::exists(folder + "Lead00-000TO00-060_80_90.csv"));
    EXPECT_TRUE(w->MSFGS->isVisible() || !w->isVisible());
}

TEST_F(StatementWindow, ExportsNamedAfterTheRangeStayInTheProjectFolder) {
    auto w = open();
    // A From that is no chainage names no file: it is refused.
    w->cboFrChn->setCurrentText("../00-000");
    dialogs().expectMessage("From Chn.: \"../00-000\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    testsupport::UserKeys keys(w.get());
    keys.press(w->cmdExp, Qt::Key_Space);   // the export frame, which holds Detail and Export
    keys.press(w->cmdDetail, Qt::Key_Space);
    dialogs().expectMessage("From Chn.: \"../00-000\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    keys.press(w->cmdExport, Qt::Key_Space);
    keys.press(w->cmdExp, Qt::Key_Space);
    EXPECT_TRUE(QDir(folder + "..").entryList({"EarthWork*", "AreaDetail*"}).isEmpty());
    EXPECT_TRUE(QDir(folder).entryList({"EarthWork*", "AreaDetail*"}).isEmpty());

    w->cboFrChn->setCurrentText("0-0");
    dialogs().expectMessage(folder + "AreaDetail00-000TO00-060.csv File is Created");
    w->cmdDetail_Click();
    EXPECT_TRUE(bytes("AreaDetail00-000TO00-060.csv").startsWith(",,,Chn : 00-000\r\nSide,Offset,"));

    w->cmdExp_Click();
    EXPECT_TRUE(w->Frame3->isVisibleTo(w.get()));
    w->cmdExp_Click();
    EXPECT_FALSE(w->Frame3->isVisibleTo(w.get()));
    w->cmdExp_Click();
    const QString book = folder + "EarthWork00-000TO00-060.xlsx";
    dialogs().expectMessage("The file is saved as\n" + book);
    w->cmdExport_Click();
    EXPECT_FALSE(w->Frame3->isVisibleTo(w.get()));
    ASSERT_TRUE(QFile::exists(book));
    const sheet::SheetCells c = sheet::XlsxReader(book).readSheet("Sheet1");
    EXPECT_EQ(c.at("A1").text, "Village road");
    EXPECT_EQ(c.at("A9").text, "Total");
    EXPECT_EQ(c.at("A8").number, 0.06);
    EXPECT_TRUE(QDir(folder + "..").entryList({"EarthWork*", "AreaDetail*"}).isEmpty());

    // Without a name of work the user is asked for one; it is kept.
    main.name.clear();
    dialogs().expectMessage("This project have no Name you want to give Name of Work", ui::Answer::Yes);
    dialogs().expectInput("Enter Name of Work: ", "Link road");
    dialogs().expectMessage("EarthWork00-000TO00-060.xlsx", ui::Answer::Yes);   // replace it
    dialogs().expectMessage("The file is saved as\n" + book);
    w->cmdExport_Click();
    EXPECT_EQ(main.name, "Link road");
    EXPECT_EQ(main.storedNames, 1);
    EXPECT_EQ(sheet::XlsxReader(book).readSheet("Sheet1").at("A1").text, "Link road");
}

// The workbook written by "Export to Excel" is handed to the desktop; when no
// opener can be started the message naming the file says so, and a file that
// cannot be written is a message naming it.
TEST_F(StatementWindow, ExportToExcelTellsWhereTheWorkbookIsWhenNothingOpensIt) {
    auto w = open();
    QStringList launched;
    const sheet::DesktopLauncher before = sheet::setDesktopLauncher(
        [&launched](const QString& path, std::function<void()> failed) {
            launched << path;
            failed();   // as when xdg-open cannot be started
        });
    testsupport::UserKeys keys(w.get());
    keys.press(w->cmdExp, Qt::Key_Space);
    ASSERT_TRUE(w->Frame3->isVisibleTo(w.get()));
    const QString book = folder + "EarthWork00-000TO00-060.xlsx";
    dialogs().expectMessage(QDir::toNativeSeparators(QFileInfo(book).absoluteFilePath()));
    keys.press(w->cmdExport, Qt::Key_Space);
    EXPECT_EQ(launched, QStringList{book});
    EXPECT_EQ(sheet::XlsxReader(book).readSheet("Sheet1").at("A1").text, "Village road");
    if (stmttest::haveOpenpyxl())
        EXPECT_EQ(stmttest::openpyxlRead(book)["cells"].toObject()["A1"].toArray()[0].toString(), "Village road");

    // A folder in the workbook's place: nothing can be written there.
    ASSERT_TRUE(QFile::remove(book));
    ASSERT_TRUE(QDir(folder).mkdir("EarthWork00-000TO00-060.xlsx"));
    keys.press(w->cmdExp, Qt::Key_Space);
    dialogs().expectMessage("already exists", ui::Answer::Yes);
    dialogs().expectMessage("EarthWork00-000TO00-060.xlsx' could not be written: a folder of that name is in its place.");
    keys.press(w->cmdExport, Qt::Key_Space);
    EXPECT_EQ(launched.size(), 1);
    sheet::setDesktopLauncher(before);
}

// Each export of the statement windows that hands its workbook to the
// desktop names the file while the export runs, with an opener that has not
// finished (one trying program after program): the message does not wait for
// it, and comes once.
TEST_F(StatementWindow, ExportsOpenedOnTheDesktopNameTheirFileAtOnce) {
    struct Case {
        const char* name;
        const char* file;
        // Pressed as a user does, with the message `told` queued where it comes.
        std::function<void(ui::ScriptedDialogs&, const QString& told)> exportIt;
    };
    const Case cases[] = {
        {"the statement's Export to Excel", "EarthWork00-000TO00-060.xlsx",
         [this](ui::ScriptedDialogs& d, const QString& told) {
             auto w = open();
             d.expectMessage(told);
             testsupport::UserKeys keys(w.get());
             keys.press(w->cmdExp, Qt::Key_Space);
             keys.press(w->cmdExport, Qt::Key_Space);
         }},
        {"the haulage window's Export (xls)", "Lead00-000TO00-060.xlsx",
         [this](ui::ScriptedDialogs& d, const QString& told) {
             auto w = open();
             d.expectModal("frmHollage", [](QWidget& window) {
                 auto& h = dynamic_cast<stmt::frmHollage&>(window);
                 testsupport::UserKeys(&h).press(h.cmdExpExl, Qt::Key_Space);
                 return 0;
             });
             d.expectMessage(told);
             testsupport::UserKeys(w.get()).press(w->cmdHollage, Qt::Key_Space);
         }},
        {"the camber window's Export to Excel", "CamberCorraction00-000TO00-060.xlsx",
         [this](ui::ScriptedDialogs& d, const QString& told) {
             d.expectModal("frmStmt2", [](QWidget& window) {
                 auto& c = dynamic_cast<stmt::frmStmt2&>(window);
                 testsupport::UserKeys keys(&c);
                 keys.press(c.cmdExp, Qt::Key_Space);
                 keys.press(c.cmdExport, Qt::Key_Space);
                 return 0;
             });
             d.expectMessage(told);
             stmt::openCamberStatement(nullptr, db(), main);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList launched;
        const sheet::DesktopLauncher before =
            sheet::setDesktopLauncher([&launched](const QString& path, std::function<void()>) { launched << path; });
        testsupport::ScopedDialogs scoped;
        const QString told = "The file is saved as\n" + QDir::toNativeSeparators(folder + c.file);
        c.exportIt(*scoped, told);
        sheet::setDesktopLauncher(before);
        EXPECT_EQ(launched, QStringList{folder + c.file});
        EXPECT_EQ(scoped->messages(), QStringList{told});
    }
}

TEST_F(StatementWindow, OptionsRunShowAgain) {
    auto w = open();
    ui::GridModel& g = w->statement.MSFGS;
    EXPECT_TRUE(g.isColumnHidden(sc::CamCor));
    exec("UPDATE LSect SET LcA = 30 WHERE chn = '00-000'");   // 300 + 200 becomes 500 + 200
    w->chkCamberCorr->setChecked(true);
    EXPECT_FALSE(g.isColumnHidden(sc::CamCor));
    EXPECT_FALSE(g.isColumnHidden(sc::CCQty));
    EXPECT_EQ(w->statement.total(sc::CtQty), "700.00");
    exec("UPDATE LSect SET LcA = 10 WHERE chn = '00-000'");
    w->chkCamberCorr->setChecked(false);   // hides the columns, computes nothing
    EXPECT_TRUE(g.isColumnHidden(sc::CamCor));
    EXPECT_EQ(w->statement.total(sc::CtQty), "700.00");
    exec("UPDATE LSect SET LgA = 1 WHERE chn = '00-020'");
    w->chkCutArea->setChecked(true);   // cutting 19 at 00-020: 20 × 14.5 + 20 × 9.5
    EXPECT_EQ(w->statement.total(sc::CtQty), "480.00");
    EXPECT_EQ(w->statement.total(sc::GutQty), "20.00");   // 20 × 1 / 2 twice
    EXPECT_TRUE(w->chkGutter->isChecked());
}

TEST_F(StatementWindow, SavedRangesAddedAndReadAgain) {
    {
        auto w = open();
        EXPECT_FALSE(w->fraSet->isVisibleTo(w.get()));
        w->cmdSet_Click();
        EXPECT_TRUE(w->fraSet->isVisibleTo(w.get()));
        for (const auto& [from, to] : {std::pair{"00-020", "00-040"}, std::pair{"00-000", "00-060"}}) {
            w->cboFr->setCurrentText(from);
            w->cboTo->setCurrentText(to);
            w->cmdAdd_Click();
        }
        w->cmdSetOK_Click();
        EXPECT_FALSE(w->fraSet->isVisibleTo(w.get()));
    }
    EXPECT_EQ(bytes("ssg.zq1"), "00-020\r\n00-040\r\n00-000\r\n00-060\r\n");
    auto w = open();
    const ui::GridModel& list = w->MSFG2->model();
    ASSERT_EQ(list.rows(), 3);
    EXPECT_EQ(list.text(1, 1) + list.text(1, 2), "00-02000-040");
    EXPECT_EQ(list.text(2, 0) + list.text(2, 1) + list.text(2, 2), "200-00000-060");
}

TEST_F(StatementWindow, LayerButtonOpensWhatTheWiringSet) {
    {
        auto w = open();
        EXPECT_FALSE(w->cmdLayer->isEnabled());
    }
    QWidget* parent = nullptr;
    hooks().openLayerStatement = [&parent](QWidget* p) { parent = p; };
    auto w = open();
    EXPECT_TRUE(w->cmdLayer->isEnabled());
    w->cmdLayer->click();
    EXPECT_EQ(parent, w.get());
    hooks().openLayerStatement = nullptr;
}

TEST_F(StatementWindow, EmptyProjectSaysSoOnce) {
    store::deleteAll(db(), fld::LSect::def);
    dialogs().expectMessage("There is no Data Entry...");
    auto w = open();
    EXPECT_EQ(w->cboFrChn->count(), 0);
    EXPECT_EQ(w->statement.MSFGS.rows(), 2);
    dialogs().expectMessage(kShowFirst);
    w->cmdHollage_Click();
}

} // namespace

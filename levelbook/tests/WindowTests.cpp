// The level book's windows on a generated project: the book window with its
// frames and buttons, the change-point list and the field book review.
#include "levelbook/BookSettings.h"
#include "levelbook/LevelBookWindows.h"
#include "levelbook/frmCP.h"
#include "levelbook/frmFB.h"
#include "levelbook/frmGrl.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/UserKeys.h"

#include "BookFixture.h"
#include "BookWindowFixture.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/files/TextFile.h"
#include "platform/sheet/Workbook.h"
#include "platform/widgets/GridView.h"
#include "tests/project/ProjectFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace booktest;
using namespace levelbook;

namespace {

class BookWindow : public BookWindowFixture {
protected:
    // Puts lines into a book of the window.
    static void put(ui::GridModel& g, std::initializer_list<Line> lines) { g = book(lines); }

    // "chn|oft|b|i|f|hI|rL|Rem" of each stored line, in Ln order.
    QStringList stored(const QString& table) {
        QStringList out;
        db::Recordset rs = db().OpenQuery("SELECT chn, oft, b, i, f, hI, rL, Rem FROM " + table + " ORDER BY Ln");
        while (!rs.Eof()) {
            QStringList f;
            for (int k = 0; k < 8; ++k) {
                const QVariant v = rs.Fields(k).Value();
                f << (!v.isValid() ? QString() : k == 0 || k == 7 ? v.toString() : vb::CStr(v.toDouble()));
            }
            out << f.join(u'|');
            rs.MoveNext();
        }
        return out;
    }
};

TEST_F(BookWindow, OpensBothBooksAtTheChosenChainage) {
    exec("INSERT INTO Grl (Ln, chn, oft, b, i, rL, Rem) VALUES (3, '00-000', 0, 1.5, NULL, 100, 'BM'),"
         "(7, '00-020', -2.5, NULL, 1.2, NULL, NULL), (9, '00-020', 0, NULL, 1.1, NULL, NULL),"
         "(12, '00-040', 3, NULL, 0.9, NULL, NULL)");
    exec("INSERT INTO GFrl (Ln, chn, oft, rL) VALUES (1, '00-020', 0, 101)");
    frmGrl& g = open("00-020");
    EXPECT_EQ(g.windowTitle(), "FieldBook ");
    EXPECT_EQ(g.sstGRL->currentIndex(), 0);
    EXPECT_EQ(g.sstGRL->tabText(0), "GRL");
    EXPECT_EQ(g.sstGRL->tabText(1), "FRL");
    ASSERT_EQ(g.books[0].rows(), 5);
    EXPECT_EQ(line(g.books[0], 1), "00-000||0||1.5||||100|BM");
    EXPECT_EQ(line(g.books[0], 2), "00-020|2.5||||1.2||||");
    EXPECT_EQ(line(g.books[0], 4), "00-040|||3||0.9||||");
    EXPECT_EQ(line(g.books[1], 1), "00-020||0||||||101|");
    // The line below the first line of the chosen chainage is current.
    EXPECT_EQ(g.books[0].row(), 3);
    EXPECT_EQ(g.books[0].col(), Chn);

    // No chainage chosen: the book stays on its first line.
    frmGrl& none = open("--");
    EXPECT_EQ(none.books[0].row(), 1);
}

// The book opens within the screen with its controls at the size they need:
// on the test platform's screen they fit and nothing scrolls (on a 1280x800
// screen at 150 % it scrolls: the shell's table of every window).
TEST_F(BookWindow, StaysWithinTheScreenAndScrollsOnlyWhenItMust) {
    EXPECT_FALSE(testsupport::expectWithinTheScreen(&open("00-020")));
}

TEST_F(BookWindow, EntryStateStartsAfreshAtEachOpening) {
    // What one opening's entries leave behind (instrument height, Enter count,
    // digit counts) does not reach the next opening.
    frmGrl& g = open("00-020");
    g.st.CurHI = 101.1f;
    g.st.EntCnt = 26;
    g.st.DecIS = 4;
    g.st.DecOft = 3;
    frmGrl& next = open("00-020");
    EXPECT_EQ(next.st.CurHI, 0);
    EXPECT_EQ(next.st.EntCnt, 0);
    EXPECT_EQ(next.st.DecIS, 0);
    EXPECT_EQ(next.st.DecOft, 0);
}

// A text longer than its field, or a number beyond what a line holds, is named
// once before anything is written, as a number that is no number is.
TEST_F(BookWindow, SaveNamesACellTooLongOrOutOfRangeOnce) {
    frmGrl& g = open();
    const QByteArray remark(300, 'r');
    put(g.books[0], {{"00-020", "", "0", "", "1.5", "", "", "", "100", remark.constData()}});
    dialogs().expectMessage("Too long ch @00-020: the Remark cell holds 300 characters, at most 255 are kept.");
    g.cmdSave->click();
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(testsupport::rowCount(db(), "Grl"), 0);
    EXPECT_EQ(g.books[0].col(), Remark);

    const QString digits = "00-" + QString(57, u'9');
    g.books[0].setText(1, Remark, "r");
    g.books[0].setText(1, Chn, digits);
    dialogs().expectMessage("Too long ch @00-99999999999999999...: the Chainage cell holds 60 characters, at most 50 "
                            "are kept.");
    g.cmdSave->click();
    EXPECT_EQ(testsupport::rowCount(db(), "Grl"), 0);

    g.books[0].setText(1, Chn, "00-020");
    g.books[0].setText(1, Right, "1e308");
    g.books[0].setText(1, Center, "");
    dialogs().expectMessage("Typing Mistake ch @00-020");
    g.cmdSave->click();
    EXPECT_EQ(g.books[0].col(), Right);
    g.books[0].setText(1, Right, "2.5");
    g.books[0].setText(1, RL, "1e308");
    dialogs().expectMessage("Typing Mistake ch @00-020");
    g.cmdSave->click();
    EXPECT_EQ(testsupport::rowCount(db(), "Grl"), 0);
}

TEST_F(BookWindow, CloseAsksToSaveWhatWasTyped) {
    frmGrl& g = open();
    g.MSFG[0]->typeText("540");
    EXPECT_EQ(g.books[0].text(1, Chn), "540");
    EXPECT_TRUE(g.st.Chgd);

    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::Cancel);
    g.cmdExit_Click();
    EXPECT_TRUE(g.isVisible());

    // A save that fails keeps the window open and both tables as they were.
    g.books[1].setText(1, BS, "1.2x");
    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::Yes);
    dialogs().expectMessage("Typing Mistake ch @");
    g.cmdExit_Click();
    EXPECT_TRUE(g.isVisible());
    EXPECT_TRUE(g.st.Chgd);
    EXPECT_EQ(testsupport::rowCount(db(), "Grl"), 0);
    EXPECT_EQ(g.books[1].row(), 1);
    EXPECT_EQ(g.books[1].col(), BS);

    g.books[1].setText(1, BS, "1.25");
    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::Yes);
    g.cmdExit_Click();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(stored("Grl"), QStringList({"540|0||||||"}));
    EXPECT_EQ(stored("GFrl"), QStringList({"|0|1.25|||||"}));

    // Closed again without changes: no question.
    frmGrl& again = open();
    again.cmdExit_Click();
    EXPECT_FALSE(again.isVisible());
}

// A fixed offset typed with its unit is added by its leading number: "1.5m"
// on both sides gives L01.50 and R01.50. A decimal comma is refused naming
// the box; a text without a number is no offset.
TEST_F(BookWindow, AFixedOffsetTypedWithItsUnitIsAdded) {
    frmGrl& g = open();
    testsupport::UserKeys keys(&g);
    keys.press(g.cmdList, Qt::Key_Space);
    keys.press(g.chkOft, Qt::Key_Space);
    ASSERT_TRUE(g.txtOft->isVisible());
    keys.type(g.txtOft, "1.5m");
    keys.press(g.cmdAdd, Qt::Key_Space);
    EXPECT_EQ(g.txtOft->text(), "");
    keys.type(g.txtOft, "3 m");
    keys.press(g.txtOft, Qt::Key_Return);   // Enter adds too
    EXPECT_EQ(g.txtOft->text(), "");
    keys.type(g.txtOft, "2,75m");
    dialogs().expectMessage("\"Offset\": \"2,75m\" is not a number: write decimals with a point (\".\"), not a comma.");
    keys.press(g.cmdAdd, Qt::Key_Space);
    g.txtOft->clear();
    keys.type(g.txtOft, "abc");
    dialogs().expectMessage("Enter Offset Distance 1st...");
    keys.press(g.cmdAdd, Qt::Key_Space);
    QStringList list;
    for (int i = 0; i < g.lstOft->count(); ++i) list << g.lstOft->item(i)->text();
    EXPECT_EQ(list, QStringList({"L01.50", "L03.00", "R01.50", "R03.00"}));
}

TEST_F(BookWindow, SettingsFrameKeepsItsFileAndOffersTheFixedOffsetsAtOnce) {
    frmGrl& g = open();
    EXPECT_FALSE(g.ff->isVisibleTo(&g));
    g.cmdList_Click();
    EXPECT_TRUE(g.ff->isVisible());
    EXPECT_FALSE(g.sstGRL->isEnabled());
    EXPECT_FALSE(g.lstOft->isVisible());
    g.chkOft->setChecked(true);
    EXPECT_TRUE(g.lstOft->isVisible());

    g.txtOft->setText("1.5");
    g.cmdAdd_Click();                 // both sides
    EXPECT_EQ(g.txtOft->text(), "");
    g.optLeft->setChecked(true);
    g.txtOft->setText("3");
    g.txtOft_KeyPress('\r');          // Enter adds too
    g.txtOft->setText("-2");
    dialogs().expectMessage("Enter Offset Distance 1st...");
    g.cmdAdd_Click();
    g.lstOft->clearSelection();
    dialogs().expectMessage("Select Reading from list 1st...");
    g.lstOft_KeyDown(46);
    ASSERT_EQ(g.lstOft->count(), 3);
    EXPECT_EQ(g.lstOft->item(0)->text(), "L01.50");
    EXPECT_EQ(g.lstOft->item(1)->text(), "L03.00");
    EXPECT_EQ(g.lstOft->item(2)->text(), "R01.50");

    g.cboIncr->setCurrentText("20");
    g.chkAutoDecimal->setChecked(true);
    g.cmdOK_Click();
    EXPECT_FALSE(g.ff->isVisible());
    EXPECT_TRUE(g.sstGRL->isEnabled());
    EXPECT_EQ(files::readLines(settingsFilePath()),
              QStringList({"0120", "020", "031", "040", "050", "51", "061", "61L01.50", "61L03.00", "61R01.50"}));
    EXPECT_EQ(g.st.offsets.LOft[0], 2);
    EXPECT_EQ(g.st.offsets.LOft[2], 3.0f);
    EXPECT_EQ(g.st.offsets.ROft[0], 1);
    EXPECT_EQ(g.st.DecIS, 3);
    g.chkAutoDecimal->setChecked(false);
    EXPECT_EQ(g.st.DecIS, 0);

    // The next opening reads the file back and offers the offsets before any OK.
    frmGrl& next = open();
    EXPECT_EQ(next.cboIncr->currentText(), "20");
    EXPECT_EQ(next.cboSide->currentText(), "Left");
    EXPECT_TRUE(next.chkOft->isChecked());
    EXPECT_FALSE(next.chkAutoDecimal->isChecked());
    EXPECT_EQ(next.lstOft->count(), 3);
    EXPECT_EQ(next.st.offsets.LOft[0], 2);
    EXPECT_EQ(next.st.offsets.ROft[1], 1.5f);
}

TEST_F(BookWindow, ButtonsWorkOnTheBookInFront) {
    frmGrl& g = open();
    put(g.books[0], {{"00-020", "", "0", "", "", "1.2"}});
    put(g.books[1], {{"00-020", "", "0", "", "", "1.2"}, {"00-020", "1.5", "", "", "", "1.3"}, {"00-040"}});
    g.sstGRL->setCurrentIndex(1);
    g.books[1].setCurrent(1, IS);
    g.cmdP_Click();
    EXPECT_EQ(line(g.books[1], 1), "CP|||||||||");
    EXPECT_EQ(g.books[1].col(), FS);
    EXPECT_EQ(line(g.books[0], 1), "00-020||0|||1.2||||");

    g.books[1].setCurrent(2, Chn);
    dialogs().expectInput("Enter Number of Rows want to Delete", "5");
    dialogs().expectMessage("Are you sure to delete 2 Rows", ui::Answer::Yes);
    g.cmdDels_Click();
    EXPECT_EQ(column(g.books[1], Chn), QStringList({"CP"}));

    // The user's own moves onto a chainage without "-" are checked; the
    // program's moves are not.
    put(g.books[0], {{"00-020", "", "0"}, {"2.540", "", "0"}, {"00-060"}});
    g.books[0].setCurrent(1, Chn);
    dialogs().expectMessage("Chainage must be 2-540 format i.e. '-' is used between Km and Meter");
    g.MSFG[0]->sendKey(40);
    EXPECT_EQ(g.books[0].text(2, Chn), "2-540");
    g.books[0].setText(2, Chn, "2.540");
    g.books[0].setCurrent(1, Chn);
    g.lblChn->setText("2.540");
    g.Form_Activate();   // passes over the line on its way down
    EXPECT_EQ(g.books[0].row(), 3);
    EXPECT_EQ(g.books[0].text(2, Chn), "2.540");

    // F2 through the grid: a new value, and the book counts as changed.
    g.st.Chgd = false;
    g.books[0].setCurrent(2, IS);
    dialogs().expectInput("Enter New Value ", "1.25");
    g.MSFG[0]->sendKey(113);
    EXPECT_EQ(g.books[0].text(2, IS), "1.25");
    EXPECT_TRUE(g.st.Chgd);
}

TEST_F(BookWindow, CalReducesBothBooksAndTellsTheMissingSightsOnce) {
    frmGrl& g = open();
    // RL 100.000 + BS 1.500 = HI 101.500; IS 2.000 gives 99.500; FS 1.200 gives
    // 100.300 and with BS 0.800 HI 101.100; IS 1.100 gives 100.000.
    put(g.books[0], {{"00-000", "", "0", "", "1.500", "", "", "", "100.000"},
                     {"00-000", "2.5", "", "", "", "2.000"},
                     {"CP", "", "", "", "0.800", "", "1.200"},
                     {"00-020", "", "0", "", "", "1.100"}});
    // Two lines with neither sight nor level above the last: one message.
    put(g.books[1], {{"00-000", "", "0", "", "1", "", "", "", "50"}, {}, {}, {"00-020", "", "0", "", "", "0.5"}, {}});
    g.sstGRL->setCurrentIndex(1);
    dialogs().expectMessage("Fore sight is missing on 2 lines: 2, 3");
    g.cmdCal_Click();
    EXPECT_EQ(column(g.books[0], HI), QStringList({"101.500", "", "101.100", ""}));
    EXPECT_EQ(column(g.books[0], RL), QStringList({"100.000", "99.500", "100.300", "100.000"}));
    EXPECT_EQ(g.books[1].text(4, RL), "-0.500");
    EXPECT_FALSE(g.pbr1->isVisible());
}

// An offset is read from its cell by its leading number: "2.5m" under Left is
// stored as -2.5 and transferred as the reading 2.5 m left of the centre. A
// decimal comma, or a Left without a number, is a typing mistake: nothing is
// stored.
TEST_F(BookWindow, AnOffsetTypedWithItsUnitIsSavedAndTransferred) {
    hooks().refreshChainages = [] {};
    frmGrl& g = open();
    testsupport::UserKeys keys(&g);
    put(g.books[0], {{"00-020", "", "", "", "", "", "", "", "100.25", ""}});
    g.books[0].setCurrent(1, Left);
    dialogs().expectInput("Enter New Value ", QStringLiteral("2.5m"));
    keys.press(g.MSFG[0], Qt::Key_F2);
    EXPECT_EQ(g.books[0].text(1, Left), "2.5m");
    keys.press(g.cmdSave, Qt::Key_Space);
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(stored("Grl"), QStringList({"00-020|-2.5|||||100.25|"}));

    dialogs().expectMessage("Data update successfully...");
    keys.press(g.cmdUpdate[1], Qt::Key_Space);
    EXPECT_TRUE(readingsOf("00-020").contains("L 2.5 100.25"));
    EXPECT_EQ(g.books[0].backColour(1, Left), g.books[0].gridBackColour());

    for (const char* typed : {"2,5m", "abc"}) {
        SCOPED_TRACE(typed);
        g.books[0].setCurrent(1, Left);
        dialogs().expectInput("Enter New Value ", QString::fromUtf8(typed));
        keys.press(g.MSFG[0], Qt::Key_F2);
        dialogs().expectMessage("Typing Mistake ch @00-020");
        keys.press(g.cmdSave, Qt::Key_Space);
        EXPECT_TRUE(g.books[0].style(1, Left).strike);
        EXPECT_EQ(stored("Grl"), QStringList({"00-020|-2.5|||||100.25|"}));
    }
}

TEST_F(BookWindow, TransferRefreshesTheListOnlyWhenItStoredTheRun) {
    int refreshed = 0;
    QList<int> opened;
    hooks().refreshChainages = [&] { ++refreshed; };
    hooks().openChainage = [&](int i) { opened << i; };
    frmGrl& g = open();
    put(g.books[0], {{"00-020", "", "0", "", "", "", "", "", "99.5", "kerb"}, {"00-070", "", "0", "", "", "", "", "", "98"}});
    dialogs().expectMessage("Data update successfully...");
    g.cmdUpdate_Click(1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_DOUBLE_EQ(lsect("00-020", fld::LSect::Grl).toDouble(), 99.5);
    EXPECT_TRUE(hasSection("00-070"));
    EXPECT_EQ(stored("Grl").size(), 2);   // saved first

    // A level that is no number: the save fails and the run does not start,
    // nothing is stored, the failing book comes to the front.
    g.books[0].setText(1, RL, "97");
    put(g.books[1], {{"00-020", "", "0", "", "", "", "", "", "1.2x"}});
    dialogs().expectMessage("Typing Mistake ch @00-020");
    g.cmdUpdate_Click(1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_DOUBLE_EQ(lsect("00-020", fld::LSect::Grl).toDouble(), 99.5);
    EXPECT_EQ(g.sstGRL->currentIndex(), 1);

    // A double-click loads every list item equal to the line's chainage.
    g.books[0].setCurrent(1, RL);
    g.MSFG_DblClick(0);
    EXPECT_EQ(opened, QList<int>({1}));
    g.books[0].setText(1, Chn, " 00-020");
    g.MSFG_DblClick(0);
    EXPECT_EQ(opened, QList<int>({1}));
}

// The transfer starts with the save of the books; a save the store refused
// ends the command with its message: no section is written and no success is
// reported after it.
TEST_F(BookWindow, TransferStopsWhenTheSaveOfTheBooksFailed) {
    int refreshed = 0;
    hooks().refreshChainages = [&] { ++refreshed; };
    frmGrl& g = open();
    put(g.books[0], {{"00-020", "", "0", "", "", "", "", "", "99.5"}, {"00-070", "", "0", "", "", "", "", "", "98"}});
    exec("CREATE TRIGGER refuse BEFORE INSERT ON Grl BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const double before = lsect("00-020", fld::LSect::Grl).toDouble();
    dialogs().expectMessage("The changes you requested to the table were not successful");
    g.cmdUpdate_Click(1);
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(refreshed, 0);
    EXPECT_DOUBLE_EQ(lsect("00-020", fld::LSect::Grl).toDouble(), before);
    EXPECT_FALSE(hasSection("00-070"));
}

// A book as a user keeps it, reduced by Cal: the bench mark on the first line,
// two chainages. The bench mark is no reading; a section the transfer makes
// starts with the template a new section gets in the editor.
TEST_F(BookWindow, TransferPassesOverTheBenchMarkAndGivesNewSectionsTheNewTemplate) {
    frmGrl& g = open();
    put(g.books[0], {{"BM", "", "", "", "1.500", "", "", "", "100.000", "bench mark"},
                     {"00-020", "", "0", "", "", "1.2"},
                     {"00-070", "", "0", "", "", "1.4"}});
    g.cmdCal_Click();
    ASSERT_EQ(g.books[0].text(3, RL), "100.100");
    dialogs().expectMessage("Data update successfully...\n\n"
                            "An orange Chainage cell of a reading: its point was stored already (1 line(s)); "
                            "New Update left it as it was.");
    g.cmdUpdate[0]->click();
    EXPECT_EQ(g.books[0].backColour(1, Center), g.books[0].gridBackColour());
    ASSERT_TRUE(hasSection("00-070"));
    EXPECT_DOUBLE_EQ(lsect("00-070", fld::LSect::Grl).toDouble(), 100.1);
    EXPECT_FLOAT_EQ(lsect("00-070", fld::LSect::LCamH).toFloat(), 0.09f);
    EXPECT_FLOAT_EQ(lsect("00-070", fld::LSect::RCamH).toFloat(), 0.09f);
}

// A locked section is left as it was by both transfer buttons and by the copy
// of formation levels into another project; each message counts its lines
// among those left out. Pressed again, the transfer changes nothing more.
TEST_F(BookWindow, ALockedSectionIsLeftAsItWasByTheTransferAndTheCopy) {
    exec("UPDATE LSect SET Lok = 1 WHERE chn = '00-020'");
    const QString sections = "SELECT * FROM LSect ORDER BY chn";
    const QString readings = "SELECT * FROM CSect ORDER BY chn, Side, oft";
    const QStringList lockedRow = testsupport::queryRows(db(), "SELECT * FROM LSect WHERE chn = '00-020'");
    const QStringList lockedReadings = testsupport::queryRows(db(), "SELECT * FROM CSect WHERE chn = '00-020'");
    frmGrl& g = open();
    testsupport::UserKeys keys(&g);
    put(g.books[0], {{"00-020", "", "0", "", "", "", "", "", "99.5", "kerb"},
                     {"00-020", "9.5", "", "", "", "", "", "", "99.1"},
                     {"00-040", "", "0", "", "", "", "", "", "98.5"}});
    put(g.books[1], {{"00-020", "", "0", "", "", "", "", "", "101.5"}});
    struct Case {
        int button;
        const char* stored;
    };
    for (const Case& c : {Case{0, "New Update left it as it was."}, Case{1, "All Update wrote it again."}}) {
        SCOPED_TRACE(c.button);
        const QString message = QStringLiteral("Data update successfully...\n\n"
                                               "3 line(s) left out, their cells marked orange:\n"
                                               "- 3 of a locked section\n\n"
                                               "An orange Chainage cell of a reading: its point was stored already "
                                               "(1 line(s)); ") +
                                c.stored;
        dialogs().expectMessage(message);
        keys.press(g.cmdUpdate[c.button], Qt::Key_Space);
        EXPECT_EQ(dialogs().lastMessage(), message);
        for (int r : {1, 2, 3}) EXPECT_EQ(g.books[0].backColour(r, Chn), colour::Mark) << r;
        EXPECT_EQ(g.books[1].backColour(1, Chn), colour::Mark);
        EXPECT_EQ(testsupport::queryRows(db(), "SELECT * FROM LSect WHERE chn = '00-020'"), lockedRow);
        EXPECT_EQ(testsupport::queryRows(db(), "SELECT * FROM CSect WHERE chn = '00-020'"), lockedReadings);

        const QStringList before = testsupport::queryRows(db(), sections) + testsupport::queryRows(db(), readings);
        dialogs().expectMessage(message);
        keys.press(g.cmdUpdate[c.button], Qt::Key_Space);
        EXPECT_EQ(testsupport::queryRows(db(), sections) + testsupport::queryRows(db(), readings), before);
    }
    EXPECT_DOUBLE_EQ(lsect("00-040", fld::LSect::Grl).toDouble(), 98.5);

    // Formation levels into another project whose 00-020 is locked.
    testsupport::ProjectFolder other(3, 5);
    db::Database d = db::Database::Open(other.road(), ProjectKeys::projectKey());
    d.Execute("UPDATE LSect SET Lok = 1 WHERE chn = '00-020'");
    const QStringList otherRow = testsupport::queryRows(d, "SELECT * FROM LSect WHERE chn = '00-020'");
    const QStringList otherReadings = testsupport::queryRows(d, "SELECT * FROM CSect WHERE chn = '00-020'");
    put(g.books[1], {{"00-020", "", "0", "", "", "", "", "", "105"},
                     {"00-020", "", "", "9.5", "", "", "", "", "104"},
                     {"00-040", "", "0", "", "", "", "", "", "103"}});
    g.sstGRL->setCurrentIndex(1);
    dialogs().expectOpenFile(other.road());
    const QString copied = "Formation levels are written into " + QDir::toNativeSeparators(other.road()) +
                           "\n\n2 line(s) of a locked section left out.";
    dialogs().expectMessage(copied);
    keys.press(g.cmdCFrl, Qt::Key_Space);
    EXPECT_EQ(dialogs().lastMessage(), copied);
    EXPECT_EQ(testsupport::queryRows(d, "SELECT * FROM LSect WHERE chn = '00-020'"), otherRow);
    EXPECT_EQ(testsupport::queryRows(d, "SELECT * FROM CSect WHERE chn = '00-020'"), otherReadings);
    EXPECT_EQ(testsupport::queryRows(d, "SELECT FRL FROM LSect WHERE chn = '00-040'"), QStringList{"103"});
}

// The project's folder renamed while the project is open, then formation
// levels copied into "another project" that is this one at its new name: the
// same file is this project, which takes no write while it is away from its
// path, so the copy is refused naming the move, and so is the save of the
// books; nothing is written and the books stay unsaved. Renamed back, the
// copy is this instance's own change, run again it changes nothing, and the
// save of the books is stored.
TEST_F(BookWindow, FormationLevelsIntoThisProjectAtItsNewNameWaitForItsReturn) {
    ASSERT_TRUE(MdlRoad::WaitForCheck());
    frmGrl& g = open();
    testsupport::UserKeys keys(&g);
    put(g.books[1], {{"00-020", "", "0", "", "", "", "", "", "101.5"}, {"00-060", "1.5", "", "", "", "", "", "", "100"}});
    g.sstGRL->setCurrentIndex(1);
    const QString rows = "SELECT * FROM LSect ORDER BY chn";
    const QString readings = "SELECT * FROM CSect ORDER BY chn, Side, oft";
    const QStringList stored = testsupport::queryRows(db(), rows) + testsupport::queryRows(db(), readings);
    const QString renamed = scratch("moved") + "Renamed/";
    ASSERT_TRUE(QDir().rename(folder.chopped(1), renamed.chopped(1)));
    dialogs().expectOpenFile(renamed + "Road.mdb");
    dialogs().expectMessage(MdlRoad::MovedMessage(folder));
    keys.press(g.cmdCFrl, Qt::Key_Space);
    g.st.Chgd = true;
    dialogs().expectMessage(MdlRoad::MovedMessage(folder));
    keys.press(g.cmdSave, Qt::Key_Space);
    EXPECT_TRUE(g.st.Chgd);
    EXPECT_EQ(testsupport::queryRows(db(), rows) + testsupport::queryRows(db(), readings), stored);
    EXPECT_EQ(testsupport::rowCount(db(), "GFrl"), 0);

    ASSERT_TRUE(QDir().rename(renamed.chopped(1), folder.chopped(1)));
    const QString road = folder + "Road.mdb";
    QStringList after;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        dialogs().expectOpenFile(road);
        dialogs().expectMessage("Formation levels are written into " + QDir::toNativeSeparators(road));
        keys.press(g.cmdCFrl, Qt::Key_Space);
        const QStringList now = testsupport::queryRows(db(), rows) + testsupport::queryRows(db(), readings);
        if (run == 1) {
            EXPECT_EQ(now, after);
        }
        after = now;
    }
    EXPECT_DOUBLE_EQ(lsect("00-020", fld::LSect::FRL).toDouble(), 101.5);
    EXPECT_EQ(testsupport::queryRows(db(), "SELECT FRL, Rmk FROM CSect WHERE chn = '00-060' AND Side = 'L' AND oft = 1.5"),
              QStringList{"100|GF"});
    keys.press(g.cmdSave, Qt::Key_Space);
    EXPECT_FALSE(g.st.Chgd);
    EXPECT_EQ(testsupport::rowCount(db(), "GFrl"), 2);
}

TEST_F(BookWindow, LevelFileReplacesTheBookInFront) {
    const QString path = scratch("files") + "book.grl";
    {
        db::Database d = ProjectSchema::createLevelFile(path);
        d.Execute("INSERT INTO Grl (Ln, chn, oft, b, i, f, hI, rL, Rem) VALUES "
                  "(1, 'Ch02-540', -3.5, 1.5, NULL, NULL, 101.5, 100, 'BM'), (2, 'cp', 0, 0.8, NULL, 1.2, 100.9, 100.1, NULL)");
    }
    frmGrl& g = open();
    put(g.books[0], {{"kept"}});
    g.sstGRL->setCurrentIndex(1);
    g.st.Chgd = true;
    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::Cancel);
    g.cmdGRL_Click();
    EXPECT_TRUE(g.st.Chgd);

    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::No);
    dialogs().expectOpenFile(path);
    g.cmdGRL_Click();
    EXPECT_FALSE(g.st.Chgd);
    EXPECT_EQ(g.windowTitle(), "OrvaneGrl-" + path);
    ASSERT_EQ(g.books[1].rows(), 3);
    EXPECT_EQ(line(g.books[1], 1), "02-540|3.5|||1.5|||101.500|100.000|BM");
    EXPECT_EQ(line(g.books[1], 2), "CP||||0.8||1.2|100.900|100.100|");
    EXPECT_EQ(column(g.books[0], Chn), QStringList({"kept"}));

    // A project database is no level file: the book and the caption stay.
    dialogs().expectOpenFile(folder + "Road.mdb");
    dialogs().expectMessage("Your Selected file is not a grl database file");
    g.cmdGRL_Click();
    EXPECT_EQ(g.books[1].rows(), 3);
    EXPECT_EQ(g.windowTitle(), "OrvaneGrl-" + path);

    dialogs().expectOpenFile(std::nullopt);
    g.cmdGRL_Click();
    EXPECT_EQ(g.books[1].rows(), 3);
}

// A level file whose number columns hold words is refused naming the file,
// the line and the field; the book and the caption stay as they were.
TEST_F(BookWindow, LevelFileWithWordsForNumbersIsRefused) {
    const QString path = scratch("files") + "words.grl";
    {
        db::Database d = ProjectSchema::createLevelFile(path);
        d.Execute("INSERT INTO Grl (Ln, chn, oft, b, i, f, hI, rL, Rem) VALUES "
                  "(1, '02-540', 0, 1.5, NULL, NULL, 101.5, 100, NULL), (2, '02-560', 0, NULL, 1.2, NULL, NULL, 'abc', NULL)");
    }
    frmGrl& g = open();
    put(g.books[0], {{"kept", "", "0", "", "", "", "", "", "99.000"}});
    const QString title = g.windowTitle();
    dialogs().expectOpenFile(path);
    dialogs().expectMessage("'words.grl' cannot be read: line 2, rL: \"abc\" is not a number.");
    testsupport::UserKeys(&g).press(g.cmdGRL, Qt::Key_Space);
    EXPECT_EQ(dialogs().lastMessage(), "'words.grl' cannot be read: line 2, rL: \"abc\" is not a number.");
    ASSERT_EQ(g.books[0].rows(), 2);
    EXPECT_EQ(line(g.books[0], 1), "kept||0||||||99.000|");
    EXPECT_EQ(g.windowTitle(), title);
}

// A workbook of one sheet, "Book", of these rows of typed values.
void writeBook(const QString& path, const std::vector<QStringList>& rows) {
    sheet::Workbook wb;
    sheet::Worksheet& ws = wb.addWorksheet("Book");
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[size_t(r)].size(); ++c) ws.writeValue(r, c, rows[size_t(r)][c]);
    ASSERT_TRUE(wb.saveAs(path));
}

// Chainage cells that are no chainage ("TBM", "1e20abc", once read as
// 00-000) are left out at the import and counted; All Update then puts their
// lines into no section, so 00-000 keeps its levels, run after run. Text
// cells with a tab or blanks around their chainage are chainages, as "20" is,
// and reach their sections.
TEST_F(BookWindow, WorkbookCellsThatAreNoChainageReachNoSection) {
    const QString path = scratch("files") + "fieldbook.xlsx";
    // A leading "'" writes the rest as a text cell.
    writeBook(path, {{"Chn", "L", "C", "R", "BS", "IS", "FS", "HI", "RL"},
                     {"TBM", "", "0", "", "", "", "", "", "100.4"},
                     {"1e20abc", "", "0", "", "", "", "", "", "100.3"},
                     {"20", "", "0", "", "", "", "", "", "99.5"},
                     {"'540\t", "", "0", "", "", "", "", "", "98.1"},
                     {"'560 ", "", "0", "", "", "", "", "", "98.2"},
                     {"'580\t ", "", "0", "", "", "", "", "", "98.3"},
                     {"'600\tm", "", "0", "", "", "", "", "", "98.4"},
                     {"'\t02-620\t", "", "0", "", "", "", "", "", "98.5"}});
    const QStringList readings = readingsOf("00-000");
    const QVariant centre = lsect("00-000", fld::LSect::Grl);
    frmGrl& g = open();
    testsupport::UserKeys keys(&g);
    keys.press(g.cmdImport, Qt::Key_Space);
    const QString imported = "Chainage cells that are not a chainage (a chainage is written like 02-540 or 540) were left out, 2 in all: A2, "
                             "A3. Their lines were read without a chainage, so they go into no section.";
    dialogs().expectOpenFile(path);
    dialogs().expectMessage(imported);
    keys.press(g.cmdImpExl, Qt::Key_Space);
    EXPECT_EQ(dialogs().lastMessage(), imported);
    EXPECT_EQ(column(g.books[0], Chn), QStringList({"", "", "00-020", "00-540", "00-560", "00-580", "00-600", "02-620", ""}));
    EXPECT_EQ(column(g.books[0], RL),
              QStringList({"100.400", "100.300", "99.500", "98.100", "98.200", "98.300", "98.400", "98.500", ""}));

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        dialogs().expectMessage("Data update successfully...");
        keys.press(g.cmdUpdate[1], Qt::Key_Space);
        EXPECT_EQ(readingsOf("00-000"), readings);
        EXPECT_EQ(lsect("00-000", fld::LSect::Grl), centre);
        EXPECT_DOUBLE_EQ(lsect("00-020", fld::LSect::Grl).toDouble(), 99.5);
        const std::pair<const char*, double> blanked[] = {
            {"00-540", 98.1}, {"00-560", 98.2}, {"00-580", 98.3}, {"00-600", 98.4}, {"02-620", 98.5}};
        for (const auto& [chn, level] : blanked) {
            ASSERT_TRUE(hasSection(chn)) << chn;
            EXPECT_NEAR(lsect(chn, fld::LSect::Grl).toDouble(), level, 1e-4) << chn;
        }
        EXPECT_EQ(stored("Grl").first(), "|0|||||100.4|");   // saved without a chainage
    }
}

// Chainages in station notation or with words after their number ("0+540",
// "0 TBM", also after a tab), once read as 00-000 and 00-001, are no chainage
// either: imported into both books they are left out and counted, and All
// Update leaves the levels of 00-000 as they were.
TEST_F(BookWindow, WorkbookChainagesWithTextAfterTheirNumberReachNoSection) {
    const QString path = scratch("files") + "stations.xlsx";
    writeBook(path, {{"Chn", "L", "C", "R", "BS", "IS", "FS", "HI", "RL"},
                     {"0+540", "", "0", "", "", "", "", "", "555"},
                     {"1+020", "", "0", "", "", "", "", "", "555"},
                     {"0x10", "", "0", "", "", "", "", "", "555"},
                     {"0 TBM", "", "0", "", "", "", "", "", "555"},
                     {"'540\tTBM", "", "0", "", "", "", "", "", "555"}});
    const QStringList readings = readingsOf("00-000");
    const QVariant grl = lsect("00-000", fld::LSect::Grl);
    const QVariant frl = lsect("00-000", fld::LSect::FRL);
    frmGrl& g = open();
    testsupport::UserKeys keys(&g);
    const QString imported = "Chainage cells that are not a chainage (a chainage is written like 02-540 or 540) were left out, 5 in all: A2, "
                             "A3, A4, A5, A6. Their lines were read without a chainage, so they go into no section.";
    for (int bookShown : {0, 1}) {
        g.sstGRL->setCurrentIndex(bookShown);
        keys.press(g.cmdImport, Qt::Key_Space);
        if (bookShown == 0) dialogs().expectOpenFile(path);   // the workbook stays open for the next import
        dialogs().expectMessage(imported);
        keys.press(g.cmdImpExl, Qt::Key_Space);
        EXPECT_EQ(dialogs().lastMessage(), imported);
        EXPECT_EQ(column(g.books[size_t(bookShown)], Chn), QStringList({"", "", "", "", "", ""})) << bookShown;
    }
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        dialogs().expectMessage("Data update successfully...");
        keys.press(g.cmdUpdate[1], Qt::Key_Space);
        EXPECT_EQ(readingsOf("00-000"), readings);
        EXPECT_EQ(lsect("00-000", fld::LSect::Grl), grl);
        EXPECT_EQ(lsect("00-000", fld::LSect::FRL), frl);
        EXPECT_FALSE(hasSection("00-001"));
        EXPECT_FALSE(hasSection("00-540"));
    }
}

TEST_F(BookWindow, WorkbookImportReadsEitherLayout) {
    const QString path = scratch("files") + "fieldbook.xlsx";
    {
        sheet::Workbook wb;
        sheet::Worksheet& three = wb.addWorksheet("Three");
        const QStringList rows3[] = {{"Chn", "L", "C", "R", "BS", "IS", "FS", "HI", "RL"},
                                     {"1540", "", "0", "", "1.5", "", "", "101.5", "100"},
                                     {"1540", "2.5", "", "", "", "1,425", "", "", ""},
                                     {"cp", "", "", "", "0.8", "", "1.2", "", ""}};
        sheet::Worksheet& one = wb.addWorksheet("One");
        const QStringList rows1[] = {{"Chn", "Offset", "BS", "IS", "FS", "HI", "RL"},
                                     {"540.5", "-2.5", "", "1.25", "", "", "99"},
                                     {"540.5", "", "", "1.3", "", "", ""},
                                     {"2-560", "3", "", "1.1", "", "", ""}};
        for (int r = 0; r < 4; ++r) {
            // A decimal comma typed as text stays text in the sheet.
            for (int c = 0; c < rows3[r].size(); ++c)
                if (rows3[r][c].contains(u',')) three.writeText(r, c, rows3[r][c]);
                else three.writeValue(r, c, rows3[r][c]);
            for (int c = 0; c < rows1[r].size(); ++c) one.writeValue(r, c, rows1[r][c]);
        }
        ASSERT_TRUE(wb.saveAs(path));
    }
    frmGrl& g = open();
    put(g.books[0], {{"old", "", "", "", "", "", "", "", "", "remark"}});
    g.cmdImport_Click();
    EXPECT_TRUE(g.fraImport->isVisible());
    EXPECT_EQ(g.cboCol[4]->currentText(), "D");
    dialogs().expectOpenFile(path);
    g.cmdImpExl_Click();
    EXPECT_FALSE(g.fraImport->isVisible());
    EXPECT_EQ(g.cboSheet->currentText(), "Three");
    // "#0.###" keeps the point of a whole number; the row that ends the
    // import stays as an empty line in a short book.
    ASSERT_EQ(g.books[0].rows(), 5);
    EXPECT_EQ(line(g.books[0], 1), "01-540||0.||1.5|||101.500|100.000|");
    EXPECT_EQ(line(g.books[0], 2), "01-540|2.5||||1.425||||");
    EXPECT_EQ(line(g.books[0], 3), "CP||||0.8||1.2|||");
    EXPECT_EQ(line(g.books[0], 4), "|||||||||");

    // One signed offset column, appended; a row without an offset leaves no line.
    g.cmdImport_Click();
    g.chkNgv->setChecked(true);
    EXPECT_EQ(g.cboCol[1]->currentText(), "B");
    EXPECT_EQ(g.cboCol[9]->currentText(), "G");
    EXPECT_FALSE(g.cboCol[2]->isVisible());
    g.chkAppend->setChecked(true);
    g.cboSheet->setCurrentText("One");
    g.cmdImpExl_Click();
    ASSERT_EQ(g.books[0].rows(), 7);
    EXPECT_EQ(line(g.books[0], 4), "|||||||||");
    EXPECT_EQ(line(g.books[0], 5), "00-540.5|2.5||||1.25|||99.000|");
    EXPECT_EQ(line(g.books[0], 6), "2-560|||3.||1.1||||");
}

TEST_F(BookWindow, ExportsWriteTheBookInFront) {
    frmGrl& g = open();
    put(g.books[1], {{"01-540", "2.5", "", "", "", "1.250", "", "", "100.275"}, {"CP"}});
    g.sstGRL->setCurrentIndex(1);
    dialogs().expectMessage(folder + "FB_Frl.csv File is Created");
    g.cmdExpTxt_Click();
    EXPECT_EQ(files::readLines(folder + "FB_Frl.csv"),
              QStringList({"Village road", "FRL Field Book",
                           "Chainage,Left,Center,Right,B.S.,I.S.,F.S.,Hgt.Inst,R.Level.,Remark,",
                           "01-540,2.5,,,,1.250,,,100.275,,", "CP,,,,,,,,,,"}));
    dialogs().expectMessage(folder + "FbOrg.csv File is Created");
    g.cmdExQ_Click();
    EXPECT_EQ(files::readLines(folder + "FbOrg.csv"), QStringList({"1540,-2.5,100.275,"}));
}

TEST_F(BookWindow, ChangePointListJumpsBackAndExportsTheBenchMarks) {
    frmGrl& g = open("00-000");
    put(g.books[0], {{"00-000", "", "0", "", "1.5", "", "", "", "100", "BM"},
                     {"00-000", "2.5", "", "", "", "1.2"},
                     {"CP", "", "", "", "1.3", "", "1.1", "", "100.4"},
                     {"00-020", "", "0", "", "", "1.0", "", "", "", "kerb"},
                     {"00-020", "3"}});
    dialogs().expectModal("frmCP", [&](QWidget& window) {
        auto& cp = static_cast<frmCP&>(window);
        EXPECT_EQ(cp.windowTitle(), "All Change Points.");
        EXPECT_EQ(column(cp.list, Chn), QStringList({"00-000", "00-000", "CP"}));
        EXPECT_EQ(column(cp.list, 10), QStringList({"", "3", "4"}));
        // The first row stands for no book line: a double-click there does nothing.
        cp.list.setCurrent(1, 0);
        cp.MSFG_DblClick();
        EXPECT_TRUE(cp.isVisible());
        cp.list.setCurrent(2, IS);
        cp.MSFG->typeText("t");
        dialogs().expectMessage(folder + "TBMList.csv File is Created");
        cp.cmdExport_Click();
        cp.list.setCurrent(3, 0);
        cp.MSFG_DblClick();
        return 0;
    });
    g.cmdCP_Click();
    // The jump holds: the book does not go back to the chosen chainage.
    EXPECT_EQ(g.books[0].row(), 4);
    EXPECT_EQ(files::readLines(folder + "TBMList.csv"),
              QStringList({"Village road", "TBM. List", "SNo.,Chn,RL,Rem", "1,00-000,100,BM", "2,00-000,100.4,TBM",
                           "3,CP,,kerb"}));
    // The book itself is not changed by the list.
    EXPECT_EQ(g.books[0].text(3, Remark), "");

    // Closed without a jump, the book goes to the chosen chainage again.
    dialogs().expectModal("frmCP", [](QWidget& window) {
        static_cast<frmCP&>(window).cmdClose_Click();
        return 0;
    });
    g.cmdCP_Click();
    EXPECT_EQ(g.books[0].row(), 2);
}

TEST_F(BookWindow, ReviewComparesTheSavedBookWithTheSections) {
    addSection("02-540", 100, 101, {"L 2.5 100.125", "R 3 99.9"});
    dialogs().expectModal("frmFB", [&](QWidget& window) {
        auto& fb = static_cast<frmFB&>(window);
        EXPECT_EQ(fb.windowTitle(), "Field Book");
        dialogs().expectMessage("There is no record in Field Book File..");
        fb.cmdShow_Click();
        exec("INSERT INTO Grl (Ln, chn, oft, b, i, f, hI, rL, Rem) VALUES "
             "(1, '02-540', -2.5, NULL, 1.25, NULL, NULL, 100, 'a'), (2, '02-540', 3, NULL, 1.25, NULL, NULL, 100, NULL),"
             "(3, 'CP', 0, 1.1, NULL, 1.2, 101, 99, NULL), (4, '02-540', 7, NULL, 1, NULL, NULL, 99, NULL)");
        fb.cmdShow_Click();
        EXPECT_TRUE(fb.pbr1->isHidden());
        EXPECT_EQ(fb.grid.rows(), 5);
        EXPECT_EQ(fb.grid.text(1, 9), "100.125");
        EXPECT_EQ(fb.grid.text(1, 10), "0.125");
        EXPECT_EQ(fb.grid.text(1, 11), "1.125");
        EXPECT_EQ(fb.grid.text(1, 12), "a");
        EXPECT_EQ(fb.grid.text(2, 10), "-0.10");
        EXPECT_EQ(fb.grid.text(2, 11), "1.35");
        EXPECT_EQ(fb.grid.text(3, 2), "");   // a change point is not compared
        EXPECT_EQ(fb.grid.text(3, 9), "");
        EXPECT_EQ(fb.grid.text(4, 9), "");   // no such point
        dialogs().expectMessage("FBook.csv file Is generated");
        fb.cmdExport_Click();
        fb.cmdClose_Click();
        return 0;
    });
    openFieldBookReview(nullptr, db(), folder);
    const QStringList lines = files::readLines(folder + "FBook.csv");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "02-540,2.5,,,,1.25,,,100.000,100.125,0.125,1.125,a,");
}

TEST_F(BookWindow, FormationLevelsGoIntoAnotherProject) {
    testsupport::ProjectFolder other(3, 5);
    frmGrl& g = open();
    put(g.books[1], {{"00-020", "", "0", "", "", "", "", "", "101.5"}, {"00-060", "2", "", "", "", "", "", "", "100"}});
    g.sstGRL->setCurrentIndex(1);
    dialogs().expectOpenFile(other.road());
    dialogs().expectMessage("Formation levels are written into");
    g.cmdCFrl_Click();
    db::Database d = db::Database::Open(other.road(), ProjectKeys::projectKey());
    db::Recordset ls = d.OpenQuery("SELECT chn, FRL, Grl FROM LSect WHERE chn IN ('00-020', '00-060') ORDER BY chn");
    ASSERT_FALSE(ls.Eof());
    EXPECT_DOUBLE_EQ(ls.Value("FRL").toDouble(), 101.5);
    ls.MoveNext();
    ASSERT_FALSE(ls.Eof());
    EXPECT_DOUBLE_EQ(ls.Value("FRL").toDouble(), 100);
    EXPECT_DOUBLE_EQ(ls.Value("Grl").toDouble(), 100);
    ls.Close();
    db::Recordset cs = d.OpenQuery("SELECT FRL, Rmk FROM CSect WHERE chn = '00-060' AND Side = 'L'");
    ASSERT_FALSE(cs.Eof());
    EXPECT_DOUBLE_EQ(cs.Value("FRL").toDouble(), 100);
    EXPECT_EQ(cs.Value("Rmk").toString(), "FF");
}

} // namespace

// The keyboard commands, the area correction, the centre-line shift and the
// batch runs bound to the section editor over a generated project.
#include "EditorFixture.h"

#include "platform/db/Connection.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/GridView.h"
#include "platform/ui/KeyCodes.h"
#include "xsection/edit/BatchFrame.h"
#include "xsection/edit/SectionCommands.h"
#include "xsection/edit/ShiftFrame.h"
#include "platform/widgets/frmFront.h"
#include "tests/support/UserKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <sqlcipher/sqlite3.h>

namespace edittest {
namespace {

using ui::Answer;
namespace gc = design::gc;

class Commands : public EditorFixture {
protected:
    edit::SectionCommands* cmds = nullptr;
    int quantityUpdates = 0;

    void SetUp() override {
        EditorFixture::SetUp();
        cmds = ed->commands;
        ed->quantitiesChanged = [this] { ++quantityUpdates; };
    }
    void autoCal(const QString& from, const QString& to) {
        cmds->mnuAutoCal_Click();
        cmds->batchFrame->cboFrChn->setEditText(from);
        cmds->batchFrame->cboToChn->setEditText(to);
    }
    QString gridCell(int r, int c) const { return ed->grid.text(r, c); }
};

TEST_F(Commands, AutoCalChecksAndSavesTheRange) {
    exec("UPDATE LSect SET LfA = 0, RfA = 0, LcA = 0, RcA = 0, chk = 0");
    autoCal("00-020", "00-060");
    quantityUpdates = 0;
    const edit::BatchResult r = cmds->cmdStart_Click();
    EXPECT_EQ(r.worked, (QStringList{"00-020", "00-040", "00-060"}));
    EXPECT_EQ(r.saved, r.worked);
    for (const QString& c : r.saved) EXPECT_TRUE(lsect(c, fld::LSect::chk).toBool()) << c.toStdString();
    EXPECT_FALSE(lsect("00-080", fld::LSect::chk).toBool());
    // The quantities are computed once, at the end.
    EXPECT_EQ(quantityUpdates, 1);
    EXPECT_TRUE(ed->AskUser);
    EXPECT_FALSE(ed->env.batchRun);
    EXPECT_FALSE(cmds->progress().isVisible());
    EXPECT_TRUE(files::exists(folder + "Grr.grr"));
    const QStringList log = files::readLines(files::programFile("Orvane.yq9"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().endsWith("|00-020|00-060|" + folder));
}

TEST_F(Commands, AutoCalWithoutCalculationKeepsTheCheckedFlag) {
    exec("UPDATE LSect SET chk = 0 WHERE chn = '00-020'");
    exec("UPDATE LSect SET chk = 1 WHERE chn = '00-040'");
    autoCal("00-020", "00-040");
    cmds->batchFrame->chkSS[5]->setChecked(false);
    const edit::BatchResult r = cmds->cmdStart_Click();
    EXPECT_EQ(r.saved, (QStringList{"00-020", "00-040"}));
    EXPECT_FALSE(lsect("00-020", fld::LSect::chk).toBool());
    EXPECT_TRUE(lsect("00-040", fld::LSect::chk).toBool());
}

TEST_F(Commands, LockedSectionsAreNotSaved) {
    exec("UPDATE LSect SET Lok = 1, LfA = 7 WHERE chn = '00-040'");
    autoCal("00-020", "00-060");
    const edit::BatchResult r = cmds->cmdStart_Click();
    EXPECT_EQ(r.worked, (QStringList{"00-020", "00-040", "00-060"}));
    EXPECT_EQ(r.saved, (QStringList{"00-020", "00-060"}));
    EXPECT_EQ(lsect("00-040", fld::LSect::LfA).toDouble(), 7);
}

TEST_F(Commands, AutoCalSavesNoSectionWhoseCheckWasRefusedOrFailed) {
    // 00-040: a left road width of 0 refuses the check; 00-060: slopes of
    // 1E-40 overflow the design. Both stay as they were stored.
    exec("UPDATE LSect SET LRW = 0, chk = 0, LfA = 7 WHERE chn = '00-040'");
    exec("UPDATE LSect SET FSlp = 1E-40, CSlp = 1E-40, RFSlp = 1E-40, RCSlp = 1E-40, chk = 0, LfA = 7 "
         "WHERE chn = '00-060'");
    const QStringList readings = readingsOf("00-060");
    autoCal("00-020", "00-080");
    dialogs().expectModal("frmNotes");
    const edit::BatchResult r = cmds->cmdStart_Click();
    EXPECT_EQ(r.saved, (QStringList{"00-020", "00-080"}));
    EXPECT_EQ(r.notSaved, (QStringList{"00-040", "00-060"}));
    for (const char* c : {"00-040", "00-060"}) {
        EXPECT_FALSE(lsect(c, fld::LSect::chk).toBool()) << c;
        EXPECT_EQ(lsect(c, fld::LSect::LfA).toDouble(), 7) << c;
    }
    EXPECT_EQ(readingsOf("00-060"), readings);
    const QStringList log = files::readLines(folder + "Grr.grr");
    EXPECT_EQ(log.mid(0, 2), (QStringList{"00-040 Left road width is not valid or zero",
                                          "00-040 Check failed: not saved.."}));
    ASSERT_EQ(log.size(), 4);
    EXPECT_TRUE(log[2].startsWith("OrvaneMain-ChkMe-")) << log[2].toStdString();
    EXPECT_EQ(log[3], "00-060 Check failed: not saved..");
}

// A store that refuses every write (the project's file gone read-only) stops
// the run at the first section with one message saying how far it got, not one
// box per chainage; the sections stay as they were stored.
TEST_F(Commands, AutoCalStopsAtTheFirstStorageFailureWithOneMessage) {
    exec("UPDATE LSect SET chk = 0");
    autoCal("00-020", "00-080");
    sqlite3_exec(db().connection()->handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    dialogs().expectMessage("OrvaneMain-");
    const edit::BatchResult r = cmds->cmdStart_Click();
    sqlite3_exec(db().connection()->handle(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.saved.isEmpty());
    EXPECT_EQ(r.worked, QStringList{"00-020"});
    EXPECT_TRUE(dialogs().lastMessage().endsWith(
        "is read-only; the change was not stored.\nThe run stopped at 00-020: 0 of 4 chainages were saved."))
        << dialogs().lastMessage().toStdString();
    EXPECT_EQ(dialogs().messages().size(), 1);
    for (const char* c : {"00-020", "00-040", "00-060", "00-080"}) EXPECT_FALSE(lsect(c, fld::LSect::chk).toBool()) << c;
    EXPECT_FALSE(ed->env.batchRun);
}

// Sixty sections 00-000 .. 01-180: "1-000" sorts after "09-980" as a text.
class LongRoadCommands : public Commands {
protected:
    int chainages() const override { return 60; }
    int readings() const override { return 3; }
};

// Typed ends of an AutoCal run are read as chainages in the project's form:
// From "0-980" is 00-980 (as typed it is no entry of the list) and To "1-0"
// is 01-000, so the run works those two. An end that is no chainage is
// refused naming its box and nothing runs.
TEST_F(LongRoadCommands, AutoCalReadsATypedRangeAsChainages) {
    exec("UPDATE LSect SET chk = 0");
    testsupport::UserKeys keys(host.get());
    // AutoCal is the main window's menu item, F9; the host holds it as the main window does.
    QAction autoCal(QStringLiteral("AutoCal"), host.get());
    autoCal.setShortcut(QKeySequence(Qt::Key_F9));
    host->addAction(&autoCal);
    QObject::connect(&autoCal, &QAction::triggered, cmds, [this] { cmds->mnuAutoCal_Click(); });
    keys.press(ed->lstChn, Qt::Key_F9);
    keys.retype(cmds->batchFrame->cboFrChn, "0-980");
    keys.retype(cmds->batchFrame->cboToChn, "40");
    dialogs().expectMessage("To Chainage: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    keys.press(ed->cmdStart, Qt::Key_Space);
    db::Recordset none = db().OpenQuery("SELECT COUNT(*) AS n FROM LSect WHERE chk <> 0");
    EXPECT_EQ(none.Value(u"n").toInt(), 0);
    none.Close();

    keys.retype(cmds->batchFrame->cboToChn, "1-0");
    keys.press(ed->cmdStart, Qt::Key_Space);
    db::Recordset rs = db().OpenQuery("SELECT chn FROM LSect WHERE chk <> 0 ORDER BY chn");
    QStringList checked;
    for (; !rs.Eof(); rs.MoveNext()) checked << rs.Value(u"chn").toString();
    rs.Close();
    EXPECT_EQ(checked, (QStringList{"00-980", "01-000"}));
    const QStringList log = files::readLines(files::programFile("Orvane.yq9"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().endsWith("|00-980|01-000|" + folder)) << log.last().toStdString();
}

// A project stored with three kilometre digits.
class ThreeDigitCommands : public Commands {
protected:
    int kmDigits() const override { return 3; }
};

TEST_F(ThreeDigitCommands, AutoCalSavesEachSectionUnderItsStoredText) {
    exec("UPDATE LSect SET chk = 0");
    autoCal("000-020", "000-060");
    const edit::BatchResult r = cmds->cmdStart_Click();
    EXPECT_EQ(r.saved, (QStringList{"000-020", "000-040", "000-060"}));
    for (const QString& c : r.saved) EXPECT_TRUE(lsect(c, fld::LSect::chk).toBool()) << c.toStdString();
    db::Recordset rs = db().OpenQuery("SELECT COUNT(*) AS n FROM LSect");
    EXPECT_EQ(rs.Value(u"n").toInt(), 6);
    rs.Close();
    EXPECT_EQ(ed->list.items(), (QStringList{"000-000", "000-020", "000-040", "000-060", "000-080", "000-100"}));
}

TEST_F(Commands, ANoticeThatTheFileIsDamagedWaitsForTheEndOfTheRun) {
    // The progress window takes the events waiting while the run works; the
    // notice closes the project, so it must not come in the middle of the run.
    QStringList told;
    MdlRoad::OnProjectDamaged = [&](const QString& m) { told << m + (ed->env.batchRun ? " during" : " after"); };
    QMetaObject::invokeMethod(
        qApp, [] { if (MdlRoad::OnProjectDamaged) MdlRoad::OnProjectDamaged("damaged"); }, Qt::QueuedConnection);
    autoCal("00-020", "00-060");
    EXPECT_EQ(cmds->cmdStart_Click().saved.size(), 3);
    MdlRoad::OnProjectDamaged = nullptr;
    EXPECT_EQ(told, QStringList{"damaged after"});
}

TEST_F(Commands, StartRefusedWhileASectionIsEdited) {
    load("00-020");
    ed->cmdEdit_Click();
    autoCal("00-000", "00-100");
    dialogs().expectMessage("Current C/S is not saved, 1st save it");
    EXPECT_FALSE(cmds->cmdStart_Click().started);
    ed->cmdCancel_Click();
    // Corrections that went through neither Check nor Save refuse it as well.
    ed->env.unSaved = true;
    dialogs().expectMessage("Current C/S is not saved, 1st save it");
    EXPECT_FALSE(cmds->cmdStart_Click().started);
}

TEST_F(Commands, ChainageMissingMidRunIsLogged) {
    exec("DELETE FROM LSect WHERE chn = '00-040'");
    autoCal("00-020", "00-060");
    dialogs().expectModal("frmNotes");
    const edit::BatchResult r = cmds->cmdStart_Click();
    EXPECT_EQ(r.worked, (QStringList{"00-020", "00-060"}));
    EXPECT_EQ(files::readLines(folder + "Grr.grr"), QStringList{"00-040 Chainage not found.."});
    EXPECT_EQ(ed->list.indexOf("00-040"), -1);
}

TEST_F(Commands, GridKeysThroughTheView) {
    load("00-020");
    ed->cmdEdit_Click();
    ed->grid.setCurrent(1, gc::Grl);
    ed->grid.setText(1, gc::Grl, "");
    ed->MSFG->typeText("101.5");
    EXPECT_EQ(gridCell(1, gc::Grl), "101.5");
    EXPECT_TRUE(ed->env.unSaved);
    dialogs().expectInput("Enter Number to Add:", "0.1234");
    ed->MSFG->typeText("+");
    EXPECT_EQ(gridCell(1, gc::Grl), "101.625");
    ed->grid.setCurrent(1, gc::Grl);
    ed->MSFG->sendKey(ui::key::Delete);
    EXPECT_EQ(gridCell(1, gc::Grl), "");

    // While Delete's value can be put back, Esc is the grid's and not the
    // Cancel button's shortcut; afterwards it is Cancel's again.
    auto gridKeepsEscape = [this] {
        QKeyEvent e(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
        e.ignore();
        QApplication::sendEvent(ed->MSFG, &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(gridKeepsEscape());
    ed->MSFG->sendKey(ui::key::Escape);
    EXPECT_EQ(gridCell(1, gc::Grl), "101.625");
    EXPECT_FALSE(gridKeepsEscape());
    EXPECT_TRUE(ed->EdtMode);
}

TEST_F(Commands, FindLoadsTheChainage) {
    state.kmDigit = "2";
    dialogs().expectInput("Enter Chainage to FIND...", "40");
    int key = ui::key::F3;
    cmds->lstChn_KeyDown(key, 0);
    EXPECT_EQ(ed->tpl.txtChn, "00-040");
    EXPECT_EQ(ed->list.currentText(), "00-040");
}

TEST_F(Commands, AreaCorrectionOnALockedSectionChangesNothing) {
    exec("UPDATE LSect SET Lok = 1 WHERE chn = '00-020'");
    load("00-020");
    ed->grid.setCurrent(2, gc::Grl);
    const QString level = gridCell(2, gc::Grl);
    dialogs().expectInput("Enter Cutting Area: ", "12.5");
    dialogs().expectMessage("This Chainage is Locked.. Please unloak to EDIT..");
    cmds->lblCT_Click();
    EXPECT_EQ(gridCell(2, gc::Grl), level);
    EXPECT_FALSE(ed->EdtMode);
}

TEST_F(Commands, TargetZeroOfAreaCorrectionTakesOnlyTheChosenKind) {
    // Left in cutting, right in filling, designed by a real Check: a target of
    // 0 for the cutting flattens only the rows with a cutting, and the filling
    // stays as it was.
    addSection("00-210", 100.5, 100.5, {"L 3 100.8", "L 5 101.5", "L 9 102", "R 3 100.2", "R 5 99.5", "R 9 98.5"});
    load("00-210");
    ed->cmdEdit_Click();
    ASSERT_TRUE(ed->cmdChk_Click());
    const QString fill = ed->labels.lblFT;
    ASSERT_NE(fill, "--");
    ASSERT_NE(ed->labels.lblCT, "--");
    QStringList expected;
    for (int r = 1; r < ed->grid.rows(); ++r)
        expected << (vb::Val(gridCell(r, gc::Cuting)) > 0 ? gridCell(r, gc::Frl) : gridCell(r, gc::Grl));
    dialogs().expectInput("Enter Cutting Area: ", "0");
    dialogs().expectMessage("G.R.L. equal to its F.R.L.", Answer::Yes);
    cmds->lblCT_Click();
    QStringList ground;
    for (int r = 1; r < ed->grid.rows(); ++r) ground << gridCell(r, gc::Grl);
    EXPECT_EQ(ground, expected);
    EXPECT_EQ(ed->labels.lblCT, "--");
    EXPECT_EQ(ed->labels.lblFT, fill);
}

TEST_F(Commands, ShiftInEditMode) {
    load("00-020");
    EXPECT_FALSE(ed->cmdShifting->isEnabled());
    ed->cmdEdit_Click();
    EXPECT_TRUE(ed->cmdShifting->isEnabled());
    const int rows = ed->grid.rows();
    cmds->cmdShifting_Click();
    EXPECT_TRUE(cmds->fShift->isVisibleTo(cmds->fShift->parentWidget()));
    cmds->fShift->txtShift->setText("0.3");
    cmds->cmdShift_Click();
    EXPECT_FALSE(cmds->fShift->isVisibleTo(cmds->fShift->parentWidget()));
    EXPECT_EQ(ed->grid.rows(), rows + 1);
    EXPECT_TRUE(ed->env.unSaved);
}

TEST_F(Commands, DrawingOptionWaitsForTheDrawing) {
    cmds->mnuAuto_Click();
    EXPECT_FALSE(cmds->batchFrame->chkSS[1]->isEnabled());
    dialogs().expectMessage("1st click on 'Draw Section ....' check box.");
    EXPECT_FALSE(cmds->cmdStart_Click().started);
}

TEST_F(Commands, LockWritesTheSectionInTheEditor) {
    load("00-020");
    ed->CQty();   // walks the section table: its current row is no longer 00-020
    ed->imgUnLock_Click();
    EXPECT_TRUE(lsect("00-020", fld::LSect::Lok).toBool());
    EXPECT_FALSE(lsect("00-100", fld::LSect::Lok).toBool());
    EXPECT_TRUE(ed->locked);
    ed->CQty();
    ed->imgLock_Click();
    EXPECT_FALSE(lsect("00-020", fld::LSect::Lok).toBool());
    EXPECT_FALSE(ed->locked);
}

TEST_F(Commands, LockAfterAFailedLoadLocksNothing) {
    load("00-020");
    // Another window deleted 00-040: its load fails, and the section still
    // shown is not the one to lock.
    select("00-040");
    exec("DELETE FROM LSect WHERE chn = '00-040'");
    dialogs().expectMessage("Not Found");
    ed->imgUnLock_Click();
    EXPECT_FALSE(lsect("00-020", fld::LSect::Lok).toBool());
    EXPECT_FALSE(ed->locked);
    // Unsaved corrections kept at the question: nothing is locked either.
    load("00-060");
    ed->env.unSaved = true;
    dialogs().expectMessage("You make corrections", Answer::No);
    ed->imgUnLock_Click();
    EXPECT_FALSE(lsect("00-060", fld::LSect::Lok).toBool());
}

TEST_F(Commands, LockRefusedWhileEditingOrUnsaved) {
    load("00-020");
    ed->cmdEdit_Click();
    dialogs().expectMessage("1st Save or Cancel the Chainage being edited...");
    ed->imgUnLock_Click();
    dialogs().expectMessage("1st Save or Cancel the Chainage being edited...");
    ed->imgLock_Click();
    EXPECT_FALSE(lsect("00-020", fld::LSect::Lok).toBool());
    ed->cmdCancel_Click();
    // A new section that was never stored has no row to lock.
    ed->cmdNew_Click();
    ed->cmdCancel_Click();
    dialogs().expectMessage("1st Save this Chainage...");
    ed->imgLock_Click();
}

TEST_F(Commands, MenuCommandsOpenTheFrameAndTheNotes) {
    cmds->mnuAutoCal_Click();
    EXPECT_TRUE(ed->ff5->isVisibleTo(ed->ff5->parentWidget()));
    EXPECT_GT(cmds->batchFrame->cboFrChn->count(), 0);
    EXPECT_FALSE(cmds->batchFrame->chkSS[1]->isVisibleTo(cmds->batchFrame));
    dialogs().expectMessage("There is no Corrections..");
    dialogs().expectModal("frmNotes");
    cmds->mnuChn_Click();
}

} // namespace
} // namespace edittest

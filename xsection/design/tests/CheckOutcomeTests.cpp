// Section check: its one message, the check-message log in batch runs, run-time
// failures, runaway side slopes and stale remark codes.
#include "SectionFixture.h"
#include "platform/files/TextFile.h"
#include "xsection/design/CheckLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace designtest {
namespace {

class CheckOutcome : public SectionFixture {
protected:
    QTemporaryDir project;
    QStringList notes;

    void SetUp() override {
        SectionFixture::SetUp();
        env.projectFolder = project.path() + "/";
        env.addNote = [this](const QString& line) { notes << line; };
        plainTemplate();
    }
    QStringList log() const {
        return files::exists(checkLogPath(env)) ? files::readLines(checkLogPath(env)) : QStringList{};
    }
    // A fill section that designs without a message.
    void fillSection() {
        centre("99", "100");
        bothSides({{"3", "99"}, {"5", "99"}, {"9", "97"}});
    }
};

TEST_F(CheckOutcome, MessageBoxThenAreasOutsideABatchRun) {
    centre("", "100");
    left("3", "99", "100");
    dialogs().expectMessage("00-100 Enter GRL 1st.");
    EXPECT_EQ(d.ChkMe(), CheckResult::Refused);
    // The areas of the undesigned grid: centre height 100 - 0 carried into the
    // strip to 3 (height 1): (100 + 1) / 2 × 3 = 151.5.
    EXPECT_EQ(labels.lblFL, "151.5");
    EXPECT_FALSE(files::exists(checkLogPath(env)));
    EXPECT_TRUE(env.chkMsg.isEmpty());
    EXPECT_FALSE(env.batchErr);
}

TEST_F(CheckOutcome, BatchRunLogsInsteadOfShowing) {
    env.batchRun = true;
    centre("", "100");
    left("3", "99", "100");
    EXPECT_EQ(d.ChkMe(), CheckResult::Refused);
    EXPECT_EQ(notes, QStringList{"00-100 Enter GRL 1st."});
    EXPECT_EQ(log(), QStringList{"00-100 Enter GRL 1st."});
    EXPECT_TRUE(env.batchErr);
    // A second logged run appends.
    d.ChkMe();
    EXPECT_EQ(log().size(), 2);
    // The log holds one CR LF line per message.
    QFile f(checkLogPath(env));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("00-100 Enter GRL 1st.\r\n00-100 Enter GRL 1st.\r\n"));
}

TEST_F(CheckOutcome, RunWithoutMessageTouchesNothing) {
    env.batchRun = true;
    fillSection();
    EXPECT_EQ(d.ChkMe(), CheckResult::Designed);
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_FALSE(files::exists(checkLogPath(env)));
    EXPECT_FALSE(env.batchErr);
    EXPECT_NE(labels.lblFL, "--");
}

TEST_F(CheckOutcome, LastMessageWins) {
    // The existing-carriageway message (centre levels differ) is replaced by the
    // later drain message of the left side in cutting.
    tpl.setChkExCamWt(true);
    tpl.chkLG = true;
    tpl.txtInvLvl[0] = "101";
    centre("100.6", "100");
    bothSides({{"3", "100.6"}, {"5", "100.6"}, {"9", "103"}});
    dialogs().expectMessage("Chn. 00-100, Left Side Drainage  INVERTED LEVEL is WRONG.., CHECK it....");
    d.ChkMe();
    EXPECT_EQ(dialogs().messages().size(), 1);
}

TEST_F(CheckOutcome, RunTimeFailureIsReportedAndTheSectionNotChecked) {
    // A fill slope of 0 divides by zero: the error's message, no areas, the
    // grid shown again.
    tpl.cboFill[0] = "0";
    fillSection();
    labels.setAll("9");
    dialogs().expectMessage("OrvaneMain-ChkMe-0, Division by zero");
    EXPECT_EQ(d.ChkMe(), CheckResult::Failed);
    EXPECT_EQ(labels.lblFL, "--");
    EXPECT_TRUE(grid.isVisible());
    for (int r = 1; r < grid.rows(); ++r) EXPECT_EQ(cell(r, gc::Spare), "") << r;
}

TEST_F(CheckOutcome, FailureInABatchRunIsLoggedNotSwallowed) {
    env.batchRun = true;
    env.errLoc = 7;
    tpl.cboFill[0] = "1E-40";   // the slope drop overflows a Single
    fillSection();
    EXPECT_EQ(d.ChkMe(), CheckResult::Failed);
    EXPECT_EQ(notes, QStringList{"OrvaneMain-ChkMe-7, Overflow"});
    EXPECT_EQ(log(), QStringList{"OrvaneMain-ChkMe-7, Overflow"});
    EXPECT_TRUE(env.batchErr);
}

TEST_F(CheckOutcome, UnwritableLogIsAFailure) {
    env.batchRun = true;
    env.projectFolder = project.path() + "/missing/folder/";
    centre("", "100");
    left("3", "99", "100");
    EXPECT_EQ(d.ChkMe(), CheckResult::Failed);
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0], "00-100 Enter GRL 1st.");
    EXPECT_TRUE(notes[1].startsWith("OrvaneMain-ChkMe-0, "));
    EXPECT_EQ(env.chkMsg, "00-100 Enter GRL 1st.");   // kept, as after any failure
}

TEST_F(CheckOutcome, SlopeThatNeverMeetsTheGroundIsCapped) {
    // A 1000:1 fill slope drops 0.002 per 2 m, which rounds away at the level
    // step: in the grid it never reaches the ground 99.0. The run is capped at
    // 500 m beyond the readings, its rows are taken out again, and the check
    // stops with a message (the right side is not designed).
    tpl.cboFill[0] = "1000";
    fillSection();
    dialogs().expectMessage(
        "00-100, Left Side Slope 1000 does not meet the Ground within 500m. beyond the Readings...Check it..");
    EXPECT_EQ(d.ChkMe(), CheckResult::Refused);
    // At 9: 99.86 - 4 / 1000 = 99.856, shown 99.855; the next 2 m drop only 0.002.
    EXPECT_EQ(sideRows(u'L'), (QStringList{"3 99 99.94 6", "5 99 99.86 10", "9 97 99.855 "}));
    EXPECT_EQ(sideRows(u'R').size(), 3);
    for (int r = 1; r < grid.rows(); ++r) EXPECT_EQ(cell(r, gc::Spare), "") << r;
}

TEST_F(CheckOutcome, OverrunOnTheRightKeepsTheLeftSideRows) {
    // The left fill slope meets the ground beyond the left readings, on a
    // computed row added 2 m out (8); the right slope of 1000:1 never meets:
    // only the rows the right side added are taken out.
    centre("99", "100");
    left("3", "99");
    left("5", "99");
    left("6", "98.5");
    right("3", "99");
    right("5", "99");
    right("9", "97");
    tpl.cboFill[1] = "1000";
    dialogs().expectMessage(
        "00-100, Right Side Slope 1000 does not meet the Ground within 500m. beyond the Readings...Check it..");
    EXPECT_EQ(d.ChkMe(), CheckResult::Refused);
    // From 6 (99.36) the slope meets the level 98.5 at 6 + 0.86 × 2 = 7.72, shown 7.7.
    EXPECT_EQ(sideRows(u'L'), (QStringList{"3 99 99.94 6", "5 99 99.86 10", "6 98.5 99.36 ",
                                           "7.7 98.5 98.5 11*", "8 98.5 -- *"}));
    // (1 + 0.94) / 2 × 3 + (0.94 + 0.86) / 2 × 2 + 0.86 + 0.86 / 2 × 1.7 = 6.301.
    EXPECT_EQ(labels.lblFL, "6.301");
    EXPECT_EQ(sideRows(u'R').size(), 3);
}

TEST_F(CheckOutcome, FormationFarBeyondTheReadingsIsCapped) {
    // A right formation width of 5000 m would append 2500 rows of ground.
    tpl.txtRW = "5000";
    fillSection();
    dialogs().expectMessage("00-100, Right Side Formation runs more than 500m. beyond the Readings...Check it..");
    EXPECT_EQ(d.ChkMe(), CheckResult::Refused);
    // The added ground rows are gone; what is left besides the readings are
    // computed rows (a meet row where the falling formation passed the ground),
    // which the next check removes.
    int readings = 0;
    for (int r = 2; r < grid.rows(); ++r)
        if (sideOf(grid, r) == u'R' && !isComputed(grid, r)) ++readings;
    EXPECT_EQ(readings, 3);
    EXPECT_LT(grid.rows(), 12);
}

TEST_F(CheckOutcome, StaleRemarkCodesAreClearedBeforeTheDesign) {
    // An earlier check left "14" on a reading and a computed row; the computed
    // row's removal puts remarks back, but the check clears its own codes. A
    // remark of another kind stays.
    fillSection();
    grid.setText(rowAt(u'L', 9), gc::Rem, "14");
    grid.setText(rowAt(u'R', 9), gc::Rem, "Survey peg");
    left("9", "97");   // stands in for a computed row of the earlier check
    const int computed = grid.rows() - 1;
    for (int c = 1; c < gc::Count; ++c) grid.setBackColour(computed, c, ComputedBack);
    d.ChkMe();
    EXPECT_EQ(cell(rowAt(u'R', 9), gc::Rem), "Survey peg");
    for (int r = 2; r < grid.rows(); ++r) EXPECT_NE(cell(r, gc::Rem), "14") << r;
    // With the right gutter box ticked, Cal finds no gutter on the right.
    tpl.chkLG = true;
    d.CalCal();
    EXPECT_EQ(labels.lblGL, "--");
}

TEST_F(CheckOutcome, CheckCommandLinesGoToTheSameLog) {
    env.batchRun = true;
    reportCheckMessage(env, "00-100 Left road width is not valid or zero");
    EXPECT_EQ(log(), QStringList{"00-100 Left road width is not valid or zero"});
    EXPECT_TRUE(env.batchErr);
}

} // namespace
} // namespace designtest

// Section check: early exits and validation of the template against the readings.
#include "SectionFixture.h"

namespace designtest {
namespace {

using CheckValidation = SectionFixture;

// With only the centre row, ChkMe returns NoReadings. The labels set to "1.0" are expected to read
// "--" afterwards. The grid keeps just its header and centre rows and ends up shown.
TEST_F(CheckValidation, CentreOnlyDoesNothingButTheLabels) {
    labels.setAll("1.0");
    centre("100", "100");
    EXPECT_EQ(d.ChkMe(), CheckResult::NoReadings);
    EXPECT_EQ(labels.lblFL, "--");
    EXPECT_EQ(labels.lblGT, "--");
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.rows(), 2);
}

// Refusals come in order. A blank centre G.R.L. is reported first and ChkMe returns Refused; once
// the G.R.L. is filled in, the blank F.R.L. is reported on the next call. Each message starts with
// the chainage.
TEST_F(CheckValidation, GroundIsTestedBeforeFormation) {
    plainTemplate();
    centre("", "");
    left("3", "100");
    dialogs().expectMessage("00-100 Enter GRL 1st.");
    EXPECT_EQ(d.ChkMe(), CheckResult::Refused);
    centre("100", "");
    dialogs().expectMessage("00-100 Enter FRL 1st.");
    d.ChkMe();
    // The refusal leaves env.chkMsg empty and the grid shown again.
    EXPECT_TRUE(env.chkMsg.isEmpty());
    EXPECT_TRUE(grid.isVisible());
}

// The message prefix is expected to come from env.sectionChainage, set here apart from
// tpl.txtChn's "00-100", so the expected text shows which of the two is used.
TEST_F(CheckValidation, MessagesNameTheSectionInTheEditor) {
    env.sectionChainage = "01-250";   // not whatever row a recordset stands on
    centre("", "100");
    left("3", "100");
    dialogs().expectMessage("01-250 Enter GRL 1st.");
    d.ChkMe();
}

// The centre G.R.L. 100.000 and F.R.L. 100.500 differ, so the existing carriageway is switched off
// with a message. It goes through the template's setter, so the changed callback records
// "chkExCamWt" and the box's visibility rule runs.
TEST_F(CheckValidation, DifferentCentreLevelsSwitchTheExistingCarriagewayOff) {
    plainTemplate();
    tpl.setChkExCamWt(true);
    QStringList events;
    tpl.changed = [&](const char* c, int) { events << c; };
    centre("100.000", "100.500");
    left("3", "99.5");
    left("5", "99.5");
    right("3", "99.5");
    right("5", "99.5");
    dialogs().expectMessage("00-100 Here GRL & FRL is different so Existing carriage is going OFF");
    d.ChkMe();
    EXPECT_FALSE(tpl.chkExCamWt);
    EXPECT_TRUE(events.contains("chkExCamWt"));
    EXPECT_FALSE(tpl.layout.boxVisible);   // the box's click rule ran
    // Designed without an existing carriageway: the reading at 3 is the
    // carriageway edge, 100.5 - 0.06.
    EXPECT_EQ(cell(rowAt(u'L', 3), gc::Frl), "100.44");
}

// This runs with mirror on, so only txtLW is checked against existing width plus box width: 4.9 <
// 3.5 + 1.5 = 5.0 is refused.
TEST_F(CheckValidation, BoxBesideTheExistingCarriagewayMustFitWithMirror) {
    plainTemplate();
    tpl.setChkExCamWt(true);
    tpl.setChkMid(true);
    tpl.txtExCamWt[0] = tpl.txtExCamWt[1] = "3.5";
    tpl.txtBoxLen[0] = "1.5";
    centre("100", "100");
    left("3", "100");
    tpl.txtLW = "4.9";
    dialogs().expectMessage(
        "00-100 Formation width 4.9m. is less then Ex.carriage 3.5m. + Box Width 1.5m. ...Check it..");
    d.ChkMe();
    // 5.0 is not less than 3.5 + 1.5: the check goes on (and misses the 3.5 readings).
    tpl.txtLW = "5.0";
    // Once the width passes, the check looks for a reading at the 3.5 m existing edge, which
    // neither side has; the right side is the one reported.
    dialogs().expectMessage("00-100, Right Existing Carraige way Reading 3.5m. is not found in Data Please Check it...");
    d.ChkMe();
    // With BCS only the existing width counts.
    tpl.setChkBCS(true);
    tpl.txtLW = "4.9";
    // Under BCS, 4.9 >= 3.5 passes the width check and the missing-reading message comes again,
    // matched here by part of its text.
    dialogs().expectMessage("Right Existing Carraige way Reading 3.5m.");
    d.ChkMe();
    tpl.txtLW = "3.4";
    // 3.4 < 3.5 is refused, with the shorter message that leaves out the box width.
    dialogs().expectMessage("00-100 Formation width 3.4m. is less then Ex.carriage 3.5m.... Check it..");
    d.ChkMe();
}

// An existing width of 0 turns the option off. No message is scripted for this call.
TEST_F(CheckValidation, MirrorWithZeroExistingWidthSwitchesItOffQuietly) {
    plainTemplate();
    tpl.setChkExCamWt(true);
    tpl.txtExCamWt[0] = "0";
    centre("100", "100");
    left("3", "99.9");
    left("5", "99.9");
    left("9", "101");
    d.ChkMe();   // no message expected
    EXPECT_FALSE(tpl.chkExCamWt);
}

// Without mirror, each side's width is checked against its own existing and box widths. Left 4 < 5
// is reported first; with left at 6, right 4 < 5 is reported.
TEST_F(CheckValidation, WithoutMirrorTheLeftSideIsReportedFirst) {
    plainTemplate();
    tpl.setChkMirror(false);
    tpl.setChkExCamWt(true);
    tpl.setChkMid(true);
    tpl.txtExCamWt[0] = tpl.txtExCamWt[1] = "3.5";
    tpl.txtBoxLen[0] = tpl.txtBoxLen[1] = "1.5";
    tpl.txtLW = tpl.txtRW = "4";
    centre("100", "100");
    left("3", "100");
    dialogs().expectMessage(
        "Left Formation width 4m. is less then Ex.carriage 3.5m. + Box Width 1.5m. ...Check it..");
    d.ChkMe();
    tpl.txtLW = "6";
    dialogs().expectMessage(
        "Right Formation width 4m. is less then Ex.carriage 3.5m. + Box Width 1.5m. ...Check it..");
    d.ChkMe();
    // With BCS only the existing widths count, left again first.
    tpl.setChkBCS(true);
    // Under BCS, left 3.4 < 3.5 is reported first; with left back at 4 (>= 3.5), right 3.4 is
    // reported.
    tpl.txtLW = "3.4";
    dialogs().expectMessage("Left Formation width 3.4m. is less then Ex.carriage 3.5m.... Check it..");
    d.ChkMe();
    tpl.txtLW = "4";
    tpl.txtRW = "3.4";
    dialogs().expectMessage("Right Formation width 3.4m. is less then Ex.carriage 3.5m.... Check it..");
    d.ChkMe();
}

TEST_F(CheckValidation, CentreFormationTooSmallForASingleStopsTheSide) {
    plainTemplate();
    centre("100", "1E-50");   // not 0 as a number, 0 once held as a Single
    left("3", "100");
    dialogs().expectMessage("Enter F.R.L. First");
    d.ChkMe();
    // expectMessage matches part of the text; lastMessage gives the whole of it, with the chainage
    // in front.
    EXPECT_EQ(dialogs().lastMessage(), "00-100 Enter F.R.L. First");
    EXPECT_EQ(cell(rowAt(u'L', 3), gc::Frl), "");
}

TEST_F(CheckValidation, ZeroOffsetStopsWithRowsAboveAlreadyEmptied) {
    plainTemplate();
    centre("100", "100");
    left("3", "99", "99.1");
    left("", "99", "99.2");
    left("5", "99", "99.3");
    // The left reading with a blank offset sits in grid row 3.
    dialogs().expectMessage("Invalid Offset");
    d.ChkMe();
    // The row number in the message is the grid row.
    EXPECT_EQ(dialogs().lastMessage(), "00-100 Invalid Offset in Row 3 (Left)");
    // Rows 2 and 3 have already had their F.R.L. emptied when the check stops, while row 4 keeps
    // 99.3.
    EXPECT_EQ(cell(2, gc::Frl), "");
    EXPECT_EQ(cell(3, gc::Frl), "");
    EXPECT_EQ(cell(4, gc::Frl), "99.3");
    EXPECT_TRUE(grid.isVisible());
}

TEST_F(CheckValidation, EmptyRowsAtTheEndAreNoReadings) {
    // Rows the grid added at Enter (a side and nothing else) are taken off the
    // end: the check designs the section as if they were not there; Cal makes
    // up no levels for them.
    plainTemplate();
    centre("99", "100");
    bothSides({{"3", "99"}, {"5", "99"}, {"9", "97"}});
    d.ChkMe();
    const QStringList designed = sideRows(u'L') + sideRows(u'R');
    const QString fill = labels.lblFT;
    // The section is cleared, then two trailing Right rows are added with blank or space offsets
    // and no levels. The design and the fill label are expected to match the run without them.
    d.Clr();
    right("", "");
    right(" ", "");
    EXPECT_EQ(d.ChkMe(), CheckResult::Designed);
    EXPECT_EQ(sideRows(u'L') + sideRows(u'R'), designed);
    EXPECT_EQ(labels.lblFT, fill);
    // rows is counted after ChkMe has taken the two empty rows off. The one added next must also
    // be gone after CalMis.
    const int rows = grid.rows();
    right("", "");
    d.CalMis();
    EXPECT_EQ(grid.rows(), rows);
}

// The existing width is 2 on each side. The first call reports the left side, whose readings at
// 1.5 and 5 miss 2. After the right reading at 2 moves to 2.5, the right side's missing reading is
// reported.
TEST_F(CheckValidation, ExistingCarriagewayReadingMissing) {
    plainTemplate();
    tpl.setChkExCamWt(true);
    tpl.txtExCamWt[0] = tpl.txtExCamWt[1] = "2";
    centre("100", "100");
    left("1.5", "100");
    left("5", "100");
    right("2", "100");
    right("5", "100");
    dialogs().expectMessage(
        "00-100, Left Existing Carraige way Reading 2m. is not found in Data Please Check it...");
    d.ChkMe();
    grid.setText(rowAt(u'R', 2), gc::Offset, "2.5");
    dialogs().expectMessage(
        "00-100, Right Existing Carraige way Reading 2m. is not found in Data Please Check it...");
    d.ChkMe();
}

} // namespace
} // namespace designtest

// The area correction behind the total-area labels, and the meet-point and
// datum inputs beside the grid.
#include "GridKeysFixture.h"

#include "xsection/edit/MeetDatumInputs.h"

namespace edittest {
namespace {

using edit::AreaKind;
using ui::Answer;

// The fixture's area follows the G.R.L. of row 2. host.onCheck recomputes the labels at every
// checkSection, so each correction step sees a fresh area.
class AreaCorrection : public GridKeysFixture {
protected:
    // The check of this fixture: the total area follows the G.R.L. of row 2 by
    // `perMetre` square metres a metre (cut above 100, fill below).
    double perMetre = 1.0;
    double base = 100;
    void SetUp() override {
        GridKeysFixture::SetUp();
        rows({{"Center", "0", "100", "100"}, {"Left", "2", "100.5", "100", "--", "0.5"}, {"Left", "4", "100", "100"}});
        host.onCheck = [this] { refresh(); };
        refresh();
        at(2, gc::Offset);
    }
    void refresh() {
        // With G.R.L. 100.5, base 100 and perMetre 1, d is 0.5, giving lblCT "0.5" and lblFT "--".
        // With G.R.L. 99.5, d is -0.5 and lblFT is "0.5".
        const double d = (vb::Val(cell(2, gc::Grl)) - base) * perMetre;
        labels.lblCT = d > 0 ? vb::CStr(vb::Round(d, 3)) : QStringLiteral("--");
        labels.lblFT = d < 0 ? vb::CStr(vb::Round(-d, 3)) : QStringLiteral("--");
    }
    void correct(AreaKind kind) { edit::correctArea(grid, labels, host, kind); }
};

TEST_F(AreaCorrection, CuttingReachesItsTargetInSteps) {
    dialogs().expectInput("Enter Cutting Area: ", "0.98");
    correct(AreaKind::Cutting);
    EXPECT_EQ(dialogs().log().front().detail, "0.5");   // the label's text is offered
    EXPECT_EQ(dialogs().log().front().title, "Correction");
    // Steps of 0.48 / 5 = 0.096, rounded to 0.095 m; after the fifth the area
    // 0.975 is within a step of 0.98.
    EXPECT_EQ(cell(2, gc::Grl), "100.975");
    // One checkSection per step, then "cal" once the target is reached.
    EXPECT_EQ(host.calls, (QStringList{"checkSection", "checkSection", "checkSection", "checkSection",
                                       "checkSection", "cal"}));
    EXPECT_TRUE(host.corrected);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_TRUE(grid.isVisible());
}

TEST_F(AreaCorrection, TargetBelowTheShownAreaMovesTheOtherWay) {
    // Steps of -0.055 m: 100.445, 100.39, 100.335, 100.28.
    dialogs().expectInput("Enter Cutting Area: ", "0.23");
    correct(AreaKind::Cutting);
    EXPECT_EQ(cell(2, gc::Grl), "100.28");
    EXPECT_EQ(host.calls.count("checkSection"), 4);
}

TEST_F(AreaCorrection, FillingLowersTheGround) {
    // Here the fill shows 0.5. The target 0.98 gives steps of 0.095 downward, and five of them
    // reach 99.025.
    grid.setText(2, gc::Grl, "99.5");
    refresh();
    dialogs().expectInput("Enter Filling Area: ", "0.98");
    correct(AreaKind::Filling);
    EXPECT_EQ(cell(2, gc::Grl), "99.025");
    EXPECT_EQ(labels.lblFT, "0.975");
}

TEST_F(AreaCorrection, LargeLevelsAreWrittenWithoutLoss) {
    grid.setText(2, gc::Grl, "550.000");
    // With base 550 the area is 0. Then 0.09 / 5 = 0.018, taken as 0.02, and four steps give 0.08,
    // within 0.02 of 0.09.
    base = 550;   // nothing shown
    refresh();
    dialogs().expectInput("Enter Cutting Area: ", "0.09");
    correct(AreaKind::Cutting);
    // Steps of 0.02 m: 550.02, 550.04, 550.06, 550.08.
    EXPECT_EQ(cell(2, gc::Grl), "550.08");
}

TEST_F(AreaCorrection, RepliesThatChangeNothing) {
    const QString level = cell(2, gc::Grl);
    dialogs().expectInput("Enter Cutting Area: ", std::nullopt);   // Cancel
    // Cancel, an empty reply, the shown area, a non-number and a too-near target each leave the
    // level and the host untouched. Only the last two show a message.
    correct(AreaKind::Cutting);
    dialogs().expectInput("Enter Cutting Area: ", "");
    correct(AreaKind::Cutting);
    dialogs().expectInput("Enter Cutting Area: ", "0.5");   // the shown area
    correct(AreaKind::Cutting);
    dialogs().expectInput("Enter Cutting Area: ", "abc");
    dialogs().expectMessage("is not one...");
    correct(AreaKind::Cutting);
    // Within 0.0125 of the shown area the step rounds to 0.
    dialogs().expectInput("Enter Cutting Area: ", "0.51");
    dialogs().expectMessage("too near the shown area");
    correct(AreaKind::Cutting);
    EXPECT_EQ(cell(2, gc::Grl), level);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_FALSE(host.corrected);
}

TEST_F(AreaCorrection, TargetOutOfReachLeavesTheSectionAsItWas) {
    // Each step barely moves the area, so the 15 steps run out. The test expects the level and
    // label restored, with no "cal".
    perMetre = 0.001;   // the level hardly moves the area
    refresh();
    const QString before = labels.lblCT;
    dialogs().expectInput("Enter Cutting Area: ", "5");
    dialogs().expectMessage("could not be brought to 5 in 15 steps");
    correct(AreaKind::Cutting);
    EXPECT_EQ(host.calls.count("checkSection"), 15);
    EXPECT_EQ(cell(2, gc::Grl), "100.5");
    EXPECT_EQ(labels.lblCT, before);
    EXPECT_FALSE(host.calls.contains("cal"));
    EXPECT_FALSE(host.corrected);
    EXPECT_TRUE(grid.isVisible());
}

TEST_F(AreaCorrection, LockedSectionIsNotTouched) {
    host.locked = true;
    dialogs().expectInput("Enter Cutting Area: ", "1");
    // The lock is reported after the reply is read, before any change.
    dialogs().expectMessage("This Chainage is Locked.. Please unloak to EDIT..");
    correct(AreaKind::Cutting);
    EXPECT_EQ(cell(2, gc::Grl), "100.5");
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(AreaCorrection, OutsideEditModeEditsFirst) {
    host.editing = false;
    // (0.59 - 0.5) / 5 = 0.018, taken as 0.02. Four steps give 100.58, whose area of 0.58 is
    // within 0.02 of 0.59.
    dialogs().expectInput("Enter Cutting Area: ", "0.59");
    correct(AreaKind::Cutting);
    EXPECT_EQ(host.calls.first(), "edit");
    EXPECT_TRUE(host.editing);
    EXPECT_EQ(cell(2, gc::Grl), "100.58");
}

TEST_F(AreaCorrection, TargetZeroAsksAndFlattensTheCutting) {
    // Rows 0 and 1 have a cutting and an F.R.L. Row 2 has no cutting ("--"). Row 3 has a cutting
    // but no F.R.L., and row 4 has an empty cutting. Only rows 0 and 1 are expected to change.
    rows({{"Center", "0", "100.2", "100", "--", "0.2"},
          {"Left", "2", "100.5", "100", "--", "0.5"},
          {"Left", "4", "99", "100", "1", "--"},
          {"Left", "6", "101", "", "", "1"},
          {"Left", "8", "101", "100", "", ""}});
    dialogs().expectInput("Enter Cutting Area: ", "0");
    dialogs().expectMessage("G.R.L. equal to its F.R.L.", Answer::No);
    correct(AreaKind::Cutting);
    EXPECT_EQ(column(gc::Grl), (QStringList{"100.2", "100.5", "99", "101", "101"}));
    dialogs().expectInput("Enter Cutting Area: ", "0");
    dialogs().expectMessage("G.R.L. equal to its F.R.L.", Answer::Yes);
    correct(AreaKind::Cutting);
    // Rows with a cutting take their F.R.L.; a row without an F.R.L. keeps its level.
    EXPECT_EQ(column(gc::Grl), (QStringList{"100", "100", "99", "101", "101"}));
    // A zero target makes no checkSection steps; the only host call is "cal".
    EXPECT_EQ(host.calls, QStringList{"cal"});
    EXPECT_TRUE(host.corrected);
}

// ---- meet-point and datum inputs -------------------------------------------------------------

using MeetInputs = GridKeysFixture;

TEST_F(MeetInputs, EnterLooksTheLevelUpOnItsSide) {
    rows({{"Center", "0", "100.250"}, {"Left", "2.5", "101"}, {"Left", "4", "102"}, {"Right", "3", "99"},
          {"Right", "4", "98"}});
    at(3, gc::Frl);
    struct Case {
        bool left;
        const char* offset;
        const char* level;
    };
    const Case cases[] = {
        {true, "0", "100.250"},   // the centre takes part on both sides
        {false, "0", "100.250"},
        {true, "2.50", "101"},    // numbers compared, not texts
        {true, "2.49", "old"},
        {true, "3", "old"},       // only a right reading has that offset
        {false, "3", "99"},
        {false, "4", "98"},
        {true, "4", "102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        tpl.txtLrl = tpl.txtRrl = "old";
        (c.left ? tpl.txtLOft : tpl.txtROft) = QString::fromLatin1(c.offset);
        // 13 is Enter. The expected level comes from the grid on the offset's side, and the grid's
        // row and column are expected to stay put.
        const auto r = edit::meetOffsetKeyPress(tpl, grid, c.left, 13);
        EXPECT_EQ(c.left ? tpl.txtLrl : tpl.txtRrl, QString::fromLatin1(c.level));
        EXPECT_EQ(r.focus, c.left ? edit::InputKeyResult::Focus::LeftLevel : edit::InputKeyResult::Focus::RightLevel);
        EXPECT_EQ(grid.row(), 3);
        EXPECT_EQ(grid.col(), gc::Frl);
    }
}

TEST_F(MeetInputs, BackspaceInTheEmptyRightOffsetGoesBack) {
    tpl.txtROft.clear();
    // 8 is Backspace. From an empty right offset it moves focus to the left level; from an empty
    // left offset it goes nowhere.
    EXPECT_EQ(edit::meetOffsetKeyPress(tpl, grid, false, 8).focus, edit::InputKeyResult::Focus::LeftLevel);
    tpl.txtLOft.clear();
    EXPECT_EQ(edit::meetOffsetKeyPress(tpl, grid, true, 8).focus, edit::InputKeyResult::Focus::None);
    EXPECT_EQ(edit::meetOffsetKeyPress(tpl, grid, true, 'x').keyAscii, 'x');   // every key passes
    // The level box cancels a second "." and cancels Enter.
    EXPECT_EQ(edit::meetLevelKeyPress("100.5", '.'), 0);
    EXPECT_EQ(edit::meetLevelKeyPress("100", '.'), '.');
    EXPECT_EQ(edit::meetLevelKeyPress("100", 13), 0);
}

TEST_F(MeetInputs, DatumBoxKeys) {
    int found = 0;
    auto find = [&] {
        ++found;
        tpl.setTxtDtm("95");
    };
    tpl.txtDtm = "98";
    // "-" and "h" are cancelled with no change to the datum. "G" runs the find callback once and
    // is itself cancelled.
    EXPECT_EQ(edit::datumKeyPress(tpl, '-', find), 0);
    EXPECT_EQ(edit::datumKeyPress(tpl, 'h', find), 0);
    EXPECT_EQ(tpl.txtDtm, "98");
    EXPECT_EQ(edit::datumKeyPress(tpl, 'G', find), 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(tpl.txtDtm, "95");
    EXPECT_EQ(edit::datumKeyPress(tpl, 8, find), 0);   // the last character, wherever the caret is
    EXPECT_EQ(tpl.txtDtm, "9");
    // Digits and a first "." pass. A second "." and Enter are cancelled.
    EXPECT_EQ(edit::datumKeyPress(tpl, '7', find), '7');
    EXPECT_EQ(edit::datumKeyPress(tpl, '.', find), '.');
    tpl.txtDtm = "9.5";
    EXPECT_EQ(edit::datumKeyPress(tpl, '.', find), 0);
    EXPECT_EQ(edit::datumKeyPress(tpl, 13, find), 0);
}

} // namespace
} // namespace edittest

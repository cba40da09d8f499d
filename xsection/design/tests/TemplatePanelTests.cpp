// Road-template panel rules.
#include "SectionFixture.h"

namespace designtest {
namespace {

using TemplateTest = SectionFixture;

// Unticking Mirror shows the right camber box; ticking it copies the left camber and width into
// the right boxes and hides the right camber.
TEST_F(TemplateTest, MirrorCopiesAndHidesTheRightBoxes) {
    tpl.setChkMirror(false);
    EXPECT_TRUE(tpl.layout.rightCamberVisible);
    tpl.txtCrgCam[0] = "2.5";
    tpl.txtCamWt[1] = "4";
    tpl.setChkMirror(true);
    EXPECT_FALSE(tpl.layout.rightCamberVisible);
    EXPECT_EQ(tpl.txtCrgCam[1], "2.5");
    EXPECT_EQ(tpl.txtCamWt[1], tpl.txtCamWt[0]);
    // With Mirror ticked a left carriageway width follows at once; a camber does not.
    tpl.setTxtCamWt(0, "3.75");
    EXPECT_EQ(tpl.txtCamWt[1], "3.75");
    // Set through the generic setText path with its control name and index, the left camber is not
    // copied on to the right box, which keeps its mirrored 2.5.
    tpl.setText(tpl.txtCrgCam[0], "3", "txtCrgCam", 0);
    EXPECT_EQ(tpl.txtCrgCam[1], "2.5");
}

// The right existing width follows the left only while EX is ticked; once unticked, the right box
// keeps the last copied 2.2.
TEST_F(TemplateTest, ExistingWidthCopiedWhileEXIsTicked) {
    tpl.setChkMirror(false);
    tpl.setChkExCamWt(true);
    tpl.setTxtExCamWt(0, "2.2");
    EXPECT_EQ(tpl.txtExCamWt[1], "2.2");
    tpl.setChkExCamWt(false);
    tpl.setTxtExCamWt(0, "2.4");
    EXPECT_EQ(tpl.txtExCamWt[1], "2.2");
}

TEST_F(TemplateTest, BoxAndBcsLayout) {
    tpl.setChkExCamWt(true);
    EXPECT_TRUE(tpl.layout.boxVisible);
    EXPECT_TRUE(tpl.layout.exCamWtEnabled[0]);
    tpl.setChkMid(true);
    EXPECT_TRUE(tpl.layout.midAVisible[0]);
    EXPECT_TRUE(tpl.layout.bcsVisible);
    EXPECT_TRUE(tpl.layout.boxLenVisible[0]);
    tpl.setChkBCS(true);
    EXPECT_FALSE(tpl.layout.boxLenVisible[0]);
    tpl.setChkMid(false);   // depth box stays visible, disabled
    EXPECT_TRUE(tpl.layout.midAVisible[0]);
    EXPECT_FALSE(tpl.layout.midAEnabled[0]);
    tpl.setChkExCamWt(false);
    EXPECT_FALSE(tpl.layout.midAVisible[0]);
    EXPECT_FALSE(tpl.layout.boxVisible);
}

TEST_F(TemplateTest, FormationWidthModes) {
    tpl.txtLW = "3.5";
    tpl.txtRW = "4.0";
    // Total mode writes the sum of the sides, 3.5 + 4.0 = 7.5, and enables the total box; Sides
    // mode splits the total evenly, 7.5 / 2 = 3.75.
    tpl.setWidthMode(WidthMode::Total);
    EXPECT_EQ(tpl.txtTW, "7.5");
    EXPECT_TRUE(tpl.layout.twEnabled);
    tpl.setWidthMode(WidthMode::Sides);
    EXPECT_EQ(tpl.txtLW, "3.75");
    EXPECT_EQ(tpl.txtRW, "3.75");
    tpl.txtTW = "7";
    // Leaving the total box halves it to two decimals, 7 to 3.50; an empty total reads as 0 when
    // the sides option is clicked.
    tpl.txtTWLostFocus();
    EXPECT_EQ(tpl.txtLW, "3.50");
    tpl.txtTW = "";
    tpl.optWLRClick();
    EXPECT_EQ(tpl.txtLW, "0");
}

TEST_F(TemplateTest, GutterSlopesFromTopWidth) {
    // An empty return means the slopes were written; otherwise the return is the message text.
    EXPECT_EQ(tpl.gutterSlopesFromTopWidth(2.5f), "");
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(tpl.txtGSlp[k], "1.00");   // (2.5 - 0.5) / 2 / 1
        EXPECT_EQ(tpl.txtGOSlp[k], "1.00");
    }
    EXPECT_EQ(tpl.gutterSlopesFromTopWidth(0.4f), "TOP width is must be grator then Bottom Width");
    tpl.txtDDrn[1] = "0";
    EXPECT_EQ(tpl.gutterSlopesFromTopWidth(2.5f), "Right Gutter Depth must be Valid or nonZero");
    // The button asks for the top width and shows the message returned for it.
    dialogs().expectInput("Enter TOP WIDTH of Gutter to Calculate Slopes", QString("3"));
    dialogs().expectMessage("Right Gutter Depth must be Valid or nonZero");
    tpl.cmdTWClick();
}

TEST_F(TemplateTest, CheckBoxChangesAreNotified) {
    QStringList seen;
    tpl.changed = [&](const char* control, int index) { seen << QString("%1/%2").arg(control).arg(index); };
    // The callback gets the control name with -1 for the check box and the array index for the
    // depth box.
    tpl.setChkLG(false);
    tpl.setChkLG(false);   // no change, no event
    tpl.setTxtDDrn(1, "0.7");
    EXPECT_EQ(seen, (QStringList{"chkLG/-1", "txtDDrn/1"}));
}

} // namespace
} // namespace designtest

// Pavement-layer record: layer areas, shoulder and full-length areas.
#include "SectionFixture.h"

namespace designtest {
namespace {

using LayerTest = SectionFixture;

TEST_F(LayerTest, EmptyOrZeroShoulderSlopeMeansTwo) {
    for (const char* text : {"", "0", "x"}) {
        layers.setShoulderSlope(text);
        EXPECT_EQ(layers.SldSlp, 2.0f) << text;
    }
    layers.setShoulderSlope("1.5");
    EXPECT_EQ(layers.SldSlp, 1.5f);
}

TEST_F(LayerTest, LowestFullLengthLayer) {
    // Widths 5 and 5, slope 2, lowest layer 0.2 thick: mid-depth width
    // 5 - 2 × 0.2 + 2 × 0.2 / 2 = 4.8 a side: 4.8 × 0.2 × 2 = 1.92.
    tpl.txtLW = tpl.txtRW = "5";
    layers.rows[9].txtLyrH = "0.2";
    layers.setLayerChecked(9, true);
    EXPECT_EQ(layers.rows[9].lblArea, "1.92");
    EXPECT_EQ(layers.rows[LayerPanel::ShoulderRow].lblArea, "0.0");
    EXPECT_TRUE(layers.rows[9].visible);
}

TEST_F(LayerTest, ShoulderBesideOrdinaryLayers) {
    // Row 0 only, 0.2 thick, own widths 3.5: (5 - 3.5 - 0.2) × 0.2 = 0.26 a side.
    layers.rows[0].txtLyrH = "0.2";
    layers.setLyrWL(0, "3.5");
    EXPECT_EQ(layers.rows[0].txtLyrWR, "3.5");   // the left width sets both
    EXPECT_EQ(layers.rows[0].lblArea, "1.40");   // (3.5 + 3.5) × 0.2
    layers.setLayerChecked(0, true);
    EXPECT_EQ(layers.rows[LayerPanel::ShoulderRow].lblArea, "0.52");
    // Row 1 below it, 0.1 thick, own widths 4: (5 - 4 - 0.1) × 0.1 = 0.09 a
    // side; row 0 is then measured from 5 - 0.2 = 4.8:
    // (4.8 - 3.5 - 0.2) × 0.2 = 0.22 a side. Total 2 × (0.09 + 0.22) = 0.62.
    layers.rows[1].txtLyrH = "0.1";
    layers.setLyrWL(1, "4");
    layers.setLayerChecked(1, true);
    EXPECT_EQ(layers.rows[LayerPanel::ShoulderRow].lblArea, "0.62");
}

TEST_F(LayerTest, RightWidthAfterLeftAndAreaWithTwoDecimals) {
    layers.rows[2].txtLyrH = "0.020";
    layers.setLyrWL(2, "3");
    layers.setLyrWR(2, "2.5");
    EXPECT_EQ(layers.rows[2].txtLyrWL, "3");
    EXPECT_EQ(layers.rows[2].lblArea, "0.11");   // (3 + 2.5) × 0.02
}

TEST_F(LayerTest, ClearAllUnticksTheTenLayerRowsOnly) {
    layers.setLayerChecked(3, true);
    layers.setLayerChecked(12, true);
    layers.rows[3].txtLyrWL = "3";
    layers.cmdClearClick();
    EXPECT_FALSE(layers.rows[3].chkLayer);
    EXPECT_FALSE(layers.rows[3].visible);
    EXPECT_EQ(layers.rows[3].txtLyrWL, "3");
    EXPECT_TRUE(layers.rows[12].chkLayer);
}

TEST_F(LayerTest, OverflowIsReportedNotWritten) {
    // (1E+38 + 1E+30) × 1E+30 is beyond the Single range.
    tpl.txtLW = "1E+38";
    tpl.txtRW = "1E+38";
    layers.rows[9].txtLyrH = "1E+30";
    dialogs().expectMessage("OrvaneMain-Shoulder 0, Overflow");
    layers.setLayerChecked(9, true);
    EXPECT_EQ(layers.rows[9].lblArea, "");
}

} // namespace
} // namespace designtest

// Whole sections designed and measured end to end, both sides, against values
// worked by hand. Unless a test says otherwise: carriageway 3 m at 2 %
// (drop 0.06), shoulder to 5 m at 4 % (drop 0.08), fill 2:1, cut 1:1, level
// step 0.005, offset step 0.05, no gutters. Rows read "offset G.R.L. F.R.L.
// remark", a computed row marked "*".
#include "SectionFixture.h"

namespace designtest {
namespace {

class WholeSection : public SectionFixture {
protected:
    void SetUp() override {
        SectionFixture::SetUp();
        plainTemplate();
    }
    // An area label against a value worked by hand (labels show 3 decimals).
    static void expectArea(const QString& label, double value) {
        EXPECT_NEAR(vb::Val(label), value, 0.0006) << label.toStdString();
    }
};

TEST_F(WholeSection, Fill) {
    // Centre 99.0 / 100.0. Carriageway edge 3 at 99.94, slope start 5 at 99.86.
    centre("99.0", "100.0");
    left("3", "99.0");
    left("5", "99.0");
    left("7", "99.0");
    left("9", "99.0");
    right("3", "99.2");
    right("5", "99.2");
    right("8", "98.6");
    right("10", "98.6");
    EXPECT_EQ(d.ChkMe(), CheckResult::Designed);

    // Left: the slope is at 99.86 - 2 / 2 = 98.86 at 7, below 99.0; crossing:
    // ground flat, slope -0.5 per m, t = 0.86 / 0.5 = 1.72: 6.72, shown 6.7, 99.0.
    EXPECT_EQ(sideRows(u'L'), (QStringList{"3 99.0 99.94 6", "5 99.0 99.86 10", "6.7 99 99 11*",
                                           "7 99.0 -- ", "9 99.0  "}));
    // Right: at 8 the slope is at 99.86 - 1.5 = 98.36, below 98.6; ground -0.2
    // per m, slope -0.5: t = 0.66 / 0.3 = 2.2: 7.2, level 99.2 - 0.44 = 98.76.
    EXPECT_EQ(sideRows(u'R'), (QStringList{"3 99.2 99.94 6", "5 99.2 99.86 10", "7.2 98.76 98.76 11*",
                                           "8 98.6 -- ", "10 98.6  "}));
    // Left fill: (1.0 + 0.94) / 2 × 3 + (0.94 + 0.86) / 2 × 2 + 0.86 / 2 × 1.7
    //          = 2.91 + 1.8 + 0.731 = 5.441.
    // Right fill: (1.0 + 0.74) / 2 × 3 + (0.74 + 0.66) / 2 × 2 + 0.66 / 2 × 2.2
    //           = 2.61 + 1.4 + 0.726 = 4.736.
    EXPECT_EQ(labels.lblFL, "5.441");
    EXPECT_EQ(labels.lblFR, "4.736");
    EXPECT_EQ(labels.lblFT, "10.177");
    EXPECT_EQ(labels.lblCT, "--");
    EXPECT_EQ(labels.lblGT, "--");
    EXPECT_EQ(cell(1, gc::Filing), "1.0");
    EXPECT_EQ(cell(rowAt(u'R', 3), gc::Filing), "0.74");
    EXPECT_EQ(cell(rowAt(u'L', 7), gc::Area), "");
}

TEST_F(WholeSection, CutWithGuttersOnBothSides) {
    // Centre 101.0 / 100.0. Gutters 0.5 deep, 0.5 wide, walls 0.5: slope start
    // 5 at 99.86, inner foot 5.25 and outer foot 5.75 at 99.36, outer top 6 at
    // 99.86. Each point gets a computed row with the ground between its
    // neighbours; the point-11 row stands at the slope start.
    tpl.chkLG = tpl.chkRg = true;
    tpl.txtDDrn[0] = tpl.txtDDrn[1] = "0.5";
    centre("101.0", "100.0");
    left("3", "101.0");
    left("5", "101.0");
    left("7", "101.0");
    left("10", "101.5");
    right("3", "101.2");
    right("5", "101.2");
    right("7", "101.2");
    right("9", "102.2");
    EXPECT_EQ(d.ChkMe(), CheckResult::Designed);

    // Left cut slope from 6 (99.86): 100.86 at 7 (below 101.0), 103.86 at 10
    // (above 101.5). Ground 0.5 / 3 per m, slope 1 per m from 7 with -0.14:
    // t = 0.14 / (5 / 6) = 0.168: 7.168, shown 7.15; level 101.028, 101.03.
    EXPECT_EQ(sideRows(u'L'),
              (QStringList{"3 101.0 99.94 6", "5 101.0 99.86 10", "5 101 99.86 11*", "5.25 101 99.36 12*",
                           "5.75 101 99.36 13*", "6 101 99.86 14*", "7 101.0 100.86 ", "7.15 101.03 101.03 16*",
                           "10 101.5 -- "}));
    // Right: 100.86 at 7 (below 101.2), 102.86 at 9 (above 102.2): ground 0.5
    // per m, t = 0.34 / 0.5 = 0.68: 7.68, shown 7.7; level 101.54.
    EXPECT_EQ(sideRows(u'R'),
              (QStringList{"3 101.2 99.94 6", "5 101.2 99.86 10", "5 101.2 99.86 11*", "5.25 101.2 99.36 12*",
                           "5.75 101.2 99.36 13*", "6 101.2 99.86 14*", "7 101.2 100.86 ",
                           "7.7 101.54 101.54 16*", "9 102.2 -- "}));
    // Left cut: (1 + 1.06) / 2 × 3 = 3.09; (1.06 + 1.14) / 2 × 2 = 2.2; 0 at 5;
    // (1.14 + 1.64) / 2 × 0.25 = 0.3475; 1.64 × 0.5 = 0.82; 0.3475;
    // (1.14 + 0.14) / 2 × 1 = 0.64; 0.14 / 2 × 0.15 = 0.0105: 7.4555.
    // Right cut: 3.39 + 2.6 + 0.3975 + 0.92 + 0.3975 + 0.84 + 0.17 × 0.7 = 8.664.
    expectArea(labels.lblCL, 7.4555);
    EXPECT_EQ(labels.lblCR, "8.664");
    expectArea(labels.lblCT, 16.1195);
    EXPECT_EQ(labels.lblFT, "--");
    // Gutters: (0 + 0.5) / 2 × 0.25 + 0.5 × 0.5 + (0.5 + 0) / 2 × 0.25 = 0.375
    // (the cut depth 1.64 limited to the gutter depth 0.5).
    EXPECT_EQ(labels.lblGL, "0.375");
    EXPECT_EQ(labels.lblGR, "0.375");
    EXPECT_EQ(labels.lblGT, "0.75");
}

TEST_F(WholeSection, Superelevation) {
    // Left side up: 100.06 at 3, 100.14 at 5; right side down: 99.94, 99.86.
    tpl.setSuperElevation(SuperElevation::Left);
    centre("99.0", "100.0");
    bothSides({{"3", "99.0"}, {"5", "99.0"}, {"10", "98.0"}});
    EXPECT_EQ(d.ChkMe(), CheckResult::Designed);
    // Left: slope at 10: 100.14 - 2.5 = 97.64 < 98; ground -0.2 per m, slope
    // -0.5: t = 1.14 / 0.3 = 3.8: 8.8, level 99.0 - 0.76 = 98.24.
    EXPECT_EQ(sideRows(u'L'),
              (QStringList{"3 99.0 100.06 6", "5 99.0 100.14 10", "8.8 98.24 98.24 11*", "10 98.0 -- "}));
    // Right: 99.86 - 2.5 = 97.36 < 98: t = 0.86 / 0.3 = 2.8667: 7.8667, shown
    // 7.85; level 99.0 - 0.5733 = 98.4267, shown 98.425.
    EXPECT_EQ(sideRows(u'R'),
              (QStringList{"3 99.0 99.94 6", "5 99.0 99.86 10", "7.85 98.425 98.425 11*", "10 98.0 -- "}));
    // Left fill: (1 + 1.06) / 2 × 3 + (1.06 + 1.14) / 2 × 2 + 1.14 / 2 × 3.8
    //          = 3.09 + 2.2 + 2.166 = 7.456.
    // Right fill: 2.91 + 1.8 + 0.86 / 2 × 2.85 = 5.9355 (with the shown offset).
    EXPECT_EQ(labels.lblFL, "7.456");
    expectArea(labels.lblFR, 5.9355);
    expectArea(labels.lblFT, 13.3915);
}

TEST_F(WholeSection, ExistingCarriageway) {
    // Existing carriageway 2.0: readings inside keep their ground; the edge
    // reading (remark 4) is the start of the widening: 99.95 - 0.02 = 99.93 at
    // 3, 99.85 at 5 on the left; 99.96 - 0.02 = 99.94, 99.86 on the right.
    tpl.setChkExCamWt(true);
    tpl.txtExCamWt[0] = tpl.txtExCamWt[1] = "2.0";
    centre("100.0", "100.0");
    left("1.0", "99.98");
    left("2.0", "99.95");
    left("4.0", "99.5");
    left("5.0", "99.0");
    left("7.0", "98.0");
    right("1.0", "100.0");
    right("2.0", "99.96");
    right("3.0", "99.9");
    right("5.0", "100.2");
    right("6.0", "100.5");
    right("8.0", "101.5");
    EXPECT_EQ(d.ChkMe(), CheckResult::Designed);

    // Left: the carriageway edge 3 gets a row, ground 99.95 - 0.45 / 2 = 99.725;
    // 4.0 on the shoulder at 99.89. Fill slope from 5: 98.85 at 7 (above 98.0);
    // the ground is continued at 9 (a computed row), where the slope is at
    // 97.85: t = 0.85 / 0.5 = 1.7: 8.7 on 98.0.
    EXPECT_EQ(sideRows(u'L'),
              (QStringList{"1.0 99.98 99.98 ", "2.0 99.95 99.95 4", "3 99.725 99.93 6*", "4.0 99.5 99.89 ",
                           "5.0 99.0 99.85 10", "7.0 98.0 98.85 ", "8.7 98 98 11*", "9 98.0 -- *"}));
    // Right: the slope start 5.0 lies in cutting (100.2 above 99.86); cut slope
    // 100.86 at 6 above 100.5: ground 0.3 per m, slope 1: t = 0.34 / 0.7 =
    // 0.4857: 5.4857, shown 5.5; level 100.3457, shown 100.345. Between 3.0
    // (fill 0.04) and 5.0 (cut 0.34) the area calculation puts a crossing row:
    // 3 + 0.04 × 2 / 0.38 = 3.2105, shown 3.21; level 99.94 - 0.2105 × 0.04 =
    // 99.9316, to 0.005: 99.930.
    EXPECT_EQ(sideRows(u'R'),
              (QStringList{"1.0 100.0 100.0 ", "2.0 99.96 99.96 4", "3.0 99.9 99.94 6", "3.21 99.930 99.930 *",
                           "5.0 100.2 99.86 10", "5.5 100.345 100.345 16*", "6.0 100.5 -- ", "8.0 101.5  "}));
    // Left fill: 0.205 / 2 × 1 + (0.205 + 0.39) / 2 × 1 + (0.39 + 0.85) / 2 × 1
    //          + 0.85 × 2 + 0.85 / 2 × 1.7 = 0.1025 + 0.2975 + 0.62 + 1.7 + 0.7225
    //          = 3.4425.
    // Right: 0.04 / 2 × 1 = 0.02 of fill; the strip 3.0-5.0 (+0.04 to -0.34)
    // split at 0.04 / 0.38 × 2 = 0.2105: fill 0.02 × 0.2105 = 0.0042, cut
    // 0.17 × 1.7895 = 0.3042; then 0.34 / 2 × 0.5 = 0.085 of cut.
    expectArea(labels.lblFL, 3.4425);
    EXPECT_EQ(labels.lblFR, "0.024");
    EXPECT_EQ(labels.lblCR, "0.389");
    EXPECT_EQ(labels.lblCL, "--");
    expectArea(labels.lblFT, 3.4667);
}

TEST_F(WholeSection, BoxCutting) {
    // Existing 2.0, box 0.3 deep and 1.99 long (B.C. soil off), offset step
    // 0.01. Left points: 4 at 2.0 (99.95), 5 at 2.01 (99.65), 6 at 3 (99.93
    // lowered to 99.63), 7 at 4.0 (99.63 - 0.04 = 99.59), 8 at 4.01 (99.89),
    // 9 at 5 (99.85), 10 at 5.6 (99.55). Right: from 99.96: 99.66, 99.64,
    // 99.6, 99.9, 99.86, 99.56.
    tpl.setChkExCamWt(true);
    tpl.setChkMid(true);
    tpl.txtExCamWt[0] = tpl.txtExCamWt[1] = "2.0";
    tpl.txtMidA[0] = tpl.txtMidA[1] = "0.3";
    tpl.txtBoxLen[0] = tpl.txtBoxLen[1] = "1.99";
    tpl.cboDgOft = "0.01";
    centre("100.0", "100.0");
    left("1.0", "99.98");
    left("2.0", "99.95");
    left("3.0", "99.9");
    left("5.0", "99.9");
    left("7.0", "100.5");
    right("1.0", "99.99");
    right("2.0", "99.96");
    right("3.0", "99.92");
    right("5.0", "99.7");
    right("8.0", "99.2");
    EXPECT_EQ(d.ChkMe(), CheckResult::Designed);

    // Left: the edge reading is level with its formation (fill) and the box
    // foot below the ground (cut), so a meet row goes in at the edge itself (the
    // lines cross at 2.0). Ground of the computed points from their neighbours:
    // 2.01: 99.9495 -> 99.95; 4 and 4.01: 99.9; 5.6: 99.9 + 0.3 × 0.6 = 100.08.
    // Cut slope from 5.6 (99.55): 100.95 at 7 above 100.5; ground 0.3 per m:
    // t = 0.53 / 0.7 = 0.7571: 6.3571, shown 6.36; level 100.3071 -> 100.305.
    EXPECT_EQ(sideRows(u'L'),
              (QStringList{"1.0 99.98 99.98 ", "2.0 99.95 99.95 4", "2 99.95 99.95 *", "2.01 99.95 99.65 5*",
                           "3.0 99.9 99.63 6", "4 99.9 99.59 7*", "4.01 99.9 99.89 8*", "5.0 99.9 99.85 9",
                           "5.6 100.08 99.55 10*", "6.36 100.305 100.305 16*", "7.0 100.5 -- "}));
    // Right: the same meet row at the edge; the box's outer top 4.01 (99.9)
    // rises above the ground 99.81 after the box foot in cut: meet row at
    // 4 + 0.21 / 30 = 4.007 -> 4.01. At 5.0 the shoulder is in fill (99.86 over
    // 99.7) and the slope start 5.6 (99.56) in cut again (ground 99.6): meet at
    // 5 + 0.16 / (1 / 3) = 5.48, level 99.7 - 0.08 = 99.62. Cut slope from 5.6:
    // 101.96 at 8 above 99.2: t = 0.04 / (1 + 1 / 6) = 0.0343: 5.63 on 99.5943
    // -> 99.595.
    EXPECT_EQ(sideRows(u'R'),
              (QStringList{"1.0 99.99 99.99 ", "2.0 99.96 99.96 4", "2 99.96 99.96 *", "2.01 99.96 99.66 5*",
                           "3.0 99.92 99.64 6", "4 99.81 99.6 7*", "4.01 99.81 99.81 *", "4.01 99.81 99.9 8*",
                           "5.0 99.7 99.86 9", "5.48 99.62 99.62 *", "5.6 99.6 99.56 10*",
                           "5.63 99.595 99.595 16*", "8.0 99.2 -- "}));
    // Left cut: 0.3 / 2 × 0.01 + (0.3 + 0.27) / 2 × 0.99 + (0.27 + 0.31) / 2 × 1
    //         + (0.31 + 0.01) / 2 × 0.01 + (0.01 + 0.05) / 2 × 0.99
    //         + (0.05 + 0.53) / 2 × 0.6 + 0.53 / 2 × 0.76
    //         = 0.0015 + 0.28215 + 0.29 + 0.0016 + 0.0297 + 0.174 + 0.2014 = 0.98035.
    // Right cut: 0.0015 + (0.3 + 0.28) / 2 × 0.99 + (0.28 + 0.21) / 2 × 1
    //          + 0.21 / 2 × 0.01 + 0.04 / 2 × 0.12 + 0.04 / 2 × 0.03
    //          = 0.0015 + 0.2871 + 0.245 + 0.00105 + 0.0024 + 0.0006 = 0.53765.
    // Right fill: (0.09 + 0.16) / 2 × 0.99 + 0.16 / 2 × 0.48 = 0.12375 + 0.0384 = 0.16215.
    expectArea(labels.lblCL, 0.98035);
    expectArea(labels.lblCR, 0.53765);
    expectArea(labels.lblFR, 0.16215);
    EXPECT_EQ(labels.lblFL, "--");
}

TEST_F(WholeSection, CutToFillOnOneSide) {
    // Centre 100.2 / 100.0: the centre is in cut and the formation crosses the
    // ground within the carriageway on both sides.
    centre("100.2", "100.0");
    left("2", "100.1");
    left("3", "99.8");
    left("5", "99.7");
    left("8", "98.0");
    right("1.5", "100.1");
    right("4", "99.7");
    right("5", "99.6");
    right("9", "98.0");
    EXPECT_EQ(d.ChkMe(), CheckResult::Designed);

    // Left: 2 at 100 - 0.04 = 99.96 (cut); 3 is the carriageway edge 99.94 in
    // fill: meet row between them (remark 6): ground -0.3 per m, formation -0.02:
    // t = 0.14 / 0.28 = 0.5: 2.5 on 99.95. Fill slope from 5 (99.86): 98.36 at
    // 8 above 98.0; continued ground at 10: t = 0.36 / 0.5 = 0.72: 8.72 -> 8.7.
    EXPECT_EQ(sideRows(u'L'),
              (QStringList{"2 100.1 99.96 ", "2.5 99.95 99.95 6*", "3 99.8 99.94 6", "5 99.7 99.86 10",
                           "8 98.0 98.36 ", "8.7 98 98 11*", "10 98.0 -- *"}));
    // Right: 1.5 at 99.97 (cut); the edge 3 gets a row with the ground
    // 100.1 - 0.4 / 2.5 × 1.5 = 99.86 (fill): meet row before it: ground -0.16
    // per m, formation -0.02: t = 0.13 / 0.14 = 0.9286: 2.4286 -> 2.45, level
    // 99.9514 -> 99.95. Fill slope from 5 (99.86): 97.86 at 9 below 98.0:
    // t = 0.26 / 0.1 = 2.6: 7.6 on 99.6 - 1.04 = 98.56.
    EXPECT_EQ(sideRows(u'R'),
              (QStringList{"1.5 100.1 99.97 ", "2.45 99.95 99.95 *", "3 99.86 99.94 6*", "4 99.7 99.9 ",
                           "5 99.6 99.86 10", "7.6 98.56 98.56 11*", "9 98.0 -- "}));
    // Left cut: (0.2 + 0.14) / 2 × 2 + 0.14 / 2 × 0.5 = 0.34 + 0.035 = 0.375.
    // Left fill: 0.14 / 2 × 0.5 + (0.14 + 0.16) / 2 × 2 + (0.16 + 0.36) / 2 × 3
    //          + 0.36 / 2 × 0.7 = 0.035 + 0.3 + 0.78 + 0.126 = 1.241.
    // Right cut: (0.2 + 0.13) / 2 × 1.5 + 0.13 / 2 × 0.95 = 0.2475 + 0.06175 = 0.30925.
    // Right fill: 0.08 / 2 × 0.55 + (0.08 + 0.2) / 2 + (0.2 + 0.26) / 2
    //           + 0.26 / 2 × 2.6 = 0.022 + 0.14 + 0.23 + 0.338 = 0.73.
    EXPECT_EQ(labels.lblCL, "0.375");
    EXPECT_EQ(labels.lblFL, "1.241");
    expectArea(labels.lblCR, 0.30925);
    EXPECT_EQ(labels.lblFR, "0.73");
    EXPECT_EQ(labels.lblFT, "1.971");
    // A Cal after the check keeps the design and measures the same areas.
    EXPECT_TRUE(d.CalCal());
    EXPECT_EQ(labels.lblFL, "1.241");
    EXPECT_EQ(labels.lblFR, "0.73");
}

TEST_F(WholeSection, ReadingOnTheSlopeStartInFillAfterACutReading) {
    // Centre 100.2 / 100.0; the reading at 3 is in cut (100.1 over 99.94), the
    // one on the slope start 5 in fill (99.7 under 99.86). The meet row between
    // them (ground -0.2 per m, formation -0.04: t = 0.16 / 0.16 = 1: 4 at 99.9)
    // is not the slope start: the side is a fill side, and its 2:1 slope from
    // 5 (99.86) meets the level ground 98.0 beyond 8 (98.36): t = 0.36 / 0.5 =
    // 0.72: 8.72, shown 8.7. With the gutter ticked nothing is dug at the
    // slope start either (the berm beyond the toe is the fill side's drain).
    for (bool gutter : {false, true}) {
        SCOPED_TRACE(gutter);
        grid = ui::GridModel(2, 10);
        initReadingGrid(grid);
        tpl.chkLG = gutter;
        centre("100.2", "100.0");
        left("3", "100.1");
        left("5", "99.7");
        left("8", "98.0");
        EXPECT_EQ(d.ChkMe(), CheckResult::Designed);
        const QStringList rows = sideRows(u'L');
        ASSERT_GE(rows.size(), 5);
        EXPECT_EQ(rows.mid(0, 5), (QStringList{"3 100.1 99.94 6", "4 99.9 99.9 10*", "5 99.7 99.86 10",
                                               "8 98.0 98.36 ", "8.7 98 98 11*"}));
        if (gutter) continue;
        EXPECT_EQ(rows.size(), 6);
        // Fill: 0.16 / 2 × 1 + (0.16 + 0.36) / 2 × 3 + 0.36 / 2 × 0.7
        //     = 0.08 + 0.78 + 0.126 = 0.986. Cut: (0.2 + 0.16) / 2 × 3 + 0.16 / 2 = 0.62.
        EXPECT_EQ(labels.lblFL, "0.986");
        EXPECT_EQ(labels.lblCL, "0.62");
    }
}

} // namespace
} // namespace designtest

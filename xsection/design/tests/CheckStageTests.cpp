// Section check, stage by stage: formation profile, break rows, drain in
// cutting, side slopes and meet points, berm and catch drain.
#include "SectionFixture.h"
#include "core/clsOrvaneG2.h"

namespace designtest {
namespace {

class CheckStages : public SectionFixture {
protected:
    // "offset frl" of the row of a side carrying a remark code; "" when none.
    QString remRow(QChar side, const QString& rem) const {
        for (int r = 2; r < grid.rows(); ++r)
            if (sideOf(grid, r) == side && cell(r, gc::Rem) == rem)
                return cell(r, gc::Offset) + " " + cell(r, gc::Frl);
        return {};
    }
    void camber(const QString& width, const QString& percent, const QString& shoulder, const QString& formation) {
        for (int i = 0; i < 2; ++i) {
            tpl.txtCamWt[i] = width;
            tpl.txtCrgCam[i] = percent;
            tpl.txtSldCam[i] = shoulder;
        }
        tpl.txtLW = tpl.txtRW = formation;
    }
};

// --- formation profile ---------------------------------------------------------------

TEST_F(CheckStages, PlainProfileFallsAndTheSuperelevatedSideRises) {
    // Centre 100.000; carriageway 3.75 at 2.5 %: drop R3(0.09375) = 0.094;
    // shoulder to 6.0 at 4 %: 0.09. Left (not up) 99.906 and 99.816; right (up)
    // 100.094 and 100.184. Level step 0.001 shows them unrounded.
    plainTemplate();
    camber("3.75", "2.5", "4", "6");
    tpl.cboRound = "0.001";
    tpl.setSuperElevation(SuperElevation::Right);
    centre("99", "100.000");
    for (const char* o : {"3.75", "6", "9"}) {
        left(o, "99");
        right(o, "99");
    }
    d.ChkMe();
    EXPECT_EQ(remRow(u'L', "6"), "3.75 99.906");
    EXPECT_EQ(remRow(u'L', "10"), "6 99.816");
    EXPECT_EQ(remRow(u'R', "6"), "3.75 100.094");
    EXPECT_EQ(remRow(u'R', "10"), "6 100.184");
}

TEST_F(CheckStages, CamberDropTiesGoToEven) {
    // 2.5 × 2.5 % = 0.0625 falls by 0.062.
    plainTemplate();
    camber("2.5", "2.5", "4", "6");
    tpl.cboRound = "0.001";
    centre("99", "100");
    left("2.5", "99");
    left("6", "99");
    left("9", "98");
    d.ChkMe();
    EXPECT_EQ(remRow(u'L', "6"), "2.5 99.938");
}

TEST_F(CheckStages, NoCarriagewayShoulderRunsFromTheCentre) {
    // Carriageway 0: point 6 absent; 6.0 at 4 % from the centre: 99.76.
    plainTemplate();
    camber("0", "2.5", "4", "6");
    centre("99", "100");
    left("3", "99");
    left("6", "99");
    left("9", "97");
    d.ChkMe();
    EXPECT_EQ(remRow(u'L', "6"), "");
    EXPECT_EQ(cell(rowAt(u'L', 3), gc::Frl), "99.88");   // 100 - 0.24 × 3 / 6
    EXPECT_EQ(remRow(u'L', "10"), "6 99.76");
}

TEST_F(CheckStages, ExistingCarriagewayKeepsItsGround) {
    // Existing 2.0 with its edge reading at 99.950: inner readings keep their
    // G.R.L. text, the edge reading 99.95 and remark 4; the widening starts from
    // it: 99.95 - R3(1.75 × 2.5 %) = 99.906 (shown 99.905 at step 0.005),
    // formation edge 99.816 (99.815).
    plainTemplate();
    camber("3.75", "2.5", "4", "6");
    tpl.setChkExCamWt(true);
    tpl.txtExCamWt[0] = tpl.txtExCamWt[1] = "2.0";
    centre("100", "100");
    bothSides({{"1.0", "99.980"}, {"2.0", "99.950"}, {"3.75", "99"}, {"6", "99"}, {"9", "97"}});
    d.ChkMe();
    for (QChar s : {u'L', u'R'}) {
        EXPECT_EQ(cell(rowAt(s, 1), gc::Frl), "99.980");
        EXPECT_EQ(remRow(s, "4"), "2.0 99.95");
        EXPECT_EQ(remRow(s, "6"), "3.75 99.905");
        EXPECT_EQ(remRow(s, "10"), "6 99.815");
    }
}

TEST_F(CheckStages, BoxCutBesideTheExistingCarriageway) {
    // Box 0.3 deep, 2.5 long, BCS off: inner foot 2.01 at 99.650, carriageway
    // edge lowered to 99.606, outer foot 4.51 at 99.606 - R3(0.76 × 4 %) = 99.576,
    // outer top 4.52 at 99.876, formation edge 6.0 at 99.816, slope start 6.6 at
    // 99.516. Steps 0.001 and 0.01 keep the points exact.
    plainTemplate();
    camber("3.75", "2.5", "4", "6");
    tpl.cboRound = "0.001";
    tpl.cboDgOft = "0.01";
    tpl.setChkExCamWt(true);
    tpl.setChkMid(true);
    tpl.txtExCamWt[0] = tpl.txtExCamWt[1] = "2.0";
    tpl.txtMidA[0] = tpl.txtMidA[1] = "0.3";
    tpl.txtBoxLen[0] = tpl.txtBoxLen[1] = "2.5";
    centre("100", "100");
    bothSides({{"1.0", "99.98"}, {"2.0", "99.95"}, {"3.0", "100.5"}, {"5.0", "100.5"}, {"9.0", "100.5"}});
    d.ChkMe();
    EXPECT_EQ(remRow(u'L', "5"), "2.01 99.65");
    EXPECT_EQ(remRow(u'L', "6"), "3.75 99.606");
    EXPECT_EQ(remRow(u'L', "7"), "4.51 99.576");
    EXPECT_EQ(remRow(u'L', "8"), "4.52 99.876");
    EXPECT_EQ(remRow(u'L', "9"), "6 99.816");
    EXPECT_EQ(remRow(u'L', "10"), "6.6 99.516");

    // B.C. soil: the box runs to the formation edge; slope start 6.0 at 99.516.
    tpl.setChkBCS(true);
    d.ChkMe();
    EXPECT_EQ(remRow(u'L', "7"), "");
    EXPECT_EQ(remRow(u'L', "9"), "");
    EXPECT_EQ(remRow(u'L', "10"), "6 99.516");
}

TEST_F(CheckStages, BoxWithoutExistingCarriagewayIsNoBox) {
    plainTemplate();
    tpl.setChkMid(true);
    centre("99", "100");
    left("3", "99");
    left("5", "99");
    left("9", "97");
    d.ChkMe();
    EXPECT_EQ(remRow(u'L', "5"), "");
    EXPECT_EQ(remRow(u'L', "6"), "3 99.94");
    EXPECT_EQ(remRow(u'L', "10"), "5 99.86");
}

// --- formation levels along a segment ------------------------------------------------------

TEST_F(CheckStages, ReadingsInsideASegmentAndItsEndRow) {
    // Point 6 at 3.5 on 100 - 0.105: the reading at 1.0 gets
    // 100 - 0.105 / 3.5 × 1.0 = 99.97; the reading at 3.5 becomes point 6's row.
    plainTemplate();
    camber("3.5", "3", "4", "5");
    centre("99", "100.000");
    left("1.0", "99");
    left("3.5", "99");
    left("5", "99");
    left("9", "97");
    d.ChkMe();
    EXPECT_EQ(row(rowAt(u'L', 1)), "1.0 99 99.97 ");
    EXPECT_EQ(row(rowAt(u'L', 3.5)), "3.5 99 99.895 6");
}

TEST_F(CheckStages, EndPointBeforeAReadingGetsAComputedRow) {
    // Readings at 2.0 and 5.0 only: a row at 3.5 with the ground between them,
    // 99 + (98 - 99) / 3 × 1.5 = 98.5; formation 99.895, remark 6.
    plainTemplate();
    camber("3.5", "3", "4", "5");
    centre("99", "100");
    left("2.0", "99");
    left("5.0", "98");
    left("9", "96");
    d.ChkMe();
    EXPECT_EQ(row(rowAt(u'L', 2)), "2.0 99 99.94 ");   // 100 - 0.105 / 3.5 × 2
    EXPECT_EQ(row(rowAt(u'L', 3.5)), "3.5 98.5 99.895 6*");
    // An end point at 3.5 with the reading at 3.52 (offset step 0.05): 3.52 lies
    // beyond 3.50, so the point gets its own row.
    initReadingGrid(grid);
    centre("99", "100");
    left("3.52", "99");
    left("5", "99");
    left("9", "96");
    d.ChkMe();
    EXPECT_EQ(row(rowAt(u'L', 3.5)), "3.5 99 99.895 6*");
}

// --- cut or fill at the slope start, drain in cutting ----------------------------------------

class DrainInCut : public CheckStages {
protected:
    // Slope start 6.0 at 99.816 (level step 0.001); the ground stands at 100.5,
    // so the side is in cutting. Left gutter: bottom 0.5, walls 0.5.
    void SetUp() override {
        CheckStages::SetUp();
        plainTemplate();
        camber("3.75", "2.5", "4", "6");
        tpl.cboRound = "0.001";
        tpl.chkLG = true;
        tpl.txtDDrn[0] = "0.5";
        centre("100.5", "100");
        left("3", "100.5");
        left("6", "100.5");
        left("9", "100.5");
        left("12", "104");
    }
};

TEST_F(DrainInCut, DrainPointsFromTheDepthBox) {
    d.ChkMe();
    EXPECT_EQ(remRow(u'L', "10"), "6 99.816");
    EXPECT_EQ(remRow(u'L', "11"), "6 99.816");
    EXPECT_EQ(remRow(u'L', "12"), "6.25 99.316");
    EXPECT_EQ(remRow(u'L', "13"), "6.75 99.316");
    EXPECT_EQ(remRow(u'L', "14"), "7 99.816");
    // The cut slope 1:1 rises from 7.0: 99.816 + 2 = 101.816 at 9 (> 100.5):
    // crossing at 7 + 0.684 = 7.684, shown 7.7.
    EXPECT_EQ(remRow(u'L', "16"), "7.7 100.5");
    // Gutter: top 1.0, bottom 0.5, depth 0.5: 0.375.
    EXPECT_EQ(labels.lblGL, "0.375");
}

TEST_F(DrainInCut, InvertLevelsSetTheDepth) {
    struct Case {
        const char* invert;
        const char* depthBox;
        const char* depthAfter;
        const char* message;   // "" for none
    };
    const Case cases[] = {
        {"99.2", "0.5", "0.616", ""},
        {"99.6", "0.5", "0.216", "Chn. 00-100, Left Side Drainage  Height is less then 0.3, CHECK it...."},
        {"99.516", "0.5", "0.3", ""},
        // Above the slope start: the depth box's 0.25 is used, and its own test
        // replaces the INVERTED message.
        {"100.0", "0.25", "0.25", "Chn. 00-100, Left Side Drainage  Height is less then 0.3, CHECK it...."},
        // No invert level: the depth box, without a test.
        {"0", "0.2", "0.2", ""},
        {"", "0.2", "0.2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invert);
        tpl.txtInvLvl[0] = c.invert;
        tpl.txtDDrn[0] = c.depthBox;
        if (*c.message) dialogs().expectMessage(c.message);
        d.ChkMe();
        EXPECT_EQ(tpl.txtDDrn[0], c.depthAfter);
        const double depth = vb::Val(c.depthAfter);
        // Inner foot at 6.0 + depth × 0.5 (rounded to the offset step), depth below 99.816.
        EXPECT_EQ(remRow(u'L', "12"),
                  vb::CStr(G2().Rond(float(6 + depth * 0.5), 0.05f)) + " " + vb::CStr(float(99.816 - depth)));
    }
}

TEST_F(DrainInCut, DrainBeyondTheLastLeftReadingGetsARow) {
    // Left readings ending at 6.8: the drain's outer top lies at 7.0, so a row at
    // 8.0 with the last left reading's levels goes in after it.
    initReadingGrid(grid);
    centre("100.5", "100");
    left("3", "100.5");
    left("6", "100.5");
    left("6.8", "100.5");
    right("3", "100.5");
    d.ChkMe();
    const int r = rowAt(u'L', 8);
    ASSERT_GT(r, 0);
    EXPECT_EQ(cell(r, gc::Grl), "100.5");
    EXPECT_EQ(sideOf(grid, r + 1), u'R');
}

TEST_F(CheckStages, LeftGroundIsContinuedBeyondTheSlopeStart) {
    // Left readings end at 5.0 (98.2) short of the slope start at 6.0: a computed
    // row at 7.0 with G.R.L. 98.2 goes in right after it. The right side gets no
    // such row (its slope appends rows at the grid's end).
    plainTemplate();
    camber("3", "2", "4", "6");
    centre("98.2", "98.5");
    left("3", "98.2");
    left("5.0", "98.2");
    right("3", "98.2");
    right("5.0", "98.2");
    d.ChkMe();
    // Slope start 6 at 98.5 - 0.06 - 0.12 = 98.32 on ground 98.2; the 2:1 fill
    // slope is at 97.82 at 7, below 98.2: crossing at 6 + 0.12 / 0.5 = 6.24,
    // shown 6.25.
    EXPECT_EQ(sideRows(u'L'),
              (QStringList{"3 98.2 98.44 6", "5.0 98.2 98.36 ", "6 98.2 98.32 10*", "6.25 98.2 98.2 11*",
                           "7 98.2 -- *"}));
    EXPECT_EQ(sideOf(grid, rowAt(u'L', 7) + 1), u'R');
    // The right side's row at 7 is the slope's row appended at the grid's end,
    // computed as well.
    EXPECT_EQ(sideRows(u'R'),
              (QStringList{"3 98.2 98.44 6", "5.0 98.2 98.36 ", "6 98.2 98.32 10*", "6.25 98.2 98.2 11*",
                           "7 98.2 -- *"}));
}

TEST_F(CheckStages, LeftOnlySectionAppendsItsGroundRow) {
    plainTemplate();
    centre("98.2", "98.5");
    left("3", "98.2");
    left("4", "98.2");
    d.ChkMe();
    // Slope start at 5: a computed row at 6 appended at the grid's end.
    EXPECT_EQ(row(rowAt(u'L', 6)).left(7), "6 98.2 ");
    EXPECT_TRUE(isComputed(grid, rowAt(u'L', 6)));
}

TEST_F(CheckStages, FillSideBuildsNoDrainAtTheSlopeStart) {
    plainTemplate();
    tpl.chkLG = true;
    tpl.txtDGNp[0] = "0";
    centre("98", "100");
    left("3", "98");
    left("5", "98");
    left("20", "98");
    d.ChkMe();
    EXPECT_EQ(remRow(u'L', "12").isEmpty(), false);   // the catch drain beyond the toe
    EXPECT_EQ(remRow(u'L', "11").left(2), remRow(u'L', "20").left(2));   // berm 0: end at the meet point
}

// --- side slopes and meet points --------------------------------------------------------------

TEST_F(CheckStages, FillSlopeMeetsBetweenTwoReadings) {
    // Slope start 6.0 at 99.82 (100 - 0.06 - 0.12); fill 2:1. At 8.0: 98.82,
    // above 98.5; at 10.0: 97.82, below 98.0. Crossing: gG -0.25, gF -0.5,
    // t = 0.32 / 0.25 = 1.28 from 8.0: 9.28, shown 9.3, level 98.18.
    plainTemplate();
    camber("3", "2", "4", "6");
    centre("99", "100");
    bothSides({{"3", "99"}, {"6.0", "99"}, {"8.0", "98.5"}, {"10.0", "98.0"}});
    d.ChkMe();
    for (QChar s : {u'L', u'R'}) {
        SCOPED_TRACE(QString(s).toStdString());
        EXPECT_EQ(row(rowAt(s, 8)), "8.0 98.5 98.82 ");
        EXPECT_EQ(row(rowAt(s, 9.3)), "9.3 98.18 98.18 11*");
        EXPECT_EQ(row(rowAt(s, 10)), "10.0 98.0 -- ");
    }
}

TEST_F(CheckStages, CutSlopeMeetsBetweenTwoReadings) {
    // Slope start 7.0 at 99.0 (99.3 - 0.06 - 0.24), ground 99.5; cut 1:1: at 9.0
    // the slope is at 101.0 above 100.5: crossing at 8.0 on 100.0.
    plainTemplate();
    camber("3", "2", "6", "7");
    centre("99.5", "99.3");
    left("3", "99.5");
    left("7.0", "99.5");
    left("9.0", "100.5");
    d.ChkMe();
    EXPECT_EQ(row(rowAt(u'L', 7)), "7.0 99.5 99 10");
    EXPECT_EQ(row(rowAt(u'L', 8)), "8 100 100 16*");
    EXPECT_EQ(row(rowAt(u'L', 9)), "9.0 100.5 -- ");
}

TEST_F(CheckStages, GroundContinuedLevelBeyondTheReadings) {
    // Slope start 5 at 99.86; the last reading at 12 (95.0) lies below the
    // slope (96.36): the ground is continued at 95.0 every 2 m. At 14 the slope
    // is at 95.36, at 16 at 94.36: crossing at 14 + 0.36 / 0.5 = 14.72, shown 14.7.
    // Left: rows put in before the right readings; right: rows appended at the
    // grid's end. They are the check's, not the surveyor's: computed rows with
    // "C" in Insrt on both sides.
    plainTemplate();
    centre("99", "100");
    bothSides({{"3", "99"}, {"5", "99"}, {"12.0", "95.0"}});
    d.ChkMe();
    for (QChar s : {u'L', u'R'}) {
        SCOPED_TRACE(QString(s).toStdString());
        EXPECT_EQ(sideRows(s).mid(2), (QStringList{"12.0 95.0 96.36 ", "14 95.0 95.36 *", "14.7 95 95 11*",
                                                    "16 95.0 -- *"}));
        EXPECT_EQ(cell(rowAt(s, 14), gc::Insrt), "C");
        EXPECT_EQ(cell(rowAt(s, 16), gc::Insrt), "C");
    }
    // A second check takes them out, lays them again and comes to the same design.
    const QStringList before = sideRows(u'L') + sideRows(u'R');
    d.ChkMe();
    EXPECT_EQ(sideRows(u'L') + sideRows(u'R'), before);
}

TEST_F(CheckStages, ReadingsEndingInsideTheFormationAreDesignedAlikeAgain) {
    // Left readings end at 3.75 in cut, short of the slope start 5 (99.86). The
    // gutter 1 deep, 0.5 wide with 0.5 : 1 walls ends at 6.5; the ground goes on
    // at 102.0 at 6 (5 + 1, the gutter's far foot) and 7.5 (6.5 + 1); the 1 : 1
    // cut slope from 6.5 is at 100.86 at 7.5, still below the ground, so the
    // check lays a row 2 m on at 9.5; the slope meets the ground at 6.5 + 2.14
    // = 8.64, shown 8.65. Every row beyond 3.75 is the check's: the next check
    // takes them out and lays the same rows again.
    plainTemplate();
    tpl.chkLG = true;
    tpl.txtDDrn[0] = "1";
    tpl.txtWDrn[0] = tpl.txtGSlp[0] = tpl.txtGOSlp[0] = "0.5";
    centre("102.0", "100");
    left("2", "102.0");
    left("3.75", "102.0");
    right("3", "102.0");
    right("20", "102.0");
    d.ChkMe();
    const QStringList rows = sideRows(u'L');
    EXPECT_EQ(rows.mid(2), (QStringList{"3.75 102.0 99.91 ", "5 102 99.86 10*", "5 102 99.86 11*",
                                        "5.5 102 98.86 12*", "6 102.0 98.86 13*", "6.5 102 99.86 14*",
                                        "7.5 102.0 100.86 *", "8.65 102 102 16*", "9.5 102.0 -- *"}));
    d.ChkMe();
    EXPECT_EQ(sideRows(u'L'), rows);
}

// --- berm and catch drain beyond the toe of a fill ----------------------------------------------

TEST_F(CheckStages, BermAndCatchDrain) {
    // Slope start 5 at 99.5 (99.64 - 0.06 - 0.08), fill 2:1 over ground 98.0:
    // 98.5 at 7, 98.0 at 8 (equal: no meet), 97.75 at 8.5 below 97.9: the lines
    // cross at 8.0 (the formation meets the ground at the reading before), 98.0.
    // Berm 1.0: the reading at 8.5 lies on it and follows the ground down to
    // 97.9; the berm ends at 9.0 with the ground 97.85 between 97.9 and 97.8.
    // Drain depth 1, walls 0.5, bottom 0.5: inner foot 9.5, outer foot 10.0 at
    // 96.85, outer top 10.5 at 97.85. The reading at 9.5 is the inner foot's row.
    // A row goes in at 10.5 + 1 = 11.5 (beyond the last left reading). The
    // outer top lies above the ground 97.8: the drain meets the ground at
    // 10.0 + 0.95 / 2 = 10.475, shown 10.5, where it ends ("14").
    plainTemplate();
    tpl.chkLG = true;
    tpl.txtDGNp[0] = "1";
    tpl.txtDDrn[0] = "1";
    centre("98.0", "99.64");
    left("3", "98.0");
    left("5", "98.0");
    left("7", "98.0");
    left("8", "98.0");
    left("8.5", "97.9");
    left("9.5", "97.8");
    right("3", "98.0");
    d.ChkMe();
    EXPECT_EQ(sideRows(u'L'),
              (QStringList{"3 98.0 99.58 6", "5 98.0 99.5 10", "7 98.0 98.5 ", "8 98.0 98 ", "8 98 98 11*",
                           "8.5 97.9 97.9 ", "9 97.85 97.85 20*", "9.5 97.8 96.85 12", "10 97.8 96.85 13*",
                           "10.5 97.8 97.8 14*", "11.5 97.8  *"}));
    // Gutter between "14" and "20": (0 + 0.95) / 2 × 0.5 + 0.95 × 0.5
    // + (0.95 + 0) / 2 × 0.5 = 0.95.
    EXPECT_EQ(labels.lblGL, "0.95");
    // Fill: (1.64 + 1.58) / 2 × 3 + (1.58 + 1.5) / 2 × 2 + (1.5 + 0.5) / 2 × 2
    // + 0.5 / 2 × 1 = 4.83 + 3.08 + 2.0 + 0.25 = 10.16.
    // Cut: 0.95 / 2 × 0.5 + 0.95 × 0.5 + 0.95 / 2 × 0.5 = 0.95.
    EXPECT_EQ(labels.lblFL, "10.16");
    EXPECT_EQ(labels.lblCL, "0.95");
}

TEST_F(CheckStages, BermStaysLevelOnRisingGround) {
    plainTemplate();
    tpl.chkLG = true;
    tpl.txtDGNp[0] = "1";
    centre("98.0", "99.64");
    left("3", "98.0");
    left("5", "98.0");
    left("7", "98.0");
    left("8", "98.0");
    left("8.5", "98.2");
    left("9.5", "97.8");
    // The slope meets between 8 and 8.5 (98.0 against 98.2 rising): crossing
    // where 98.0 - 0.5 t = 98.0 + 0.4 t, at 8.0 on 98.0. The reading at 8.5 keeps
    // the berm level at 98.0.
    d.ChkMe();
    EXPECT_EQ(row(rowAt(u'L', 8.5)), "8.5 98.2 98 ");
}

TEST_F(CheckStages, InvertAboveTheBermEndSwitchesTheDrainOff) {
    // Berm end at 9.0 on 97.85; invert 99.0 lies above it.
    plainTemplate();
    tpl.chkLG = true;
    tpl.txtDGNp[0] = "1";
    tpl.txtInvLvl[0] = "99.0";
    centre("98.0", "99.64");
    for (const char* o : {"3", "5", "7", "8"}) left(o, "98.0");
    left("8.5", "97.9");
    left("9.5", "97.8");
    dialogs().expectMessage(
        "Chn. 00-100, Left Side Drainage  INVERTED LEVEL is WRONG.., CHECK it....(Here Drain is going OFF)");
    d.ChkMe();
    EXPECT_FALSE(tpl.chkLG);
    EXPECT_EQ(remRow(u'L', "20"), "9 97.85");
    EXPECT_EQ(remRow(u'L', "12"), "");
    // Invert 97.65: depth 97.85 - 97.65, unrounded in single precision, written
    // into the depth box; the drain is built that deep.
    tpl.setChkLG(true);
    tpl.txtInvLvl[0] = "97.65";
    dialogs().expectMessage("Chn. 00-100, Left Side Drainage  Height is less then 0.3, CHECK it....");
    d.ChkMe();
    EXPECT_EQ(tpl.txtDDrn[0], "0.1999985");
    EXPECT_EQ(remRow(u'L', "12"), "9.1 97.65");   // 9.0 + 0.2 × 0.5, 97.85 - 0.2
}

TEST_F(CheckStages, WithoutGutterTheFillSideEndsAtTheMeetPoint) {
    plainTemplate();
    centre("98.0", "99.64");
    for (const char* o : {"3", "5", "7", "8"}) left(o, "98.0");
    left("8.5", "97.9");
    left("9.5", "97.8");
    d.ChkMe();
    EXPECT_EQ(remRow(u'L', "20"), "");
    EXPECT_EQ(row(rowAt(u'L', 8.5)), "8.5 97.9 -- ");
    EXPECT_EQ(row(rowAt(u'L', 9.5)), "9.5 97.8  ");
}

} // namespace
} // namespace designtest

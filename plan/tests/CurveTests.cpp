// The transition-curve design, the setting-out table with its export, the
// design tables and the curve register.
#include "PlanTestSupport.h"
#include "plan/CurveRegister.h"
#include "plan/DesignTables.h"
#include "plan/SettingOut.h"
#include "plan/TransitionCurve.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

namespace plantest {
namespace {

// Builds the Calculate inputs from box texts; the transition-length check box defaults to ticked,
// which lets the 2.15 × V² / R rule lengthen Ls when it is the longer one (see
// TransitionLengthRules).
plan::CurveInputs inputs(const char* r, const char* b1, const char* b2, const char* v, bool ls = true) {
    plan::CurveInputs in;
    in.txtRadius = r;
    in.txtFB1 = b1;
    in.txtFB2 = b2;
    in.txtV = v;
    in.chkLsFormula = ls;
    return in;
}

TEST(TransitionCurve, RadiusTwoHundredFiftySpeedEighty) {
    // Δ = |180 - |30 - 240|| = 30. C = 80 / 155 = 0.5161; Ls = 0.0215 × 80³ /
    // (250 × 0.5161) = 85.312 (2.15 × 80² / 250 = 55.04 is shorter); S = Ls² /
    // 6000 = 1.213; Ts = 251.213 × tan 15° + 42.656 = 109.968; Es = 251.213 /
    // cos 15° - 250 = 10.075; θ = 85.312 × 28.65 / 250 = 9.777; Δc = 30 - 2θ =
    // 10.446; Lc = π/180 × 250 × 10.446 = 45.581. e = 80² / (225 × 250) × 100 =
    // 11.38 %, shown "7".
    plan::CurveDesign design;
    // Calculate writes its results into this labels struct; the returned outcome only says whether
    // it calculated and whether Design Table may follow.
    plan::CurveLabels l;
    const plan::CurveOutcome out = design.calculate(inputs("250", "30", "240", "80"), l);
    ASSERT_TRUE(out.calculated);
    EXPECT_TRUE(out.designTable);
    EXPECT_EQ(l.lblAngle, "30");
    EXPECT_EQ(l.lblLs, "85.312");
    EXPECT_EQ(l.lblS, "1.213");
    EXPECT_EQ(l.lblTs, "109.968");
    EXPECT_EQ(l.lblEs, "10.075");
    EXPECT_EQ(l.lblThita, "9.777");
    EXPECT_EQ(l.lblLc, "45.581");
    EXPECT_EQ(l.lblK, "42.656");
    QString message;
    // The six texts are radius, speed, road width, the two bearings and normal camber, in the
    // order the worked example below checks them back as lblRW, lblBB, lblFB and lblNorCamber.
    const auto table = design.designTable(l, {"250", "80", "7", "30", "240", "2.5"}, &message);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->lblSElev, "7");
}

TEST(TransitionCurve, WorkedExampleWithAnEmptyApexChainage) {
    // B1 45, B2 265: Δ = 40. V 60: C = 80/135 = 0.5926, Ls = 4644 / 177.778 =
    // 26.1225 (2.15 × 3600 / 300 = 25.8 is shorter), a tie shown as 26.123;
    // Ts = 122.287, Lc = 183.315. The apex
    // chainage is the first whole kilometre beyond Ts: 01-000, so SC = 1000 -
    // 122.287 = 877.713. e = 3600 / 67500 × 100 = 5.33 %; the chord of Δc =
    // 35.011° on R 300 is 2 × 300 × sin 17.506° = 180.476.
    plan::CurveDesign design;
    plan::CurveLabels l;
    // The labels start with an empty apex chainage, so Calculate chooses one itself (01-000) and
    // derives SC from it.
    ASSERT_TRUE(design.calculate(inputs("300", "45", "265", "60"), l).calculated);
    EXPECT_EQ(l.lblAngle, "40");
    EXPECT_EQ(l.lblLs, "26.123");
    EXPECT_EQ(l.lblS, "0.095");
    EXPECT_EQ(l.lblTs, "122.287");
    EXPECT_EQ(l.lblEs, "19.354");
    EXPECT_EQ(l.lblThita, "2.495");
    EXPECT_EQ(l.lblDc, "35.011");
    EXPECT_EQ(l.lblLc, "183.315");
    EXPECT_EQ(l.lblK, "13.061");
    EXPECT_EQ(l.txtApexChn, "01-000");
    EXPECT_EQ(l.lblSC, "877.713");
    // EC here is the apex chainage plus Ts (1000 + 122.287); NC is SC plus both transitions and
    // the arc (877.713 + 2 × 26.1225 + 183.315 = 1113.273). Both are read back with vb::Val and
    // checked within a tolerance rather than as exact texts.
    EXPECT_NEAR(vb::Val(l.lblEC), 1122.287, 0.0015);
    EXPECT_NEAR(vb::Val(l.lblNC) - 1000, 113.27, 0.01);
    QString message;
    const auto t = design.designTable(l, {"300", "60", "7.5", "45", "265", "2.5"}, &message);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->lblSElev, "5.33");
    EXPECT_EQ(t->lblJiva, "180.476");
    EXPECT_EQ(t->lblBB, "45");
    EXPECT_EQ(t->lblFB, "265");
    EXPECT_EQ(t->lblRW, "7.5");
    EXPECT_EQ(t->lblNorCamber, "2.5");
}

TEST(TransitionCurve, TransitionLengthRules) {
    struct Case {
        const char* name;
        const char* r;
        const char* b2;
        const char* v;
        bool ls;
        const char* lblLs;
        const char* lblLc;
    } cases[] = {
        // V 50, R 200, Δ 20: 2.15 × 2500 / 200 = 26.875 beats 0.0215 × 125000 / (200 × 0.64) = 20.996
        {"2.15 rule governs", "200", "200", "50", true, "26.875", nullptr},
        {"2.15 rule cleared", "200", "200", "50", false, "20.996", nullptr},
        // V 100: 80 / 175 = 0.457 raised to 0.5; Ls = 21500 / 200 = 107.5
        {"C raised to 0.5", "400", "200", "100", true, "107.500", "32.118"},
        // V 20: 80 / 95 = 0.842 lowered to 0.8; Ls = 172 / 80 = 2.15, the other rule 8.6
        {"C lowered to 0.8", "100", "200", "20", false, "2.150", nullptr},
        // V 62.5 is taken as 62 (half to even): 0.0215 × 62³ / (300 × 80/137) = 29.25
        // (63 would give 30.91)
        {"speed halves to even", "300", "200", "62.5", false, "29.250", nullptr},
        {"radius 10 accepted", "10", "200", "20", false, "21.500", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plan::CurveDesign d;
        plan::CurveLabels l;
        // A given apex chainage keeps Calculate from choosing one; these cases only check Ls and,
        // where given, Lc.
        l.txtApexChn = "01-000";
        // Bearings 0 and 200 give Δ = |180 - |0 - 200|| = 20 in every case; the fifth argument
        // switches the 2.15 rule on or off.
        d.calculate(inputs(c.r, "0", c.b2, c.v, c.ls), l);
        EXPECT_EQ(l.lblLs, c.lblLs);
        // Lc is checked only where listed: with R 400 and Ls 107.5, θ = 107.5 × 28.65 / 400 =
        // 7.700, Δc = 20 - 15.399 = 4.601 and Lc = π/180 × 400 × 4.601 = 32.118.
        if (c.lblLc) {
            EXPECT_EQ(l.lblLc, c.lblLc);
        }
    }
}

TEST(TransitionCurve, RefusalsAndTheNegativeArc) {
    struct Case {
        const char* name;
        plan::CurveInputs in;
        const char* message;
        plan::CurveFocus focus;
        const char* angle;   // lblAngle after the refusal
    } cases[] = {
        {"radius below 10", inputs("9.99", "45", "265", "60"), "Radius is invalid...", plan::CurveFocus::Radius, "old"},
        {"zero speed", inputs("300", "45", "265", "0"), "Velocity is invalid...", plan::CurveFocus::Speed, "40"},
        {"empty speed", inputs("300", "45", "265", ""), "Velocity is invalid...", plan::CurveFocus::Speed, "40"},
        {"negative speed", inputs("300", "45", "265", "-5"), "Velocity is invalid...", plan::CurveFocus::Speed, "40"},
        {"bearing above 360", inputs("300", "360.1", "265", "60"), "Bearing is invalid", plan::CurveFocus::Bearing1, "old"},
        // 360 is north (0): on to north with the back bearing north, it turns straight back
        {"360 against 0", inputs("300", "360", "0", "60"), "Deviation angle is invalid", plan::CurveFocus::Bearing2,
         "180"},
        {"negative bearing", inputs("300", "45", "-10", "60"), "Bearing is invalid", plan::CurveFocus::Bearing2,
         "old"},
        {"turning straight back", inputs("300", "45", "45", "60"), "Deviation angle is invalid",
         plan::CurveFocus::Bearing2, "180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plan::CurveDesign d;
        plan::CurveLabels l;
        // The "old" texts show what a refusal leaves alone. Ls is never written. The angle is
        // already written as 40 when the speed is refused, and as 180 when the deviation angle is
        // refused, but it stays "old" when the radius or a bearing is refused.
        l.lblAngle = "old";
        l.lblLs = "old";
        const plan::CurveOutcome out = d.calculate(c.in, l);
        EXPECT_FALSE(out.calculated);
        EXPECT_TRUE(out.message.startsWith(QString::fromLatin1(c.message))) << out.message.toStdString();
        EXPECT_EQ(out.focus, c.focus);
        EXPECT_EQ(l.lblAngle, c.angle);
        EXPECT_EQ(l.lblLs, "old");
        // After a refusal, a design that was never calculated offers no Design Table.
        EXPECT_FALSE(d.designTableAvailable());
    }

    // V 60, R 100, Δ 40: Ls = 78.368, θ = 22.452, Δc = -4.905, Lc = -8.56: the
    // results stand, the arc is negative and Design Table refuses.
    plan::CurveDesign d;
    plan::CurveLabels l;
    l.txtApexChn = "01-000";
    // Bearings 45 and 265 again give Δ 40, but 2θ = 44.905 exceeds it. Calculate still reports
    // success and fills the labels, yet withholds the design table.
    const plan::CurveOutcome out = d.calculate(inputs("100", "45", "265", "60"), l);
    EXPECT_TRUE(out.calculated);
    EXPECT_FALSE(out.designTable);
    EXPECT_EQ(out.message, plan::negativeArcMessage());
    EXPECT_EQ(l.lblDc, "-4.905");
    QString message;
    // designTable gives an empty result and reports the negative-arc message through the pointer.
    EXPECT_FALSE(d.designTable(l, {"100", "60", "7", "45", "265", "2.5"}, &message));
    EXPECT_EQ(message, plan::negativeArcMessage());
}

TEST(TransitionCurve, DesignTableBelongsToTheLastCalculate) {
    plan::CurveDesign d;
    plan::CurveLabels l;
    // designTable is allowed only by the last successful Calculate; recordChanged withdraws it
    // until Calculate runs again.
    ASSERT_TRUE(d.calculate(inputs("300", "45", "265", "60"), l).designTable);
    d.recordChanged();   // another curve is shown: its chord is not this one's
    QString message;
    EXPECT_FALSE(d.designTable(l, {"300", "60", "7", "45", "265", "2.5"}, &message));
    EXPECT_FALSE(message.isEmpty());
    ASSERT_TRUE(d.calculate(inputs("300", "45", "265", "60"), l).designTable);
    EXPECT_TRUE(d.designTable(l, {"300", "60", "7", "45", "265", "2.5"}, &message));
}

TEST(TransitionCurve, ChainagesKeepTheirMillimetres) {
    // 12345.679 - Ts 122.287 in single precision would show 12223.39; in
    // double it is 12223.392.
    plan::CurveDesign d;
    plan::CurveLabels l;
    // As with 01-000 = 1000, the text before the dash gives the kilometres and the text after it
    // the metres, so this apex is 12345.679.
    l.txtApexChn = "12-345.679";
    ASSERT_TRUE(d.calculate(inputs("300", "45", "265", "60"), l).calculated);
    // 12345.679 - 122.287 = 12223.392, with all three decimals kept.
    EXPECT_EQ(l.lblSC, "12223.392");
    EXPECT_EQ(l.txtApexChn, "12-345.679");   // a given apex chainage is kept
}

TEST(DesignTables, Superelevation) {
    struct Case {
        const char* v;
        const char* r;
        const char* percent;
        const char* ratio;
    } cases[] = {
        {"80", "400", "7.111", "0.071"},   // 6400 / 90000
        {"65", "155", "12.115", "0.121"},
        {"80", "", "0", "0"},
        {"80", "0", "0", "0"},
        {"", "250", "0.000", "0.000"},
    };
    // The third argument chooses the percentage (true) or the ratio (false): 80² / (225 × 400) =
    // 0.07111 gives "7.111" and "0.071". An empty or zero radius gives a bare "0", while an empty
    // speed gives "0.000".
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.v) + " / " + c.r);
        EXPECT_EQ(plan::superelevation(c.v, c.r, true), c.percent);
        EXPECT_EQ(plan::superelevation(c.v, c.r, false), c.ratio);
    }
    ui::GridModel speeds, radii;
    plan::setUpDesignSpeedTable(speeds);
    plan::setUpMinimumRadiusTable(radii);
    EXPECT_EQ(speeds.rows(), 9);
    // Row 1, column 2 ("100") is the cell that frmDesign's MSFG_Click copies into its speed box in
    // the window tests.
    EXPECT_EQ(speeds.text(1, 2), "100");
    EXPECT_EQ(speeds.text(8, 0), "4. V.R.");
    EXPECT_EQ(speeds.spanAt(1, 0).row1, 2);   // a road class spans its two rows
    EXPECT_EQ(radii.rows(), 10);
    EXPECT_EQ(radii.text(9, 1), "360");
}

class SettingOut : public ::testing::Test {
protected:
    // SetUp gives a 200 m radius, a 50 m transition, a 100 m chord and a 10 m interval, all as
    // label texts as the setting-out window holds them.
    plan::SettingOutInputs in;
    ui::GridModel t, c;
    void SetUp() override {
        // The grids are made ready once per test: t holds the transition offsets and c the
        // circular-curve chord offsets.
        plan::setUpSettingOutGrids(t, c);
        in.lblRadius = "200";
        in.lblLs = "50.000";
        in.lblLc = "45.581";
        in.lblJiva = "100";
        in.lblSElev = "7";
        in.lblNorCamber = "2.5";
        in.lblRW = "7.5";
        in.cboEW = "0.6";
        in.lblSC = "877.713";
        in.lblEC = "1122.287";
        in.lblBB = "45";
        in.lblFB = "265";
        in.cboCurInterval = "10.00";
    }
    // Starts at row 1, so the header row in row 0 is skipped.
    QStringList column(const ui::GridModel& g, int col) {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) out << g.text(r, col);
        return out;
    }
};

TEST_F(SettingOut, TransitionAndChordOffsetsWithTheirExport) {
    // Transition: y = x³ / (6 × 200 × 50), superelevation 9.5 x / 50 - 2.5,
    // width 7.5 + 0.6 x / 50; the last row is the end of the transition again.
    // Chord 100: M = 200 - √(200² - 50²) = 6.351, y(x) = √(200² - (50 - x)²) -
    // 193.649; the middle (50, M) comes before the first point beyond it.
    ASSERT_TRUE(plan::designSettingOut(in, t, c).designed);
    EXPECT_EQ(column(t, 1), (QStringList{"10", "20", "30", "40", "50", "50"}));
    // y(10) = 1000 / 60000 = 0.017 and y(50) = 125000 / 60000 = 2.083.
    EXPECT_EQ(column(t, 2), (QStringList{"0.017", "0.133", "0.45", "1.067", "2.083", "2.083"}));
    // The superelevation climbs 9.5 over the transition, from -2.5 (the normal camber) to 7: at x
    // 10 it is 9.5 × 10 / 50 - 2.5 = -0.6.
    EXPECT_EQ(column(t, 3), (QStringList{"-0.6", "1.3", "3.2", "5.1", "7", "7"}));
    // Width 7.5 + 0.6 × 10 / 50 = 7.62; the widths show two decimals, so the end is "8.10".
    EXPECT_EQ(column(t, 4), (QStringList{"7.62", "7.74", "7.86", "7.98", "8.10", "8.10"}));
    // 13 rows: the header, 10 to 50, the middle repeated at 50, 60 to 100, and the far end
    // repeated.
    EXPECT_EQ(c.rows(), 13);
    EXPECT_EQ(column(c, 1),
              (QStringList{"10", "20", "30", "40", "50", "50", "60", "70", "80", "90", "100", "100"}));
    // y(10) = √(40000 - 1600) - 193.649 = 195.959 - 193.649 = 2.31; at the chord's ends y is 0.
    EXPECT_EQ(column(c, 2), (QStringList{"2.31", "4.088", "5.348", "6.101", "6.351", "6.351", "6.101", "5.348",
                                         "4.088", "2.31", "0", "0"}));
    // Column 0 counts the data rows, so the twelfth row shows "12".
    EXPECT_EQ(column(c, 0).last(), "12");

    const plan::CurveTexts curve{"01-000", "0.521", "109.968", "10.075", "7.162", "25.676", "25", "40"};
    // The export lines are: the curve's values as label,,,,value lines, a blank line, the offset
    // table under its SNo heading, and a chainage-wise section under "Chn,SeperElev,RoadWidth".
    const QStringList lines = plan::settingOutLines(in, curve, t, c);
    EXPECT_EQ(lines[0], "Apex Chainage,,,,01-000");
    EXPECT_EQ(lines[12], "Chord Length,,,,100");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[18], "SNo,X-Dist,Y-Dist,SupElv,RWidth");
    EXPECT_EQ(lines[19], "1,10,0.017,-0.6,7.62");
    const qsizetype wise = lines.indexOf("Chn,SeperElev,RoadWidth");
    ASSERT_GT(wise, 0);
    // 887.713 = SC 877.713 + 10. In the entry rows the width is written with a space on each side.
    EXPECT_EQ(lines[wise + 1], "887.713,-0.6, 7.62 ");   // entry: SC + x
    // 937.713 = 877.713 + Ls 50 + 10, with the full superelevation 7 and width 7.5 + 0.6.
    EXPECT_EQ(lines[wise + 7], "937.713,7, 8.1 ");       // arc: SC + Ls + x, e, W + E
    // The exit runs from EC backwards: 1122.287 - 50 = 1072.287, then down to 1122.287 - 10 =
    // 1112.287.
    EXPECT_EQ(lines[wise + 19], "1072.287,7,8.10");      // exit, bottom up: EC - x
    EXPECT_EQ(lines[wise + 24], "1112.287,-0.6,7.62");
    EXPECT_EQ(lines.last(), "");
    EXPECT_EQ(lines.size(), wise + 26);

    QTemporaryDir dir;
    bool written = false;
    // The layer text is trimmed to make the file name. The message joins the folder, its separator
    // and that name, and the written file holds exactly the lines built above.
    const QString message = plan::exportSettingOut(dir.path(), "  HC-01-000 ", in, curve, t, c, &written);
    EXPECT_TRUE(written);
    EXPECT_EQ(message, files::withSeparator(dir.path()) + "HC-01-000.csv File is Created");
    EXPECT_EQ(files::readLines(files::join(dir.path(), "HC-01-000.csv")), lines);
}

TEST_F(SettingOut, RowsAtTheEndsAndTheMiddle) {
    struct Case {
        const char* name;
        const char* ls;
        const char* chord;
        const char* interval;
        QStringList transitionX;
        QStringList chordX;
    } cases[] = {
        {"transition a whole multiple", "45", "100", "5", {"5", "10", "15", "20", "25", "30", "35", "40", "45", "45"}, {}},
        {"transition not a multiple", "47", "100", "5", {"5", "10", "15", "20", "25", "30", "35", "40", "45", "47"}, {}},
        {"transition shorter than the interval", "4", "100", "5", {"4"}, {}},
        {"short chord", "45", "8", "5", {}, {"4", "5", "8"}},
        {"chord shorter than the interval", "45", "3", "5", {}, {"1.5", "3"}},
        {"interval 0 becomes 5", "10", "8", "0", {"5", "10", "10"}, {"4", "5", "8"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in.lblLs = k.ls;
        in.lblJiva = k.chord;
        in.cboCurInterval = k.interval;
        ASSERT_TRUE(plan::designSettingOut(in, t, c).designed);
        if (!k.transitionX.isEmpty()) {
            EXPECT_EQ(column(t, 1), k.transitionX);
        }
        if (!k.chordX.isEmpty()) {
            EXPECT_EQ(column(c, 1), k.chordX);
        }
    }
    EXPECT_EQ(in.cboCurInterval, "5.00");
}

TEST_F(SettingOut, InputsThatMakeNoTableAreRefused) {
    plan::designSettingOut(in, t, c);
    const int rows = t.rows();
    struct Case {
        const char* name;
        const char* interval;
        const char* radius;
        const char* chord;
    } cases[] = {
        {"negative interval", "-5", "200", "100"},
        {"too fine an interval", "0.0001", "200", "100"},
        {"zero radius", "10", "0", "100"},
        {"chord longer than the diameter", "10", "40", "100"},
        {"no chord", "10", "200", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        plan::SettingOutInputs bad = in;
        bad.cboCurInterval = k.interval;
        bad.lblRadius = k.radius;
        bad.lblJiva = k.chord;
        const plan::SettingOutOutcome out = plan::designSettingOut(bad, t, c);
        EXPECT_FALSE(out.designed);
        EXPECT_FALSE(out.message.isEmpty());
        EXPECT_EQ(t.rows(), rows);
    }
}

TEST(SettingOutExport, TheFileNameKeepsSafeCharactersOnly) {
    struct Case {
        const char* layer;
        const char* file;
    } cases[] = {
        {"HC-01-000", "HC-01-000.csv"},
        {" HC-01-000X ", "HC-01-000X.csv"},
        {"../../etc/passwd", "etcpasswd.csv"},
        {"C:\\Road\\x", "CRoadx.csv"},
        {"HC 1/2", "HC12.csv"},
        {"", ""},
        {"...", ""},
        {"/ \\ :", ""},
    };
    // Only the kept characters remain: spaces, dots, slashes, backslashes and colons are dropped,
    // so "../../etc/passwd" becomes "etcpasswd", and a layer made only of those characters gives
    // no name at all.
    for (const Case& c : cases) EXPECT_EQ(plan::settingOutFileName(c.layer), c.file) << c.layer;
    QTemporaryDir dir;
    bool written = true;
    ui::GridModel t, c;
    // A layer that yields no file name writes nothing, sets written to false and returns a
    // message.
    const QString message = plan::exportSettingOut(dir.path(), "//", {}, {}, t, c, &written);
    EXPECT_FALSE(written);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

class CurveRegister : public ::testing::Test {
protected:
    TempProject project;
    // Seven columns in curve-number order: number, apex, F.B., B.B., deflection, radius and speed.
    QList<QVariantList> curves() {
        QList<QVariantList> out;
        db::Recordset rs = project.db().OpenQuery("SELECT CNo, Apex, FB, bB, Delt, Rads, Sped FROM HCur ORDER BY CNo");
        while (!rs.Eof()) {
            QVariantList row;
            for (int i = 0; i < 7; ++i) row << rs.Fields(i).Value();
            out << row;
            rs.MoveNext();
        }
        return out;
    }
};

TEST_F(CurveRegister, EveryIntermediateApexHasOneCurve) {
    // An empty register starts numbering at 1.
    EXPECT_EQ(plan::nextCurveNumber(project.db()), 1);
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "45"}, {"00-200", "0"}, {"00-300", "30"},
                                      {"00-400", "0"}});
    // The first and last apexes are the ends of the alignment, so three intermediate apexes get
    // curves. The third argument becomes each new curve's speed and the fourth its radius; the
    // return value counts the curves added.
    EXPECT_EQ(plan::syncCurveRegister(project.db(), g, "60", "100"), 3);
    auto c = curves();
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0][0].toInt(), 1);
    EXPECT_EQ(c[0][1].toString(), "00-100");
    EXPECT_EQ(c[0][2].toDouble(), 45);    // F.B.
    // B.B. at 00-100 is the previous F.B. turned round: 90 + 180 = 270. The deflection is then
    // |180 - |45 - 270|| = 45.
    EXPECT_EQ(c[0][3].toDouble(), 270);   // B.B.
    EXPECT_EQ(c[0][4].toDouble(), 45);    // Deflect.
    EXPECT_EQ(c[2][1].toString(), "00-300");
    EXPECT_EQ(c[2][5].toDouble(), 100);
    EXPECT_EQ(c[2][6].toDouble(), 60);
    // A second sync of the same grid adds nothing.
    EXPECT_EQ(plan::syncCurveRegister(project.db(), g, "60", "100"), 0);

    // A changed bearing is refreshed; radius and speed stay.
    ui::GridModel changed = g;
    changed.setText(2, plan::ac::FB, "50");
    // CalMsfg recalculates the grid after the F.B. change, so its bearings are the ones the sync
    // reads.
    plan::CalMsfg(changed);
    project.db().Execute("UPDATE HCur SET Rads = 250 WHERE CNo = 1");
    // Different default speed and radius do not overwrite stored curves: the 250 typed into the
    // store and the first speed of 60 both stay.
    EXPECT_EQ(plan::syncCurveRegister(project.db(), changed, "80", "300"), 0);
    c = curves();
    EXPECT_EQ(c[0][2].toDouble(), 50);
    EXPECT_EQ(c[0][5].toDouble(), 250);
    EXPECT_EQ(c[0][6].toDouble(), 60);
}

TEST_F(CurveRegister, ANewCurveTakesTheHighestNumberPlusOne) {
    // Curves numbered 1, 2 and 5 (one typed over): a count + 1 would give 4;
    // the next number is 6.
    for (int n : {1, 2, 5})
        project.db().Execute("INSERT INTO HCur (CNo, Apex) VALUES (?, ?)", {n, QStringLiteral("X%1").arg(n)});
    // The next number is the highest stored number plus one.
    EXPECT_EQ(plan::nextCurveNumber(project.db()), 6);
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "45"}, {"00-200", "0"}});
    // The only intermediate apex, 00-100, becomes curve 6.
    EXPECT_EQ(plan::syncCurveRegister(project.db(), g, "60", "100"), 1);
    EXPECT_EQ(curves().last()[0].toInt(), 6);
    // An apex table of a first and a last apex adds nothing.
    EXPECT_EQ(plan::syncCurveRegister(project.db(), apexGrid({{"00-000", "90"}, {"00-100", "0"}}), "60", "100"), 0);
}

} // namespace
} // namespace plantest

// Vertical curves: the apex grid, the design, the stored points and the
// attachment of the final levels.
#include "LevelsTestSupport.h"

#include "levels/GradeLineGrid.h"
#include "levels/VerticalCurveAttach.h"
#include "levels/VerticalCurveDesign.h"
#include "levels/VerticalCurveGrids.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "tests/support/ErrorOf.h"

namespace levelstest {
namespace {

using namespace levels;

// The apex grid of a grade line, as frmCurve builds it from frmFRL5's grid,
// with curve lengths typed by key into the Lvc. column.
struct Apexes {
    explicit Apexes(const std::vector<FrlRow>& line, const std::map<int, QString>& lengths = {}) {
        layoutGradeGrid(grade);
        loadGradeGrid(grade, line);
        layoutApexGrid(apex);
        fillApexGrid(apex, grade, {});
        for (const auto& [row, len] : lengths) {
            apex.setCurrent(row, apexcol::Lvc);
            for (QChar ch : len) apexKeyPress(apex, ch.unicode());
        }
    }
    ui::GridModel grade, apex;
};

// Columns 1 and 3 to 10 of a design point, and its kind.
struct Want {
    const char* chn;
    const char *xn, *frl, *g1, *g2, *lvc, *yn, *fin, *cno;
    PointType type;
};

void expectPoints(const CurveDesign& d, const std::vector<Want>& want) {
    ASSERT_EQ(d.points.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        const CurvePoint& p = d.points[k];
        const Want& w = want[k];
        SCOPED_TRACE(w.chn);
        EXPECT_EQ(p.cells[vccol::SNo], QString::number(k + 1));
        EXPECT_EQ(QStringList({p.cells[vccol::Chn], p.cells[vccol::Xn], p.cells[vccol::Frl], p.cells[vccol::G1],
                               p.cells[vccol::G2], p.cells[vccol::Lvc], p.cells[vccol::Yn], p.cells[vccol::Final],
                               p.cells[vccol::CNo]}),
                  QStringList({w.chn, w.xn, w.frl, w.g1, w.g2, w.lvc, w.yn, w.fin, w.cno}));
        EXPECT_EQ(p.type, w.type);
    }
}

// 00-000 at 100, rising 2 % to the apex 00-100 at 102, falling 1 % to 00-200 at 101.
const std::vector<FrlRow> kLine = {{"00-000", 2, 100}, {"00-100", -1, 102}, {"00-200", 0, 101}};

TEST(ApexGrid, CopiesTheGradeLineAndWorksOutTheGrades) {
    const Apexes a(kLine);
    EXPECT_EQ(rowTexts(a.apex, 0, 0, 6), QStringList({"Apex", "Chainage", "Dist.", "F.R.L.", "Grade", "Diff.", "Lvc."}));
    EXPECT_EQ(rowTexts(a.apex, 1, 0, 6), QStringList({"1", "00-000", "--", "100", "", "", ""}));
    // 100 × (102 - 100) / 100 = 2; the difference at the apex 2 - (-1) = 3
    // (a summit); Diff. stands on the inner rows only.
    EXPECT_EQ(rowTexts(a.apex, 2, 0, 6), QStringList({"2", "00-100", "100", "102", "2.0000", "3.00", ""}));
    EXPECT_EQ(rowTexts(a.apex, 3, 0, 6), QStringList({"3", "00-200", "100", "101", "-1.0000", "", ""}));
}

TEST(ApexGrid, GradesFollowTheChainagesNotTheDistanceTexts) {
    // The grade-line grid after an edit: its Dist texts are stale ("--" where
    // two rows once shared a chainage, 100 where the chainage moved), one row
    // lies behind the other. The grades come from the chainages themselves.
    ui::GridModel grade;
    layoutGradeGrid(grade);
    loadGradeGrid(grade, {{"00-000", 0, 100}, {"00-000", 0, 100}, {"00-100", 0, 101}, {"00-050", 0, 101.5}});
    grade.setText(2, gradecol::Chn, "00-050");
    grade.setText(3, gradecol::Dist, "--");
    ui::GridModel apex;
    layoutApexGrid(apex);
    fillApexGrid(apex, grade, {{1, "00-100", 0, 0, 0, 0, 0, 60, 0, 0, 1, "A", 0}});
    EXPECT_EQ(apex.text(2, apexcol::Grade), "0.0000");    // 00-000 -> 00-050 level
    EXPECT_EQ(apex.text(3, apexcol::Grade), "2.0000");    // +1 over 50 m
    EXPECT_EQ(apex.text(4, apexcol::Grade), "-1.0000");   // +0.5 over -50 m
    EXPECT_EQ(apex.text(3, apexcol::Lvc), "60");          // the stored curve's length
    // Two apexes at one chainage: grade 0, nothing aborts.
    loadGradeGrid(grade, {{"00-000", 0, 100}, {"00-000", 0, 101}});
    fillApexGrid(apex, grade, {});
    EXPECT_EQ(apex.text(2, apexcol::Grade), "0.0000");
}

TEST(ApexGrid, OnlyTheLengthColumnTakesDigits) {
    Apexes a(kLine);
    a.apex.setCurrent(2, apexcol::Lvc);
    for (int k : {'1', '2', 'x', '.', '0'}) apexKeyPress(a.apex, k);
    EXPECT_EQ(a.apex.text(2, apexcol::Lvc), "120");
    apexKeyPress(a.apex, ui::key::Back);
    EXPECT_EQ(a.apex.text(2, apexcol::Lvc), "12");
    apexKeyPress(a.apex, ui::key::Return);
    EXPECT_EQ(a.apex.row(), 3);
    apexKeyPress(a.apex, ui::key::Return);
    EXPECT_EQ(a.apex.row(), 3);   // the last row stays
    a.apex.setCurrent(2, apexcol::Frl);
    apexKeyPress(a.apex, '5');
    apexKeyDown(a.apex, ui::key::Delete);
    EXPECT_EQ(a.apex.text(2, apexcol::Frl), "102");
}

TEST(CurveDesign, FortyMetreCurveAtFiveMetres) {
    // L = 40 between +2 % and -1 % at 00-100 (F = 102), interval 5:
    // offsets -20 to +20 from the apex, Xn = 20 + offset,
    // F.R.L. = 102 + offset × 2 / 100 (the incoming grade produced),
    // Yn = Xn² × (2 - (-1)) / (200 × 40) = Xn² × 3 / 8000, three decimals,
    // Final = F.R.L. - Yn from the two texts.
    // At the apex Yn = 40 × 3 / 800 = 0.15; at the end the outgoing grade:
    // 102 - 20 × 1 / 100 = 101.8.
    const Apexes a(kLine, {{2, "40"}});
    const CurveDesign d = designCurves(a.apex, 5, 2);
    expectPoints(d, {
        {"00-000", "--", "100", "", "--", "", "--", "100", "", PointType::Grade},
        {"00-080", "0", "101.600", "2", "-1", "40", "0.000", "101.6", "1", PointType::Start},
        {"00-085", "5", "101.700", "2", "-1", "40", "0.009", "101.691", "1", PointType::Curve},    // 0.009375
        {"00-090", "10", "101.800", "2", "-1", "40", "0.038", "101.762", "1", PointType::Curve},   // 0.0375
        {"00-095", "15", "101.900", "2", "-1", "40", "0.084", "101.816", "1", PointType::Curve},   // 0.084375
        {"00-100", "20", "102.000", "2", "-1", "40", "0.150", "101.85", "1", PointType::Apex},
        {"00-105", "25", "102.100", "2", "-1", "40", "0.234", "101.866", "1", PointType::Curve},   // 0.234375
        {"00-110", "30", "102.200", "2", "-1", "40", "0.338", "101.862", "1", PointType::Curve},   // 0.3375
        {"00-115", "35", "102.300", "2", "-1", "40", "0.459", "101.841", "1", PointType::Curve},   // 0.459375
        {"00-120", "40", "102.400", "2", "-1", "40", "0.600", "101.8", "1", PointType::End},
        {"00-200", "--", "101", "-1.0000", "--", "", "--", "101", "", PointType::Grade},
    });
    EXPECT_TRUE(d.warnings.isEmpty());
    EXPECT_EQ(designMessage(d), "Design complete...");

    ui::GridModel grid;
    layoutDesignGrid(grid);
    fillDesignGrid(grid, d);
    ASSERT_EQ(grid.rows(), 12);
    EXPECT_EQ(grid.text(1, vccol::Dist), "");
    EXPECT_EQ(grid.text(2, vccol::Dist), "80");
    EXPECT_EQ(grid.text(3, vccol::Dist), "5");
    EXPECT_EQ(grid.text(11, vccol::Dist), "80");
    EXPECT_EQ(grid.backColour(1, vccol::Grl), vb::RGB(91, 240, 251));
    EXPECT_EQ(grid.backColour(2, vccol::Chn), vb::RGB(248, 115, 53));
    EXPECT_EQ(grid.backColour(3, vccol::CNo), kCurveWindowBack);
    EXPECT_EQ(grid.backColour(6, vccol::Final), vb::RGB(246, 242, 55));
    EXPECT_EQ(grid.backColour(10, vccol::Xn), vb::RGB(90, 252, 98));
    EXPECT_EQ(grid.backColour(2, vccol::SNo), grid.fixedBackColour());
}

TEST(CurveDesign, OddLengthsAndTheEndOfTheCurve) {
    // L = 95 at 00-500: d0 = -48 (47.5 to the even 48), the first half -48 ...
    // -3; the next offset 2 passes the apex, so a point is made there; the
    // second half 5 ... 45, and 45 < 47.5 closes the curve at Xn = 95.
    const Apexes a({{"00-000", 0, 100}, {"00-500", 0, 100}, {"01-000", 0, 100}}, {{2, "95"}});
    const CurveDesign d = designCurves(a.apex, 5, 2);
    QStringList xn;
    for (size_t k = 1; k + 1 < d.points.size(); ++k) xn << d.points[k].cells[vccol::Xn];
    EXPECT_EQ(xn.join(' '), "-0.5 4.5 9.5 14.5 19.5 24.5 29.5 34.5 39.5 44.5 47.5 52.5 57.5 62.5 67.5 72.5 77.5 "
                            "82.5 87.5 92.5 95");
    EXPECT_EQ(d.points[1].cells[vccol::Chn], "00-452");
    EXPECT_EQ(d.points[1].type, PointType::Start);
    EXPECT_EQ(d.points[11].cells[vccol::Chn], "00-500");
    EXPECT_EQ(d.points[11].type, PointType::Apex);
    EXPECT_EQ(d.points[21].cells[vccol::Chn], "00-547.5");
    EXPECT_EQ(d.points[21].type, PointType::End);

    // L = 90: -45 ... 45 lands on the apex and the end, nothing added.
    const Apexes b({{"00-000", 0, 100}, {"00-500", 0, 100}, {"01-000", 0, 100}}, {{2, "90"}});
    EXPECT_EQ(designCurves(b.apex, 5, 2).points.size(), 2u + 19u);
}

TEST(CurveDesign, SummitAndValley) {
    // L = 100 between +2 % and -2 %: Yn 0.5 at the apex, 2.0 at the end, where
    // the F.R.L. on the produced incoming grade is F + 1.
    const Apexes s({{"00-000", 0, 98}, {"00-100", 0, 100}, {"00-200", 0, 98}}, {{2, "100"}});
    const CurveDesign sd = designCurves(s.apex, 5, 2);
    ASSERT_EQ(sd.points.size(), 23u);
    EXPECT_EQ(sd.points[11].cells[vccol::Yn], "0.500");
    EXPECT_EQ(sd.points[11].cells[vccol::Final], "99.5");
    EXPECT_EQ(sd.points[21].cells[vccol::Frl], "101.000");
    EXPECT_EQ(sd.points[21].cells[vccol::Yn], "2.000");
    EXPECT_EQ(sd.points[21].cells[vccol::Final], "99");
    // The valley: ordinates below zero, the curve above the grade line.
    const Apexes v({{"00-000", 0, 102}, {"00-100", 0, 100}, {"00-200", 0, 102}}, {{2, "100"}});
    const CurveDesign vd = designCurves(v.apex, 5, 2);
    EXPECT_EQ(vd.points[11].cells[vccol::Yn], "-0.500");
    EXPECT_EQ(vd.points[11].cells[vccol::Final], "100.5");
    // Without a length every apex is a grade point, and a second run is the same.
    const Apexes g(kLine);
    EXPECT_EQ(designCurves(g.apex, 5, 2).points.size(), 3u);
    const CurveDesign again = designCurves(s.apex, 5, 2);
    ASSERT_EQ(again.points.size(), sd.points.size());
    for (size_t k = 0; k < sd.points.size(); ++k) EXPECT_EQ(again.points[k].cells, sd.points[k].cells);
}

TEST(CurveDesign, CurvesTheTableOnceCouldNotHold) {
    // A 100 m span with a 90 m curve at 1 m needs 93 points: every one is made.
    // A curve at the first apex has no incoming grade, and one at the last has
    // no outgoing grade, so its ordinates are 0.
    const Apexes a({{"00-000", 0, 100}, {"00-050", 0, 101}, {"00-100", 0, 101}}, {{2, "90"}});
    EXPECT_EQ(designCurves(a.apex, 1, 2).points.size(), 1u + 91u + 1u);
    const Apexes ends({{"00-100", 0, 100}, {"00-200", 0, 102}, {"00-300", 0, 103}}, {{1, "20"}, {3, "20"}});
    const CurveDesign d = designCurves(ends.apex, 5, 2);
    EXPECT_EQ(d.points.front().cells[vccol::G1], "0");
    EXPECT_EQ(d.points.back().cells[vccol::G2], "1");
    EXPECT_EQ(d.points.back().cells[vccol::Yn], "0.000");
}

TEST(CurveDesign, WarnsOfCurvesThatOverlapOrStartBeforeTheRoad) {
    const Apexes a({{"00-000", 0, 100}, {"00-050", 0, 101}, {"00-100", 0, 100}, {"00-120", 0, 101}},
                   {{1, "20"}, {2, "60"}, {3, "60"}});
    const CurveDesign d = designCurves(a.apex, 5, 2);
    EXPECT_EQ(d.warnings, QStringList({"The vertical curve at 00-000 starts before 00-000.",
                                       "The vertical curves at 00-050 and 00-100 overlap.",
                                       "The vertical curve at 00-100 reaches past the apex at 00-120."}));
    EXPECT_TRUE(designMessage(d).startsWith("Design complete...\nThe vertical curve at 00-000"));
    // A length no road needs is an error, not a design that fills memory.
    const Apexes huge(kLine, {{2, "99999999"}});
    EXPECT_EQ(testsupport::errorOf([&] { designCurves(huge.apex, 1, 2); }), 6);
    const Apexes back({{"00-100", 0, 100}, {"00-050", 0, 101}});
    EXPECT_EQ(designCurves(back.apex, 5, 2).warnings, QStringList({"Apexes out of chainage order: 00-050 after 00-100."}));
}

// ---- stored points and their attachment ----------------------------------------

TEST(CurveTable, SavedRowsComeBackWithTheirKinds) {
    const Apexes a(kLine, {{2, "40"}});
    ui::GridModel grid;
    layoutDesignGrid(grid);
    fillDesignGrid(grid, designCurves(a.apex, 5, 2));
    const std::vector<VcurRow> rows = curveRowsOf(grid);
    ASSERT_EQ(rows.size(), 11u);
    QString kinds;
    for (const VcurRow& v : rows) kinds += v.Remk;
    EXPECT_EQ(kinds, "GSCCCACCCEG");
    // "--" and empty cells are stored as 0.
    EXPECT_EQ(rows[0], (VcurRow{1, "00-000", 0, 0, 100, 0, 0, 0, 0, 100, 0, "G", 0}));
    EXPECT_EQ(rows[5], (VcurRow{6, "00-100", 5, 20, 102, 2, -1, 40, 0.15, 101.85, 1, "A", 0}));

    // Reopened from the table: the same texts where the design had numbers,
    // 0 where it had "--", each kind in its colour; the apex shows its length.
    ui::GridModel shown;
    layoutDesignGrid(shown);
    showStoredCurves(shown, rows);
    EXPECT_EQ(rowTexts(shown, 1, 0, 11), QStringList({"1", "00-000", "0", "0", "100", "0", "0", "0", "0", "100", "", ""}));
    EXPECT_EQ(rowTexts(shown, 6, 1, 10),
              QStringList({"00-100", "5", "20", "102", "2", "-1", "40", "0.15", "101.85", "1"}));
    EXPECT_EQ(curveRowsOf(shown), rows);
    ui::GridModel apex;
    layoutApexGrid(apex);
    fillApexGrid(apex, a.grade, rows);
    EXPECT_EQ(apex.text(2, apexcol::Lvc), "40");
    EXPECT_EQ(apex.text(1, apexcol::Lvc), "");

    clearDesignGrid(shown);
    EXPECT_EQ(shown.rows(), 2);
    EXPECT_EQ(rowTexts(shown, 1, 0, 11), QStringList({"1", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(shown.backColour(1, vccol::Chn), vb::vbWhite);
}

TEST(CurveTable, CsvLines) {
    const Apexes a(kLine);
    ui::GridModel grid;
    layoutDesignGrid(grid);
    fillDesignGrid(grid, designCurves(a.apex, 5, 2));
    const QStringList lines = vcurveCsvLines(grid, "Road \"A\", km 1");
    ASSERT_EQ(lines.size(), 3 + 4);   // k points + 4
    EXPECT_EQ(lines[0], "\"Name of Work : Road \"\"A\"\", km 1\"");
    EXPECT_EQ(lines[1], "Vertival Curve Stament");
    EXPECT_EQ(lines[2], "SNo,Chainage,Dist.,Xn,F.R.L.,G1,G2,Lvc.,Yn,Final,C.No,G.R.L.,");
    EXPECT_EQ(lines[4], "2,00-100,100,--,102,2.0000,--,,--,102,,,");
    EXPECT_EQ(lines.back(), "");
}

TEST(CurveAttach, FinalLevelsRoundedToTheStep) {
    // The forty-metre curve above. Between points the level is interpolated
    // and rounded to 0.005: 00-050 lies between 00-000 (100) and 00-080
    // (101.6): 101.0; 00-090 on a point, 101.762 -> 101.76; 00-160 between
    // 00-120 (101.8) and 00-200 (101): 101.4. 00-210 lies beyond the last point.
    const Apexes a(kLine, {{2, "40"}});
    ui::GridModel grid;
    layoutDesignGrid(grid);
    fillDesignGrid(grid, designCurves(a.apex, 5, 2));
    const QStringList sections = {"00-000", "00-050", "00-090", "00-100", "00-110", "00-120", "00-160", "00-200", "00-210"};
    const CurveAttachOutcome out = attachCurves(grid, sections, 0.005f);
    EXPECT_EQ(out.rows.size(), 11u);
    const auto got = byChainage(out.changes);
    const std::map<QString, double> want = {{"00-000", 100},    {"00-050", 101},   {"00-090", 101.76},
                                            {"00-100", 101.85}, {"00-110", 101.86}, {"00-120", 101.8},
                                            {"00-160", 101.4},  {"00-200", 101}};
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [chn, level] : want) EXPECT_NEAR(got.at(chn).FRL, level, 1e-5) << chn.toStdString();
    EXPECT_TRUE(out.report.message("vertical curves").isEmpty());
}

TEST(CurveAttach, EdgeCases) {
    // A design grid of grade points whose levels 100.1234 and 101 interpolate
    // to 100.1234 at the first: rounded to 100.125.
    ui::GridModel grid;
    layoutDesignGrid(grid);
    const Apexes a({{"00-000", 0, 100.1234}, {"00-100", 0, 101}, {"00-100", 0, 102}, {"00-200", 0, 103}});
    fillDesignGrid(grid, designCurves(a.apex, 5, 2));
    const CurveAttachOutcome out = attachCurves(grid, {"00-000", "00-100", "00-150", "00-250"}, 0.005f);
    const auto got = byChainage(out.changes);
    EXPECT_NEAR(got.at("00-000").FRL, 100.125, 1e-5);
    // Two points at 00-100: the section there takes the second's level.
    EXPECT_NEAR(got.at("00-100").FRL, 102, 1e-5);
    EXPECT_NEAR(got.at("00-150").FRL, 102.5, 1e-5);
    EXPECT_EQ(got.count("00-250"), 0u);
    // Sections before the first point are passed over, the rest attached.
    const CurveAttachOutcome later = attachCurves(grid, {"00-000", "00-050"}, 0.005f);
    EXPECT_EQ(later.changes.size(), 2u);

    // A cleared grid, or a single point, stores nothing and changes nothing.
    clearDesignGrid(grid);
    const CurveAttachOutcome cleared = attachCurves(grid, {"00-000"}, 0.005f);
    EXPECT_TRUE(cleared.rows.empty());
    EXPECT_TRUE(cleared.changes.empty());
}

TEST(CurveAttach, OverlappingCurvesListWhatTheyLeaveOut) {
    // Points saved out of order: 00-000, 00-100, 00-040, 00-060. The forward
    // pairs cover 00-000..00-100 and 00-040..00-060; nothing is lost, but the
    // backward step is reported.
    ui::GridModel grid;
    layoutDesignGrid(grid);
    grid.setRows(5);
    const char* pts[][2] = {{"00-000", "100"}, {"00-100", "101"}, {"00-040", "90"}, {"00-060", "91"}};
    for (int r = 1; r <= 4; ++r) {
        grid.setText(r, vccol::Chn, pts[r - 1][0]);
        grid.setText(r, vccol::Final, pts[r - 1][1]);
    }
    const CurveAttachOutcome out = attachCurves(grid, {"00-050", "00-080"}, 0.005f);
    EXPECT_EQ(out.changes.size(), 2u);
    EXPECT_EQ(out.report.backward, QStringList({"00-040 after 00-100"}));
}

} // namespace
} // namespace levelstest

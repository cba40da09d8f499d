// The grade-line grid: loading, typing, the Enter derivation, rows, save; and
// its attachment to the sections.
#include "LevelsTestSupport.h"

#include "levels/GradeAttach.h"
#include "levels/GradeLineGrid.h"
#include "platform/ui/KeyCodes.h"

namespace levelstest {
namespace {

using namespace levels;
namespace gc = levels::gradecol;

class GradeGrid : public ::testing::Test {
protected:
    void SetUp() override { layoutGradeGrid(g); }
    // Types a text into the current cell and presses Enter, in edit mode.
    void type(const QString& text) {
        for (QChar ch : text) gradeKeyPress(g, true, ch.unicode());
        gradeKeyPress(g, true, ui::key::Return);
    }
    // A whole row as the user types it: chainage, Dist (left empty), slope,
    // level, and Enter through the stop column.
    void typeRow(const QString& chn, const QString& slope, const QString& level = {}) {
        type(chn);
        type({});
        type(slope);
        type(level);
        type({});
    }
    ui::GridModel g;
};

TEST_F(GradeGrid, LayoutAndLoad) {
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(rowTexts(g, 0, 0, 5), QStringList({"SNo", "Chainage", "Dist", "Slope", "F.R.L.", "F.R.L."}));
    EXPECT_EQ(g.text(1, gc::SNo), "1");
    loadGradeGrid(g, {});
    EXPECT_EQ(g.rows(), 2);   // an empty table keeps the one numbered row

    loadGradeGrid(g, {{"02-520", 1.5, 100}, {"02-540", 0, 100.3}, {"02-540", -2, 99}});
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(rowTexts(g, 1, 0, 5), QStringList({"1", "02-520", "--", "1.5", "100", ""}));
    EXPECT_EQ(rowTexts(g, 2, 0, 4), QStringList({"2", "02-540", "20", "0", "100.3"}));
    EXPECT_EQ(g.text(3, gc::Dist), "--");   // same chainage as the row above
}

TEST_F(GradeGrid, TypingAcceptsNumberCharactersOnlyAndInEditModeOnly) {
    for (char ch : QByteArray("1.2a.5")) gradeKeyPress(g, true, ch);
    EXPECT_EQ(g.text(1, gc::Chn), "1.25");
    gradeKeyPress(g, true, ui::key::Back);
    EXPECT_EQ(g.text(1, gc::Chn), "1.2");
    gradeKeyPress(g, false, '7');
    gradeKeyPress(g, false, ui::key::Return);
    EXPECT_EQ(g.text(1, gc::Chn), "1.2");
    EXPECT_EQ(g.col(), gc::Chn);
    EXPECT_EQ(gradeKeyDown(g, false, ui::key::Delete), GradeKey::None);
    EXPECT_EQ(g.text(1, gc::Chn), "1.2");
    gradeKeyDown(g, true, ui::key::Delete);
    EXPECT_EQ(g.text(1, gc::Chn), "");
    EXPECT_EQ(gradeKeyDown(g, false, ui::key::F1), GradeKey::Help);
}

TEST_F(GradeGrid, EnterDerivesEachLevelFromTheRowAbove) {
    // 00-000 at 100 rising 2 %, to 00-200 falling 0.5 %, to 00-300:
    // 100 + 0.200 km × 2 × 10 = 104, then 104 + 0.100 km × -0.5 × 10 = 103.5.
    typeRow("00-000", "2", "100");
    EXPECT_EQ(rowTexts(g, 1, 1, 4), QStringList({"00-000", "", "2", "100"}));   // row 1 as typed
    typeRow("00-200", "-0.5", "999");   // a typed level is replaced
    typeRow("00-300", "");
    EXPECT_EQ(rowTexts(g, 2, 1, 4), QStringList({"00-200", "200", "-0.5", "104"}));
    EXPECT_EQ(rowTexts(g, 3, 1, 4), QStringList({"00-300", "100", "", "103.5"}));
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(4, gc::SNo), "4");
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), gc::Chn);
}

TEST_F(GradeGrid, EnterWorksInSinglePrecision) {
    // 2.54 - 2.52 in single precision is 0.01999998 km: Dist 19.99998, level
    // 100 + 0.01999998 × 1.5 × 10 = 100.3 to seven digits.
    typeRow("02-520", "1.5", "100");
    typeRow("02-540", "");
    EXPECT_EQ(g.text(2, gc::Dist), "19.99998");
    EXPECT_EQ(g.text(2, gc::Frl), "100.3");
    // A chainage behind the row above gives a negative distance and is kept:
    // 2.5 - 2.54 in single precision.
    typeRow("02-500", "");
    EXPECT_EQ(g.text(3, gc::Dist), "-39.99996");
}

TEST_F(GradeGrid, EnterOnAnEarlierRowOnlyMovesDown) {
    loadGradeGrid(g, {{"00-000", 2, 100}, {"00-100", 0, 555}});
    g.setCurrent(1, gc::Stop);
    gradeKeyPress(g, true, ui::key::Return);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), gc::Chn);
    EXPECT_EQ(g.text(2, gc::Frl), "555");
    EXPECT_EQ(g.rows(), 3);
}

TEST_F(GradeGrid, InsertAndDeleteRows) {
    loadGradeGrid(g, {{"00-000", 2, 100}, {"00-100", 1, 102}});
    g.setCurrent(1, gc::Chn);
    gradeInsertRow(g);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(rowTexts(g, 1, 0, 4), QStringList({"1", "", "", "", ""}));
    EXPECT_EQ(rowTexts(g, 2, 1, 4), QStringList({"00-000", "--", "2", "100"}));
    EXPECT_EQ(rowTexts(g, 3, 0, 4), QStringList({"", "00-100", "100", "1", "102"}));

    g.setCurrent(1, gc::Chn);
    gradeDeleteRow(g);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(1, gc::Chn), "00-000");
    EXPECT_EQ(g.text(2, gc::Chn), "00-100");
    gradeDeleteRow(g);
    gradeDeleteRow(g);
    ASSERT_EQ(g.rows(), 2);   // the last row is emptied, not removed
    EXPECT_EQ(rowTexts(g, 1, 0, 5), QStringList({"1", "", "", "", "", ""}));
}

TEST_F(GradeGrid, SaveKeepsRowsWithAChainageAndDropsRepeats) {
    loadGradeGrid(g, {{"00-000", 2, 100}, {"00-100", 1, 102}, {"00-100", 1, 102},
                      {"00-100", 0, 103}, {"", 5, 7}, {"00-200", 0, 104}});
    const std::vector<FrlRow> rows = gradeRowsToSave(g);
    const std::vector<FrlRow> want = {{"00-000", 2, 100}, {"00-100", 1, 102}, {"00-100", 0, 103}, {"00-200", 0, 104}};
    EXPECT_EQ(rows, want);
}

// ---- attachment --------------------------------------------------------------

// The grade line of the example above, as saved.
const std::vector<FrlRow> kLine = {{"00-000", 2, 100}, {"00-200", -0.5, 104}, {"00-300", 0, 103.5}};

TEST(GradeAttach, SectionsEveryFiftyMetres) {
    const GradeAttachOutcome out = attachGradeLine(kLine, chainagesEvery(50, 0, 350));
    EXPECT_FALSE(out.noLine);
    const auto got = byChainage(out.changes);
    const std::map<QString, double> want = {{"00-000", 100},    {"00-050", 101}, {"00-100", 102},
                                            {"00-150", 103},    {"00-200", 104}, {"00-250", 103.75},
                                            {"00-300", 103.5}};
    ASSERT_EQ(got.size(), want.size());   // 00-350 lies beyond the line: unchanged
    for (const auto& [chn, level] : want) EXPECT_NEAR(got.at(chn).FRL, level, 1e-4) << chn.toStdString();
    EXPECT_TRUE(out.report.message("grade line").isEmpty());
}

TEST(GradeAttach, EdgesOfTheLine) {
    // Sections before the first point keep their levels; a repeated chainage
    // takes its twin's level under its own text; sections listed out of
    // numeric order are still attached.
    const GradeAttachOutcome out =
        attachGradeLine({{"00-100", 0, 100}, {"00-200", 0, 102}}, {"00-050", "00-150", "00-150X", "00-120", "00-200"});
    const auto got = byChainage(out.changes);
    EXPECT_EQ(got.count("00-050"), 0u);
    EXPECT_NEAR(got.at("00-150").FRL, 101, 1e-5);
    EXPECT_NEAR(got.at("00-150X").FRL, 101, 1e-5);
    EXPECT_NEAR(got.at("00-120").FRL, 100.4, 1e-5);
    EXPECT_NEAR(got.at("00-200").FRL, 102, 1e-5);
}

TEST(GradeAttach, TwoPointsAtOneChainage) {
    // A step in the line: a section there takes the level of the stretch that
    // ends at it; at the very start, the second point's.
    const std::vector<FrlRow> line = {{"00-000", 0, 100}, {"00-000", 0, 101}, {"00-100", 0, 102},
                                      {"00-100", 0, 90}, {"00-200", 0, 92}};
    const auto got = byChainage(attachGradeLine(line, chainagesEvery(50, 0, 200)).changes);
    EXPECT_NEAR(got.at("00-000").FRL, 101, 1e-5);
    EXPECT_NEAR(got.at("00-050").FRL, 101.5, 1e-5);
    EXPECT_NEAR(got.at("00-100").FRL, 102, 1e-5);
    EXPECT_NEAR(got.at("00-150").FRL, 91, 1e-5);
}

TEST(GradeAttach, PointsOutOfOrderAreReportedAndTheRestAttached) {
    // 00-300 saved before 00-200: the stretch 00-300 -> 00-200 runs backwards.
    // 00-000..00-300 and 00-200..00-400 still run forward; nothing is lost.
    const std::vector<FrlRow> line = {{"00-000", 0, 100}, {"00-300", 0, 103}, {"00-200", 0, 104}, {"00-400", 0, 106}};
    const GradeAttachOutcome out = attachGradeLine(line, chainagesEvery(100, 0, 400));
    const auto got = byChainage(out.changes);
    EXPECT_NEAR(got.at("00-100").FRL, 101, 1e-5);
    EXPECT_NEAR(got.at("00-300").FRL, 103, 1e-5);
    EXPECT_NEAR(got.at("00-400").FRL, 106, 1e-5);
    EXPECT_EQ(out.report.backward, QStringList({"00-200 after 00-300"}));
    EXPECT_EQ(orderWarning("grade line", backwardSteps(QStringList({"00-000", "00-300", "00-200"}))),
              "The grade line has change points out of chainage order: 00-200 after 00-300.\n"
              "The stretches that run backwards are not attached.");

    // A section no forward stretch holds is listed.
    const GradeAttachOutcome gap =
        attachGradeLine({{"00-000", 0, 100}, {"00-100", 0, 101}, {"00-050", 0, 99}}, {"00-020", "00-060", "00-120"});
    EXPECT_EQ(gap.changes.size(), 2u);
    EXPECT_EQ(gap.report.message("grade line"),
              "Change points out of chainage order: 00-050 after 00-100.");
    // 00-200 -> 00-300, then back to 00-000 -> 00-100: nothing covers 00-150.
    const GradeAttachOutcome hole = attachGradeLine(
        {{"00-200", 0, 1}, {"00-300", 0, 2}, {"00-000", 0, 3}, {"00-100", 0, 4}}, {"00-050", "00-150"});
    EXPECT_EQ(hole.changes.size(), 1u);
    EXPECT_EQ(hole.report.unattached, QStringList({"00-150"}));
}

TEST(GradeAttach, NothingToAttach) {
    EXPECT_TRUE(attachGradeLine({}, {"00-000"}).noLine);
    // A line wholly beyond the sections, a one-point line, no sections at all.
    for (const auto& [line, sections] :
         std::vector<std::pair<std::vector<FrlRow>, QStringList>>{
             {{{"01-000", 0, 1}, {"01-100", 0, 2}}, {"00-000", "00-500"}},
             {{{"00-000", 0, 1}}, {"00-000", "00-500"}},
             {kLine, {}}}) {
        const GradeAttachOutcome out = attachGradeLine(line, sections);
        EXPECT_TRUE(out.changes.empty());
        EXPECT_EQ(out.report.message("grade line"), "No section lies on the grade line: nothing was attached.");
    }
}

} // namespace
} // namespace levelstest

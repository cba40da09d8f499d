// The grade statement workbooks of the grade-line and drain windows, and the
// minimum vertical-curve length table.
#include "LevelsTestSupport.h"

#include "levels/DrainGrid.h"
#include "levels/GradeLineGrid.h"
#include "levels/GradeStatement.h"
#include "levels/MinCurveTable.h"
#include "platform/sheet/XlsxReader.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace levelstest {
namespace {

using namespace levels;

class GradeStatementTest : public testsupport::ScriptedDialogsFixture {
protected:
    sheet::SheetCells read(const QString& path) { return sheet::XlsxReader(path).readSheet("Sheet1"); }
    QTemporaryDir dir;
};

TEST_F(GradeStatementTest, GradeLineGridAsShown) {
    ui::GridModel g;
    layoutGradeGrid(g);
    loadGradeGrid(g, {{"00-000", 2, 100}, {"00-200", -0.5, 104}});
    g.setText(2, gradecol::Frl, "104.5");   // an edit not saved
    const QString path = writeGradeStatement(g, "Road from A to B", dir.path());
    EXPECT_EQ(path, dir.filePath("GradeStatemet.xlsx"));
    const sheet::SheetCells s = read(path);
    EXPECT_EQ(s.at("A1").toString(), "Road from A to B");
    EXPECT_EQ(s.at("A2").toString(), "Grade Statement");
    QStringList heads;
    for (const char* c : {"A3", "B3", "C3", "D3", "E3"}) heads << s.at(c).toString();
    EXPECT_EQ(heads, QStringList({"Chainage", "Dist", "Slope", "F.R.L.", "F.R.L."}));
    EXPECT_EQ(s.at("A4").toString(), "00-000");
    EXPECT_EQ(s.at("B4").toString(), "--");
    EXPECT_EQ(s.at("A5").toString(), "00-200");
    EXPECT_EQ(s.at("C5").number, -0.5);
    EXPECT_EQ(s.at("D5").number, 104.5);
    EXPECT_TRUE(s.at("E5").isEmpty());
    EXPECT_EQ(s.rowCount, 5);
}

TEST_F(GradeStatementTest, DrainGridsOneUnderTheOther) {
    // A left grid of three data rows (4 rows with its headings): headings in
    // row 3, data in rows 4 to 6, rows 7 to 9 empty, the right title in A10
    // and its headings in row 11. The right grid is longer and goes out whole.
    ui::GridModel left, right;
    layoutDrainGrid(left);
    layoutDrainGrid(right);
    loadDrainGrid(left, {{"00-000", 0, 0, 100}, {"00-050", 50, 50, 101}, {"00-100", 50, 50, 102}});
    loadDrainGrid(right, {{"00-000", 0, 0, 99}, {"00-050", 50, 0, 99}, {"00-100", 50, -50, 98},
                          {"00-150", 50, 25, 100}});
    right.setText(2, draincol::Remark, "Pipe");
    const sheet::SheetCells s = read(writeDrainStatement(left, right, "Work", dir.path()));
    EXPECT_EQ(s.at("A2").toString(), "Grade Statement(Left)");
    EXPECT_EQ(s.at("D3").toString(), "Int.R.L.");
    EXPECT_EQ(s.at("E3").toString(), "Remark.");
    EXPECT_EQ(s.at("A6").toString(), "00-100");
    for (int r = 7; r <= 9; ++r) EXPECT_TRUE(s.at(r - 1, 0).isEmpty()) << r;
    EXPECT_EQ(s.at("A10").toString(), "Grade Statement(Right)");
    EXPECT_EQ(s.at("A11").toString(), "Chainage");
    EXPECT_EQ(s.at("E13").toString(), "Pipe");
    EXPECT_EQ(s.at("A15").toString(), "00-150");
    EXPECT_EQ(s.at("D15").number, 100);
}

TEST_F(GradeStatementTest, ReplacingAsksAndFailuresRaise) {
    ui::GridModel g;
    layoutGradeGrid(g);
    ASSERT_FALSE(writeGradeStatement(g, "first", dir.path()).isEmpty());
    // The drain export targets the same file: declining keeps the first.
    ui::GridModel l, r;
    layoutDrainGrid(l);
    layoutDrainGrid(r);
    dialogs().expectMessage("GradeStatemet.xlsx' already exists", ui::Answer::No);
    EXPECT_EQ(writeDrainStatement(l, r, "second", dir.path()), "");
    EXPECT_EQ(read(dir.filePath("GradeStatemet.xlsx")).at("A1").toString(), "first");
    dialogs().expectMessage("already exists", ui::Answer::Yes);
    EXPECT_FALSE(writeDrainStatement(l, r, "second", dir.path()).isEmpty());
    EXPECT_EQ(read(dir.filePath("GradeStatemet.xlsx")).at("A1").toString(), "second");
    // A folder that does not exist cannot take the file.
    EXPECT_NE(testsupport::errorOf([&] { writeGradeStatement(g, "x", dir.filePath("missing/deeper")); }), 0);
}

TEST(MinCurveTable, CompleteOnOpening) {
    ui::GridModel g;
    fillMinCurveTable(g);
    ASSERT_EQ(g.rows(), 8);
    ASSERT_EQ(g.cols(), 3);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(rowTexts(g, 0, 0, 2), QStringList({"Design Speed", "Provide Curve for grade", "Min. Length"}));
    EXPECT_EQ(rowTexts(g, 1, 0, 2), QStringList({"(Km/h)", "Change(%) exceeding", "(Meter)"}));
    EXPECT_EQ(rowTexts(g, 4, 0, 2), QStringList({"50", "1.0", "30"}));
    EXPECT_EQ(rowTexts(g, 7, 0, 2), QStringList({"100", "0.5", "60"}));
}

} // namespace
} // namespace levelstest

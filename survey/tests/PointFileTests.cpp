// Point files: each line as stored, bad and blank lines, the remark lists.
#include "SurveyTestSupport.h"
#include "survey/SurveyGrids.h"
#include "platform/files/TextFile.h"

#include <QTemporaryDir>

namespace survey {
namespace {

struct LineCase {
    const char* line;
    double Srno, x, y, Z;
    const char* rm;
    int Xc, Yc;
};

TEST(PointFile, EachLineAsStored) {
    const LineCase cases[] = {
        // 100.5 / 50 = 2.01 and 250.25 / 50 = 5.005: cells 2 and 5
        {"1,100.5,250.25,101.3,CL", 1, 100.5, 250.25, 101.3, "CL", 2, 5},
        // two commas: no level (0), no remark; -10 / 50 = -0.2 rounds down to -1
        {"5,-10,99.9", 5, -10, 99.9, 0, "", -1, 1},
        // a fifth comma ends the line
        {"7,100,200,5,TR,extra,more", 7, 100, 200, 5, "TR", 2, 4},
        // the remark keeps its blank
        {"8,1,2,3, CL", 8, 1, 2, 3, " CL", 0, 0},
        // leading numbers: P9 reads 0, 12.5m reads 12.5, "1 2" reads 12, x reads 0
        {"P9,12.5m,1 2,x", 0, 12.5, 12, 0, "", 0, 0},
        // a header line is a point at 0, 0 named by its last column
        {"SNo,X,Y,Z,Remark", 0, 0, 0, 0, "Remark", 0, 0},
        // exactly on a cell edge: 50 / 50 is cell 1, -50 / 50 cell -1
        {"3,50,-50,1,A", 3, 50, -50, 1, "A", 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const PointFile f = parsePointFile({QString::fromLatin1(c.line)});
        ASSERT_TRUE(f.ok());
        ASSERT_EQ(f.points.size(), 1u);
        const OrgnRow& p = f.points[0];
        EXPECT_EQ(p.Srno, c.Srno);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.Z, c.Z);
        EXPECT_EQ(p.rm, QString::fromLatin1(c.rm));
        EXPECT_EQ(p.Xc, c.Xc);
        EXPECT_EQ(p.Yc, c.Yc);
    }
}

TEST(PointFile, WholeFileReadBeforeAnythingIsStoredAndBadLinesToldByNumber) {
    const PointFile f = parsePointFile({"1,0,0,100,C", "", "   ", "2,5", "3,10,0,101,C", "4;10;0", "\t", "5,1e999,0,1,C",
                                        "6,20,0,102,C"});
    // blank lines are passed over but counted; lines 4, 6 and 8 are not points
    EXPECT_EQ(f.lineCount, 9);
    EXPECT_EQ(f.points.size(), 3u);
    EXPECT_EQ(f.badLines, (std::vector<int>{4, 6, 8}));
    EXPECT_FALSE(f.ok());
    EXPECT_TRUE(f.message().startsWith(kBadFormat));
    EXPECT_TRUE(f.message().endsWith("Lines without a point number and two coordinates: 4, 6, 8"));

    // a file of blank lines, or of no bytes, has no point to replace the stored ones with
    for (const QStringList& lines : {QStringList{}, QStringList{"", "  "}}) {
        const PointFile empty = parsePointFile(lines);
        EXPECT_FALSE(empty.ok());
        EXPECT_EQ(empty.message(), "There is no point in the file. Select another File...");
    }
}

TEST(PointFile, ReadFromDiskWithItsOwnCharacters) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pts.csv");
    files::writeText(path, QStringLiteral("1,10,20,30,Caf\u00e9\r\n\r\n2,60,70,80,TR\r\n"));
    const PointFile f = readPointFile(path);
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(f.points.size(), 2u);
    EXPECT_EQ(f.points[0].rm, QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(f.points[1].Xc, 1);
    EXPECT_EQ(f.lineCount, 3);
}

TEST(PointFile, RemarkListAndPointGrid) {
    const PointFile f = parsePointFile({"1,100.5,250.25,101.3,CL", "2,1,1,1,cl", "3,1,1,1, CL", "4,1,1,1,TR", "P5,1,1,1"});
    // one entry per remark without regard to case (the first spelling), in
    // ascending order; the blank-led remark is its own; no empty entry
    EXPECT_EQ(remarkList(f.points), (QStringList{" CL", "CL", "TR"}));

    ui::GridModel grid;
    layoutGrid(grid, SurveyGrid::Points);
    fillPointGrid(grid, f.points);
    ASSERT_EQ(grid.rows(), 6); // header and one row per point, no empty row
    const QStringList row1 = {grid.text(1, 0), grid.text(1, 1), grid.text(1, 2), grid.text(1, 3), grid.text(1, 4), grid.text(1, 5)};
    EXPECT_EQ(row1, (QStringList{"1", "1", "100.5", "250.25", "101.3", "CL"}));
    EXPECT_EQ(grid.text(5, pc::Point), "0"); // P5 is stored and shown as 0
    EXPECT_EQ(grid.text(0, pc::Remark), "Remark");
}

} // namespace
} // namespace survey

// Point files: each line as stored, bad and blank lines, the remark lists.
#include "SurveyTestSupport.h"
#include "survey/SurveyGrids.h"
#include "platform/files/TextFile.h"

#include <QFile>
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
        // the point number by its leading number: P9 reads 0; blanks in a
        // number are ignored ("1 2" reads 12); an empty level reads 0
        {"P9,12.5,1 2,,R", 0, 12.5, 12, 0, "R", 0, 0},
        {"4, 1e2 ,-2.5E+1,.5", 4, 100, -25, 0.5, "", 2, -1},
        // a number followed by its unit or other letters reads as that number
        {"1,12.5m,3,4", 1, 12.5, 3, 4, "", 0, 0},
        {"2,100.5 m,250.25m,101.3 m,CL", 2, 100.5, 250.25, 101.3, "CL", 2, 5},
        {"3,0x10,3,1e", 3, 0, 3, 1, "", 0, 0},
        // the widest coordinates and levels a road can have
        {"5,99999999.999,-99999999.999,-9999.999,E", 5, 99999999.999, -99999999.999, -9999.999, "E", 1999999, -2000000},
        // fields in quotes, as spreadsheets write text: commas and doubled quotes inside
        {"1,\"100.5\",\"250.25\",\"101.3\",\"CL\"", 1, 100.5, 250.25, 101.3, "CL", 2, 5},
        {"2,1,2,3,\"TREE, BIG\"", 2, 1, 2, 3, "TREE, BIG", 0, 0},
        {"3,1,2,3,\"say \"\"hi\"\"\",\"x,y\"", 3, 1, 2, 3, "say \"hi\"", 0, 0},
        // quotes that do not open a field are the remark's own
        {"6,1,2,3,5'3\"", 6, 1, 2, 3, "5'3\"", 0, 0},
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
    const PointFile f = parsePointFile({"1,0,0,100,C", "", "   ", "2,5", "3,10,0,101,C", "4;10;0", "\t", "5,x1,0,1,C",
                                        "6,20,0,102,C", "7,1,2,\"3", "8,1,\"2\"x,3", "9,1e999,0,1,C"});
    // blank lines are passed over but counted; lines 4 and 6 are not points,
    // line 8 has no number for its coordinate, 10 and 11 have quotes out of
    // place, the coordinate of line 12 lies beyond any road
    EXPECT_EQ(f.lineCount, 12);
    EXPECT_EQ(f.points.size(), 3u);
    EXPECT_EQ(f.badLines, (std::vector<int>{4, 6}));
    EXPECT_EQ(f.badNumbers, (std::vector<int>{8}));
    EXPECT_EQ(f.badQuotes, (std::vector<int>{10, 11}));
    EXPECT_EQ(f.beyondRoad, (std::vector<int>{12}));
    EXPECT_FALSE(f.ok());
    EXPECT_EQ(f.message(), kBadFormat + "\r\nLines without a point number and two coordinates: 4, 6"
                                        "\r\nLines whose coordinates or level are not numbers: 8"
                                        "\r\nLines whose coordinates or level lie beyond what a road can have "
                                        "(coordinates within 99999999.999 m either way, levels within 9999.999 m): 12"
                                        "\r\nLines with a quote that does not close a field: 10, 11");

    // a file of blank lines, or of no bytes, has no point to replace the stored ones with
    for (const QStringList& lines : {QStringList{}, QStringList{"", "  "}}) {
        const PointFile empty = parsePointFile(lines);
        EXPECT_FALSE(empty.ok());
        EXPECT_EQ(empty.message(), "There is no point in the file. Select another File...");
    }
}

// Coordinates and levels that are no numbers: from a spreadsheet in a
// decimal-comma locale, garbage, a header line, a number cut short by a second
// point. Each line is refused by number.
TEST(PointFile, ALineWhoseCoordinatesOrLevelAreNotNumbersIsRefused) {
    const char* lines[] = {
        "1,\"1000,5\",\"2000,25\",\"100,125\",\"TREE\"", // comma separated, decimal commas
        "1;1000,5;2000,25;100,125;\"TREE\"",               // semicolon separated
        "abc,def,ghi,jkl,C",
        "9001,NaN,Inf,-Inf,C",
        "9002,1,2,nan,C",
        "9003,1,2,Infinity,C",
        "SNo,X,Y,Z,Remark",
        "1,12,3,4.5.6",
        "1,,3,4",
        "1,2,\"\",4",
        "1,-,3",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const PointFile f = parsePointFile({"1,10,20,30,CL", QString::fromLatin1(line), "3,60,70,80,CL"});
        EXPECT_FALSE(f.ok());
        EXPECT_EQ(f.badNumbers, std::vector<int>{2});
        EXPECT_EQ(f.message(), kBadFormat + "\r\nLines whose coordinates or level are not numbers: 2");
    }
}

// A coordinate or level beyond what a road can have (a level of 1e308) is
// refused by line, as a number that is not one is; nothing of the file is kept.
TEST(PointFile, CoordinatesAndLevelsBeyondARoadAreRefused) {
    for (const char* line : {"1,0,0,1e308,C", "1,0,0,10000", "1,0,0,-9999.9995", "1,1e308,0,1", "1,0,-100000000,1",
                             "1,2,1e400", "1,1e999m,0,1"}) {
        SCOPED_TRACE(line);
        const PointFile f = parsePointFile({"1,10,20,30,CL", QString::fromLatin1(line), "3,60,70,80,CL"});
        EXPECT_FALSE(f.ok());
        EXPECT_EQ(f.beyondRoad, std::vector<int>{2});
        EXPECT_TRUE(f.badNumbers.empty());
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("far.csv");
    files::writeLines(path, {"1,10,20,1e308,CL", "2,10,20,30,CL"});
    EXPECT_EQ(readPointFile(path).message(),
              kBadFormat + "\r\nLines of far.csv whose coordinates or level lie beyond what a road can have "
                           "(coordinates within 99999999.999 m either way, levels within 9999.999 m): 1");
}

// Files as a spreadsheet writes them: line ends CR LF, text in quotes.
TEST(PointFile, SpreadsheetFilesReadAsTheirCells) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pts.csv");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("1,1000.5,2000.25,100.125,\"TREE, BIG\"\r\n2,1010,2000,100,\"CL\"\r\n3,1020,2000,100,CL\r\n");
    out.close();
    const PointFile f = readPointFile(path);
    ASSERT_TRUE(f.ok()) << f.message().toStdString();
    ASSERT_EQ(f.points.size(), 3u);
    EXPECT_EQ(f.points[0].rm, "TREE, BIG");
    EXPECT_EQ(f.points[0].Z, 100.125);
    // the quoted and the unquoted centre-line code are one remark
    EXPECT_EQ(remarkList(f.points), (QStringList{"CL", "TREE, BIG"}));
}

// Beyond the limits the file is refused and no point kept; the limits given
// here are small so that the files are.
TEST(PointFile, AFileBeyondItsLimitsIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pts.csv");
    files::writeLines(path, {"1,10,20,30,C", "", "2,10,20,30,C", "3,10,20,30,C"});
    PointFileLimits limits;
    limits.maxPoints = 3;
    EXPECT_TRUE(readPointFile(path, limits).ok());
    limits.maxPoints = 2;
    PointFile f = readPointFile(path, limits);
    EXPECT_FALSE(f.ok());
    EXPECT_TRUE(f.points.empty());
    EXPECT_EQ(f.message(), "The file holds more than 2 points, more than a survey of 100 km; it is not read. Select another File...");
    files::writeLines(path, {"1,10,20,30,C", "2,10,20,30," + QString(40, u'C')});
    limits.maxLineLength = 30;
    f = readPointFile(path, limits);
    EXPECT_FALSE(f.ok());
    EXPECT_EQ(f.message(), "Line 2 is longer than 30 characters: the file is not a point file. Select another File...");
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

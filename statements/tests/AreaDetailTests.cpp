// The area detail file, as both statements write it.
#include "StatementFixture.h"
#include "platform/files/TextFile.h"
#include "statements/AreaDetail.h"

using namespace stmt;
using namespace stmttest;

namespace {

using AreaDetailTest = FolderFixture;

// Five readings: the left edge level, a filling reading, the centre and two
// filling readings on the right.
StoredSection fiveReadings() {
    StoredSection s = section("00-540", 100, 100.4);
    s.row.LfA = 1.25;
    s.row.RfA = 0.5;
    s.readings = {reading("C", 0, 100.00, 100.40), reading("L", 2.5f, 100.10, 100.30), reading("L", 5.0f, 100.50, 100.50),
                  reading("R", 2.5f, 100.25, 100.50), reading("R", 4.5f, 100.25, 100.75)};
    return s;
}

TEST_F(AreaDetailTest, FiveReadingSectionByteForByte) {
    const QByteArray expected =
        ",,,Chn : 00-540\r\n"
        "Side,Offset,Dist,GRL,FRL,Height,Mean,Filling,Depth,Mean,Cutting\r\n"
        // The outer edge: no strip yet, the line ends after FRL.
        "L, 5.00,0.00,100.500,100.500,\r\n"
        // (0.2 + 0) / 2 × 2.5
        "L, 2.50,2.50,100.100,100.300,0.200,0.100,0.250\r\n"
        // (0.4 + 0.2) / 2 × 2.5
        "C, 0.00,2.50,100.000,100.400,0.400,0.300,0.750\r\n"
        // From the centre line: (0.25 + 0.4) / 2 × 2.5 = 0.8125
        "R, 2.50,2.50,100.250,100.500,0.250,0.325,0.813\r\n"
        "R, 4.50,2.00,100.250,100.750,0.500,0.375,0.750\r\n"
        // The stored areas, not the strips' sum.
        ",,Total:,,,,,1.75,,,0.00\r\n"
        "\r\n";
    const QString file = writeAreaDetail(folder(), {"00-540", "00-540"}, {fiveReadings()}, kEarthworkDetail);
    EXPECT_EQ(file, path("AreaDetail00-540TO00-540.csv"));
    EXPECT_EQ(bytes("AreaDetail00-540TO00-540.csv"), expected);
    EXPECT_EQ(areaDetailText({fiveReadings()}, kCamberDetail), expected);
    EXPECT_EQ(areaDetailCreated(file), file + " File is Created");
}

TEST_F(AreaDetailTest, StripKindsAndWidths) {
    // Filling of 0.4 at the centre, then cutting of 0.2 five metres out: the
    // strip goes whole to cutting with the mean of the two heights.
    StoredSection cut = section("00-020", 100, 100.4);
    cut.row.LcA = 0.75;
    cut.readings = {reading("C", 0, 100.0, 100.4), reading("R", 5, 100.7, 100.5)};
    // A level left reading inside the filling: its strip counts for the
    // earthwork statement, not for the camber statement.
    StoredSection level = section("00-040", 100, 100);
    level.readings = {reading("C", 0, 100, 100), reading("L", 2, 100.2, 100.2), reading("L", 4, 100, 100.5),
                      reading("L", 6, 100, 0)};
    const QStringList lines = QString::fromLatin1(areaDetailText({cut, level}, kEarthworkDetail)).split("\r\n");
    EXPECT_EQ(lines[3], "R, 5.00,5.00,100.700,100.500,, , ,0.200,0.300,1.500");
    EXPECT_EQ(lines[4], ",,Total:,,,,,0.00,,,0.75");
    // A left reading without a formation level is passed over, but the next
    // one measures from it.
    EXPECT_EQ(lines[8], "L, 4.00,2.00,100.000,100.500,0.500,0.250,0.500");
    EXPECT_EQ(lines[9], "L, 2.00,2.00,100.200,100.200,0.000,0.250,0.500");
    const QStringList camber = QString::fromLatin1(areaDetailText({level}, kCamberDetail)).split("\r\n");
    EXPECT_EQ(camber[2], "L, 4.00,2.00,100.000,100.500,0.500,0.250,0.500");
    EXPECT_EQ(camber[3], "L, 2.00,0.00,100.200,100.200,0.000,0.000,0.000");
    // No right reading: no total line.
    EXPECT_EQ(camber.size(), 6);
}

TEST_F(AreaDetailTest, EachChainageStartsAfresh) {
    StoredSection first = section("00-000", 100, 100.5);
    first.readings = {reading("C", 0, 100, 100.5), reading("R", 3, 100, 100.8)};
    // No left reading: its centre is measured from the centre line with no
    // height carried over from the chainage before.
    StoredSection second = section("00-020", 100, 99.7);
    second.readings = {reading("C", 0, 100, 99.7), reading("R", 2, 100, 99.5)};
    StoredSection empty = section("00-040\"", 100, 100);
    for (const AreaDetailStyle& style : {kEarthworkDetail, kCamberDetail}) {
        const QStringList lines =
            QString::fromLatin1(areaDetailText({first, second, empty}, style)).split("\r\n");
        const qsizetype at = lines.indexOf(",,,Chn : 00-020");
        ASSERT_GT(at, 0);
        EXPECT_EQ(lines[at + 2], "C, 0.00,0.00,100.000,99.700,, , ,0.300,0.000,0.000");
        EXPECT_EQ(lines[at + 3], "R, 2.00,2.00,100.000,99.500,, , ,0.500,0.400,0.800");
        // A chainage without readings: its heading in the earthwork file only;
        // a quote in its text keeps the field whole.
        EXPECT_EQ(lines.contains(",,,\"Chn : 00-040\"\"\""), style.headingWithoutReadings);
    }
}

TEST_F(AreaDetailTest, FileNamesAndEmptyRanges) {
    EXPECT_EQ(writeAreaDetail(folder(), {"00-500", "00-100"}, {}, kEarthworkDetail), "");
    EXPECT_TRUE(files().isEmpty());
    files::writeBytesAtomic(path("AreaDetail00-000TO00-100X.csv"), "old");
    const QString file =
        writeAreaDetail(folder(), {"../00-000", "00-100/x"}, {fiveReadings()}, kEarthworkDetail);
    EXPECT_EQ(file, path("AreaDetail00-000TO00-100X.csv"));
    EXPECT_EQ(files(), QStringList{"AreaDetail00-000TO00-100X.csv"});
    EXPECT_TRUE(bytes("AreaDetail00-000TO00-100X.csv").startsWith(",,,Chn : 00-540\r\n"));
}

} // namespace

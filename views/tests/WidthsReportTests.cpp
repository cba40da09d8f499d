// The road widths and levels report and WidthRL.csv.
#include "ViewsFixture.h"
#include "views/WidthsReport.h"

namespace viewstest {
namespace {

using namespace views;

// One cross-section reading; an empty optional level stands for a level not recorded.
store::CSectRow rd(const char* side, float oft, std::optional<double> grl, std::optional<double> frl) {
    store::CSectRow r;
    r.Side = QString::fromLatin1(side);
    r.oft = oft;
    r.Grl = grl;
    r.FRL = frl;
    return r;
}

// The readings are sorted with the same order as those read from a project, so the report sees
// them as it would in use.
Section sec(const char* chn, std::optional<double> camw, double lrw, double rrw, std::vector<store::CSectRow> readings) {
    Section s;
    s.row.chn = QString::fromLatin1(chn);
    s.row.LCamW = camw;
    s.row.RCamW = camw;
    s.row.LRW = lrw;
    s.row.RRW = rrw;
    for (store::CSectRow& r : readings) r.chn = s.row.chn;
    std::stable_sort(readings.begin(), readings.end(), alter::readingLess);
    s.readings = readings;
    return s;
}

// Five sections 20 m apart; only 00-020 has null points, and 00-060 tests missing data.
std::vector<Section> project() {
    return {
        sec("00-000", 3, 4, 4, {rd("C", 0, 100, 101)}),
        // Left: formation edge 5 at 101.5, null point 8 at 99.5 (an inner
        // match at 6.5, one inside the formation at 2). Right: edge 4.92 at
        // 101.2, null point 7.6 at 99.19.
        sec("00-020", 3.5, 5, 4.92,
            {rd("C", 0, 100, 101.5), rd("L", 2, 101.48, 101.48), rd("L", 3.5f, 100.2, 101.45),
             rd("L", 5, 100.1, 101.5), rd("L", 6.5f, 100.5, 100.5), rd("L", 8, 99.5, 99.5), rd("L", 10, 99, 0),
             rd("R", 3.5f, 100, 101.44), rd("R", 4.92f, 100, 101.2), rd("R", 7.6f, 99.19, 99.19),
             rd("R", 9, 98.5, std::nullopt)}),
        // No null point on either side: nothing carried over from 00-020.
        sec("00-040", 3, 4, 4, {rd("C", 0, 100, 101), rd("L", 4, 100, 101), rd("R", 4, 100, 101)}),
        // No centre reading, and no carriageway width stored.
        sec("00-060", std::nullopt, 4, 4, {rd("L", 4, 100, 100)}),
        sec("00-080", 3, 4, 4, {rd("C", 0, 100, 101)}),
    };
}

TEST(WidthsReport, WorkedRows) {
    ui::GridModel g;
    layoutWidthsGrid(g);
    EXPECT_EQ(showWidths(g, project(), range("00-010", "00-060")), "");
    ASSERT_EQ(g.rows(), 5);
    // Totals add the two sides: 5 + 4.92 = 9.92; the null point total keeps two decimals, "15.60".
    // Sloping length runs from formation edge to null point: left √(3² + 2²) ≈ 3.61, right √(2.68²
    // + 2.01²) = 3.35.
    EXPECT_EQ(rowTexts(g, 2), (QStringList{"1", "00-020", "3.5", "3.5", "7", "5", "4.92", "9.92", "8", "7.6", "15.60",
                                           "101.45", "101.44", "101.5", "101.2", "99.5", "99.19", "3.61", "3.35"}));
    // With no null point those columns show "--"; the carriage levels are empty because no reading
    // lies at offset 3.
    EXPECT_EQ(rowTexts(g, 3), (QStringList{"2", "00-040", "3", "3", "6", "4", "4", "8", "--", "--", "--", "", "",
                                           "101", "101", "--", "--", "--", "--"}));
    // With no carriageway width stored, the row has only its formation widths filled.
    EXPECT_EQ(rowTexts(g, 4), (QStringList{"3", "00-060", "", "", "", "4", "4", "8", "", "", "", "", "", "", "", "",
                                           "", "", ""}));
}

TEST(WidthsReport, Ranges) {
    ui::GridModel g;
    layoutWidthsGrid(g);
    // With From after To the grid keeps only its two heading rows.
    showWidths(g, project(), range("00-040", "00-020"));   // From after To: no row
    EXPECT_EQ(g.rows(), 2);
    // A To past the last chainage takes every section, giving five data rows.
    showWidths(g, project(), range("00-000", "09-000"));
    EXPECT_EQ(g.rows(), 7);
    // Empty input returns the message and leaves the heading rows alone.
    EXPECT_EQ(showWidths(g, {}, range("00-000", "00-020")), "There is no Data Entry...");
    EXPECT_EQ(g.rows(), 2);
}

TEST(WidthsReport, WidthRLBytes) {
    ui::GridModel g;
    layoutWidthsGrid(g);
    showWidths(g, project(), range("00-020", "00-040"));
    TempFolder folder;
    EXPECT_EQ(exportWidths(g, folder.path(), QStringLiteral("Road \"A\" widening")),
              "File " + folder.path() + "WidthRL.csv is Generated");
    // The quotes in the name of work are doubled inside a quoted field; every line ends in CRLF,
    // and the table lines also end in a comma.
    const QByteArray expected =
        "\"Name of Work : Road \"\"A\"\" widening\"\r\n"
        "Various Width\r\n"
        "SNo,Chn.,Carriage Width,Formation Width,Null Pt. Width,Carriage RLs,Formation RLs,Sloping Length,\r\n"
        ",,Left,Right,Total,Left,Right,Total,Left,Right,Total,Left,Right,Left,Right,Left,Right,Left,Right,\r\n"
        "1,00-020,3.5,3.5,7,5,4.92,9.92,8,7.6,15.60,101.45,101.44,101.5,101.2,99.5,99.19,3.61,3.35,\r\n"
        "2,00-040,3,3,6,4,4,8,--,--,--,,,101,101,--,--,--,--,\r\n";
    EXPECT_EQ(fileBytes(folder.path() + "WidthRL.csv"), expected);
}

} // namespace
} // namespace viewstest

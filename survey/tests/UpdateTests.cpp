// "3. UpDate": the project rows from the centre-line and sections grids.
#include "SurveyTestSupport.h"
#include "survey/CentreLinePick.h"
#include "survey/CrossLines.h"
#include "survey/SurveyGrids.h"
#include "survey/Transfer.h"

namespace survey {
namespace {

const store::CSectRow* reading(const ProjectRows& rows, const QString& chn, const QString& side, float oft) {
    for (const store::CSectRow& r : rows.CSect)
        if (r.chn == chn && r.Side == side && r.oft == oft) return &r;
    return nullptr;
}

TEST(UpdateFromGrids, StationsReadingsAndApexes) {
    // The grids as the picks fill them: a centre line due north with stations
    // 00-000, 00-010, 00-020, and one cross line at 00-010 picked twice.
    ui::GridModel centre, sections;
    layoutGrid(centre, SurveyGrid::CentreLine);
    layoutGrid(sections, SurveyGrid::Sections);
    fillCentreGridFromPolyline(centre, {0, 0, 100, 0, 10, 100.5, 0, 20, 101}, {"00-000", false, "10", "3"});
    const auto mid = midFromCentreGrid(centre);
    const std::vector<double> cross = {-3, 10, 99.5, 0, 10, 100.5, 4, 10, 100.2};
    appendCrossLine(sections, mid, cross);
    appendCrossLine(sections, mid, cross);

    GridRowsReport report;
    const ProjectRows rows = rowsFromGrids(centre, sections, &report);
    // A section per station; its centre reading at side "C", offset 0, the
    // level as ground and formation level.
    ASSERT_EQ(rows.LSect.size(), 3u);
    EXPECT_EQ(rows.LSect[1].chn, "00-010");
    EXPECT_EQ(rows.LSect[1].FRL, 100.5);
    const store::CSectRow* c = reading(rows, "00-010", "C", 0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Grl, 100.5);
    EXPECT_EQ(c->FRL, 100.5);
    // The cross line's readings once: the centre row and the second pick's
    // rows find theirs already written.
    EXPECT_EQ(rows.CSect.size(), 5u);
    EXPECT_EQ(reading(rows, "00-010", "L", 3)->Grl, 99.5);
    EXPECT_FALSE(reading(rows, "00-010", "R", 4)->FRL);
    EXPECT_EQ(report.stations, 3);
    EXPECT_EQ(report.readings, 2);
    EXPECT_EQ(report.repeated, 4);
    // Apexes for the rows with a fore bearing, numbered by row; the last
    // vertex has none.
    ASSERT_EQ(rows.Plan.size(), 2u);
    EXPECT_EQ(rows.Plan[1].Apx, "2");
    EXPECT_EQ(rows.Plan[1].chn, "00-010");
    EXPECT_EQ(rows.Plan[1].FB, 0);
    EXPECT_EQ(gridRowsMessage(report), "Data is updated..\r\n3 sections and 2 readings written.\r\n"
                                       "4 rows repeating a chainage, side and offset already written dropped.");
}

TEST(UpdateFromGrids, RowsAsTyped) {
    ui::GridModel centre, sections;
    layoutGrid(centre, SurveyGrid::CentreLine); // one blank row: no station
    layoutGrid(sections, SurveyGrid::Sections);
    const QStringList typed[] = {
        // chainage, left, center, right, GRL
        {"00-030", "", "", "3.57", "99.9"},
        {"00-030", "", "", "3.57", "99.8"},   // the same key: dropped
        {"", "2", "", "", "99"},              // no chainage: passed over
        {"00-030", "", "0", "2.5", "99.7"},   // the last filled side wins: right at 2.5, with its FRL
        {"00-030", "", "", "", "100"},        // no side: the centre at 0, without FRL
        {"00-040", "1.5", "", "", "98"},      // a chainage without a station is kept
    };
    sections.setRows(int(std::size(typed)) + 2);
    int r = 1;
    for (const QStringList& t : typed) {
        for (int col = 0; col < t.size(); ++col) sections.setText(r, col, t[col]);
        ++r;
    }
    GridRowsReport report;
    const ProjectRows rows = rowsFromGrids(centre, sections, &report);
    EXPECT_TRUE(rows.LSect.empty());
    ASSERT_EQ(rows.CSect.size(), 4u);
    // key and stored offset are one Single: 3.57 is found again
    EXPECT_EQ(reading(rows, "00-030", "R", 3.57f)->Grl, 99.9);
    // the formation level follows the "Center" cell, not the side stored
    EXPECT_EQ(reading(rows, "00-030", "R", 2.5f)->FRL, 99.7);
    EXPECT_FALSE(reading(rows, "00-030", "C", 0)->FRL);
    EXPECT_FALSE(reading(rows, "00-030", "R", 3.57f)->FRL);
    EXPECT_TRUE(reading(rows, "00-040", "L", 1.5f));
    EXPECT_EQ(report.blankChainage, 2); // the centre grid's blank row and the typed one
    EXPECT_EQ(report.repeated, 1);
}

} // namespace
} // namespace survey

// The window's grids: the stations shown at opening, the cell mark, and the
// export of the centre-line and sections grids.
#include "SurveyTestSupport.h"
#include "survey/SurveyGrids.h"
#include "survey/Transfer.h"
#include "platform/files/TextFile.h"

#include <QTemporaryDir>

namespace survey {
namespace {

TEST(SurveyGrids, StationsShownAtOpening) {
    ui::GridModel grid;
    layoutGrid(grid, SurveyGrid::CentreLine);
    EXPECT_FALSE(fillCentreGridFromMid(grid, {}));
    EXPECT_EQ(grid.rows(), 2);
    const std::vector<MidRow> mid = {{1.5, 2, 100, 0, "00-000", 0}, {1.5, 12, 100.25, 10, "", 0}};
    ASSERT_TRUE(fillCentreGridFromMid(grid, mid));
    ASSERT_EQ(grid.rows(), 3);
    QStringList row2;
    for (int c = 0; c < cc::Count; ++c) row2 << grid.text(2, c);
    EXPECT_EQ(row2, (QStringList{"", "1.5", "12", "100.25", "10", "", "", "", ""}));
    EXPECT_EQ(grid.text(1, cc::RnChn), "00-000");
}

TEST(SurveyGrids, CellMarkTogglesYellow) {
    ui::GridModel grid;
    layoutGrid(grid, SurveyGrid::Sections);
    const uint32_t seen[] = {0x00FFFF, 0xFFFFFF, 0x00FFFF};
    for (uint32_t colour : seen) {
        toggleCellMark(grid, 1, 2);
        EXPECT_EQ(grid.backColour(1, 2), colour);
    }
}

TEST(SurveyGrids, ExportOfTheTwoGrids) {
    QTemporaryDir dir;
    ui::GridModel centre, sections;
    layoutGrid(centre, SurveyGrid::CentreLine);
    layoutGrid(sections, SurveyGrid::Sections);
    // right after opening on an empty Mid: the headers and one empty row
    EXPECT_EQ(exportGrids(dir.path(), centre, sections), dir.path() + "/stn.csv file is created");
    EXPECT_EQ(files::readLines(dir.filePath("stn.csv")),
              (QStringList{"Noerthing,Easting,Z-Value,Dist.,Chn.,RnChn,ForeBr.,Remark,", ",,,,,,,,"}));
    EXPECT_EQ(files::readLines(dir.filePath("stn1.csv")), (QStringList{"Lat,Lng,GRL,Chainage, 0 "}));

    // after a transfer: no "Lat" and "Lng", left offsets negative, no zero
    // before the point
    fillSectionsGrid(sections, {{0, 0, 100.8, 0, 25, "C", 0}, {0, 0, 100.5, 0, 25, "L", 2}, {0, 0, 101, 0, 25, "R", 0.75}},
                     0.001f);
    centre.setText(1, cc::Remark, "a,b"); // a cell with a comma stays one field
    exportGrids(dir.path(), centre, sections);
    EXPECT_EQ(files::readLines(dir.filePath("stn.csv"))[1], ",,,,,,,\"a,b\",");
    EXPECT_EQ(files::readLines(dir.filePath("stn1.csv")),
              (QStringList{"Lat,Lng,GRL,Chainage, 0 ", ",,100.8,00-025, 0 ", ",,100.5,00-025,-2 ", ",,101,00-025, .75 "}));
}

} // namespace
} // namespace survey

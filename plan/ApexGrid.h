#pragma once
// The apex table of the plan window: the grid's layout, loading the stored
// apexes into it, the derived columns (distance to the next apex, back bearing,
// deflection and included angles) and the rows a Save stores. The grid is the
// working copy of table Plan: every other user of the alignment reads its
// cells, so what these functions write is what the plan drawing, the 3D points
// and the workbook see.
#include "core/Records.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <vector>

namespace plan {

// Columns of the apex grid MSFG.
namespace ac {
constexpr int SrNo = 0, Apex = 1, Chainage = 2, Dist = 3, FB = 4, BB = 5, Deflect = 6, Included = 7, Radius = 8;
constexpr int Count = 9;
} // namespace ac

// Yellow back colour of a chainage cell that Save refused.
constexpr uint32_t DuplicateColour = 0x0000FFFFu; // RGB(255, 255, 0)

// Headers, widths, bold centred heads and "1" in row 1 (the window's load).
void setUpApexGrid(ui::GridModel& g);
// The grid of the "Data Table" tab: twelve heads over one empty row numbered 1.
void setUpDataGrid(ui::GridModel& g);

// FrshData: the grid cut back to its first row, then one row per apex with the
// row number, Apx, chn and FB (shortest number text) in columns 0, 1, 2 and 4.
// Row 1 keeps its other cells; later rows are new and empty elsewhere. With no
// apexes the grid keeps a single row numbered 1.
void fillApexGrid(ui::GridModel& g, const std::vector<store::PlanRow>& rows);

// CalMsfg: columns 3, 5, 6 and 7 from the chainages and fore bearings. "Dist"
// of a row is the leg to the next apex ("##0.##"), "B.B." the reverse of the
// previous fore bearing, "Included" the angle at the apex between the two legs
// (0 to 180, "#0.00##") and "Deflect." 180 less that. The first and the last
// apex carry "-" for the angles. The current cell is kept.
void CalMsfg(ui::GridModel& g);

// What a Save stores: one row per grid row with a chainage text (empty ones are
// passed over), LW and RW half the fixed road width when it is ticked, else the
// "Deflect." and "Included" values. Chainage texts that occur more than once
// (compared as the table's key compares them, without regard to case) are all
// listed; nothing may be stored while there are any.
struct SaveRows {
    std::vector<store::PlanRow> rows;
    std::vector<int> duplicateGridRows;   // every grid row whose chainage repeats
    bool ok() const { return duplicateGridRows.empty(); }
};
SaveRows planRowsFromGrid(const ui::GridModel& g, bool fixWidth, const QString& roadWidthText);

// The marks of a refused Save or Update: the yellow cells of column `col`
// (the chainage) turned white again, then those of the duplicate rows made
// yellow.
void markDuplicates(ui::GridModel& g, int col, const std::vector<int>& gridRows);

// "There is a Duplicate Chainage of " & chainage & " Please Check it..."
QString duplicateMessage(const QString& chainage);

} // namespace plan

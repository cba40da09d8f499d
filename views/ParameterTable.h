#pragma once
// The section parameter table ("Data in Excel Format"): the road-template
// parameters of a chainage range, one row per section with the left and right
// value of each parameter side by side. Show fills the grid, Update writes the
// marked cells of the marked rows back (a plan of changes the database side
// applies in one transaction), Export writes the grid as RData.csv. Showing
// never writes anything.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"
#include "platform/ui/GridModel.h"

#include <QStringList>

namespace views {

// Columns; rows 0 and 1 are the headings, data rows start at 2.
namespace pcol {
constexpr int Chn = 0, CarriageL = 1, CarriageR = 2, ShoulderL = 3, ShoulderR = 4, FormationL = 5,
              FormationR = 6, CamberL = 7, CamberR = 8, SuperElevation = 9, GutterL = 10, GutterR = 11,
              BottomL = 12, BottomR = 13, DepthL = 14, DepthR = 15, InnerL = 16, InnerR = 17, OuterL = 18,
              OuterR = 19, FillingL = 20, FillingR = 21, CuttingL = 22, CuttingR = 23, Lock = 24;
constexpr int Count = 25;
constexpr int FirstData = 2;
} // namespace pcol

// The two heading rows, widths, merging and font; the grid gets its headings
// and one empty data row, column 1 current.
void layoutParameterGrid(ui::GridModel& g);

// The range the window starts with: the first and last chainage of the lists,
// unless the last statement's range file (its lines as read) gives a From in
// its first line; a second line gives the To. A file of one line sets only
// the From.
alter::RangeChoice presetParameterRange(const QStringList& chainageList, const QStringList& statementLines);

// Show. Fills one row per section of the range (the row at From always, see
// RangeRule::FirstRowAlways); when the range runs to the end of the table a
// blank row stays at the bottom. Locked sections show "L" in red on grey. A
// right side slope stored as 0 shows the left one. An empty table gives the
// message "There is no Data Entry..."; a From after every chainage leaves the
// grid as it was. Returns the message to show ("" for none).
QString showParameters(ui::GridModel& g, const std::vector<store::LSectRow>& rows, const alter::RangeChoice& range);

// chkd: a marked Shoulder cell makes its Formation cell the Carriage plus the
// Shoulder ("#0.0##"), marked.
void recomputeFormation(ui::GridModel& g);

// Update: recomputeFormation, then the fields of the marked cells of every
// marked row whose chainage is still stored (others are passed over). Marks
// stay. The lock is not looked at: column 24 locks and unlocks.
alter::Outcome updateParameters(ui::GridModel& g, const std::vector<store::LSectRow>& rows);

// Export: every grid row, every cell followed by ",", lines ended by CR LF,
// replacing RData.csv in the project folder. Returns the closing message.
QString exportParameters(const ui::GridModel& g, const QString& projectFolder);

} // namespace views

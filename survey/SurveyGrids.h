#pragma once
// The survey window's five grids: their layout, the centre-line grid filled
// from the stored stations, the cell mark, and the export of the centre-line
// and sections grids as "stn.csv" and "stn1.csv".
#include "survey/SurveyRows.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <functional>
#include <vector>

namespace survey {

// Point grid MSFG(0) and the candidate grid MSFGT.
namespace pc {
enum { SNo = 0, Point, Noerthing, Easting, Z, Remark, Taken, Count = Remark + 1 };
}
// Centre-line grid MSFG(1) (and the remark-points grid MSFG(3), first four columns).
namespace cc {
enum { Pnt = 0, Noerthing, Easting, Z, Dist, Chn, RnChn, ForeBr, Remark, Count };
}
// Sections grid MSFG(2).
namespace sc {
enum { Chainage = 0, Left, Center, Right, GRL, Lat, Lng, Count };
}

enum class SurveyGrid { Points, CentreLine, Sections, RemarkPoints, Candidates };

// Sets a grid to its header row and one empty row: header texts in bold,
// centred at the top, the column widths, and the current cell of the window's
// load.
void layoutGrid(ui::GridModel& grid, SurveyGrid which);

// The window's load: the centre-line grid from the stations of Mid, one row
// each (x, y, Z, dSt and chn). False, with the header and one empty row left,
// when Mid has no row (the window then shows kNoStations).
bool fillCentreGridFromMid(ui::GridModel& grid, const std::vector<MidRow>& mid);
inline const QString kNoStations = QStringLiteral("There is no data of Total Station..");

// "DWG": the points of the centre-line remark in the hidden grid MSFG(3)
// (point number, x, y, level), one row each. False, with the header and one
// empty row left, when there is none (the window then shows kNoRemarkPointsYet).
bool fillRemarkPointsGrid(ui::GridModel& grid, const std::vector<OrgnRow>& points);
inline const QString kNoRemarkPointsYet = QStringLiteral("Select .csv file first");

// Double-click mark: a white cell (or one never coloured) turns yellow, any
// other turns white.
void toggleCellMark(ui::GridModel& grid, int row, int col);

// F9: writes "stn.csv" (columns 1 to 8 of every centre-line row, the header
// included) and "stn1.csv" (x, y, level, chainage and the signed offset of
// every section row but the grid's last, blank, one) into the folder. Cells go
// out as they stand, each followed by a comma. Returns the message to show; a
// file that cannot be written raises vb::Error.
// `progress` is told as each grid is written: begin(1) before the centre-line
// grid's rows, step(percent) after each row (its index / the grid's rows x 100),
// end(1) once "stn.csv" is written; then the same with 2 for the sections grid.
struct ExportProgress {
    std::function<void(int grid)> begin;
    std::function<void(int percent)> step;
    std::function<void(int grid)> end;
};
QString exportGrids(const QString& folder, const ui::GridModel& centreGrid, const ui::GridModel& sectionsGrid,
                    const ExportProgress& progress = {});

} // namespace survey

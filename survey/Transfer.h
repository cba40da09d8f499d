#pragma once
// The survey's sections and plan as rows of the project: from the generated
// section points and the centre line, or from the window's centre-line and
// sections grids. The database side deletes every row of LSect, CSect and Plan
// and adds these in one transaction, after asking kReplaceQuestion.
#include "survey/SurveyRows.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <vector>

namespace survey {

// Chainage text of a distance along the survey's centre line: always two
// kilometre digits, the distance taken to single precision first.
QString surveyChainage(double metres);

// Rows of the generated sections:
// - LSect: one per centre point, ground and formation level its level;
// - CSect: one per point, keyed by chainage, side and offset (the centre
//   reading at offset 0), a later point with the same key replacing the earlier;
// - Plan: one apex per centre-line point at its running length, numbered from
//   1, carrying the bearing of the leg that leaves it (the last point repeats
//   the last leg's); a later apex at the same chainage replaces the earlier.
//   No apex when there is no reading.
// Stations that share a chainage text give one section (the later one).
ProjectRows transferRows(const std::vector<OffsetRow>& points, const std::vector<CenRow>& cen);

// The sections grid after a transfer: one row per point (chainage, the offset
// under its side, "0" under "Center" for the centre point, the level rounded
// to the least count) and one blank row below.
void fillSectionsGrid(ui::GridModel& grid, const std::vector<OffsetRow>& points, float leastCount);

struct GridRowsReport {
    int stations = 0;         // centre-line rows written as sections
    int readings = 0;         // sections-grid rows written as readings
    int blankChainage = 0;    // rows of either grid passed over for a blank chainage
    int repeated = 0;         // rows of either grid already written under the same key
};

// "3. UpDate": rows from the grids as they stand.
// - Centre-line grid, every row: a section and its centre reading (side "C",
//   offset 0) with the level of "Z-Value" as ground and formation level under
//   the "RnChn" text; a Plan apex numbered by the row when "ForeBr." is filled.
// - Sections grid, every row but the last (blank) one: a reading under
//   "Chainage", its side and offset from the last filled of "Left", "Center"
//   and "Right" (centre at 0 when none is), its level from "GRL"; a row whose
//   "Center" is filled takes the level as formation level too (also when
//   "Right" or "Left" decides its side), a row with no side cell does not.
// Rows with a blank chainage are passed over; a row whose key is already
// written is dropped (the first one stays).
ProjectRows rowsFromGrids(const ui::GridModel& centreGrid, const ui::GridModel& sectionsGrid, GridRowsReport* report = nullptr);
QString gridRowsMessage(const GridRowsReport& report);

// "3. UpDate" when no row of either grid would be written: nothing is asked
// and the project is left as it was.
inline const QString kNothingToUpdate = QStringLiteral(
    "No row of the Center Line or Field Book grid has a chainage: nothing to update. The project is left as it was.");

inline const QString kReplaceQuestion = QStringLiteral(
    "Every section, reading and plan apex of the project will be replaced by the survey. Go on?");

} // namespace survey

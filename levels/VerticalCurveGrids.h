#pragma once
// The two grids of frmCurve: the apex grid copied from the grade-line grid,
// where curve lengths are typed, and the design grid of vertical-curve points,
// shown from table VCur, cleared, and exported as "VCurve.csv".
#include "levels/LevelRows.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace levels {

void layoutApexGrid(ui::GridModel& apex);
void layoutDesignGrid(ui::GridModel& design);

// The apexes of the grade-line grid in its current state: number, chainage,
// distance from the previous apex and level, each curve length stored in VCur
// for an apex point at that chainage, and the incoming grades and their
// differences, worked out from the chainages and levels.
void fillApexGrid(ui::GridModel& apex, const ui::GridModel& gradeLine, const std::vector<VcurRow>& stored);

// The stored points (in SNo order), each row in the colour of its kind; an
// empty table leaves the grid as laid out.
void showStoredCurves(ui::GridModel& design, const std::vector<VcurRow>& stored);

// "Clear Grid": one empty white data row.
void clearDesignGrid(ui::GridModel& design);

// Keys of the apex grid: only the Lvc. column is typed, digits only; Enter
// moves down a row. F12 steps the font size.
void apexKeyDown(ui::GridModel& apex, int keyCode);
void apexKeyPress(ui::GridModel& apex, int keyAscii);

// The lines of "VCurve.csv": the name of work, the title, every design-grid
// row from the heading row on, and an empty line.
QStringList vcurveCsvLines(const ui::GridModel& design, const QString& nameOfWork);
inline constexpr const char* kVCurveCsvName = "VCurve.csv";

} // namespace levels

#pragma once
// The grade statement workbook "GradeStatemet" of the project folder, written
// by the grade-line window (its grid of change points) and by the drain window
// (both drain grids); each replaces the other's file. The grids go out as they
// stand, saved or not, cell by cell as typed values.
#include "platform/ui/GridModel.h"

#include <QString>

namespace levels {

inline constexpr const char* kGradeStatementName = "GradeStatemet";

// A1 the name of work, A2 "Grade Statement", from row 3 the grid's rows from
// its heading row on, grid columns 1 to 5 in columns A to E. Returns the saved
// file, or an empty text when the user declined to replace an existing one; a
// file that cannot be written raises vb::Error.
QString writeGradeStatement(const ui::GridModel& grade, const QString& nameOfWork, const QString& projectFolder);

// A1 the name of work, A2 "Grade Statement(Left)" over the left grid from row
// 3, three empty rows, then "Grade Statement(Right)" over the right grid.
QString writeDrainStatement(const ui::GridModel& left, const ui::GridModel& right, const QString& nameOfWork,
                            const QString& projectFolder);

} // namespace levels

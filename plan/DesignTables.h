#pragma once
// The design tables reference card: the superelevation calculator, the table
// of design speeds by road class and terrain, and the table of minimum radii
// of horizontal curves.
#include "platform/ui/GridModel.h"

#include <QString>

namespace plan {

// e = V² / (225 R): in percent with `percent` (Calculate), else as a ratio
// (leaving a box); "0.000" form, or "0" when R reads 0.
QString superelevation(const QString& vText, const QString& rText, bool percent);

// The two tables with their heads, widths, fixed cells and merging.
void setUpDesignSpeedTable(ui::GridModel& g);
void setUpMinimumRadiusTable(ui::GridModel& g);

} // namespace plan

#pragma once
// The reference table of frmIRCTables: for each design speed, the change of
// grade above which a vertical curve is provided and its minimum length.
#include "platform/ui/GridModel.h"

namespace levels {

inline constexpr const char* kMinCurveCaption = "Minimum Length of VERTICAL CURVE.";

// Eight rows of three columns, the first two rows the headings.
void fillMinCurveTable(ui::GridModel& g);

} // namespace levels

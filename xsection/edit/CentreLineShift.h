#pragma once
// Moving a section's centre line sideways on the reading grid: every reading is
// re-expressed by side and offset from the new centre line, the readings are
// sorted again (centre, left outward, right outward), and the new centre takes
// the level of a reading that lies on it or one interpolated between the
// nearest readings on either side (rounded to 0.005). The formation level given
// for the centre stays at the centre. Nothing reaches the database; the areas
// are recomputed by the next Check or Cal.
#include "platform/ui/GridModel.h"

#include <QString>

namespace edit {

enum class ShiftSide { None, Left, Right };

struct ShiftOutcome {
    bool shifted = false;
    QString message;       // the validation message or the failure message
    bool focusDistance = false;   // the distance box should take the focus again
};

// The shift of the "Shifting" frame: `side` is the side the new centre line lies
// on, `distanceText` the text of the distance box. Side and distance are checked
// first ("Select Side 1st...", "Enter Shifting Distance ...."). Blank cells stay
// blank; other values are written rounded to three decimals. When one side has
// no reading, the new centre takes the level of the nearest reading. A failure
// (a cell that is not a number, equal offsets) leaves the grid as it was and is
// described as "OrvaneMain-" & step & ", " & description. The grid's current
// cell is kept.
ShiftOutcome shiftCentreLine(ui::GridModel& g, ShiftSide side, const QString& distanceText, bool alignBySide);

} // namespace edit

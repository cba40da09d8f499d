#pragma once
// Reduction of a level book by the height-of-instrument method: from the first
// line's known reduced level and back sight down the book, an intermediate
// sight gives a reduced level on the current set-up, a fore sight closes the
// set-up and (with the back sight of the same line) opens the next, and a line
// with neither takes its own reduced level as known. Heights of instrument and
// reduced levels are written "#0.000"; the height is carried in single
// precision.
#include "platform/ui/GridModel.h"

#include <QString>
#include <vector>

namespace levelbook {

struct ReductionOutcome {
    // Lines above the last with neither sight nor a level of their own; their
    // F.S. cells are coloured.
    std::vector<int> missingSight;
};

// Reduces one book in place. A book of fewer than two lines is left alone.
// `curHI` is the window's current height of instrument; it holds the last
// height of the book afterwards.
ReductionOutcome reduceBook(ui::GridModel& g, float& curHI);

// The one message for the lines without a fore sight ("" when there are none):
// "Fore sight is missing" and the lines it concerns.
QString missingSightMessage(const ui::GridModel& g, const ReductionOutcome& outcome);

} // namespace levelbook

#pragma once
// A section on screen with corrections not saved, and the same section as
// another window stored it meanwhile (formation levels attached, a level book
// transferred, levels shifted): the cells the user did not correct take the
// stored values; what the screen holds otherwise, and a save would therefore
// replace, is named to the user. Nothing of either side goes without a word.
//
// `before` is the section as the editor last read it (at its load, its own
// save, or the last time it took the stored changes), `now` as it is stored.
#include "core/SectionStore.h"
#include "platform/ui/GridModel.h"

#include <QString>

#include <vector>

namespace edit {

// A stored value changed since `before` that the section on screen holds otherwise.
struct KeptValue {
    QString what;     // "Left 3.00 G.R.L.", "Centre F.R.L.", "Right 9.00", "Section LCamW"
    QString shown;    // as a save of the screen stores it ("" when it stores none)
    QString stored;   // as stored now ("" when no longer stored)
};

// Takes the stored changes into the reading grid: a cell (G.R.L., F.R.L.,
// area, remark) of a reading matched by side and offset that still shows its
// value of `before` shows its value of `now`, with the fill or cut of its row
// worked out again; a cell the user corrected keeps the correction. Returns
// the number of cells that took a stored value.
int takeStoredChanges(ui::GridModel& grid, const store::Section& before, const store::Section& now);

// The stored values changed since `before` that a save of `row` (the section
// row of the panels) and `readings` (the grid's readings) would replace: a
// value saved otherwise, a reading added in the project that the save leaves
// out, a reading removed in the project that the save stores again. Levels
// compare to the millimetre, as the grid shows them.
std::vector<KeptValue> replacedChanges(const store::Section& before, const store::Section& now, const store::Row& row,
                                       const std::vector<store::Row>& readings);

// Told when the stored changes were taken in and some stayed otherwise on screen.
QString keptMessage(const QString& chn, const std::vector<KeptValue>& kept);
// Asked before a save replaces values stored since the section was read.
QString replaceQuestion(const QString& chn, const std::vector<KeptValue>& replaced);

} // namespace edit

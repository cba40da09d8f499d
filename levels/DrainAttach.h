#pragma once
// Attaching a drain line, as its grid stands, to the sections: each stretch
// between two change points gives the sections whose chainage text lies up to
// its end the level of its first point plus the distance over the 1-in-N slope
// of its second point (LSect.RNum1 left, RNum2 right), unrounded. Sections
// before the first and after the last change point keep their values.
#include "levels/LevelRows.h"
#include "levels/LineLevels.h"
#include "platform/ui/GridModel.h"

#include <QStringList>
#include <vector>

namespace levels {

enum class DrainSide { Left, Right };

// A grid of a single row holds no line: the window asks this question (Yes,
// No; title "Confirm it.") before attaching that side.
bool drainLineIsSingleRow(const ui::GridModel& g);
QString drainRemovalQuestion(DrainSide side);
inline constexpr const char* kDrainRemovalTitle = "Confirm it.";

struct DrainAttachOutcome {
    std::vector<InvertChange> changes;   // in section order
    AttachReport report;                 // message("left drain line")
};

// `sections`: the LSect chainage texts in index order. `removeWhenSingle`: the
// answer to the question of a single-row grid; Yes empties the field from the
// first section at or after its chainage to the last section.
DrainAttachOutcome attachDrain(const ui::GridModel& g, const QStringList& sections, bool removeWhenSingle);

} // namespace levels

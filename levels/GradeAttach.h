#pragma once
// Attaching the saved grade line to the sections: every section whose chainage
// lies on the line gets the level interpolated between the two change points
// that enclose it, unrounded, for its LSect.FRL and its centre reading. Sections
// before the first and after the last change point keep their levels.
#include "levels/LevelRows.h"
#include "levels/LineLevels.h"

#include <QStringList>
#include <vector>

namespace levels {

struct GradeAttachOutcome {
    // Table FRL holds no row: "There is no data Saved in above Grid.", nothing changes.
    bool noLine = false;
    std::vector<LevelChange> changes;   // in section order
    AttachReport report;                // message("grade line") for the user
};

inline constexpr const char* kNoGradeLine = "There is no data Saved in above Grid.";

// `frl` in stored order; `sections` the LSect chainage texts in index order.
GradeAttachOutcome attachGradeLine(const std::vector<FrlRow>& frl, const QStringList& sections);

} // namespace levels

#pragma once
// "Save && Attach" of frmCurve: the design grid becomes the rows of table VCur,
// and every section between the first and the last point takes the final level
// interpolated between the two neighbouring points, rounded to the project's
// level step, for its LSect.FRL and its centre reading.
#include "levels/LevelRows.h"
#include "levels/LineLevels.h"
#include "platform/ui/GridModel.h"

#include <QStringList>
#include <vector>

namespace levels {

// The VCur rows of the design grid's rows, in grid order; the kind of each
// point read back from the colour of its C.No cell.
std::vector<VcurRow> curveRowsOf(const ui::GridModel& design);

struct CurveAttachOutcome {
    // The rows that replace table VCur: none for a design grid of a single row
    // (a cleared grid), which removes the stored curves and changes no level.
    std::vector<VcurRow> rows;
    std::vector<LevelChange> changes;   // in section order
    AttachReport report;                // message("vertical curves")
};

// `sections`: the LSect chainage texts in index order; `step`: the level
// rounding step. A section exactly where two points share a chainage takes the
// later point's level; a section no forward pair of points holds but whose
// chainage text is a point's keeps that point's final level unrounded.
CurveAttachOutcome attachCurves(const ui::GridModel& design, const QStringList& sections, float step);

} // namespace levels

#pragma once
// The per-section steps of the earthwork statement that look beyond the stored
// areas: the camber-correction area from the readings, the gutter bottom
// levels, and the imaginary section where the formation crosses the ground
// between two sections.
#include "platform/ui/GridModel.h"
#include "statements/StoredSection.h"

#include <QString>
#include <optional>

namespace stmt {

// Area of formation above ground over the existing carriageway, reading by
// reading: on each side, strips out to the last reading within the side's
// existing carriageway width, each counted only when its outer reading has the
// formation above the ground. A section with fewer than two readings has 0.
double statementCamberArea(const StoredSection& s);

// Column 20's text of a camber-correction area: "#0.000" when the digit box
// reads 3, else "#0.00"; "--" for an area that is not above 0.
QString camberAreaText(double area, const QString& digitText);

struct GutterLevels {
    std::optional<QString> left, right; // texts for columns 13 and 14; none: not written
};
// The bottom level of each gutter: the formation level of the reading at the
// foot of the gutter's inner slope (within 0.5 mm of formation width + depth ×
// slope) when that reading is in cutting, else the formation level where the
// formation ends walking out from the centre.
GutterLevels gutterLevels(const StoredSection& s);

// The imaginary-section step, carried through one statement run.
class ImaginarySections {
public:
    // Called for every processed section after its row `r` is complete. When
    // formation minus ground changes sign strictly between the previous
    // processed section and this one, inserts the imaginary row above row `r`
    // (the section row moves to r + 1) and returns true. An empty centre level
    // raises error 94 (Invalid use of Null).
    bool step(ui::GridModel& g, int r, const store::LSectRow& row, int kmDigits);

private:
    double prevGrl_ = 0, prevX_ = 0, prevH_ = 0;
};

} // namespace stmt

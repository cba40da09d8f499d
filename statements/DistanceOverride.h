#pragma once
// The distance override of a statement grid: F2 asks the user for the
// distance between a chainage and the one above it, S takes the distance of
// the row above. The cell shows the new distance at once (yellow for an
// override); the caller stores the change in the chainage's Rem2. Nothing else
// is recomputed until the next Show.
#include "platform/ui/GridModel.h"

#include <QString>
#include <optional>

namespace stmt {

struct DistanceOverride {
    QString chn;                  // the chainage whose Rem2 changes
    std::optional<double> value;  // none: the override is removed (Rem2 empty)
    // The text Rem2 receives: the number in plain invariant form ("25.5"), or
    // an empty text when the override is removed.
    QString rem2() const;
};

inline const QString kOverrideRefused = QStringLiteral("Enter the distance in metres as a number of 0 or more...");

// Whether the current cell may take an override: column `distCol` of a
// chainage row other than the first and the last (Total) row.
bool overridableCell(const ui::GridModel& g, int distCol);

// F2: the input box "Change Dist." with the current distance as its default.
// Cancel changes nothing; an empty answer removes the override (the cell shows
// the chainage difference again); the answer is read by its leading number
// ("25m" is 25); a negative answer, or one without a number, is refused with
// kOverrideRefused, and one with a decimal comma ("2,5") with its own message. Chainage column 1; imaginary rows (light red) are not
// chainages the distance is measured from.
std::optional<DistanceOverride> askDistanceOverride(ui::GridModel& g, int distCol);
// S: the distance of the row above ("--" reads as 0).
std::optional<DistanceOverride> copyDistanceAbove(ui::GridModel& g, int distCol);

} // namespace stmt

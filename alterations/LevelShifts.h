#pragma once
// The four level commands of the "Record Alternations" window, over the
// unlocked sections of the range: each section's readings (from its centre
// reading on; none without one) and then its row.
//
// | command                 | readings changed         | reading fields      | row                         |
// |-------------------------|--------------------------|---------------------|-----------------------------|
// | "+/-  FRL's"            | FRL neither 0 nor empty  | FRL + d             | FRL + d                     |
// | "+/-  All GRL's"        | all                      | Grl + d             | Grl + d                     |
// | "FRL = GRL + X?"        | all                      | FRL = Grl + x, Area 0 | FRL = Grl + x, areas 0    |
// | "FRL trns. to  GRL"     | FRL neither 0 nor empty  | Grl = FRL, Area 0   | Grl = FRL unless FRL is 0 or empty; areas 0 |
//
// An empty level stays empty when a distance is added, and an empty level
// copied into another field empties it. Distances are read as double.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"

#include <optional>

namespace alter {

// "+/-  FRL's" and "+/-  All GRL's": a distance that reads 0 (empty, not a
// number, Cancel) is refused without a message.
Outcome shiftFormationLevels(const std::vector<Section>& sections, const RangeChoice& range, const QString& answer);
Outcome shiftGroundLevels(const std::vector<Section>& sections, const RangeChoice& range, const QString& answer);

// "FRL = GRL + X?": Cancel (no answer) and an answer without a number are
// refused without a message; "0" sets each formation level to its ground level.
Outcome formationFromGround(const std::vector<Section>& sections, const RangeChoice& range,
                            const std::optional<QString>& answer);

// "FRL trns. to  GRL", after the user answered Yes. A section's six areas are
// cleared when any of its levels changed.
Outcome groundFromFormation(const std::vector<Section>& sections, const RangeChoice& range);

} // namespace alter

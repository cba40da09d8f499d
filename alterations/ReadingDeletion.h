#pragma once
// The "Deletion" frame of the "Change/Add Records" window, over the unlocked
// sections of the range (their readings from the centre reading on; a
// section without one keeps its readings). Section rows are not changed.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"

namespace alter {

// The limit of "Delete Offsets": optDel(0), optDel(1), optDel(2).
enum class DeletionLimit { FormationWidth, CarriagewayWidth, Offset };

// Deletes every left reading farther out than the left limit and every other
// reading farther out than the right limit; a reading exactly at its limit
// stays (offsets and limits compared as the offsets are stored, in single
// precision). With FormationWidth the limits are LRW and RRW, with
// CarriagewayWidth LCamW and RCamW; a section without such a width is passed
// over and named after the message "Deletion Completed". With Offset both
// limits are the number of `offsetText`; a text without a number, or a
// negative one, is refused ("Offset is not valid").
Outcome deleteReadings(const std::vector<Section>& sections, const RangeChoice& range, DeletionLimit limit,
                       const QString& offsetText);

// "Clear FRL": every reading gets FRL 0, or with "With Inserted Offsets" the
// computed readings are deleted instead. Message "Frl Clear Completed".
Outcome clearFormationLevels(const std::vector<Section>& sections, const RangeChoice& range, bool computedOnly);

} // namespace alter

#pragma once
// "+/- Chainages": every chainage of the range moves by a distance in metres.
// Each section's row, readings and layer rows take the new text, written with
// the main window's number of kilometre digits; a repeated chainage keeps its
// "X" marks, and a position below zero becomes the zero chainage. Locked
// sections move too. Every new text is checked against every chainage of the
// project first; a collision refuses the whole shift.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"

namespace alter {

// The text of `chn` moved by `metres` (chainages in double).
QString shiftedChainage(const QString& chn, double metres, int kmDigits);

// The shift for the answer of the input box. An answer that reads 0 (empty,
// not a number, Cancel) is refused without a message. The renames run from
// the far end of the range: the last chainage first for a positive distance,
// the first for a negative one. The message is "Chainage Changes Successfully".
Outcome shiftChainages(const std::vector<Section>& sections, const RangeChoice& range, const QString& answer,
                       int kmDigits);

} // namespace alter

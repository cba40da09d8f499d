#pragma once
// "Side Change (Left to Right)": the unlocked sections of the range are
// mirrored about the centre line. The "L" and "R" readings of a section with
// a centre reading exchange sides in one statement (offsets, levels and the
// rest stay; a section without a centre reading keeps its readings), and the
// row exchanges its gutter flags (when they differ), an "L" or "R"
// super-elevation side, and its formation widths (when both are given and
// differ). Every other left and right pair keeps its side, so running the
// command twice gives the sections back. Message "Completed".
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"

namespace alter {

Outcome swapSides(const std::vector<Section>& sections, const RangeChoice& range);

} // namespace alter

#pragma once
// The pavement layers of one chainage (table NLay, read and written as
// store::NLayRow): sixteen layer slots, each with a flag, name, thickness,
// left and right width, area and drawing colour, and the shoulder area. A
// field never written is Null (no value) and reads as "" or 0; the save rules
// write a field only when it carries a value, so a Null stays apart from a
// stored 0.
//
// Slots 0 to 9 are the main layers (shown numbered 1 to 10), 10 to 15 the
// side-widening layers (shown 1 to 6). Slots 8, 9 and 15 span the whole
// formation width: they have no width entry, and the areas of 9 and 15 are
// derived from the section's widths.
#include "core/Records.h"

#include <QString>

namespace layers {

inline constexpr int kSlots = fld::NLay::layerSlots;

// What a slot is, as the layer editor shows it.
struct SlotInfo {
    const char* shownAs;       // "1" ... "10", "1" ... "6"
    const char* defaultName;   // "B.T." ... or ""
    const char* defaultH;      // "0.020" ...
    bool fullLength;           // 8, 9 and 15: no width entry
};
const SlotInfo& slotInfo(int k);

// Area of a layer by its widths: (wl + wr) × h, as a single-precision value.
float widthArea(double wl, double wr, double h);
// Full-length areas, double precision: slot 9 spans the formation less twice
// its thickness, h × ((LRW + RRW) − 2h); slot 15 the left formation outside
// the existing carriageway less 0.01 m, h × ((LRW − LExCrW) − 0.01).
double fullLengthArea9(double h, double LRW, double RRW);
double fullLengthArea15(double h, double LRW, double LExCrW);

} // namespace layers

#pragma once
// Pieces of the area calculation (SectionDesign::CalCal) that stand on their own.
namespace design {

// Fill and cut of one strip between two neighbouring readings of a side, from
// the previous reading's height hp and this reading's height h (formation minus
// ground: positive fill, negative cut) over the width w (this offset minus the
// previous one). Fill keeps the sign of w; cut is counted positive. A strip
// whose two heights have opposite signs is split where the formation crosses
// the ground: the fill triangle counts as fill and the cut triangle as cut.
struct StripArea {
    float fill = 0;
    float cut = 0;
};
StripArea stripArea(float hp, float h, float w);

} // namespace design

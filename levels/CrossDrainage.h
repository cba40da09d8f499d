#pragma once
// The cross-drainage frame of frmDrain: the low points of the left drain line,
// a cross-drainage work (culvert, bridge, pipe, other) for each, and the list
// stored among the road structures of table Othr (type 2).
#include "core/Records.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <vector>

namespace levels {

namespace cdcol {
enum : int { SNo = 0, Chn = 1, Symbol = 2, Inv = 3, Remark = 4, Count = 5 };
}

// The Othr code of a symbol ("Culvert" 1, "Bridge" 2, "Pipe" 6, "Other" 7),
// 0 for any other text; and the symbol of a code, empty for other codes.
int crossDrainageCode(const QString& symbol);
QString crossDrainageSymbol(int code);
// A road-structure row of one of the four cross-drainage codes (a row without
// a code is none).
bool isCrossDrainage(const store::OthrRow& row);

void layoutCrossDrainageGrid(ui::GridModel& g);

// "Details": the cross-drainage rows of Othr in the order given; the grid keeps
// only its heading row when there is none.
void showCrossDrainage(ui::GridModel& g, const std::vector<store::OthrRow>& othr);

// "Get Data": the low points of the left drain grid, each change point
// strictly lower than both neighbours, with its chainage and invert level.
void listLowPoints(ui::GridModel& g, const ui::GridModel& leftDrain);

// Keys "1" to "4" in the Symbol column write the symbol.
void crossDrainageKeyPress(ui::GridModel& g, int keyAscii);

// "OK": what changes in Othr. The stored cross-drainage rows that match a grid
// row (same chainage, the same code first) are updated in place, keeping the
// fields the grid does not carry; grid rows without a match are added; stored
// cross-drainage rows the grid no longer lists are deleted. A grid row with a
// chainage but no symbol refuses the whole list.
struct CrossDrainagePlan {
    QString refusal;                 // shown to the user; nothing changes
    std::vector<store::OthrRow> updates;   // stored rows (by rowid) with their new values
    std::vector<long long> deletes;         // rowids of stored rows
    std::vector<store::OthrRow> adds;
    bool changesNothing() const { return updates.empty() && deletes.empty() && adds.empty(); }
};
CrossDrainagePlan planCrossDrainage(const ui::GridModel& g, const std::vector<store::OthrRow>& othr);

} // namespace levels

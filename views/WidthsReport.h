#pragma once
// The road widths and levels report ("Road Widths information"): for each
// chainage of a range the carriageway, formation and null-point widths (left,
// right, total), the formation levels at the carriageway edge, the formation
// edge and the null point, and the sloping length of the side slope where the
// formation edge stands above the null point. Read only; exported as
// WidthRL.csv.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"
#include "platform/ui/GridModel.h"

namespace views {

namespace wcol {
constexpr int SNo = 0, Chn = 1, CarriageL = 2, CarriageR = 3, CarriageT = 4, FormationL = 5, FormationR = 6,
              FormationT = 7, NullL = 8, NullR = 9, NullT = 10, CarriageRlL = 11, CarriageRlR = 12,
              FormationRlL = 13, FormationRlR = 14, NullRlL = 15, NullRlR = 16, SlopeL = 17, SlopeR = 18;
constexpr int Count = 19;
} // namespace wcol

// Headings (row 0 merged by equal texts), widths, font.
void layoutWidthsGrid(ui::GridModel& g);

// The report of the sections whose chainage lies from From to To, both ends
// tested (a From after To gives none). The null point of a side is its
// outermost reading at or beyond the formation width whose ground level
// equals its formation level, found afresh for each chainage; a side without
// one shows "--" for its width, level and sloping length, and the total "--".
// Edge offsets match readings as offsets are stored (single precision). A
// width with no value shows empty. Returns "There is no Data Entry..." for an
// empty table, else "".
QString showWidths(ui::GridModel& g, const std::vector<alter::Section>& sections, const alter::RangeChoice& range);

// WidthRL.csv in the project folder: the quoted name of work, "Various
// Width", the group headings, then every grid row from the side headings on,
// each cell followed by ",". Returns the closing message.
QString exportWidths(const ui::GridModel& g, const QString& projectFolder, const QString& nameOfWork);

} // namespace views

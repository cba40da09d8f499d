#pragma once
// Block copy and paste of the reading grid as plain text: cells separated by
// tabs, rows ended by a carriage return.
#include "platform/ui/GridModel.h"

#include <QChar>
#include <QString>

namespace edit {

// Ctrl+C: the text of the block between the current cell and the selection's
// far corner, widened to column 0 when it starts in the offset column so that
// the sides go with the offsets. Afterwards the block's top-left cell is current
// and the selection reaches its bottom-right cell.
QString copyBlock(ui::GridModel& g);

struct PasteResult {
    bool pasted = false;
    QString message;   // why nothing was pasted ("" when the clipboard held no text)
};

// Ctrl+V: writes a block of text into the grid from the current cell (from
// column 0 when the current cell is in the offset column). Rows end at CR LF,
// CR or LF; cells are separated by tabs; a block longer than the grid appends
// rows (their side follows `curSide` unless the block carries the sides).
// Every cell is checked before anything is written: a side must be Left or
// Right ("Center" on the centre row), offsets and levels numbers (offsets not
// negative, all below 10000), the computed columns numbers or "--". A block
// that does not fit changes nothing and says where. The cursor ends on the
// last cell written, or on the row below the block when the text ends with a
// line break and that row exists.
PasteResult pasteBlock(ui::GridModel& g, const QString& text, QChar curSide);

} // namespace edit

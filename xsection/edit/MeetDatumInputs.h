#pragma once
// The inputs beside the reading grid: the known meet points of "Work Complete"
// (offset and level, left and right) and the datum box of the section drawing.
// Enter in an offset box looks the level up in the grid; the level boxes take
// digits and one "."; the datum box takes digits and one ".", "g" computes the
// datum afresh and Backspace removes the last character.
#include "platform/ui/GridModel.h"

#include <QString>
#include <functional>

namespace design {
class TemplatePanel;
}

namespace edit {

// The G.R.L. text of the last row whose offset equals the number in
// `offsetText` exactly, among the centre row and the rows of the given side
// (left: every row but the right ones; right: every row but the left ones).
// `current` when no row matches. The grid's current cell does not move.
QString meetLevelLookup(const ui::GridModel& g, bool left, const QString& offsetText, const QString& current);

// What a key typed into an input of the meet-point frame does.
struct InputKeyResult {
    int keyAscii = 0;          // the code that passes (0: cancelled)
    enum class Focus { None, LeftLevel, RightLevel } focus = Focus::None;
};

// KeyPress of txtLOft (left) or txtROft: every key passes; Enter moves the
// focus to the level box of that side and fills it from the grid; Backspace in
// an empty right box moves the focus back to the left level box.
InputKeyResult meetOffsetKeyPress(design::TemplatePanel& tpl, const ui::GridModel& g, bool left, int keyAscii);
// KeyPress of txtLrl and txtRrl: digits, one "." and Backspace.
int meetLevelKeyPress(const QString& currentText, int keyAscii);
// KeyPress of txtDtm: "g" runs `findDatum`; Backspace removes the last
// character; digits and one "." pass; everything else is cancelled.
int datumKeyPress(design::TemplatePanel& tpl, int keyAscii, const std::function<void()>& findDatum);

} // namespace edit

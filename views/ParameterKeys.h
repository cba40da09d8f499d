#pragma once
// The keys of the section parameter table. Every command marks the cell it
// changed and its row's chainage cell (bold), which is what Update writes.
//
// | key          | column                         | effect                                        |
// |--------------|--------------------------------|-----------------------------------------------|
// | "s"          | any but Lock, not the 1st row  | the text of the cell above                    |
// | "/"          | Carriage, Shoulder, Formation L| half the value into Left and Right            |
// | "y"          | the Right column of a pair     | the text of the Left column                   |
// | "+", "-"     | numbers                        | the value plus or minus an entry, "#0.0##"    |
// | any          | Super Elevn                    | "l" "Left", "r" "Right", else "--"            |
// | any          | Gutter                         | "t" "True", else "False"                      |
// | digits       | numbers                        | the first after arriving replaces the value   |
// | ".", Backspace| numbers                       | appended once; removes the last character     |
// | Enter        | numbers, Lock                  | one row down, never onto the last row         |
// | "l", "u"     | Lock                           | "L" (red on grey) or "U"; other keys nothing  |
// | Delete       | any but Lock                   | empties the cell, unmarked                    |
// | F12          |                                | text 8.25, 9.75, 12 points, widths with it    |
#include "platform/ui/GridModel.h"

#include <vector>

namespace views {

class ParameterKeys {
public:
    // Takes the grid's column widths as they are now as the widths at 8.25
    // points (construct after the layout).
    explicit ParameterKeys(ui::GridModel& g);
    void keyPress(int keyAscii);
    void keyDown(int keyCode);
    // The current cell changed: the next digit replaces the cell's value.
    void rowColChanged() { firstKeyTyped_ = false; }

private:
    void mark(int row, int col);
    void moveDown();
    void setLock(bool locked);
    ui::GridModel& g_;
    bool firstKeyTyped_ = false;   // FstKey
    std::vector<int> baseWidths_;
};

} // namespace views

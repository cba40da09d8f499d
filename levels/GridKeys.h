#pragma once
// Small helpers the grids of these tools share: the typing filter of level and
// chainage cells, the row Enter adds to a numbered list, and hiding a grid
// while it is refilled.
#include "platform/ui/GridModel.h"

namespace levels {

// A typed character for a number or chainage cell: the characters "," "-" "."
// "/" ":" and the digits (codes 44 to 58) are appended to the cell, a "." only
// when the cell holds none yet; Backspace (8) removes the last character.
// Returns false when the key was not one of these.
bool typeIntoCell(ui::GridModel& g, int row, int col, int keyAscii);

// A row added at the bottom of a list numbered in column 0: it gets the next
// number and its column 1 becomes current.
void appendNumberedRow(ui::GridModel& g);

// Hides a grid for a refill and shows it again when it goes out of scope,
// also when the refill fails.
class HiddenGrid {
public:
    explicit HiddenGrid(ui::GridModel& g) : g_(g), was_(g.isVisible()) { g_.setVisible(false); }
    ~HiddenGrid() { g_.setVisible(was_); }
    HiddenGrid(const HiddenGrid&) = delete;
    HiddenGrid& operator=(const HiddenGrid&) = delete;

private:
    ui::GridModel& g_;
    bool was_;
};

} // namespace levels

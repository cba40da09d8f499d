#pragma once
// The heading row of a grid: each column's text in row 0, bold and centred,
// with the column's width.
#include "platform/ui/GridModel.h"

namespace ui {

struct Heading {
    const char* text;
    int width;   // twips
};

// Row 0 of the grid takes the texts, bold and centred, and columns 0 to
// count - 1 the widths.
void writeHeadings(GridModel& g, const Heading* headings, int count);

} // namespace ui

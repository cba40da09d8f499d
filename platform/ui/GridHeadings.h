#pragma once
// The heading row of a grid: each column's text in row 0, bold and centred,
// with the column's width; and the layout of a list grid numbered in column 0.
#include "platform/ui/GridModel.h"

namespace ui {

struct Heading {
    const char* text;
    int width;   // twips
};

// Row 0 of the grid takes the texts, bold and centred, and columns 0 to
// count - 1 the widths.
void writeHeadings(GridModel& g, const Heading* headings, int count);

// A list numbered in column 0: `count` columns with their headings, the
// heading row and the number column fixed, one data row numbered "1" and its
// column 1 current.
void layoutNumberedList(GridModel& g, const Heading* headings, int count);

} // namespace ui

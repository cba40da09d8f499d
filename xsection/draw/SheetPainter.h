#pragma once
// Paints a preview sheet: on the preview window (with the mouse's marker and
// tips over it) and on a printed page.
#include "xsection/draw/PreviewSheet.h"

class QPainter;

namespace print {
class Printer;
}

namespace draw {

class PreviewMouse;

// The sheet at its own pixel size; the painter's transformation places it.
void paintSheet(QPainter& painter, const SheetModel& sheet);
// The hover marker and the drag tips.
void paintMouse(QPainter& painter, const PreviewMouse& mouse);

// Prints the sheet on one landscape page, fitted to the page, with the
// printer's font size set to the print font base + 3 (8.25 taken for 0).
void printSheet(const SheetModel& sheet, print::Printer& printer, float prnFont);

} // namespace draw

#pragma once
// The reading table of the section drawing: one entry per grid row below the
// header, blank rows included, put in order from the left edge over the centre
// to the right edge (left offsets negative), with each reading's drawing X and
// the X of its data-table texts.
#include <QString>
#include <vector>

namespace ui {
class GridModel;
}

namespace draw {

struct DrawRow {
    QString side;        // grid column 0 as it stands (not moved by the sort)
    double textX = 0;    // X of the row's data-table texts
    double x = 0;        // offset, then the drawing X of the reading
    double grl = 0, frl = 0;
    double filling = 0, cutting = 0, area = 0;
    double rem = 0;      // remark code
    int inserted = 1;    // 2: a row the check inserted (its F.R.L. cell has the computed colour)
};

struct DrawTable {
    std::vector<DrawRow> rows;
    int leftCount = 1;   // the centre row and the left rows
    long maxRL = 1;      // highest level as a whole number, at least 1
};

// Reads the grid, orders the rows, and places them: X = offset × 100 / scale
// + centre X; with a minimum text distance above 0.2 the texts are moved
// apart in one pass from the left.
DrawTable readDrawTable(const ui::GridModel& grid, double scale, double centreX, bool keepDistance,
                        double minDistance);

} // namespace draw

#include "xsection/draw/DrawTable.h"

#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"

#include <cmath>
#include <utility>

namespace draw {

namespace {

// The highest level so far and a level as a whole number (halves to even);
// a level too large for a whole number leaves the highest level as it is.
void raiseTo(long& maxRL, double level) {
    if (level > double(maxRL) && std::fabs(level) < 2.0e9) maxRL = long(vb::CLng(level));
}

void swapValues(DrawRow& a, DrawRow& b) {
    std::swap(a.x, b.x);
    std::swap(a.grl, b.grl);
    std::swap(a.frl, b.frl);
    std::swap(a.filling, b.filling);
    std::swap(a.cutting, b.cutting);
    std::swap(a.area, b.area);
    std::swap(a.rem, b.rem);
    std::swap(a.inserted, b.inserted);
}

} // namespace

DrawTable readDrawTable(const ui::GridModel& g, double scale, double centreX, bool keepDistance, double minDistance) {
    using namespace design;
    DrawTable t;
    const int n = g.rows() - 1;
    t.rows.resize(size_t(qMax(n, 0)));
    for (int r = 1; r <= n; ++r) {
        DrawRow& row = t.rows[size_t(r - 1)];
        row.side = g.text(r, gc::Side);
        if (row.side.startsWith(u'L')) ++t.leftCount;
        row.x = num(g, r, gc::Offset);
        row.grl = num(g, r, gc::Grl);
        row.frl = num(g, r, gc::Frl);
        row.filling = num(g, r, gc::Filing);
        row.cutting = num(g, r, gc::Cuting);
        row.area = num(g, r, gc::Area);
        row.rem = num(g, r, gc::Rem);
        raiseTo(t.maxRL, row.grl);
        raiseTo(t.maxRL, row.frl);
        row.inserted = g.backColour(r, gc::Frl) == ComputedBack ? 2 : 1;
    }

    // The centre row and the left rows in descending order of offset: the
    // outermost left reading first, the centre last. The side texts stay.
    const int left = qMin(t.leftCount, n);
    auto row = [&t](int i) -> DrawRow& { return t.rows[size_t(i - 1)]; };
    for (int i = 1; i <= left - 1; ++i) {
        if (row(i).side.startsWith(u'R')) break;
        for (int j = i + 1; j <= left; ++j)
            if (row(i).x < row(j).x) swapValues(row(i), row(j));
    }
    for (int i = 1; i <= left; ++i)
        if (t.rows[size_t(i - 1)].x > 0) t.rows[size_t(i - 1)].x = -t.rows[size_t(i - 1)].x;

    for (DrawRow& row : t.rows) {
        row.x = row.x * 100 / scale + centreX;
        row.textX = row.x;
    }
    if (keepDistance && minDistance > 0.2) {
        for (size_t r = 0; r + 1 < t.rows.size(); ++r) {
            DrawRow& a = t.rows[r];
            DrawRow& b = t.rows[r + 1];
            if (b.textX - a.textX < minDistance) {
                if (a.textX < 0)
                    a.textX = b.textX - minDistance;
                else
                    b.textX = a.textX + minDistance;
            }
        }
    }
    return t;
}

} // namespace draw

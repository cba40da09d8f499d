/*
 * Keeps the point grid of the KML import window and the stored LLNED rows in step. The grid gets
 * its heads from setUpPointGrid, is filled from stored rows, is read back into rows, and is edited
 * by inserting or deleting a point. Filling and reading use the same crossed columns: the grid's
 * Easting cell travels in PathRow::North and comes back from it, so a round trip keeps each value
 * in its own column.
 */
#include "plan/PathGrid.h"

#include "platform/vb/Vb.h"

namespace plan {

void setUpPointGrid(ui::GridModel& g) {
    // The two Z columns are one unit wide, so they barely show; fillPointGrid writes the same
    // height into both.
    static const struct { const char* text; int width; } heads[pc::Count] = {
        {"SNo", 500},      {"Longitude", 2000}, {"Latitude", 2000}, {"Z", 1},       {"Easting", 2000},
        {"Northing", 2000}, {"Z", 1},           {"Dist", 1100},     {"Cum.", 1400}, {"Chanage", 1100},
        {"Bearing", 1100}};
    g.setCols(pc::Count);
    // A grid with fewer than two rows gets one empty point row under the header, so row 1 exists
    // for the "1" written below.
    if (g.rows() < 2) g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c < pc::Count; ++c) {
        g.setText(0, c, QString::fromLatin1(heads[c].text));
        g.setColWidth(c, heads[c].width);
    }
    g.setText(1, pc::SNo, QStringLiteral("1"));
}

void fillPointGrid(ui::GridModel& g, const std::vector<PathRow>& rows) {
    if (rows.empty()) return;
    const bool shown = g.isVisible();
    // The grid is hidden while its rows are rewritten and then given back the visibility it had.
    // An empty list returns earlier and leaves the grid as it was.
    g.setVisible(false);
    g.setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        const PathRow& p = rows[i];
        const QString z = vb::CStr(p.ZZ);
        const QString cells[pc::Count] = {vb::CStr(p.SNo), vb::CStr(p.Longt), vb::CStr(p.Latt), z,
                                          vb::CStr(p.North), vb::CStr(p.East), z, vb::CStr(p.Dist),
                                          vb::CStr(p.cUm), p.chn, vb::CStr(p.FB)};
        for (int c = 0; c < pc::Count; ++c) g.setText(r, c, cells[c]);
    }
    g.setVisible(shown);
}

std::vector<PathRow> pathRowsFromGrid(const ui::GridModel& g) {
    std::vector<PathRow> out;
    out.reserve(size_t(std::max(0, g.rows() - 1)));
    for (int r = 1; r < g.rows(); ++r) {
        auto v = [&](int c) { return vb::Val(g.text(r, c)); };
        PathRow p;
        p.SNo = v(pc::SNo);
        p.Longt = v(pc::Longitude);
        p.Latt = v(pc::Latitude);
        // Only the first Z column is read back; the second only ever holds a copy.
        p.ZZ = v(pc::Z);
        p.North = v(pc::Easting);
        p.East = v(pc::Northing);
        p.Dist = v(pc::Dist);
        p.cUm = v(pc::Cum);
        p.chn = g.text(r, pc::Chainage);
        p.FB = v(pc::Bearing);
        out.push_back(p);
    }
    return out;
}

void insertPointRow(ui::GridModel& g, int row) {
    if (row < 1 || row >= g.rows()) return;
    g.setRows(g.rows() + 1);
    // Cells are copied from the bottom up, so each one is read before the row above overwrites it.
    // Only the two input columns move.
    for (int r = g.rows() - 1; r > row; --r)
        for (int c : {pc::Longitude, pc::Latitude}) g.setText(r, c, g.text(r - 1, c));
    g.setText(row, pc::Longitude, QString());
    g.setText(row, pc::Latitude, QString());
}

void deletePointRow(ui::GridModel& g, int row) {
    if (row < 1 || row >= g.rows()) return;
    // With the header and a single point left, the row is emptied from column 1 on, so its serial
    // number stays.
    if (g.rows() <= 2) {
        for (int c = 1; c < g.cols(); ++c) g.setText(row, c, QString());
        return;
    }
    g.removeRow(row);
}

} // namespace plan

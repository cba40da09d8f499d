#pragma once
// The point grid of the KML import window: one row per point of the path, in
// path order, with its geographic coordinates as read, its UTM coordinates,
// the distance from the previous point, the running chainage, the chainage
// text and the bearing to the next point.
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace plan {

namespace pc {
constexpr int SNo = 0, Longitude = 1, Latitude = 2, Z = 3, Easting = 4, Northing = 5, Z2 = 6, Dist = 7, Cum = 8,
              Chainage = 9, Bearing = 10;
constexpr int Count = 11;
} // namespace pc

// Heads, widths and "1" in row 1.
void setUpPointGrid(ui::GridModel& g);

// One row of table LLNED.
struct PathRow {
    double SNo = 0, Longt = 0, Latt = 0, ZZ = 0;
    double North = 0;   // the easting: the table keeps the two crossed
    double East = 0;    // the northing
    double Dist = 0, cUm = 0;
    QString chn;
    double FB = 0;
};
// The grid filled from stored rows (already in point order).
void fillPointGrid(ui::GridModel& g, const std::vector<PathRow>& rows);
// The stored rows of the grid: every cell's number (0 for an empty one) and
// the chainage text.
std::vector<PathRow> pathRowsFromGrid(const ui::GridModel& g);

// The row keys: "+" inserts an empty point at `row` (the longitudes and
// latitudes from there down move one row down), "-" deletes the point at
// `row`. "-" on the only point empties it and keeps the row and the header.
void insertPointRow(ui::GridModel& g, int row);
void deletePointRow(ui::GridModel& g, int row);

} // namespace plan

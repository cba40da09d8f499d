#pragma once
// "2. CSect": sections from 3D cross lines picked in the drawing. A cross line
// has one vertex on a station of the centre line (a row of Mid, matched on x,
// y and z to four decimals); every other vertex is a reading at its plan
// distance from the station, on the side of the centre line where it lies.
#include "survey/SurveyRows.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <vector>

namespace cad {
class Document;
}

namespace survey {

struct CrossLineReport {
    int used = 0;         // cross lines that gave readings
    int noStation = 0;    // 3D polylines without a vertex on a station
    int notPolyline = 0;  // picked entities that are not 3D polylines
    int readings = 0;     // rows appended, centre rows included
    QString message() const;
};

// Appends the readings of one cross line (flat x, y, z list) to the sections
// grid: the centre row, the left readings and then the right ones, each side
// nearest first. The side comes from where a vertex lies against the centre
// line's direction at the station (from the stations before and after it), so
// a line drawn either way gives the same rows; a vertex on that direction
// itself keeps the side of its place before or after the station vertex.
// False when no vertex lies on a station.
bool appendCrossLine(ui::GridModel& sectionsGrid, const std::vector<MidRow>& mid, const std::vector<double>& xyz);

// The whole command: picks, appends the readings of every picked 3D polyline
// in pick order, and reports the lines used and passed over.
CrossLineReport pickCrossLines(cad::Document& document, const std::vector<MidRow>& mid, ui::GridModel& sectionsGrid);

} // namespace survey

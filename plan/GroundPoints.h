#pragma once
// Every surveyed reading as a 3D point along the alignment of the apex grid:
// one drawing unit per metre, the leg bearing laid off counter-clockwise from
// +X (bearing 0 along +X, 90 along +Y), right-side readings to the right of the
// direction of travel, the height the reading's ground level. A section is
// placed on the leg its chainage falls in: the station turns at every apex it
// passes, and a section exactly at an apex belongs to the leg ending there.
#include "plan/PlanStore.h"
#include "platform/cad/CadTypes.h"
#include "platform/cad/Document.h"

#include <vector>

namespace plan {

// Apex chainages and fore bearings of the grid (the last row's bearing is not
// read; sections beyond the last apex continue along the last leg).
struct ApexLeg {
    double C = 0;   // metres
    float B = 0;    // degrees; that of the leg leaving the apex
};
std::vector<ApexLeg> apexLegs(const ui::GridModel& apexGrid);

// The points of the readings (sections as consecutive readings of one chainage
// text). A reading without a ground level raises vb::Error 94 after the points
// before it were given to `add`.
void groundPoints(const std::vector<ApexLeg>& apexes, const std::vector<store::CSectRow>& readings,
                  const std::function<void(const cad::Point3&)>& add);

struct GroundPointsOutcome {
    int points = 0;
    QString message;   // a refusal or the failure that stopped the run
};
// The command: "There is no records..." without readings; a grid of fewer
// than two apexes has no leg and is refused; otherwise one point entity per
// reading on the drawing's current layer.
GroundPointsOutcome drawGroundPoints(cad::Document& doc, const ui::GridModel& apexGrid,
                                     const std::vector<store::CSectRow>& readings);

} // namespace plan

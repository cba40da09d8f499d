#pragma once
// Formation levels of the whole project from the vertical curves less the
// pavement crust: the centre formation level of every chainage within the
// curves interpolated between the curve points' final levels, then lowered by
// the thickness of its crust case, adjusted by the subgrade height above the
// ground.
#include <QString>
#include <optional>
#include <vector>

namespace edit {

struct CurvePoint {
    double chn = 0;   // metres
    double level = 0; // final formation level
};

// The level of the curves at a chainage, interpolated between the two points
// around it; std::nullopt outside the curves (before the first point or after
// the last). Points are in ascending chainage; a point of zero-length segment
// gives its own level.
std::optional<double> curveLevel(const std::vector<CurvePoint>& points, double chn);

// The crust thickness in millimetres for a case thickness (m) and the height
// h (m) of the subgrade top above the ground; `warn` is set for the 0.15 case
// when h exceeds its range.
int crustThickness(double caseThickness, float h, bool* warn = nullptr);

} // namespace edit

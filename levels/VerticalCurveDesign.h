#pragma once
// Laying out symmetric parabolic vertical curves at the apexes of the grade
// line: every apex with a curve length gets a curve of points every few metres,
// every apex without one a single grade point. The points fill the design grid
// of frmCurve, their kind carried in the background colour of the row.
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace levels {

namespace apexcol {
enum : int { Apex = 0, Chn = 1, Dist = 2, Frl = 3, Grade = 4, Diff = 5, Lvc = 6, Count = 7 };
}
namespace vccol {
enum : int { SNo = 0, Chn, Dist, Xn, Frl, G1, G2, Lvc, Yn, Final, CNo, Grl, Count };
}

// The kind of a point: first, apex and last point of a curve, another point
// of a curve, a grade point (apex without a curve).
enum class PointType { Curve, Start, Apex, End, Grade };

// Background colours that carry the kinds in the design grid.
uint32_t pointColour(PointType type);
// The window's own background, which marks the other points of a curve.
inline constexpr uint32_t kCurveWindowBack = 0xFFFFC0u;   // RGB(192, 255, 255)

struct CurvePoint {
    std::array<QString, 11> cells;   // design-grid columns 0 to 10 (Dist filled by the grid)
    PointType type = PointType::Curve;
};

struct CurveDesign {
    std::vector<CurvePoint> points;
    // Apexes out of chainage order, curves that overlap or reach past the
    // neighbouring apex, curves that start before the road does.
    QStringList warnings;
};

// The design over the apex grid's rows in grid order, `interval` metres
// between points, chainage texts with `kmDigits` kilometre digits.
CurveDesign designCurves(const ui::GridModel& apex, int interval, int kmDigits);

// Fills the design grid with the points (columns 0 to 10, the kind's colour on
// columns 1 to 11), then the distances from each point to the one before.
void fillDesignGrid(ui::GridModel& design, const CurveDesign& curves);

// The closing message: "Design complete..." and the warnings, if any.
QString designMessage(const CurveDesign& curves);

} // namespace levels

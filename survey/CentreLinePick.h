#pragma once
// "1. Get 3D Poly Line": the centre line from a 3D polyline picked in the
// drawing. Its vertices fill the centre-line grid with the distance from the
// previous vertex, the running chainage, the chainage snapped to the rounding
// step and the fore bearing; the stations table Mid is then rewritten from the
// grid, one row per vertex.
#include "survey/SurveyRows.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <vector>

namespace cad {
class Document;
class Entity;
} // namespace cad

namespace survey {

struct CentreLineSettings {
    QString startChainage = QStringLiteral("00-000"); // txtStChn
    bool withZ = true;                                // chkZ
    QString roundStep = QStringLiteral("10");         // cboChn
    QString minDistance = QStringLiteral("3");        // txtMN
};

// The refusal of settings that cannot work (a rounding step not above 0, a
// minimum distance or start chainage that is not one), or "".
QString checkCentreLineSettings(const CentreLineSettings& settings);
// The refusal of a polyline a road cannot be drawn from (a coordinate beyond
// the range rule's, a length beyond the widest chainage), or "".
QString polylineRefusal(const std::vector<double>& xyz, const CentreLineSettings& settings);

// Fills the grid with one row per vertex of the flat x, y, z list. The running
// chainage starts at the start chainage and grows by each distance as measured
// (not rounded); the chainage shown (RnChn) snaps to the nearest multiple of
// the step when it lies within the minimum distance of it, while the running
// chainage goes on unsnapped, so vertices closer than the minimum distance
// still advance.
// Row 1 shows the start chainage as typed; each row but the last shows the
// bearing of the segment that leaves it.
void fillCentreGridFromPolyline(ui::GridModel& grid, const std::vector<double>& xyz, const CentreLineSettings& settings);

// Mid rows from the centre-line grid: x, y, Z from columns 1 to 3, dSt from
// "Dist." (0 on the first row), chn the "RnChn" text.
std::vector<MidRow> midFromCentreGrid(const ui::GridModel& grid);

// Is this a 3D polyline?
bool is3DPolyline(const cad::Entity& entity);

struct CentreLinePick {
    bool taken = false;        // a 3D polyline became the centre line
    QString message;
    std::vector<MidRow> Mid;   // when taken: the rows that replace Mid
};

// The whole command after the settings were checked: picks, takes the last 3D
// polyline among the picked entities into the grid and returns the Mid rows.
// Without a 3D polyline the grid is left as it was and nothing is to be stored.
CentreLinePick pickCentreLine(cad::Document& document, const CentreLineSettings& settings, ui::GridModel& grid);

inline const QString kCentreLineDone = QStringLiteral("Complete. (Geting Given Centerline data.)");

} // namespace survey

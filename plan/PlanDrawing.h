#pragma once
// The plan drawing: a bearing traverse of the apexes of a range of the apex
// grid drawn into a drawing, with the carriageway edges and land boundaries,
// apex ticks, symbols, levels and annotations, the bearing statement table,
// the road-detail symbols of each leg and the north symbol. Everything goes on
// a new layer that is made current after the other layers (but "0" and
// "Notplot") are switched off.
//
// Plan geometry: north is +Y; a length d laid off in direction θ (degrees
// clockwise from north) from (x, y) ends at (x + d·sin θ, y + d·cos θ); the
// north angle is added to every fore bearing; metres along the road become
// drawing units × 100 / H (H the plotting scale), metres across it × F.
#include "plan/PlanStore.h"
#include "platform/cad/Document.h"

#include <QStringList>

namespace plan {

// The values of the settings frame, already read as numbers.
struct PlanSettings {
    QString from, to;               // first and last apex chainage of the range
    double xStart = 0, yStart = 40; // drawing point of the first apex
    QString layerName = QStringLiteral("Plan");
    double tableX = 50, tableY = 10; // upper left corner of the bearing statement
    float textSize = 0.2f;          // as typed; the texts take 0.4 when it is not positive
    float lineLength = 7;           // apex tick; 16 when not positive
    float crossFactor = 0.1f;       // F
    float hScale = 1000;            // H
    float north = 0;                // N, degrees
    float apexSymbol = 0.2f;        // side of the apex triangle; none when not positive
    bool apexDetails = true;        // chainage and bearing texts (else the label in a circle)
    bool apexLevels = false;        // ground level written at each apex
    float carriageway = 0;          // width; no edges when not positive
    int carriagewayColour = 2;
    float land = 0;                 // land width; no boundaries when not positive
    int landColour = 3;
    int kmDigits = 2;               // of the detail labels
};

struct PlanDrawOutcome {
    bool drawn = false;
    QString refusal;            // why nothing was drawn
    QString layer;              // the layer drawn on
    QStringList symbolMessages; // one per detail whose symbol file is missing
    QStringList failures;       // steps that failed and were passed over
    cad::Point3 lastLabel;      // where the north symbol was placed from
    // The failures as one message; empty when there were none.
    QString summary() const;
};

// The text of a symbol whose block file cannot be read.
QString missingSymbolMessage();

// Draws the range `settings.from` .. `settings.to` of `grid` (whose derived
// columns the caller has just recomputed with CalMsfg) into `doc`. Levels and
// details are the project's rows; symbol files come from `symbolFolder`. A
// range that is not in the grid, or whose last apex lies above its first, is
// refused before anything changes. Failing steps are passed over and listed.
PlanDrawOutcome drawPlan(cad::Document& doc, const ui::GridModel& grid, const PlanSettings& settings,
                         const std::vector<store::LSectRow>& levels, const std::vector<RoadDetail>& details,
                         const QString& symbolFolder);

// The ground level at an apex chainage: the level of that chainage, or one
// interpolated between the chainages around it; nothing beyond either end.
// An empty level reads as 0.
// Two chainages of one value (a repeated chainage) give the first one's level.
std::optional<double> apexLevel(const std::vector<store::LSectRow>& levels, const QString& chn, bool interpolate);

// One row of the bearing statement at (x, y) with the seven column texts;
// the angle columns are written in degrees, minutes and seconds.
void bearingRow(cad::ModelSpace& ms, double x, double y, float textSize, const QStringList& texts);
// The top rule, the header row and the title; returns the top of the first
// apex row.
double bearingTableHead(cad::ModelSpace& ms, double x, double y, float textSize);

// The block file of a road detail, by kind and code ("CD-Work.dwg").
QString symbolFile(int Tno, int Code);

} // namespace plan

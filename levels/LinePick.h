#pragma once
// Grade and drain lines picked from an L-section sheet: the polylines a user
// drew over the sheet are turned back into chainages and levels by the sheet's
// own frame (x = (chainage - start) x 100 / H, y = (level - datum) x 100 / V),
// with the datum as typed and the sheet's real vertical scale, so that a
// picked level is the level the sheet shows at that height. The frame's
// defaults come from the drawing itself (the title's scale texts and the
// level-scale label that carries the sheet's "MY_APP" data) and from the
// L-section window that opened the grade-line or drain window.
#include "platform/ui/GridModel.h"
#include "platform/ui/Texts.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cad {
class Document;
class Entity;
} // namespace cad

namespace levels {

// The texts that fix a sheet's frame, as the check dialog and the input
// boxes show them.
struct PickBoxes {
    QString datum;    // level at y = 0
    QString start;    // chainage text at x = 0
    QString hScale;   // horizontal scale denominator
    QString vScale;   // vertical scale denominator
    bool operator==(const PickBoxes&) const = default;
};

// What the picks read of the L-section window that opened the grade-line or
// drain window, and what the grade-line pick's check dialog writes back.
struct LSectLink {
    // The datum, starting chainage and scales of the window's sheet.
    std::function<PickBoxes()> boxes;
    // The window's datum and scale boxes take the confirmed texts.
    std::function<void(const PickBoxes&)> confirm;
};

struct PickFrame {
    double start = 0, datum = 0, hScale = 1000, vScale = 100;
    double chainageAt(double x) const { return start + x * hScale / 100; }
    double levelAt(double y) const { return datum + y * vScale / 100; }
};

// The frame the boxes give: the start read as a chainage, the datum and the
// scales by their leading number ("100.5m" is a datum of 100.5, "2000m" 1:2000),
// the datum not rounded, a horizontal scale of 0 (or none) taken as 1:1000 and
// a vertical scale of 0 (or none) as a tenth of the horizontal one. Returns
// the message of a box that cannot be read instead (a datum or a scale with a
// decimal comma, a datum without a number or beyond a level, a negative scale).
std::optional<PickFrame> frameOf(const PickBoxes& boxes, int kmDigits, QString& refusal);

// What a drawing tells of the sheet on a layer: its scales (the title's
// "SCALE HOR 1:" and "VER 1:" texts), and what the lowest level-scale label
// holds in its "MY_APP" data: the From chainage, the datum and the chainage
// at x = 0 (a sheet drawn without the last two carries the data on the label
// at a whole-metre datum, whose text is the datum). Empty texts for what the
// layer does not show.
struct SheetHints {
    QString hScale, vScale, datum, from, start;
};
SheetHints sheetHints(const cad::Document& d, const QString& layer);

// The boxes a pick offers: the drawing's hints first (for the start the
// sheet's own, else its From text rounded as the sheet rounds it), then the
// L-section window's sheet, then the first section rounded to 10 m as the
// start, 1:1000 and a tenth of the horizontal scale.
PickBoxes pickDefaults(const SheetHints& hints, const LSectLink* link, const QString& firstSection, int kmDigits);

// A vertex of a picked polyline as a chainage (metres) and a level.
struct PickedPoint {
    double chainage = 0;
    float level = 0;
};
// The vertices of a polyline (x1, y1, x2, y2 ...) in their order; more than
// cad::kMostPickedVertices raise InvalidInput, nothing read.
std::vector<PickedPoint> pickedPoints(const std::vector<double>& xy, const PickFrame& frame);
// The text by which the grade-line pick knows a vertex: the chainage in
// kilometres and the level, each "#0.000" ("2.540, 101.500").
QString vertexText(const PickedPoint& p);

// The grade-line grid from a picked polyline: cut back to one data row, then a
// row per vertex (a vertex whose text repeats the one before is left out):
// number, chainage, level, and from the second row the distance and the slope
// as 1 in N ("0" for a level stretch). Returns the vertex texts.
QStringList writeGradePick(ui::GridModel& g, const std::vector<PickedPoint>& points, int kmDigits);
// Fore colours of the Slope cells from row 2 on: 1 in less than 10 red, less
// than 12 magenta, less than 15 blue, else black; "--" keeps its colour.
void colourSlopes(ui::GridModel& g);
uint32_t slopeColour(double oneInN);

// A drain grid from a picked polyline: a row per vertex with its number,
// chainage and invert level, and from the second row the distance and the
// slope; row 1's distance, slope and remark, and every later remark, are not
// written.
void writeDrainPick(ui::GridModel& g, const std::vector<PickedPoint>& points, int kmDigits);

// An entity the picks read: a lightweight polyline.
bool isPickablePolyline(const cad::Entity& e);
// The message shown for any other entity: its "MY_APP" extended data.
QString xdataMessage(const cad::Entity& e);

inline const QString kPickCancelled = ui::text::kProcessCancelled;
inline const QString kPickDone = QStringLiteral("All Frls are Calculated.");
inline const QString kNothingPicked = QStringLiteral("No polyline was selected: nothing was read.");

} // namespace levels

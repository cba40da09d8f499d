#pragma once
// The L-section sheet drawn into the project's L-section drawing: the band
// frame with its captions, the values of every chainage, the ground,
// formation and side lines, the vertical-alignment band, the drain grade
// rows, the level scale and the title block, each sheet on a layer of its own
// with the side lines on sub-layers; a whole range at once or part by part,
// the drawing saved once per run.
#include "levels/LevelRows.h"
#include "lsection/LSectOptions.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cad {
class Document;
}

namespace lsection {

// A section's stored formation level (LSect.FRL; no value when empty).
struct SectionFrl {
    QString chn;
    std::optional<double> FRL;
};

// What the sheet reads of the project besides the table and the window.
struct SheetData {
    std::vector<levels::VcurRow> vcur;        // table VCur, any order
    std::vector<levels::DrainRow> ldrn, rdrn; // tables LDrn and RDrn, any order
    std::vector<SectionFrl> sections;         // every LSect row
    QString nameOfWork;                       // frmMain.txPName
    QString projectFolder;                    // frmMain.lblPath
    int kmDigits = 2;                         // frmMain.cboKmDgt
    QString lastChainage;                     // the last entry of the To list
};

// The sub-layers of the ticked side-line options, for a sheet on layer
// `layerName`: "G", the name without its first character and the option's
// suffix, with "X" appended until no layer has the name; made, switched on
// and kept in `refs`. The references of unticked options stay as they were.
void addSideLayers(cad::Document& d, const QString& layerName, const std::array<bool, kSideCount>& ticked,
                   SideLayers& refs);

// The sheet's coordinate frame, as the set-up fixes it from the table and
// the boxes (exposed for the preview, the picks and the tests).
struct SheetFrame {
    double S = 0, E = 0;     // start and end chainage, whole metres
    float T = 0, B = 0, D = 0; // top, bottom and datum level
    double H = 1000, V = 100;  // scales
    int N = 0;               // 10 m steps
    double xEnd = 0, yTop = 0;
    double x(double chainage) const { return (chainage - S) * 100 / H; }
    double y(double level) const { return (level - D) * 100 / V; }
};
// Start chainage: the first row's chainage to whole metres, then to a
// multiple of 10 when it is not one (halves to even both times).
double startChainage(double firstChainage);
// Datum rule: the typed datum when it is not 0 and lies at most 50 below B
// (and not above it), else B - 1.
float datumLevel(float typed, float B);
// The frame of a table (rows 1 to n) with the boxes' levels and scales.
SheetFrame sheetFrame(const ui::GridModel& table, const LSectBoxes& boxes);

struct SheetOutcome {
    bool drawn = false;
    QString message;          // why nothing was drawn
    bool formationOk = true;  // the sections' formation levels match the curves
};

// One sheet of the current table into `d` (the set-up, then every band).
// Writes the layer name used back into boxes.txtPLName; what fails is left
// out and its description added to `failures`. Does not save the drawing.
SheetOutcome drawSheet(cad::Document& d, const ui::GridModel& table, LSectBoxes& boxes, SideLayers& refs,
                       const SheetData& data, QStringList& failures);

inline const QString kFirstPressShow = QStringLiteral("First Press Show Butten..");
// The longest sheet drawn: 1,000 km (a To chainage far beyond the table
// would otherwise draw a background line every 10 m all the way to it).
inline constexpr int kMostSheetSteps = 100000;
QString sheetTooLong(double S, double E);
inline const QString kFormationNote = QStringLiteral(
    "Please Note: The FORMATION data not to be attach Please goto FRL Calculation - VCurve - Design - Save & Attach it..");

// The parts of a part-wise run: the From and To texts of each part, from the
// boxes' range, part length and lap (lengths checked by the caller).
struct PartRange {
    QString from, to;
    bool operator==(const PartRange&) const = default;
};
std::vector<PartRange> planParts(const QString& from, const QString& to, double part, double lap, int kmDigits,
                                 const QString& lastChainage);

// The scales and part lengths a drawing needs. A horizontal scale of 0 is
// replaced by 1000 (and the vertical one by 100) in the boxes, as the
// window's scale rule does; returns the message of a refused value or "".
QString checkDrawingBoxes(LSectBoxes& boxes);

// What "Draw L-Section" needs of the window.
struct DrawHooks {
    // Makes the L-section drawing current; null when it could not be opened
    // (the connection reports that itself).
    std::function<cad::Document*()> connect;
    // Rebuilds the table for the boxes' range and sets their levels and
    // datum (Show); returns why it could not, or "".
    std::function<QString(LSectBoxes&)> show;
};

struct DrawOutcome {
    int sheets = 0;
    bool saved = false;
    QStringList messages; // to show, in order
};

// "Draw L-Section" after the name-of-work question: one sheet of the table,
// or with "Part-Wise" one sheet per part, each shown first. The drawing is
// saved once at the end when a sheet was drawn; refusals, what could not be
// drawn, a failed save and the formation note come back as messages.
DrawOutcome drawLSection(ui::GridModel& table, LSectBoxes& boxes, SideLayers& refs, const SheetData& data,
                         const DrawHooks& hooks);

} // namespace lsection

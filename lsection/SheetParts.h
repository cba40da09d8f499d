#pragma once
// The state one sheet drawing shares between its steps, and the few ways the
// steps add texts and lines. Internal to the sheet drawing.
#include "lsection/LSectSheet.h"
#include "platform/cad/Document.h"
#include "platform/vb/VbError.h"

#include <array>

namespace lsection::sheet {

// A row of the value table: the row number, the chainage in metres and the
// table's columns GRL to R-Crust as numbers ("--" and empty cells give 0).
using Values = std::array<float, col::RCrust + 1>;

inline constexpr double kQuarterTurn = 90 * 3.14159265358979 / 180;
inline constexpr double kTextHeight = 0.2;

struct Sheet {
    Sheet(cad::Document& document, const LSectBoxes& b, const SideLayers& r, const SheetData& sd, QStringList& notes)
        : d(document), boxes(b), refs(r), data(sd), failures(notes) {}

    cad::Document& d;
    const LSectBoxes& boxes;
    const SideLayers& refs;
    const SheetData& data;
    QStringList& failures;

    SheetFrame f;
    std::vector<Values> rows;
    bool alignmentLayout = false; // VCur holds rows and "Crust Design" is off
    float cursor = 0;             // band row cursor
    bool formationOk = true;

    // Runs one step; a failure is noted and the drawing goes on.
    template <class F>
    void step(F&& f) {
        try {
            f();
        } catch (const vb::Error& e) {
            note(e.description());
        }
    }
    void note(const QString& description) {
        if (!failures.contains(description)) failures << description;
    }
    // Number of ticked side-line options (the drain grade rows not counted).
    int sidesTicked() const;
    // Band rows below row 6: two per ticked option, four for the drains.
    int sideRows() const;
    cad::ModelSpace& ms() { return d.ModelSpace(); }
};

// Entities the steps add.
cad::LWPolyline* line(Sheet& s, double x1, double y1, double x2, double y2);
// A caption ending at x, centred on y (height 0.25).
cad::Text* caption(Sheet& s, const QString& text, double x, double y);
// A text centred on (x, y): height 0.2, width factor 0.81.
cad::Text* centred(Sheet& s, const QString& text, double x, double y);
// A text reading upwards from (x, y): height 0.2, width factor `scale`.
cad::Text* upright(Sheet& s, const QString& text, double x, double y, double scale = 0.81);
// Puts an entity on a side layer when the drawing holds it.
void putOn(Sheet& s, cad::Entity* e, const QString& layer);
// The profile of a level series: one vertex list per run of non-zero
// levels, a lone vertex left out (a level of 0 is no level).
std::vector<std::vector<double>> profilePieces(const std::vector<std::pair<double, double>>& chainageLevels,
                                               const SheetFrame& f);
// Draws the pieces with the line settings (line-type generation, colour box).
std::vector<cad::LWPolyline*> drawProfile(Sheet& s, const std::vector<std::pair<double, double>>& chainageLevels,
                                          const QString& colourBox);
// Loads the "DASHED" line type when the drawing lacks it.
void ensureDashed(Sheet& s);

// The steps, in drawing order.
void drawBands(Sheet& s);
void drawValues(Sheet& s);
void drawProfiles(Sheet& s);
void drawAlignment(Sheet& s);
void drawLevelScale(Sheet& s);
void drawDrains(Sheet& s);
void drawTitle(Sheet& s);

// Grade text of the curve band (g in percent) and of the drain rows (g as
// 1 in N), with "Grade in 1:Hor.Dst." ticked or not; length text of a grade
// stretch (in kilometres) by horizontal scale.
QString gradeText(double g, bool ratio, double H);
QString gradeLengthText(double km, double H);
QString drainSlopeText(double g, bool ratio);

// Chainage label of the sheet: whole kilometres "#00", "/", metres "000".
QString kmSlashMetres(float chainage);
// The rows of a chainage-ordered table that the sheet draws for a range:
// from the last row before `from` (the first row when none lies before it)
// to the first row at or beyond `to`. Returns [first, last] indexes.
std::pair<size_t, size_t> rowsDrawn(const std::vector<double>& chainages, double from, double to);

} // namespace lsection::sheet

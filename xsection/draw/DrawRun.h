#pragma once
// The state one drawing run shares between its stages (internal to the
// section drawing).
#include "platform/cad/CadTypes.h"
#include "platform/vb/VbError.h"
#include "xsection/draw/DrawTable.h"
#include "xsection/draw/SectionDrawing.h"

#include <vector>

namespace cad {
class Document;
class ModelSpace;
class Text;
class MText;
class LWPolyline;
} // namespace cad

namespace draw {

constexpr double TextHeight = 0.2;

struct DrawRun {
    DrawRun(const SectionSnapshot& snapshot, cad::Document& document);

    const SectionSnapshot& s;
    cad::Document& doc;
    cad::ModelSpace& ms;
    QString layer;
    double scale = 100;   // N of 1 : N
    float sheet = 1;      // drawing units per metre, 100 / N in single precision
    double centreX = 12;  // txtTmpl
    double datum = 0;     // txtDtm
    int areaDgt = 2;
    DrawTable table;
    cad::Point3 textPoint;   // insertion point of the last single-line text
    int entities = 0;
    QString failure;

    // Runs one step; a failure is noted and the run goes on.
    template <class F>
    void step(F&& f) {
        try {
            f();
        } catch (const vb::Error& e) {
            if (failure.isEmpty()) failure = e.description().isEmpty() ? QString::number(e.number()) : e.description();
        }
    }

    // Objects on the chainage layer.
    cad::Text* text(const QString& text, cad::Point3 at, double height = TextHeight);
    cad::MText* mtext(const QString& text, cad::Point3 at, double width);
    // Null (nothing drawn) for fewer than two vertices.
    cad::LWPolyline* polyline(const std::vector<double>& xy);
    // Y of a level on the sheet.
    double levelY(double level) const { return (level - datum) * double(sheet); }
};

// The stages, in the order of the run.
void drawLayerTitleAndLines(DrawRun& run);
void drawDatumScaleAndAreas(DrawRun& run);
void drawPavementLayers(DrawRun& run);
void drawProfileCorrection(DrawRun& run);

} // namespace draw

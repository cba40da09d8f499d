/*
 * Copies the main window's settings into DrawSettings and turns its text boxes into numbers for
 * scale, datum and colour. drawSection then runs as a chain of stages over one DrawRun, which
 * holds the snapshot, the document, model space, the current layer, the reading table, counters
 * and the first failure. Each stage wraps its pieces in run.step, so a failing piece is passed
 * over. The entity helpers count every entity added and put it on run.layer, so the layer is
 * chosen before anything is drawn. The first stage chooses the layer, writes the title and draws
 * the ground and formation lines with their data-table texts.
 */
#include "xsection/draw/SectionDrawing.h"

#include "core/MainState.h"
#include "core/clsOrvaneG2.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/vb/Vb.h"
#include "xsection/draw/DrawRun.h"

#include <cmath>

namespace draw {

// The run reads this copy, not the live main window. The two checkboxes and the distance text come
// from the caller's form.
DrawSettings DrawSettings::from(MainState& main, bool chkGutArea, bool chkDist, const QString& txtDist) {
    const MainSettings& m = main.settings();
    DrawSettings s;
    s.cboScale = main.drawingScaleText();
    s.cboDigit = m.cboDigit;
    s.txtTmpl = m.txtTmpl;
    s.chkDist = chkDist;
    s.txtDist = txtDist;
    s.txtCol = m.txtCol;
    s.chkGLD = m.chkGLD;
    s.chkFLD = m.chkFLD;
    s.optArea = m.optArea;
    s.chkNilQty = m.chkNilQty;
    s.chkGutArea = chkGutArea;
    return s;
}

double drawingScale(const QString& cboScale) {
    const double v = vb::Val(cboScale);
    return v == 0 ? 100.0 : v;
}

bool datumIsZero(const SectionSnapshot& s) { return vb::Val(s.tpl.txtDtm) == 0; }

// Example: "7" gives 7 and "7.6" gives 8 because CLng rounds. "0", "256" and "-3" give ByLayer.
// The second check catches a value such as 255.7 that rounds up to 256.
int colourNumber(const QString& text) {
    const double v = vb::Val(text);
    if (!(v > 0 && v < 256)) return cad::ColorByLayer;
    const int c = int(vb::CLng(v));
    return c >= 1 && c <= 255 ? c : cad::ColorByLayer;
}

// ---- the run --------------------------------------------------------------------------------------

DrawRun::DrawRun(const SectionSnapshot& snapshot, cad::Document& document)
    : s(snapshot), doc(document), ms(document.ModelSpace()) {}

// textPoint keeps the insertion point of the latest text added.
cad::Text* DrawRun::text(const QString& t, cad::Point3 at, double height) {
    textPoint = at;
    cad::Text* e = ms.AddText(t, at, height);
    ++entities;
    e->setLayer(layer);
    return e;
}

// MText is anchored middle-left and always takes the run's fixed text height, whatever its width.
cad::MText* DrawRun::mtext(const QString& t, cad::Point3 at, double width) {
    cad::MText* e = ms.AddMText(at, width, t);
    ++entities;
    e->setLayer(layer);
    e->setAttachmentPoint(cad::AttachMiddleLeft);
    e->setHeight(TextHeight);
    return e;
}

cad::LWPolyline* DrawRun::polyline(const std::vector<double>& xy) {
    // Fewer than two vertices (four numbers) draws nothing and returns null, which lineLook
    // accepts.
    if (xy.size() < 4) return nullptr;
    cad::LWPolyline* e = ms.AddLightWeightPolyline(xy);
    ++entities;
    e->setLayer(layer);
    return e;
}

DrawOutcome drawSection(const SectionSnapshot& s, cad::Document& doc) {
    DrawRun run(s, doc);
    const DrawSettings& set = s.settings;
    // Sheet factor example: scale 100 gives 1 and scale 200 gives 0.5. The value is stored as a
    // float.
    run.scale = drawingScale(set.cboScale);
    run.sheet = float(100.0 / run.scale);
    run.centreX = vb::Val(set.txtTmpl);
    run.datum = vb::Val(s.tpl.txtDtm);
    const double digits = vb::Val(set.cboDigit);
    // Area digits are clamped to 1..3. For example, "0" gives 1, "5" gives 3 and "2.4" gives 2.
    run.areaDgt = digits < 1 ? 1 : digits > 3 ? 3 : int(vb::CLng(digits));

    // The table is read inside a step. If the read fails, the stages below still run.
    run.step([&] { run.table = readDrawTable(s.grid, run.scale, run.centreX, set.chkDist, vb::Val(set.txtDist)); });
    // The stages run in this order. Each guards its own pieces, so all four run even after one
    // fails.
    drawLayerTitleAndLines(run);
    drawDatumScaleAndAreas(run);
    drawPavementLayers(run);
    drawProfileCorrection(run);

    DrawOutcome out;
    out.layer = run.layer;
    out.maxRL = run.table.maxRL;
    out.areaDgt = run.areaDgt;
    out.entities = run.entities;
    out.failure = run.failure;
    return out;
}

// ---- layer, title, data table and lines --------------------------------------------------------------

namespace {

bool isKeptOn(const QString& name) {
    return name.compare(QLatin1String("0"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Notplot"), Qt::CaseInsensitive) == 0;
}

void chooseLayer(DrawRun& run) {
    cad::Layers& layers = run.doc.Layers();
    const QString chn = run.s.tpl.txtChn;
    QString before;
    if (!run.s.batch) {
        // A fresh layer, so that a section drawn again does not land on the
        // earlier drawing of it; only the sheet's own layers stay on.
        run.layer = layers.uniqueName(chn);
        for (const auto& l : layers) l->setLayerOn(isKeptOn(l->Name()));
    } else {
        // The current layer is read before the new one is made current, so the previous batch
        // section's layer can be hidden afterwards.
        before = run.doc.GetVariable(QStringLiteral("CLayer")).toString();
        run.layer = cad::validSymbolName(chn);
    }
    cad::Layer* layer = layers.Add(run.layer);
    // The name is taken back from the layer, so run.layer holds the name as the drawing stores it.
    run.layer = layer->Name();
    run.doc.setActiveLayer(layer);
    layer->setLayerOn(true);
    // The section drawn before this one in the batch goes out of sight; the
    // sheet's own layers stay.
    if (run.s.batch && !before.isEmpty() && before.compare(run.layer, Qt::CaseInsensitive) != 0 && !isKeptOn(before))
        if (cad::Layer* prev = layers.find(before)) prev->setLayerOn(false);
}

// Slants for offset texts, indexed by a whole-number rem from 1 to 20. Index 0 is never read.
const double kRemSlant[21] = {0,     0.0175, 0.035, 0.0524, 0.0698, 0.0872, 0.104, 0.122, 0.14,  0.157, 0.175,
                              0.192, 0.209,  0.227, 0.244,  0.262,  0.279,  0.297, 0.314, 0.331, 0.349};

// The order of this enum indexes the y and colourBox tables in tableText.
enum class Row { Cutting, Filling, Frl, Grl, Offset };

// A data-table text: turned upright, centred on the row's text X.
void tableText(DrawRun& run, const DrawRow& r, Row kind, double value) {
    // Both tables follow Row order: the row's Y on the sheet, and the colour box that row kind
    // takes its colour from.
    static const double y[] = {-0.81, -1.8, -3.1, -4.32, -5.44};
    static const int colourBox[] = {6, 5, 3, 2, 4};
    const auto k = size_t(kind);
    // Offsets show two or three decimals and levels three. For example, 12.5 gives "12.50" and
    // 3.1234 gives "3.123".
    const QString t = vb::Format(value, kind == Row::Offset ? u"#0.00#" : u"#0.000");
    // Shifted by half a text height so the turned text is centred on textX.
    cad::Text* e = run.text(t, {r.textX + TextHeight / 2, y[k], 0});
    // A quarter turn, given in radians.
    e->setRotation(3.14159265358979 / 2);
    if (kind == Row::Offset) {
        // Inserted rows (inserted == 2) get a fixed slant. A whole-number rem from 1 to 20
        // overrides it with the table's value. A slant of 0 is left unset.
        double slant = r.inserted == 2 ? 6.2134 : 0;
        if (r.rem >= 1 && r.rem <= 20 && r.rem == std::floor(r.rem)) slant = kRemSlant[int(r.rem)];
        if (slant != 0) e->setObliqueAngle(slant);
    } else {
        // Level texts are narrowed to 0.81 width and slanted only on inserted rows.
        e->setScaleFactor(0.81);
        if (r.inserted == 2) e->setObliqueAngle(0.14);
    }
    // Example: a Grl text uses colour box 2, so txtCol[2]. A box outside 1..255 leaves the layer's
    // colour.
    const int c = colourNumber(run.s.settings.txtCol[size_t(colourBox[k])]);
    if (c != cad::ColorByLayer) e->setColor(c);
}

// A row with the same x, ground level and formation level as the row before it.
bool sameAsPrevious(const std::vector<DrawRow>& rows, size_t r) {
    return r > 0 && rows[r].x == rows[r - 1].x && rows[r].grl == rows[r - 1].grl && rows[r].frl == rows[r - 1].frl;
}

void lineLook(DrawRun& run, cad::LWPolyline* line, bool dashed, const QString& colourBox) {
    if (!line) return;
    if (dashed) {
        run.step([&] {
            // Without a DASHED linetype in the drawing the step returns quietly. Failures of the
            // calls below are caught by the step.
            if (!run.doc.Linetypes().find(QStringLiteral("DASHED"))) return;   // the line stays continuous
            line->setLinetype(QStringLiteral("DASHED"));
            const double version = vb::Val(cad::Application::instance().Version());
            // Linetype generation is on for a version of 15 or more, or for a version that reads
            // as 0.
            line->setLinetypeGeneration(version >= 15 || version == 0);
        });
    }
    const int c = colourNumber(colourBox);
    if (c != cad::ColorByLayer) line->setColor(c);
}

} // namespace

void drawLayerTitleAndLines(DrawRun& run) {
    run.step([&] { chooseLayer(run); });
    run.step([&] {
        // The title is the chainage passed through Remvxslsh.
        run.text(G2().Remvxslsh(run.s.tpl.txtChn), {-2.29, 7.0, 0});
    });

    const std::vector<DrawRow>& rows = run.table.rows;
    std::vector<double> ground;
    // Two numbers per row: x, then the level's sheet Y.
    ground.reserve(rows.size() * 2);
    for (size_t r = 0; r < rows.size(); ++r) {
        const DrawRow& row = rows[r];
        ground.push_back(row.x);
        // Every row adds a ground vertex, duplicates included. Only the table texts skip
        // duplicates.
        ground.push_back(run.levelY(row.grl));
        if (sameAsPrevious(rows, r)) continue;
        // The offset is the distance from centre X scaled back to real units. Example: x 7.5 with
        // centre 5 at scale 200 gives 2.5 × 200 / 100 = 5.
        run.step([&] { tableText(run, row, Row::Offset, std::fabs(row.x - run.centreX) * run.scale / 100); });
        run.step([&] { tableText(run, row, Row::Grl, row.grl); });
    }
    // The ground line is dashed when chkGLD is set and takes its colour from box 0.
    run.step([&] { lineLook(run, run.polyline(ground), run.s.settings.chkGLD, run.s.settings.txtCol[0]); });

    std::vector<double> formation;
    for (size_t r = 0; r < rows.size(); ++r) {
        const DrawRow& row = rows[r];
        // Rows whose formation level is 0 are left out of the formation line and its texts.
        if (row.frl == 0) continue;
        formation.push_back(row.x);
        formation.push_back(run.levelY(row.frl));
        if (sameAsPrevious(rows, r)) continue;
        run.step([&] { tableText(run, row, Row::Frl, row.frl); });
        // Filling and cutting texts appear only for positive values.
        if (row.filling > 0) run.step([&] { tableText(run, row, Row::Filling, row.filling); });
        if (row.cutting > 0) run.step([&] { tableText(run, row, Row::Cutting, row.cutting); });
    }
    // The formation line is dashed when chkFLD is set and takes its colour from box 1.
    run.step([&] { lineLook(run, run.polyline(formation), run.s.settings.chkFLD, run.s.settings.txtCol[1]); });
}

} // namespace draw

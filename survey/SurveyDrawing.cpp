/*
 * Draws the survey into the CAD document from the grids. pointRows reads the filled rows of the
 * point grid. drawSurvey puts each point with its remark, level and number texts on layers named
 * from the settings, joins the centre-remark points into a 3D polyline, and copies the rows of the
 * ticked codes into the candidates grid. drawSurveyPlan draws a centre-line grid as points, level
 * and chainage texts and a 3D polyline. drawSurvey first replaces each layer name in the settings
 * with the free name freeLayerName gives.
 */
#include "survey/SurveyDrawing.h"

#include "survey/SurveyGrids.h"
#include "platform/cad/Document.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <vector>

namespace survey {
namespace {

// Indices into settings.layers, one per layer box.
enum LayerBox { Points = 0, Numbers, Remarks, Levels, CentreLine, CrossLines };

struct PointRow {
    int row;
    cad::Point3 p;
    QString number, level, remark;
};

std::vector<PointRow> pointRows(const ui::GridModel& g) {
    std::vector<PointRow> out;
    for (int r = 1; r < g.rows(); ++r) {
        bool blank = true;
        // Every column from pc::Point to pc::Remark is looked at; a row blank in all of them is
        // passed over, and row 0 is never read.
        for (int c = pc::Point; c <= pc::Remark; ++c) blank = blank && g.text(r, c).trimmed().isEmpty();
        if (blank) continue;
        // The grid row is kept so that the candidates copy can take every cell of that row, SNo
        // included.
        out.push_back({r,
                       {vb::Val(g.text(r, pc::Noerthing)), vb::Val(g.text(r, pc::Easting)), vb::Val(g.text(r, pc::Z))},
                       g.text(r, pc::Point).trimmed(), g.text(r, pc::Z).trimmed(), g.text(r, pc::Remark)});
    }
    return out;
}

// A free layer name for a box: its text made valid, then "X" appended while
// the drawing holds the name; the layers passed on the way are switched off,
// so that the newest drawing is the one shown.
QString freeLayerName(cad::Layers& layers, const QString& text) {
    const QString name = layers.uniqueName(text);
    for (QString taken = cad::validSymbolName(text); taken != name;) {
        if (cad::Layer* l = layers.find(taken)) l->setLayerOn(false);
        // Names are held to 255 characters by dropping the last one before an X is added.
        if (taken.size() >= 255) taken.chop(1);
        taken += u'X';
    }
    return name;
}

cad::Text* addText(cad::Document& d, const QString& text, cad::Point3 p, double height, const QString& layer) {
    cad::Text* t = d.ModelSpace().AddText(text, p, height);
    t->setLayer(layer);
    return t;
}

// Placed by a corner at the point: valign 3 (top), halign 2 (right) or 0 (left).
void alignAt(cad::Text* t, double scale, int halign, cad::Point3 p) {
    t->setScaleFactor(scale);
    t->setVerticalAlignment(cad::AlignTop);
    t->setHorizontalAlignment(halign);
    t->setTextAlignmentPoint(p);
}

} // namespace

QStringList remarkCodes(const QStringList& remarks) {
    QStringList out;
    for (const QString& r : remarks) {
        const QString code = r.left(2);
        // A code is the first two characters of a remark; codes are compared with letter case and
        // kept in the order first met.
        if (!out.contains(code)) out << code;
    }
    return out;
}

QString checkSurveyDrawing(bool fileChosen, const ui::GridModel& pointGrid) {
    if (!fileChosen) return kNoFileChosen;
    if (pointRows(pointGrid).empty()) return kNoPointData;
    return {};
}

SurveyDrawingOutcome drawSurvey(cad::Document& d, bool fileChosen, const ui::GridModel& pointGrid,
                                SurveyDrawingSettings& settings, ui::GridModel& candidates) {
    SurveyDrawingOutcome out;
    out.message = checkSurveyDrawing(fileChosen, pointGrid);
    if (!out.message.isEmpty()) return out;
    const std::vector<PointRow> rows = pointRows(pointGrid);

    cad::Layers& layers = d.Layers();
    // The names are replaced in settings itself, so the caller sees the layers actually used.
    for (QString& name : settings.layers) name = freeLayerName(layers, name);
    // Layers are added from the cross-line box down to the points box, and the points layer is
    // then made active.
    for (int k = CrossLines; k >= Points; --k) layers.Add(settings.layers[size_t(k)]);
    d.setActiveLayer(layers.find(settings.layers[Points]));
    for (const char* linetype : {"CENTER", "DASHED"}) {
        try {
            d.Linetypes().Load(QString::fromLatin1(linetype), QStringLiteral("acad.lin"));
        } catch (const vb::Error&) { // already in the drawing
        }
    }
    d.SetVariable(QStringLiteral("PDMODE"), 35);
    d.SetVariable(QStringLiteral("PDSIZE"), 0.25);

    const QString& pointLayer = settings.layers[Points];
    std::vector<double> centre;
    const QString centreRemark = settings.centreRemark.trimmed();
    for (const PointRow& row : rows) {
        cad::Point* point = d.ModelSpace().AddPoint(row.p);
        const QString remark = row.remark.trimmed();
        // A point without a remark stays on the standard layers.
        QString codeLayer;
        // With different layers, a point with a remark goes on a layer named after the remark's
        // first two characters, together with its remark and level texts; the point number always
        // stays on the numbers layer.
        if (settings.differentLayers && !remark.isEmpty()) codeLayer = layers.Add(cad::validSymbolName(remark.left(2)))->Name();
        if (!remark.isEmpty())
            alignAt(addText(d, remark, row.p, 0.25, codeLayer.isEmpty() ? settings.layers[Remarks] : codeLayer), 0.7,
                    cad::AlignRight, row.p);
        point->setLayer(codeLayer.isEmpty() ? pointLayer : codeLayer);
        if (!row.level.isEmpty())
            alignAt(addText(d, row.level, row.p, 0.25, codeLayer.isEmpty() ? settings.layers[Levels] : codeLayer), 0.5,
                    cad::AlignLeft, row.p);
        if (!row.number.isEmpty()) addText(d, row.number, row.p, 0.25, settings.layers[Numbers]);
        // Centre points are matched on the whole trimmed remark, letter case ignored, and joined
        // in grid order.
        if (!centreRemark.isEmpty() && remark.compare(centreRemark, Qt::CaseInsensitive) == 0)
            centre.insert(centre.end(), {row.p.x, row.p.y, row.p.z});
        ++out.points;
    }
    // Six coordinates are two points, the least a polyline needs.
    if (centre.size() >= 6) {
        d.ModelSpace().Add3DPoly(centre)->setLayer(settings.layers[CentreLine]);
        out.centreLine = true;
    }

    // Cross-section candidates: the rows of the ticked codes, but for the
    // centre line's own code.
    QStringList codes;
    for (const QString& code : settings.tickedCodes)
        if (code != settings.lineRemark.left(2)) codes << code;
    if (!codes.isEmpty()) {
        candidates.setVisible(false);
        // As in the sections grid, each copied row fills the last row and a blank row is inserted
        // after it.
        if (candidates.rows() < 2) candidates.setRows(2);
        for (const PointRow& row : rows) {
            // Codes are matched on the first two characters of each row's remark, untrimmed.
            if (!codes.contains(row.remark.left(2))) continue;
            const int last = candidates.rows() - 1;
            for (int c = pc::SNo; c <= pc::Remark; ++c) candidates.setText(last, c, pointGrid.text(row.row, c));
            candidates.insertRow(candidates.rows());
            ++out.candidates;
        }
        candidates.setVisible(true);
    }
    out.drawn = true;
    out.message = QStringLiteral("Done");
    return out;
}

QString drawSurveyPlan(cad::Document& d, const ui::GridModel& g) {
    cad::Layers& layers = d.Layers();
    layers.Add(QStringLiteral("OGL"));
    layers.Add(QStringLiteral("Chn"));
    std::vector<double> xyz;
    for (int r = 1; r < g.rows(); ++r) {
        // A row is skipped only when x, y and level are all blank; any one of them that is blank
        // reads 0.
        if (g.text(r, cc::Noerthing).trimmed().isEmpty() && g.text(r, cc::Easting).trimmed().isEmpty() &&
            g.text(r, cc::Z).trimmed().isEmpty())
            continue;
        const cad::Point3 p{vb::Val(g.text(r, cc::Noerthing)), vb::Val(g.text(r, cc::Easting)), vb::Val(g.text(r, cc::Z))};
        xyz.insert(xyz.end(), {p.x, p.y, p.z});
        d.ModelSpace().AddPoint(p);
        const QString level = g.text(r, cc::Z).trimmed();
        if (!level.isEmpty()) alignAt(addText(d, level, p, 2.4, QStringLiteral("OGL")), 0.7, cad::AlignRight, p);
        const QString chainage = g.text(r, cc::RnChn).trimmed();
        if (!chainage.isEmpty()) addText(d, chainage, p, 2.5, QStringLiteral("Chn"));
    }
    // The points and texts are already drawn when fewer than two points leave no polyline.
    if (xyz.size() < 6) return QStringLiteral("The centre line needs at least two points to be drawn as a line.");
    d.ModelSpace().Add3DPoly(xyz);
    return {};
}

} // namespace survey

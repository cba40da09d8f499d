// The set-up of a sheet: its layers, the coordinate frame from the table and
// the boxes, the value table, then the steps of the drawing.
#include "lsection/SheetParts.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"

#include <cmath>

namespace lsection {

// Each ticked side gets two layers, left then right, named "G" plus the sheet layer name without
// its first character plus the side's suffix, made unique against the drawing. The names actually
// given are stored in refs, where putOn and the value steps find them. Sides not ticked keep
// whatever refs held.
void addSideLayers(cad::Document& d, const QString& layerName, const std::array<bool, kSideCount>& ticked,
                   SideLayers& refs) {
    const QString rest = layerName.mid(1);
    for (Side side : kLayerOrder) {
        if (!ticked[size_t(side)]) continue;
        const SideInfo& info = sideInfo(side);
        for (bool right : {false, true}) {
            const QString name = d.Layers().uniqueName(QStringLiteral("G") + rest +
                                                       QLatin1String(right ? info.rightSuffix : info.leftSuffix));
            cad::Layer* layer = d.Layers().Add(name);
            layer->setLayerOn(true);
            refs.of(side, right) = layer->Name();
        }
    }
}

// The chainage is rounded to whole metres, then to the nearest ten unless it already is a multiple
// of ten. Example: 1234.4 gives 1234, then 123.4 rounds to 123, so 1230; 1236 gives 1240.
double startChainage(double firstChainage) {
    const double s = vb::Round(firstChainage);
    return std::fmod(s, 10) == 0 ? s : vb::Round(s / 10) * 10;
}

// A typed datum is kept only when it is non-zero and no more than 50 m below the minimum level B;
// otherwise the datum is one metre below B. Example: with B 100, a typed 60 is kept, while 40 or
// 105 gives 99.
float datumLevel(float typed, float B) {
    return typed != 0 && B - 50 <= typed && typed <= B ? typed : B - 1;
}

QString sheetTooLong(double S, double E) {
    return QStringLiteral("The sheet would run from %1 m to %2 m, more than 1,000 km: the To chainage lies too far "
                          "beyond the table.")
        .arg(S, 0, 'f', 0)
        .arg(E, 0, 'f', 0);
}

// The start comes from table row 1 and the end from row rows()-2; the end is stretched to the To
// box when that lies further on. T is one metre above the rounded maximum level. N counts 10 m
// grid steps: S 1230 and E 1500 give N 27, and with H 1000 xEnd is 27. yTop is the level span over
// the vertical scale: T 111, D 99 and V 100 give 12.
SheetFrame sheetFrame(const ui::GridModel& table, const LSectBoxes& boxes) {
    const clsOrvaneG2& g2 = G2();
    SheetFrame f;
    f.S = startChainage(g2.StoF(table.text(1, col::Chn)));
    f.E = vb::Round(g2.StoF(table.text(table.rows() - 2, col::Chn)));
    const double to = g2.StoF(boxes.cboToChn);
    if (f.E < to) f.E = vb::Round(to);
    f.T = vb::Round(float(numberOf(boxes.lblMx))) + 1;
    f.B = vb::Round(float(numberOf(boxes.lblMn)));
    f.D = datumLevel(float(numberOf(boxes.txtDtm)), f.B);
    f.H = numberOf(boxes.cboHScale);
    f.V = numberOf(boxes.txtVScale);
    f.N = int(vb::Round((f.E - f.S) / 10));
    f.xEnd = f.N * 1000 / f.H;
    f.yTop = (f.T - f.D) * 100 / f.V;
    return f;
}

namespace {

// Every layer but "0" and those whose names begin with "not" is switched off;
// the sheet's own layer takes the box's name made valid and unique, the side
// lines get their sub-layers, and the sheet's layer becomes current.
void prepareLayers(cad::Document& d, LSectBoxes& boxes, SideLayers& refs) {
    for (const auto& layer : d.Layers()) {
        const QString name = layer->Name();
        if (name != QLatin1String("0") && !name.startsWith(QLatin1String("not"), Qt::CaseInsensitive))
            layer->setLayerOn(false);
    }
    // Made unique before it is added, so an existing layer is not reused; the name is written back
    // into the boxes, so the caller sees the name actually used.
    boxes.txtPLName = d.Layers().uniqueName(boxes.txtPLName);
    cad::Layer* own = d.Layers().Add(boxes.txtPLName);
    addSideLayers(d, boxes.txtPLName, boxes.sides, refs);
    d.setActiveLayer(own);
}

} // namespace

// The boxes are checked before the drawing is touched. Layers are prepared even when the table
// later turns out too short. The frame must exist before the size check and the value rows. The
// steps run in a fixed order because drawValues leaves the band cursor below the last side row,
// and drawDrains and drawTitle work down from it.
SheetOutcome drawSheet(cad::Document& d, const ui::GridModel& table, LSectBoxes& boxes, SideLayers& refs,
                       const SheetData& data, QStringList& failures) {
    SheetOutcome out;
    if (const QString refused = checkDrawingBoxes(boxes); !refused.isEmpty()) {
        out.message = refused;
        return out;
    }
    sheet::Sheet s(d, boxes, refs, data, failures);
    s.step([&] { prepareLayers(d, boxes, refs); });
    // With two rows or fewer the table counts as not yet shown, and the caller gets
    // kFirstPressShow.
    if (table.rows() <= 2) {
        out.message = kFirstPressShow;
        return out;
    }
    s.f = sheetFrame(table, boxes);
    // The grid count is capped before any band entity is added, since drawBands adds a line plus a
    // point per band line at each of the N+1 grid positions.
    if (s.f.N > kMostSheetSteps) {
        out.message = sheetTooLong(s.f.S, s.f.E);
        return out;
    }
    const clsOrvaneG2& g2 = G2();
    s.rows.reserve(size_t(table.rows() - 1));
    // Each table row from 1 on becomes one Values entry: its row number, its chainage through G2,
    // and numberOf of every column from GRL to R-Crust.
    for (int r = 1; r < table.rows(); ++r) {
        sheet::Values v{};
        v[col::No] = float(r);
        v[col::Chn] = float(g2.StoF(table.text(r, col::Chn)));
        for (int c = col::GRL; c <= col::RCrust; ++c) v[size_t(c)] = float(numberOf(table.text(r, c)));
        s.rows.push_back(v);
    }
    // The vertical alignment band takes its extra row only when there are vertical curves and
    // "Crust Design" is off.
    s.alignmentLayout = !data.vcur.empty() && !boxes.chkCrst;
    // DASHED has to be loaded before the profile steps set it on lines.
    if (boxes.chkGLD || boxes.chkFLD) sheet::ensureDashed(s);

    sheet::drawBands(s);
    sheet::drawValues(s);
    sheet::drawProfiles(s);
    sheet::drawAlignment(s);
    sheet::drawLevelScale(s);
    if (boxes.side(Side::PropGut)) sheet::drawDrains(s);
    sheet::drawTitle(s);
    out.drawn = true;
    out.formationOk = s.formationOk;
    return out;
}

} // namespace lsection

/*
 * Moves a stored section between store rows and the editor's panels, in both directions. For
 * loading, showTemplate fills each template box by its load rule and then works out the total
 * width, the drain depth, the slopes and the check boxes; showAreas formats the area labels;
 * showReadings fills the reading grid and collects the level range; showLayers fills the layer
 * record and holds area recalculation until the end. For saving, gridReadings and layerRowOf turn
 * the grid and layer record back into rows. storeSection passes them to store::writeSection and
 * turns a vb::Error into a StoreOutcome instead of letting it propagate.
 */
#include "xsection/edit/SectionRecord.h"

#include "core/BoxText.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/DesignEnv.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplateRecord.h"

#include <algorithm>
#include <cmath>

namespace edit {

namespace ls = fld::LSect;
namespace cs = fld::CSect;
namespace nl = fld::NLay;
using design::LoadRule;
using design::SaveRule;
using design::StoredIn;
using design::TemplateBox;
using design::gc::Area;
using design::gc::Cuting;
using design::gc::Filing;
using design::gc::Frl;
using design::gc::Grl;
using design::gc::Offset;
using design::gc::Rem;
using design::gc::Side;

namespace {

// Panel texts are read as numbers with vb::Val's rules throughout this file.
double val(const QString& t) { return vb::Val(t); }

// Only isSet decides: an unset field gives the fallback, and a set field gives its own text
// whatever its value.
QString orElse(const store::Row& r, const fld::Field& f, const QString& otherwise) {
    return r.isSet(f) ? r.valueText(f) : otherwise;
}

// An area label: "--" unless the area is set.
QString areaText(const store::Row& r, const fld::Field& f) { return orElse(r, f, QStringLiteral("--")); }

// A total of two stored areas, rounded to 0.001, "--" when it rounds to 0 at 0.01.
QString totalText(const store::Row& r, const fld::Field& a, const fld::Field& b) {
    // The sum is kept as a float; an unset field adds nothing. For example, 0.003 and 0.001 give
    // 0.004, which rounds to 0 at 0.01 and so shows "--".
    float f = 0;
    if (r.isSet(a)) f += float(r.number(a));
    if (r.isSet(b)) f += float(r.number(b));
    if (G2().Rond(f, 0.01f) == 0) return QStringLiteral("--");
    return vb::CStr(G2().Rond(f, 0.001f));
}

// Any non-zero value, negative too, gets three decimals: 0.5 shows "0.500".
QString gutterText(double v) { return v != 0 ? vb::Format(v, u"0.000") : QStringLiteral("--"); }

// A grid cell of a number: "#0.00#" unless it is 0, then `zero`. The same as
// formatting the number's plain text read back (vb::Val(vb::CStr(x))): the
// plain text has the digits the format works from (15 for a Double, 7 for a
// Single), so the number is formatted without the round trip.
QString cellNumber(const store::Row& r, const fld::Field& f, const QString& zero) {
    const double v = r.number(f);
    if (v == 0) return zero;
    // A Single field is formatted as a float, so its stored approximation is rounded as a Single,
    // not with the extra digits of a double.
    return f.shape.type == db::FieldType::Single ? vb::Format(float(v), u"#0.00#") : vb::Format(v, u"#0.00#");
}
// This overload takes the float differences worked out in showReadings.
QString cellNumber(float v, const QString& zero) { return v != 0 ? vb::Format(v, u"#0.00#") : zero; }

// An unknown control and index pair raises InvalidCall instead of giving null, so callers use the
// reference directly.
const TemplateBox& box(const char* control, int index) {
    const TemplateBox* b = design::templateBox(control, index);
    if (!b) vb::raise(vb::err::InvalidCall);
    return *b;
}

void setBox(design::TemplatePanel& tpl, const TemplateBox& b, const QString& text) { b.put(tpl, text); }

// Side slopes: the right takes the left's when it has none of its own; both
// fall back to the default when the left has none.
void showSlopes(design::TemplatePanel& tpl, const store::Row& r, bool percent, const char* control) {
    const TemplateBox& left = box(control, 0);
    const TemplateBox& right = box(control, 1);
    const StoredIn& l = left.in(percent);
    const StoredIn& rt = right.in(percent);
    const QString fallback = QString::fromLatin1(l.orElse);
    const QString lt = orElse(r, *l.field, fallback);
    // With no left slope stored, both boxes get the fallback even when a right slope is stored. A
    // right slope of 0 counts as none: left 1.5 and right 0 show "1.5" twice, while left 1.5 and
    // right 2 show "1.5" and the right's own text.
    const QString rtext = !r.isSet(*l.field) ? fallback : r.number(*rt.field) != 0 ? r.valueText(*rt.field) : lt;
    setBox(tpl, left, lt);
    setBox(tpl, right, rtext);
}

} // namespace

// ---- load -----------------------------------------------------------------------------------------

void resetLayers(design::LayerPanel& layers) {
    // These are built once: a default layer panel whose rows hold the default texts; the static
    // template and environment exist only to construct it.
    static const design::TemplatePanel tpl;
    static const design::DesignEnv env;
    static const design::LayerPanel defaults(tpl, env);
    for (int k = 0; k <= 9; ++k) {
        // Each row is unticked, its texts are copied from the defaults, and then the optional
        // change callback is told about it.
        layers.setLayerChecked(k, false);
        design::LayerRow& r = layers.rows[k];
        const design::LayerRow& d = defaults.rows[k];
        r.txtLay = d.txtLay;
        r.txtLyrH = d.txtLyrH;
        r.txtLyrWL = d.txtLyrWL;
        r.txtLyrWR = d.txtLyrWR;
        r.lblArea = d.lblArea;
        r.txtLColor = d.txtLColor;
        if (layers.changed) layers.changed("row", k);
    }
}

void showTemplate(design::TemplatePanel& tpl, const store::Row& r) {
    if (r.isSet(ls::chn)) tpl.setText(tpl.txtChn, r.text(ls::chn), "txtChn");
    // What the row keeps in LCam, RCam, CamPer and ShdPer depends on the mode.
    const bool percent = r.value(ls::TKper).toInt() == 1;
    const bool wc = r.flag(ls::Wc);
    // Each box reads the field that its mode (percent or not) names. Boxes with no field, or with
    // the None or Own rule, keep what they already show.
    for (const TemplateBox& b : design::templateBoxes()) {
        const StoredIn& in = b.in(percent);
        if (!in.field) continue;
        const fld::Field& f = *in.field;
        const QString otherwise = QString::fromLatin1(in.orElse);
        switch (in.load) {
        case LoadRule::None:
        case LoadRule::Own: continue;
        case LoadRule::Value: setBox(tpl, b, r.valueText(f)); break;
        case LoadRule::OrElse: setBox(tpl, b, orElse(r, f, otherwise)); break;
        // OrLeft falls back to the text of the same control's box 0 as it stands at this point of
        // the loop.
        case LoadRule::OrLeft: setBox(tpl, b, orElse(r, f, box(b.control, 0).text(tpl))); break;
        // Without Work Complete the box is emptied rather than left as it was.
        case LoadRule::WorkComplete: setBox(tpl, b, wc ? orElse(r, f, otherwise) : QString()); break;
        }
    }
    // The total width comes from the two width boxes just filled: 3.5 and 3.75 give "7.25".
    tpl.setText(tpl.txtTW, vb::CStr(val(tpl.txtLW) + val(tpl.txtRW)), "txtTW");
    // The right drain depth: "0" when only the left one is given, else "0.0".
    const StoredIn& leftDepth = box("txtDDrn", 0).in(percent);
    const StoredIn& rightDepth = box("txtDDrn", 1).in(percent);
    // A stored right depth always wins; otherwise a stored left depth makes the right "0", and
    // neither gives "0.0".
    setBox(tpl, box("txtDDrn", 1),
           orElse(r, *rightDepth.field, r.isSet(*leftDepth.field) ? QStringLiteral("0") : QStringLiteral("0.0")));
    showSlopes(tpl, r, percent, "cboCut");
    showSlopes(tpl, r, percent, "cboFill");

    // The check boxes, in the order their click rules have always run.
    tpl.setChkExCamWt(r.text(*design::templateFlag("chkExCamWt")->field).startsWith(u'T'));
    // A value other than N, L or R leaves the super-elevation setting as it was.
    const QString se = r.text(ls::SElev);
    if (se == QLatin1String("N")) tpl.setSuperElevation(design::SuperElevation::None);
    if (se == QLatin1String("L")) tpl.setSuperElevation(design::SuperElevation::Left);
    if (se == QLatin1String("R")) tpl.setSuperElevation(design::SuperElevation::Right);
    tpl.setChkLG(r.flag(*design::templateFlag("chkLG")->field));
    tpl.setChkRg(r.flag(*design::templateFlag("chkRg")->field));
    // Box cutting, read by its commas.
    if (const std::optional<core::BoxSettings> b = core::readBoxText(r.text(*box("txtMidA", 0).in(percent).field))) {
        tpl.setChkMid(true);
        setBox(tpl, box("txtMidA", 0), vb::CStr(b->depth[0]));
        setBox(tpl, box("txtMidA", 1), vb::CStr(b->depth[1]));
        // With both depths 0, Mid is unticked again, but the depth boxes still show the zeros.
        if (b->depth[0] == 0 && b->depth[1] == 0) tpl.setChkMid(false);
        if (b->hasLengths) {
            setBox(tpl, box("txtBoxLen", 0), vb::CStr(b->length[0]));
            setBox(tpl, box("txtBoxLen", 1), vb::CStr(b->length[1]));
            // BCS is ticked exactly when both lengths are 0.
            tpl.setChkBCS(b->length[0] == 0 && b->length[1] == 0);
        } else {
            setBox(tpl, box("txtBoxLen", 0), QStringLiteral("0"));
            setBox(tpl, box("txtBoxLen", 1), QStringLiteral("0"));
            tpl.setChkBCS(true);
        }
    } else {
        tpl.setChkMid(false);
    }
    // This is assigned directly rather than through a setter like the other boxes.
    tpl.chkWC = wc;
    tpl.setChkPer(percent);
    // Mirror: "1" ticked, "0" clear; Null (a row written before Mirror was kept) ticked.
    const QVariant mir = r.stored(*design::templateFlag("chkMirror")->field);
    // A stored text other than "1" or "0" leaves the mirror box unchanged.
    if (!mir.isValid())
        tpl.setChkMirror(true);
    else if (mir.toString() == QLatin1String("1"))
        tpl.setChkMirror(true);
    else if (mir.toString() == QLatin1String("0"))
        tpl.setChkMirror(false);
}

void showAreas(design::AreaLabels& labels, const store::Row& r) {
    labels.lblFL = areaText(r, ls::LfA);
    labels.lblCL = areaText(r, ls::LcA);
    labels.lblFR = areaText(r, ls::RfA);
    labels.lblCR = areaText(r, ls::RcA);
    labels.lblFT = totalText(r, ls::LfA, ls::RfA);
    labels.lblCT = totalText(r, ls::LcA, ls::RcA);
    // The gutter labels use the numbers directly, so 0 shows "--" just as an empty area does in
    // the other labels.
    labels.lblGL = gutterText(r.number(ls::LgA));
    labels.lblGR = gutterText(r.number(ls::RgA));
    labels.lblGT = gutterText(r.number(ls::LgA) + r.number(ls::RgA));
}

LevelRange showReadings(ui::GridModel& grid, const std::vector<store::Row>& readings, bool alignBySide) {
    LevelRange range;
    // Only stored levels above 0 count, and each is taken to its floor: 101.75 widens the range
    // with 101. A Null field is skipped rather than read as 0.
    const auto widen = [&](const store::Row& row, const fld::Field& f) {
        const QVariant v = row.stored(f);
        if (!v.isValid()) return;
        const double level = v.toDouble();
        if (level > 0 && level < range.minRL) range.minRL = int(std::floor(level));
        if (level > 0 && level > range.maxRL) range.maxRL = int(std::floor(level));
    };
    ui::HiddenGrid hidden(grid);
    // Row 0 is not filled; reading i goes to grid row i, so the grid gets one row more than there
    // are readings.
    grid.setRows(int(readings.size()) + 1);
    for (int i = 1; i <= int(readings.size()); ++i) {
        const store::Row& r = readings[size_t(i - 1)];
        static const QString dashes = QStringLiteral("--"), centre = QStringLiteral("Centr"),
                             left = QStringLiteral("Left"), right = QStringLiteral("Right");
        QString cells[Rem + 1];
        const QString side = r.text(cs::Side);
        // A side other than C, L or R leaves the cell empty.
        cells[Side] = side == QLatin1String("C")   ? centre
                      : side == QLatin1String("L") ? left
                      : side == QLatin1String("R") ? right
                                                   : QString();
        cells[Offset] = cellNumber(r, cs::oft, QStringLiteral("0"));
        const double g = r.number(cs::Grl);
        const double f = r.number(cs::FRL);
        cells[Grl] = cellNumber(r, cs::Grl, QString());
        cells[Frl] = cellNumber(r, cs::FRL, QString());
        widen(r, cs::Grl);
        widen(r, cs::FRL);
        // The difference is taken only when both levels are non-zero. GRL 100.25 with FRL 101.00
        // gives 0.75 of filling and "--" cutting; with FRL 99.5 it gives 0.75 of cutting.
        const float d = g != 0 && f != 0 ? float(f) - float(g) : 0.0f;
        cells[Filing] = d > 0 ? cellNumber(d, dashes) : dashes;
        cells[Cuting] = d < 0 ? cellNumber(std::fabs(d), dashes) : dashes;
        cells[Area] = cellNumber(r, cs::Area, dashes);
        cells[Rem] = r.text(cs::Rmk);
        const bool calc = r.flag(cs::Calc);
        for (int j = 0; j <= Rem; ++j) {
            grid.setText(i, j, cells[j]);
            // Column 0 of a computed row keeps its own colour.
            if (calc && j > 0) grid.setBackColour(i, j, design::ComputedBack);
        }
        if (alignBySide) {
            // Row 1, the centre, is centred; every other row is aligned by the first letter of its
            // side, so an empty side aligns right.
            const ui::Align a = i == 1                         ? ui::Align::Centre
                                : cells[Side].startsWith(u'L') ? ui::Align::Left
                                                               : ui::Align::Right;
            grid.setAlignment(i, Offset, a);
        }
    }
    if (!readings.empty()) grid.setCurrent(int(readings.size()), Rem);
    // Levels from 100 to 105 span 5, so the lowest becomes 99. With no level above 0 the range
    // keeps 32000 and 0, and the lowest becomes 31999.
    if (range.maxRL - range.minRL < 7) range.minRL -= 1;
    return range;
}

bool showLayers(design::LayerPanel& layers, const std::optional<store::Row>& row) {
    // Each box is set as a user's edit sets it, but the shoulder and
    // full-length areas its change asks for are worked out once, at the end.
    // The stored area of a full-length row (8, 9) set after the last change
    // that asked stays as stored, as when they were worked out box by box.
    design::LayerPanel::AreaHold hold(layers);
    // Every row is unticked first, even when there is no layer row.
    for (int k = 0; k <= 9; ++k) layers.setLayerChecked(k, false);
    if (!row) {
        hold.end();
        return false;
    }
    // requests counts the area recalculations asked for while held; lastAsked keeps the last row
    // whose setters raised that count.
    int asked = hold.requests(), lastAsked = -1;
    for (int k = 0; k <= 9; ++k) {
        const nl::Slot& s = nl::slot(k);
        layers.setLayerChecked(k, row->flag(s.on));
        design::LayerRow& r = layers.rows[k];
        r.txtLay = row->text(s.name);
        layers.setLyrH(k, row->valueText(s.thickness));
        // Rows 8 and 9 take no widths.
        if (k <= 7) {
            layers.setLyrWL(k, row->valueText(s.widthLeft));
            layers.setLyrWR(k, row->valueText(s.widthRight));
        }
        if (hold.requests() > asked) {
            asked = hold.requests();
            lastAsked = k;
        }
        // The area and colour are set directly, after the setters that may ask for recalculation.
        r.lblArea = row->valueText(s.area);
        r.txtLColor = row->valueText(s.colour);
        if (layers.changed) layers.changed("row", k);
    }
    // When nothing asked, the stored areas stand as set and end() is not called here.
    if (hold.requests() == 0) return true;
    hold.end();
    // After end() works out the areas, rows from lastAsked on (never before 8) get their stored
    // area back. A last request at row 5 restores rows 8 and 9; a last request at row 9 restores
    // only row 9.
    for (int k = std::max(lastAsked, 8); k <= 9; ++k) {
        layers.rows[k].lblArea = row->valueText(nl::slot(k).area);
        if (layers.changed) layers.changed("row", k);
    }
    return true;
}

// ---- save -----------------------------------------------------------------------------------------

GridReadings gridReadings(const ui::GridModel& grid) {
    GridReadings out;
    out.rows.reserve(size_t(grid.rows()));
    // Row 0 is skipped. Row 1 always becomes the centre with offset 0, whatever its side cell
    // holds.
    for (int r = 1; r < grid.rows(); ++r) {
        const QChar s = design::sideOf(grid, r);
        QString side;
        // A row without offset and levels is no reading, whatever its side.
        if (design::isEmptyRow(grid, r)) continue;
        if (r == 1) {
            side = QStringLiteral("C");
        } else if (s == u'L' || s == u'R') {
            side = QString(s);
        } else {
            // The first sideless row with values throws away every reading gathered so far, and
            // the message names its grid row.
            out.rows.clear();
            out.message = QStringLiteral("Row ") + QString::number(r) +
                          QStringLiteral(" has no Side (Left or Right), correct it before saving...");
            return out;
        }
        store::Row rd(cs::def);
        rd.set(cs::Side, side);
        rd.set(cs::oft, r == 1 ? 0.0 : grid.number(r, Offset));
        rd.set(cs::Calc, design::isComputed(grid, r));
        rd.set(cs::Grl, grid.number(r, Grl));
        rd.set(cs::FRL, grid.number(r, Frl));
        rd.set(cs::Area, grid.number(r, Area));
        rd.set(cs::Rmk, grid.text(r, Rem));
        out.rows.push_back(std::move(rd));
    }
    return out;
}

store::Row layerRowOf(const design::LayerPanel& layers) {
    store::Row row(nl::def);
    for (int k = 0; k <= 9; ++k) {
        const design::LayerRow& r = layers.rows[k];
        const nl::Slot& s = nl::slot(k);
        // The tick is stored for all ten rows; the other values only for ticked rows.
        row.set(s.on, r.chkLayer);
        if (!r.chkLayer) continue;
        if (!r.txtLay.isEmpty()) row.set(s.name, r.txtLay);
        // A text reading as 0, such as "0.00" or one that is not a number, leaves the field unset.
        if (val(r.txtLyrH) != 0) row.set(s.thickness, val(r.txtLyrH));
        if (k <= 7) {
            if (val(r.txtLyrWL) != 0) row.set(s.widthLeft, val(r.txtLyrWL));
            if (val(r.txtLyrWR) != 0) row.set(s.widthRight, val(r.txtLyrWR));
        }
        if (val(r.lblArea) != 0) row.set(s.area, val(r.lblArea));
        // Any value below 257 is stored, so "257" and above leave the colour unset.
        if (val(r.txtLColor) < 257) row.set(s.colour, val(r.txtLColor));
    }
    const QString shoulder = layers.rows[design::LayerPanel::ShoulderRow].lblArea;
    // A shoulder area above 0 is stored in Remk as its text.
    if (val(shoulder) > 0) row.set(nl::Remk, shoulder);
    return row;
}

StoreOutcome storeSection(db::Database& db, const QString& chn, bool replace, store::Row row,
                          std::vector<store::Row> readings, std::optional<store::Row> layers) {
    StoreOutcome out;
    // Only vb::Error is caught. Its description and number go into the outcome and stored stays
    // false; any other exception propagates.
    try {
        store::SectionWrite w;
        w.chn = chn;
        w.replace = replace;
        w.row = std::move(row);
        w.readings = std::move(readings);
        w.layers = std::move(layers);
        store::writeSection(db, w);
        out.stored = true;
    } catch (const vb::Error& e) {
        out.failure = e.description();
        out.number = e.number();
    }
    return out;
}

} // namespace edit

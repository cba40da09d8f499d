/*
 * Converts polylines drawn over an L-section sheet into grade-line or drain grid rows. sheetHints
 * reads the drawing's scale texts and its "MY_APP" extended data. pickDefaults combines those
 * hints with the opening window's boxes into the texts a user confirms. frameOf turns the
 * confirmed texts into a PickFrame. pickedPoints maps each vertex through that frame, and
 * writeGradePick or writeDrainPick fill the grid; colourSlopes then marks steep grade stretches.
 */
#include "levels/LinePick.h"

#include "core/ChainageText.h"
#include "core/ValueRange.h"
#include "core/clsOrvaneG2.h"
#include "levels/DrainGrid.h"
#include "levels/GradeLineGrid.h"
#include "platform/cad/Document.h"
#include "platform/cad/Entities.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/cad/PickService.h"

#include <cmath>
#include <tuple>

namespace levels {
namespace {

const QString kScaleText = QStringLiteral("SCALE HOR 1:");
const QString kVerticalText = QStringLiteral("VER 1:");
const QString kApplication = QStringLiteral("MY_APP");

// A start chainage on the sheet's rule: whole metres, then a multiple of 10.
double roundedStart(double chainage) {
    // 1234.2 rounds to 1234; 1234 is not a multiple of 10, so 123.4 rounds to 123, giving 1230.
    // 1240.3 gives 1240, which is kept.
    const double s = vb::Round(chainage);
    return std::fmod(s, 10) == 0 ? s : vb::Round(s / 10) * 10;
}

// The chainage to the millimetre, as the chainage texts show it.
double toMillimetre(double chainage) { return vb::Round(chainage, 3); }

QString slopeText(double dist, float level, float previous) {
    const float rise = level - previous;
    // The slope is 1 in N with N = distance / rise: 50 m rising 0.5 gives "100.00", and a fall
    // gives a negative N.
    return rise == 0 ? QStringLiteral("0") : vb::Format(dist / double(rise), "#0.00");
}

} // namespace

std::optional<PickFrame> frameOf(const PickBoxes& boxes, int kmDigits, QString& refusal) {
    PickFrame f;
    const std::optional<QString> start = core::normalChainage(boxes.start, kmDigits);
    if (!start) {
        refusal = core::badChainageMessage(boxes.start);
        return std::nullopt;
    }
    // The datum is read by its leading number ("100m" is 100), as it is typed
    // on the sheet. One with a decimal comma is refused naming it; one without
    // a number or beyond a level is no datum.
    const core::CheckedNumber datum =
        core::checkLeadingNumber(boxes.datum, core::kLevel, QStringLiteral("The datum"), core::NoNumber::Refused);
    // A datum with a decimal comma gets the checker's message, which names the box; any other
    // failure gets the general level message.
    if (!datum) {
        refusal = core::leadingNumber(boxes.datum).decimalComma() ? datum.message
                                                                  : QStringLiteral("The datum must be a level (a number).");
        return std::nullopt;
    }
    f.start = G2().StoF(*start);
    f.datum = *datum.value;
    // A scale is read by its leading number ("2000m" is 1:2000; none reads 0).
    // A decimal comma, a negative scale or one beyond what a number holds
    // ("1e999") is no scale.
    std::optional<double> h, v;
    // Both scales go through the same check, each written into its own optional.
    for (const auto& [text, scale, name] : {std::tuple{boxes.hScale, &h, "The horizontal scale"},
                                            std::tuple{boxes.vScale, &v, "The vertical scale"}}) {
        const core::CheckedNumber n =
            core::checkLeadingNumber(text, core::kDistance, QString::fromLatin1(name), core::NoNumber::ReadsZero);
        // Only a decimal comma refuses at this point. Other failures leave the optional empty, and
        // that is caught just below.
        if (!n && core::leadingNumber(text).decimalComma()) {
            refusal = n.message;
            return std::nullopt;
        }
        *scale = n.value;
    }
    if (!h || !v) {
        refusal = QStringLiteral("The scales must be numbers greater than 0.");
        return std::nullopt;
    }
    f.hScale = *h;
    // The horizontal default is applied first, so boxes "0" and "0" give 1:1000 and 1:100. With
    // start 100 and 1:1000, x = 5 maps to chainage 150.
    if (f.hScale == 0) f.hScale = 1000;
    f.vScale = *v;
    if (f.vScale == 0) f.vScale = f.hScale / 10;
    return f;
}

SheetHints sheetHints(const cad::Document& d, const QString& layer) {
    SheetHints h;
    for (const auto& e : d.ModelSpace()) {
        // Only text entities on the given layer are read; the layer name is compared without
        // regard to case.
        if (e->kind() != cad::EntityKind::Text || e->Layer().compare(layer, Qt::CaseInsensitive) != 0) continue;
        const QString text = static_cast<const cad::Text*>(e.get())->TextString();
        if (text.startsWith(kScaleText)) h.hScale = vb::Trim(text.mid(kScaleText.size()));
        else if (text.startsWith(kVerticalText)) h.vScale = vb::Trim(text.mid(kVerticalText.size()));
        QList<int16_t> codes;
        QVariantList values;
        e->GetXData(kApplication, codes, values);
        // A text without extended data adds only its scale texts, if it has any.
        if (codes.isEmpty()) continue;
        // The strings: the From text; the reals: the datum, then the start.
        // A sheet drawn without the reals carries its data on the label at a
        // whole-metre datum.
        QStringList reals;
        for (int i = 0; i < codes.size(); ++i) {
            // Group code 1000 is an extended-data string and 1040 a real. The first string found
            // on any text becomes the From chainage.
            if (codes[i] == 1000 && h.from.isEmpty()) h.from = values[i].toString();
            else if (codes[i] == 1040) reals << vb::CStr(values[i].toDouble());
        }
        // Each text that has extended data replaces the datum. The start is replaced only by one
        // that carries two reals.
        h.datum = !reals.isEmpty() ? reals[0] : text;
        if (reals.size() > 1) h.start = reals[1];
    }
    return h;
}

PickBoxes pickDefaults(const SheetHints& hints, const LSectLink* link, const QString& firstSection, int kmDigits) {
    // Without a link, or with its boxes hook unset, the window's boxes are all empty and every
    // default falls through to the sheet's hints or the built-in values.
    const PickBoxes window = link && link->boxes ? link->boxes() : PickBoxes{};
    PickBoxes b;
    b.datum = !hints.datum.isEmpty() ? hints.datum : window.datum;
    // The sheet's own start, then the start of the window's sheet, then the
    // first section's.
    if (!hints.start.isEmpty()) b.start = G2().FtoS(vb::Val(hints.start), kmDigits);
    else if (!hints.from.isEmpty()) b.start = G2().FtoS(roundedStart(G2().StoF(hints.from)), kmDigits);
    else if (!window.start.isEmpty()) b.start = window.start;
    else b.start = G2().FtoS(roundedStart(G2().StoF(firstSection)), kmDigits);
    b.hScale = !hints.hScale.isEmpty() ? hints.hScale : !window.hScale.isEmpty() ? window.hScale : QStringLiteral("1000");
    if (!hints.vScale.isEmpty()) b.vScale = hints.vScale;
    else if (!window.vScale.isEmpty()) b.vScale = window.vScale;
    else b.vScale = vb::CStr(vb::Val(b.hScale) / 10);
    return b;
}

std::vector<PickedPoint> pickedPoints(const std::vector<double>& xy, const PickFrame& frame) {
    // The vertex count is checked before any vertex is read; an odd trailing coordinate is ignored
    // by the loop condition.
    cad::checkPickedVertices(xy.size() / 2);
    std::vector<PickedPoint> out;
    out.reserve(xy.size() / 2);
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        const double chainage = frame.chainageAt(xy[i]), level = frame.levelAt(xy[i + 1]);
        // A single vertex out of range refuses the whole pick.
        if (!core::inRange(chainage, core::kChainage) || !core::inRange(level, core::kLevel))
            throw vb::Error(vb::err::Overflow,
                            QStringLiteral("Vertex %1 of the picked line lies beyond what a road can hold (chainage "
                                           "00-000 to 9999-999.999, level -9999.999 to 9999.999): nothing is taken.")
                                .arg(i / 2 + 1));
        // The chainage is rounded to the millimetre and the level narrowed to float.
        out.push_back({toMillimetre(chainage), float(level)});
    }
    return out;
}

QString vertexText(const PickedPoint& p) {
    return vb::Format(p.chainage / 1000, "#0.000") + QStringLiteral(", ") + vb::Format(p.level, "#0.000");
}

QStringList writeGradePick(ui::GridModel& g, const std::vector<PickedPoint>& points, int kmDigits) {
    using namespace gradecol;
    QStringList texts;
    // Setting two rows leaves one data row, row 1. Each vertex is written into the last row, and a
    // new blank row is appended after it.
    g.setRows(2);
    const PickedPoint* previous = nullptr;
    QString lastText;
    for (const PickedPoint& p : points) {
        const QString text = vertexText(p);
        // A repeated vertex is compared only with the last vertex kept, so equal texts that are
        // not consecutive are all written.
        if (previous && text == lastText) continue;
        const int r = g.rows() - 1;
        g.setText(r, SNo, QString::number(r));
        g.setText(r, Frl, vb::Format(p.level, "#0.000"));
        g.setText(r, Chn, G2().FtoS(float(p.chainage), kmDigits));
        if (previous) {
            const double dist = toMillimetre(p.chainage - previous->chainage);
            g.setText(r, Dist, vb::CStr(dist));
            g.setText(r, Slope, slopeText(dist, p.level, previous->level));
        }
        // The pointer stays valid because the points vector is not changed during the loop.
        previous = &p;
        lastText = text;
        texts << text;
        g.setRows(g.rows() + 1);
    }
    // This drops the trailing blank row. Two points give rows 1 and 2, and the grid ends with 3
    // rows. With no points the grid keeps its 2 rows.
    if (g.rows() > 2) g.removeRow(g.rows() - 1);
    return texts;
}

uint32_t slopeColour(double oneInN) {
    // The sign is ignored, so -11 and 11 both give magenta. A level stretch (0) is black.
    const double n = std::fabs(oneInN);
    if (n == 0) return vb::RGB(0, 0, 0);
    if (n < 10) return vb::RGB(255, 0, 0);
    if (n < 12) return vb::RGB(255, 0, 255);
    if (n < 15) return vb::RGB(0, 0, 255);
    return vb::RGB(0, 0, 0);
}

void colourSlopes(ui::GridModel& g) {
    // The loop starts at row 2 because row 1 has no slope.
    for (int r = 2; r < g.rows(); ++r) {
        const QString text = g.text(r, gradecol::Slope);
        if (text == QLatin1String("--")) continue;
        g.setForeColour(r, gradecol::Slope, slopeColour(vb::Val(text)));
    }
}

void writeDrainPick(ui::GridModel& g, const std::vector<PickedPoint>& points, int kmDigits) {
    using namespace draincol;
    g.setRows(2);
    const PickedPoint* previous = nullptr;
    for (const PickedPoint& p : points) {
        const int r = g.rows() - 1;
        g.setText(r, SNo, QString::number(r));
        g.setText(r, Chn, G2().FtoS(float(p.chainage), kmDigits));
        g.setText(r, Irl, vb::Format(p.level, "#0.000"));
        if (previous) {
            // Drain distances are rounded to 2 decimals, while grade distances are rounded to the
            // millimetre.
            const double dist = vb::Round(p.chainage - previous->chainage, 2);
            g.setText(r, Dist, vb::CStr(dist));
            g.setText(r, Slope, slopeText(dist, p.level, previous->level));
        }
        previous = &p;
        g.setRows(g.rows() + 1);
    }
    if (g.rows() > 2) g.removeRow(g.rows() - 1);
}

// The entity name is lowered before the comparison, so any case of the name matches.
bool isPickablePolyline(const cad::Entity& e) { return e.EntityName().toLower() == QLatin1String("acdbpolyline"); }

QString xdataMessage(const cad::Entity& e) {
    QList<int16_t> codes;
    QVariantList values;
    e.GetXData(kApplication, codes, values);
    QString list;
    for (int i = 0; i < codes.size(); ++i)
        list += u'\n' + QString::number(codes[i]) + QStringLiteral(": ") + values[i].toString();
    // An entity without extended data shows "NONE" in place of the list.
    if (codes.isEmpty()) list = QStringLiteral("\nNONE");
    return kApplication + QStringLiteral(" xdata on ") + e.ObjectName() + u':' + u'\n' + list;
}

} // namespace levels

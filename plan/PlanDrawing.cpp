/*
 * Draws a plan as a bearing traverse over a range of apex-grid rows. drawPlan finds the range,
 * switches the layers and loads the line types. A Walk then visits the first row and every later
 * row in order. For each apex it draws the tick, symbol, level and annotation, adds a
 * bearing-statement row and places the road details of the leg just walked. It also collects one
 * point per apex for each of five polylines, which are drawn once the walk ends, together with the
 * north symbol. Each drawing step runs through step, so a failed piece is listed in the outcome
 * and the rest is still drawn.
 */
#include "plan/PlanDrawing.h"

#include "core/clsOrvaneG2.h"
#include "plan/Dms.h"
#include "platform/cad/Block.h"
#include "platform/db/TextCompare.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <functional>

namespace plan {

namespace {

using cad::Point3;

double sinD(float degrees) { return std::sin(double(AtoR(degrees))); }
double cosD(float degrees) { return std::cos(double(AtoR(degrees))); }

// Runs one step of the drawing; a failure is noted and the drawing goes on.
void step(PlanDrawOutcome& out, const QString& what, const std::function<void()>& f) {
    // Only vb::Error is caught and recorded under `what`; any other exception leaves the drawing.
    try {
        f();
    } catch (const vb::Error& e) {
        out.failures << what + QStringLiteral(": ") + e.description();
    }
}

void line(cad::ModelSpace& ms, double x1, double y1, double x2, double y2) {
    ms.AddLightWeightPolyline({x1, y1, x2, y2});
}

// The chainage of an apex annotation, "CH:" km "/" metres; the value is
// rounded to the decimals shown before it is split, so 999.7 m never shows as
// 00/1000.
QString chainageLabel(double c, bool first) {
    // Worked example, not the first apex, c = 12345.678: shown = 12345.68, k = 12, so the label is
    // "CH:12/345.68". For the first apex, round(c) = 12346 gives "CH:12/346". For c = 999.996 the
    // value rounds to 1000.00 first, so it reads "CH:01/000".
    const double shown = first ? std::round(c) : std::round(c * 100) / 100;
    const double k = vb::Int(shown / 1000);
    return QStringLiteral("CH:") + vb::Format(k, u"#00") + QStringLiteral("/") +
           vb::Format(shown - 1000 * k, first ? u"000" : u"000.##");
}

struct Walk {
    Walk(cad::ModelSpace& m, const ui::GridModel& grid, const PlanSettings& settings,
         const std::vector<store::LSectRow>& lv, const std::vector<RoadDetail>& dt, const QString& folder,
         PlanDrawOutcome& o)
        : ms(m), g(grid), set(settings), levels(lv), details(dt), symbolFolder(folder), out(o) {}

    cad::ModelSpace& ms;
    const ui::GridModel& g;
    const PlanSettings& set;
    const std::vector<store::LSectRow>& levels;
    const std::vector<RoadDetail>& details;
    QString symbolFolder;
    PlanDrawOutcome& out;

    float s = 0.4f;        // text height
    float L = 16;          // tick length
    float hc = 0, hl = 0;  // half widths
    // Drawing units per metre along the road, 100 / H; 0.1 matches H = 1000.
    float unitsPerMetre = 0.1f;
    double rowTop = 0;
    double x = 0, y = 0;   // current point
    // FB is the fore bearing of the current row as read. B is FB plus the north angle, the drawing
    // direction of the leg leaving the current apex.
    float FB = 0, B = 0;
    QString startChn;
    // An index into details that only moves forward, so the details must be in ascending chainage
    // order.
    size_t nextDetail = 0;
    // Flat x, y lists with one pair per apex, pushed in step by push.
    std::vector<double> centre, leftCw, rightCw, leftLand, rightLand;

    void symbol(double ax, double ay) {
        const float a = set.apexSymbol;
        if (!(a > 0)) return;
        // An upright triangle of side a centred on the apex: 0.5774·a is its circumradius and
        // 0.2887·a its inradius. The first vertex is repeated to close it.
        ms.AddLightWeightPolyline({ax, ay + 0.5774 * a, ax + a / 2.0, ay - 0.2887 * a, ax - a / 2.0,
                                   ay - 0.2887 * a, ax, ay + 0.5774 * a});
    }

    void level(double ax, double ay, const QString& chn, bool interpolate) {
        if (!set.apexLevels) return;
        const std::optional<double> grl = apexLevel(levels, chn, interpolate);
        if (grl) ms.AddText(vb::Format(*grl, u"00.000"), {ax, ay, 0}, double(s) - 0.01);
    }

    void annotation(double ax, double ay, float T, bool first, const QString& apex, const QString& chn,
                    const QString& bearing) {
        // (ex, ey) is the outer end of the tick laid off L along T; the texts are placed from it.
        const double ex = ax + L * sinD(T), ey = ay + L * cosD(T);
        if (set.apexDetails) {
            // When the tick ends right of the apex, the texts start just past its end; otherwise
            // they start 1.39 units to its left. The leader line runs 1.5 units the same way.
            const bool right = ax < ex;
            double tx, ty;
            if (right) {
                tx = first ? ex + 0.11 : ex + 0.0255;
                ty = first ? ey + 0.11 : ey + 0.04;
            } else {
                tx = ex - 1.39;
                ty = first ? ey + 0.11 : ey + 0.18;
            }
            step(out, QStringLiteral("Apex ") + chn, [&] {
                ms.AddText(chainageLabel(G2().StoF(chn), first), {tx, ty, 0}, s);
            });
            // The bearing text goes one text height plus 0.24 below the chainage label.
            ty -= double(s) + 0.24;
            step(out, QStringLiteral("Apex ") + chn, [&] {
                ms.AddText(bearing, {tx, ty, 0}, s);
                out.lastLabel = {tx, ty, 0};
            });
            step(out, QStringLiteral("Apex ") + chn, [&] { line(ms, ex, ey, right ? ex + 1.5 : ex - 1.5, ey); });
        } else {
            // The circle has radius 2s and its centre lies 2s beyond the tick end, so it just
            // touches the tick. The label is offset by half a text height to sit near the centre.
            const double cx = ax + (L + 2 * s) * sinD(T), cy = ay + (L + 2 * s) * cosD(T);
            step(out, QStringLiteral("Apex ") + chn, [&] { ms.AddCircle({cx, cy, 0}, 2.0 * s); });
            step(out, QStringLiteral("Apex ") + chn, [&] {
                ms.AddText(apex, {cx - s / 2.0, cy - s / 2.0, 0}, s);
                // lastLabel follows each label that is placed, so the north symbol ends up beside
                // the last one.
                out.lastLabel = {cx - s / 2.0, cy - s / 2.0, 0};
            });
        }
    }

    void push(double X, double Y, double lcx, double lcy, double rcx, double rcy, double llx, double lly,
              double rlx, double rly) {
        centre.insert(centre.end(), {X, Y});
        leftCw.insert(leftCw.end(), {lcx, lcy});
        rightCw.insert(rightCw.end(), {rcx, rcy});
        leftLand.insert(leftLand.end(), {llx, lly});
        rightLand.insert(rightLand.end(), {rlx, rly});
    }

    QStringList rowTexts(int r, const QString& dist) const {
        // The seven bearing-statement columns. The distance comes from the caller because the leg
        // length into row r is stored on row r - 1.
        return {g.text(r, ac::Apex), g.text(r, ac::Chainage), dist, g.text(r, ac::FB),
                g.text(r, ac::BB),   g.text(r, ac::Deflect),  g.text(r, ac::Included)};
    }

    void tableRow(const QStringList& texts) {
        step(out, QStringLiteral("Bearing statement row ") + texts[1],
             [&] { bearingRow(ms, set.tableX, rowTop, set.textSize, texts); });
    }

    void first(int r) {
        x = set.xStart;
        y = set.yStart;
        const QStringList texts = rowTexts(r, QStringLiteral("0"));
        FB = float(vb::Val(texts[3]));
        B = FB + set.north;
        tableRow(texts);
        // P = B - 90 is the normal on the left of the first leg. The tick and the offsets lie on
        // it, and the "+" side feeds the left lists. Across-road widths are metres × F.
        const float P = FB + set.north - 90;
        const double cw = double(hc) * set.crossFactor, ld = double(hl) * set.crossFactor;
        push(x, y, x + cw * sinD(P), y + cw * cosD(P), x - cw * sinD(P), y - cw * cosD(P), x + ld * sinD(P),
             y + ld * cosD(P), x - ld * sinD(P), y - ld * cosD(P));
        const QString chn = texts[1];
        step(out, QStringLiteral("Apex ") + chn, [&] { line(ms, x, y, x + L * sinD(P), y + L * cosD(P)); });
        step(out, QStringLiteral("Apex ") + chn, [&] { symbol(x, y); });
        step(out, QStringLiteral("Apex ") + chn, [&] { level(x, y, chn, false); });
        annotation(x, y, P, true, texts[0], chn, QStringLiteral("FB:") + texts[3]);
        startChn = chn;
    }

    void later(int r) {
        // Each row sits 2.5 text sizes below the last, which is the 0.5·k row height of
        // bearingRow.
        rowTop -= 2.5 * double(set.textSize);
        const QStringList texts = rowTexts(r, g.text(r - 1, ac::Dist));
        const bool lastOfGrid = r == g.rows() - 1;
        const float d = float(vb::Val(texts[2])) * unitsPerMetre;
        // The last grid row has no leg leaving it, so it keeps the previous FB. Its bisector is
        // then the straight normal, and its annotation shows BB instead.
        if (!lastOfGrid) FB = float(vb::Val(texts[3]));
        const float BB = B < 180 ? B + 180 : B - 180;
        tableRow(texts);
        // D bisects the outgoing bearing and the back bearing of the incoming leg, pointing
        // outside the turn. Worked example: incoming B = 0 and outgoing 90 give BB = 180, D = (90
        // + 180) / 2 - 180 = -45 (north-west) and theta = 45. The offsets are then stretched by 1
        // / cos 45. Going straight on, B = 0 and outgoing 0 give D = -90 and theta = 0.
        const float D = ((FB + set.north) + BB) / 2 - 180;
        const float theta = (FB + set.north) - 90 - D;
        // The new apex lies d along the incoming direction B from the previous apex.
        const double X = x + d * sinD(B), Y = y + d * cosD(B);
        const QString chn = texts[1];
        step(out, QStringLiteral("Apex ") + chn, [&] { line(ms, X, Y, X + L * sinD(D), Y + L * cosD(D)); });
        step(out, QStringLiteral("Apex ") + chn, [&] { symbol(X, Y); });
        step(out, QStringLiteral("Apex ") + chn, [&] { level(X, Y, chn, true); });
        annotation(X, Y, D, false, texts[0], chn,
                   lastOfGrid ? QStringLiteral("BB:") + texts[4] : QStringLiteral("FB:") + texts[3]);
        // This must run before x, y and B move on, because place measures from the previous apex
        // along the incoming leg.
        roadDetails(d, G2().StoF(chn));
        // Offsets on the bisector, lengthened by the mitre. A leg turning
        // straight back has no mitre: its offsets lie on the incoming leg's normal.
        const double c = std::cos(double(AtoR(theta)));
        float dir = D;
        double oc = hc / c * set.crossFactor, ol = hl / c * set.crossFactor;
        // Worked example, a turn straight back: B = 0 and outgoing 180 give D = 0, theta = 90 and
        // c = 0. The offsets then use the left normal B - 90 at their plain widths.
        if (std::fabs(c) < 1e-6) {
            dir = B - 90;
            oc = double(hc) * set.crossFactor;
            ol = double(hl) * set.crossFactor;
        }
        push(X, Y, X + oc * sinD(dir), Y + oc * cosD(dir), X - oc * sinD(dir), Y - oc * cosD(dir),
             X + ol * sinD(dir), Y + ol * cosD(dir), X - ol * sinD(dir), Y - ol * cosD(dir));
        x = X;
        y = Y;
        // B takes the next leg's direction only after this apex and its details are drawn.
        B = FB + set.north;
    }

    void roadDetails(float d, double E) {
        const double S = G2().StoF(startChn);
        // Consumes every detail up to this apex's chainage E, in metres. A detail before the
        // range's start chainage S is skipped but still consumed. A chainage that is not a number
        // stops the loop, because the test is written as !(c <= E).
        while (nextDetail < details.size()) {
            const RoadDetail& det = details[nextDetail];
            const double c = det.chnKm * 1000;
            if (!(c <= E)) break;
            if (c >= S) place(det, d, E, c);
            ++nextDetail;
        }
    }

    void place(const RoadDetail& det, float d, double E, double c) {
        // t is the distance from the previous apex along the leg. Worked example: d = 20 units
        // (200 m at H = 1000), E = 1200 and c = 1150 give t = 20 - 50 × 0.1 = 15.
        const float t = d - float((E - c) * unitsPerMetre);
        Point3 p{x + t * sinD(B), y + t * cosD(B), 0};
        const store::OthrRow& row = det.row;
        const int code = row.Code.value_or(0);
        const double remNum = row.RemNum.value_or(0);
        double xs = 1, ys = 1, rotation = 0;
        bool label = true;
        if (row.Tno == 2) {
            // Kind 2 is stretched along the road by RemNum metres and across it by the width × F.
            // It is rotated so that the block's x axis follows the leg, 90 - B turning a bearing
            // into an angle from the x axis.
            xs = remNum * unitsPerMetre;
            ys = double(row.Widt.value_or(0)) * set.crossFactor;
            rotation = AtoR(90 - B);
        } else if (row.Tno == 3) {
            const double o = remNum * set.crossFactor;
            // (cos B, -sin B) is the right-hand normal of the leg, so a negative RemNum puts a
            // kind-3 symbol on the left, matching its "Left -" text. Codes of 18 and above get no
            // texts.
            p = {p.x + o * cosD(B), p.y - o * sinD(B), 0};
            label = code < 18;
        }
        // lastLabel moves for every detail, including those of other kinds, which draw nothing.
        out.lastLabel = p;
        if (row.Tno != 2 && row.Tno != 3) return;
        const QString chn = G2().FtoS(det.chnKm * 1000, set.kmDigits);
        cad::BlockReference* ref = nullptr;
        try {
            ref = ms.InsertBlock(p, files::join(symbolFolder, symbolFile(row.Tno, code)), xs, ys, 1, rotation);
        } catch (const vb::Error& e) {
            // A missing block file gives the symbol message; any other insert failure is listed
            // against the chainage.
            if (e.number() == cad::err::FilerError)
                out.symbolMessages << missingSymbolMessage();
            else
                out.failures << QStringLiteral("Symbol at ") + chn + QStringLiteral(": ") + e.description();
            return;
        }
        if (!label) return;
        const QString side = remNum < 0 ? QStringLiteral("Left - ") + vb::CStr(std::fabs(remNum))
                                        : QStringLiteral("Right - ") + vb::CStr(remNum);
        const QString remTx = row.RemTx.value_or(QString());
        // A remark text of "--" falls back to Remk.
        const QString remark = remTx == QStringLiteral("--") ? row.Remk : remTx;
        const std::vector<cad::AttributeReference*> atts = ref->GetAttributes();
        const QString texts[3] = {chn, side, remark};
        // Chainage, side and remark fill the block's attributes in their order, as far as the
        // block has attributes.
        for (size_t i = 0; i < 3 && i < atts.size(); ++i) atts[i]->setTextString(texts[i]);
        ref->Update();
    }
};

// The rows of the range, or -1s when the range is not in the grid.
std::pair<int, int> rangeRows(const ui::GridModel& g, const QString& from, const QString& to) {
    int f = -1;
    for (int r = 1; r < g.rows(); ++r) {
        const QString chn = g.text(r, ac::Chainage);
        if (f < 0 && chn == from) f = r;
        // The range runs from the first row matching `from` to the first row after it matching
        // `to`. Reaching `to` before `from` ends the search with -1s. A `from` equal to `to` gives
        // a single row.
        if (chn == to) return f < 0 ? std::pair{-1, -1} : std::pair{f, r};
    }
    return {-1, -1};
}

void drawPolyline(PlanDrawOutcome& out, cad::ModelSpace& ms, const std::vector<double>& xy, const QString& what,
                  const std::function<void(cad::LWPolyline&)>& style) {
    // Each list holds x, y pairs, so four numbers make the two points of the shortest line.
    if (xy.size() < 4) return; // a single apex makes no line
    step(out, what, [&] {
        cad::LWPolyline* p = ms.AddLightWeightPolyline(xy);
        p->setLinetypeGeneration(true);
        style(*p);
    });
}

} // namespace

QString PlanDrawOutcome::summary() const {
    // The summary lists only failures; missing-symbol messages are kept apart in symbolMessages.
    if (failures.isEmpty()) return {};
    return QStringLiteral("The plan is drawn, but these steps failed and were left out:\n") +
           failures.join(QLatin1Char('\n'));
}

QString missingSymbolMessage() { return QStringLiteral("There no defined block file in path Please Check it..."); }

QString symbolFile(int Tno, int Code) {
    if (Tno == 2) {
        switch (Code) {
        case 1: return QStringLiteral("CD-Work.dwg");
        case 2: return QStringLiteral("Brdg.dwg");
        case 3: return QStringLiteral("Cs-Rd.dwg");
        case 4: return QStringLiteral("Sl-Rd.dwg");
        case 5: return QStringLiteral("Sr-Rd.dwg");
        default: return QStringLiteral("Oth-Cntr.dwg");
        }
    }
    // Any kind other than 2 uses this list. Code 6 has no file of its own and falls to
    // "Other.dwg".
    switch (Code) {
    case 1: return QStringLiteral("Ele-Pole.dwg");
    case 2: return QStringLiteral("Tel-Pole.dwg");
    case 3: return QStringLiteral("Tree.dwg");
    case 4: return QStringLiteral("Struct.dwg");
    case 5: return QStringLiteral("Wel.dwg");
    case 7: return QStringLiteral("E-Tr.dwg");
    case 8: return QStringLiteral("T-St.dwg");
    case 9: return QStringLiteral("Km-Stone.dwg");
    case 10: return QStringLiteral("I-Sign.dwg");
    case 11: return QStringLiteral("Warn-Sign.dwg");
    case 12: return QStringLiteral("Mand-Sign.dwg");
    case 13: return QStringLiteral("OFC.dwg");
    case 14: return QStringLiteral("Temple.dwg");
    case 15: return QStringLiteral("Jal-Kumbh.dwg");
    case 16: return QStringLiteral("Ele-Tw.dwg");
    case 17: return QStringLiteral("Bus-Stop.dwg");
    default: return QStringLiteral("Other.dwg");
    }
}

std::optional<double> apexLevel(const std::vector<store::LSectRow>& levels, const QString& chn, bool interpolate) {
    for (size_t i = 0; i < levels.size(); ++i) {
        // The rows are scanned in order and the first row comparing above chn ends the search, so
        // `levels` must be sorted by the same text comparison. Worked example: levels 10.0 at 100
        // m and 12.0 at 200 m give 150 m the level 10 + 50 × 2 / 100 = 11.0. A chainage below the
        // first row, or without interpolation, gives nothing.
        const int cmp = db::compareText(levels[i].chn, chn);
        if (cmp == 0) return levels[i].Grl.value_or(0);
        if (cmp > 0) {
            if (!interpolate || i == 0) return std::nullopt;
            const double c1 = G2().StoF(levels[i - 1].chn), c2 = G2().StoF(levels[i].chn);
            const double g1 = levels[i - 1].Grl.value_or(0), g2 = levels[i].Grl.value_or(0);
            if (c2 == c1) return g1;
            return g1 + (G2().StoF(chn) - c1) * (g2 - g1) / (c2 - c1);
        }
    }
    return std::nullopt;
}

void bearingRow(cad::ModelSpace& ms, double x, double y, float textSize, const QStringList& texts) {
    const float s = textSize;
    // k scales the base layout, drawn for text size 0.2, to the size given.
    const double k = double(s) / 0.2;
    static const double widths[] = {1.1, 2, 1.1, 2, 2, 2};
    double tx = x + 0.15;
    for (int c = 0; c < 7; ++c) {
        // Each text starts at the running sum of the column widths, 0.15·k inside its column; the
        // sums are the edges below.
        if (c > 0) tx += widths[c - 1] * k;
        QString t = texts.value(c);
        if (c == 3) t = DMS(t);
        // Bearing columns 4 to 6 become degrees, minutes and seconds only when not zero, so an
        // empty or zero angle is written as given.
        if (c >= 4 && vb::Val(t) != 0) t = DMS(vb::Val(t));
        ms.AddText(t, {tx, y - 0.35 * k, 0}, s);
    }
    static const double edges[] = {0, 1.1, 3.1, 4.2, 6.2, 8.2, 10.2, 12.2};
    for (double e : edges) line(ms, x + e * k, y, x + e * k, y - 0.5 * k);
    // 61·s is the same length as the last edge 12.2·k, so the bottom rule ends at the table's
    // right edge.
    line(ms, x, y - 0.5 * k, x + 61 * double(s), y - 0.5 * k);
}

double bearingTableHead(cad::ModelSpace& ms, double x, double y, float textSize) {
    const double s = textSize;
    line(ms, x, y, x + 61 * s, y);
    bearingRow(ms, x, y, textSize,
               {QStringLiteral("APEX"), QStringLiteral("CHAINAGE"), QStringLiteral("DIST"), QStringLiteral("F.B."),
                QStringLiteral("B.B."), QStringLiteral("Deflection"), QStringLiteral("Included")});
    // The returned top is 2.5·s below y, the bottom of the header row. The title sits 3·s above
    // that, half a text size above the top rule, at twice the text height (0.8 when the size is
    // not positive).
    const double top = y - 2.5 * s;
    const double height = textSize > 0 ? double(textSize) : 0.4;
    ms.AddText(QStringLiteral("BEARING STATEMENT"), {x + 3.8 * s, top + 3 * s, 0}, 2 * height);
    return top;
}

PlanDrawOutcome drawPlan(cad::Document& doc, const ui::GridModel& grid, const PlanSettings& set,
                         const std::vector<store::LSectRow>& levels, const std::vector<RoadDetail>& details,
                         const QString& symbolFolder) {
    PlanDrawOutcome out;
    const auto [fromRow, toRow] = rangeRows(grid, set.from, set.to);
    // A refused range returns before any layer, line type or entity is touched.
    if (fromRow < 0) {
        out.refusal = QStringLiteral("Select the From and To apex chainages of the plan 1st: the To apex must not "
                                     "lie above the From apex...");
        return out;
    }

    // Layers: a name no layer has, every other layer off but "0" and "Notplot".
    cad::Layers& layers = doc.Layers();
    out.layer = layers.uniqueName(set.layerName);
    for (const auto& l : layers) {
        const QString n = l->Name();
        // Layers are switched before the new layer is added, so the new layer keeps its own state
        // and becomes current.
        l->setLayerOn(n == QStringLiteral("0") || n.compare(QStringLiteral("Notplot"), Qt::CaseInsensitive) == 0);
    }
    doc.setActiveLayer(layers.Add(out.layer));

    for (const char* lt : {"CENTER", "DASHED"}) {
        try {
            doc.Linetypes().Load(QString::fromLatin1(lt), QStringLiteral("acad.lin"));
        } catch (const vb::Error& e) {
            // DuplicateRecord means the line type is already loaded, so it is not treated as a
            // failure.
            if (e.number() != cad::err::DuplicateRecord) out.failures << QStringLiteral("Line type ") + lt + ": " +
                                                                             e.description();
        }
    }

    cad::ModelSpace& ms = doc.ModelSpace();
    Walk w(ms, grid, set, levels, details, symbolFolder, out);
    w.s = set.textSize > 0 ? set.textSize : 0.4f;
    w.L = set.lineLength > 0 ? set.lineLength : 16.0f;
    w.hc = set.carriageway / 2;
    w.hl = set.land / 2;
    w.unitsPerMetre = set.hScale > 0 ? 100 / set.hScale : 0.1f;
    // This start holds if the head step fails; when it succeeds, rowTop is replaced by the value
    // the head returns.
    w.rowTop = set.tableY - 2.5 * double(set.textSize);
    step(out, QStringLiteral("Bearing statement head"),
         [&] { w.rowTop = bearingTableHead(ms, set.tableX, set.tableY, set.textSize); });

    w.first(fromRow);
    // Rows fromRow + 1 to toRow are each walked by later, and each one extends the polylines by
    // one apex.
    for (int r = fromRow + 1; r <= toRow; ++r) w.later(r);

    drawPolyline(out, ms, w.centre, QStringLiteral("Centre line"), [](cad::LWPolyline& p) {
        p.setLinetype(QStringLiteral("CENTER"));
        p.setColor(cad::ColorByLayer);
    });
    const QString north = files::join(symbolFolder, QStringLiteral("North.dwg"));
    if (files::exists(cad::drawingPath(north))) {
        step(out, QStringLiteral("North symbol"), [&] {
            // The north block goes 5 units up and right of the last placed label, turned by the
            // north angle expressed in radians.
            ms.InsertBlock({out.lastLabel.x + 5, out.lastLabel.y + 5, 0}, north, 1, 1, 1,
                           -double(set.north) * 3.14159265358979 / 180);
        });
    }
    auto colour = [](int c) {
        return [c](cad::LWPolyline& p) {
            // Only colour numbers 1 to 255 are applied; any other value leaves the polyline's
            // colour as it is.
            if (c > 0 && c < 256) p.setColor(c);
        };
    };
    if (set.carriageway > 0) {
        drawPolyline(out, ms, w.leftCw, QStringLiteral("Left carriageway edge"), colour(set.carriagewayColour));
        drawPolyline(out, ms, w.rightCw, QStringLiteral("Right carriageway edge"), colour(set.carriagewayColour));
    }
    if (set.land > 0) {
        drawPolyline(out, ms, w.leftLand, QStringLiteral("Left land boundary"), colour(set.landColour));
        drawPolyline(out, ms, w.rightLand, QStringLiteral("Right land boundary"), colour(set.landColour));
    }
    doc.Regen(0);
    // drawn is set even when failures were listed; summary() reports them.
    out.drawn = true;
    return out;
}

} // namespace plan

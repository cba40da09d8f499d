/*
 * Builds the preview's SheetModel from a SheetInput in one pass of Builder. build runs the steps
 * in a fixed order: first the scale and datum, then the reading table and its text spacing, then
 * setUp's u, PxM and origin, on which every later position depends, and then the drawing steps.
 * Each drawing step appends lines and texts in painting order, so later ones paint over earlier
 * ones. Text sizes come through a TextMetrics, which is the Qt font metrics unless the caller
 * passes another. buildSheet supplies a default grid when the input has none.
 */
#include "xsection/draw/PreviewSheet.h"

#include "core/clsOrvaneG2.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/draw/AreaAnnotation.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace draw {

namespace {

class FontMetrics : public TextMetrics {
public:
    double width(const QString& text, int pixels, bool bold) const override {
        return QFontMetricsF(sheetFont(pixels, bold)).horizontalAdvance(text);
    }
    double lineHeight(int pixels) const override { return QFontMetricsF(sheetFont(pixels, false)).height(); }
};

constexpr uint32_t kBorder = vb::RGB(100, 0, 0);
constexpr uint32_t kMinor = vb::RGB(200, 230, 200);
constexpr uint32_t kMajor = vb::RGB(250, 200, 200);
constexpr uint32_t kEdge = vb::RGB(255, 0, 0);
constexpr uint32_t kFormation = vb::RGB(3, 0, 0);
constexpr uint32_t kArea = vb::RGB(110, 100, 100);
constexpr uint32_t kCentreMark = 0xFF0000;   // blue
constexpr uint32_t kEdgeMark = 0xFF00FF;     // magenta

// Whole pixels and whole metres: halves to the even neighbour.
int whole(double v) { return int(vb::CLng(v)); }
// Rounded to a 16-bit whole number as the origin is kept; a sheet too large
// for it cannot be drawn (the zoom keeps it in range).
int whole16(double v) { return int(vb::CInt(v)); }

// Holds references to its input and metrics, so it must not outlive them; build moves the model
// out.
class Builder {
public:
    Builder(const SheetInput& in, const TextMetrics& m) : in_(in), m_(m) {}

    SheetModel build() {
        scaleAndInputs();
        readingTable();
        textSpacing();
        setUp();
        levelScale();
        titleAndHeaders();
        graph();
        frameAndLabelBox();
        valueTexts();
        groundLine();
        formationLine();
        crossMarks();
        areaAnnotation();
        return std::move(s_);
    }

private:
    const SheetInput& in_;
    const TextMetrics& m_;
    SheetModel s_;
    double scale_ = 100;
    float LW_ = 0, RW_ = 0;
    // The highest absolute G.R.L. or F.R.L. read, starting from 0; levelScale and graph take their
    // top from it.
    float topRL_ = 0;

    const ui::GridModel& g() const { return *in_.grid; }
    double lineHeight() const { return m_.lineHeight(SheetFontPixels); }

    void line(QPointF a, QPointF b, uint32_t colour, Qt::PenStyle style = Qt::SolidLine, int width = 1) {
        s_.lines.push_back({a, b, colour, width, style});
    }
    void box(QPointF a, QPointF b, uint32_t colour) {
        line(a, {b.x(), a.y()}, colour);
        line({b.x(), a.y()}, b, colour);
        line(b, {a.x(), b.y()}, colour);
        line({a.x(), b.y()}, a, colour);
    }
    void text(const QString& t, QPointF at, int pixels = SheetFontPixels, bool bold = false, uint32_t colour = 0) {
        s_.texts.push_back({t, at, pixels, bold, false, colour});
    }
    // A value text reading upwards from y, centred on x.
    void turned(const QString& t, double x, double y, uint32_t colour, int pixels = TurnedFontPixels) {
        if (t.isEmpty()) return;
        s_.texts.push_back({t, {x - pixels / 2.0, y}, pixels, false, true, colour});
    }

    void scaleAndInputs() {
        scale_ = vb::Val(in_.cboScale);
        // A scale box that reads 0, including an unreadable one, becomes 100 and is flagged in
        // scaleReset.
        if (scale_ == 0) {
            scale_ = 100;
            s_.scaleReset = true;
        }
        LW_ = float(vb::Val(in_.txtLW));
        RW_ = float(vb::Val(in_.txtRW));
        const double dtm = vb::Val(in_.txtDtm);
        // A datum of 2e9 or more in size becomes 0, which keeps the rounding within int;
        // otherwise, for example, 99.6 becomes 100.
        s_.DtmRL = std::fabs(dtm) < 2.0e9 ? whole(dtm) : 0;
        s_.ScF = float(scale_ / 100);
        s_.CtrX = float(vb::Val(in_.txtTmpl));
        // Formation edges in sheet centimetres: centre X 12, left width 4 and scale 200 (ScF 2)
        // put the left edge at 10.
        s_.LEdgX = s_.CtrX - LW_ / s_.ScF;
        s_.REdgX = s_.CtrX + RW_ / s_.ScF;
    }

    // Rows from the outermost left reading over the centre to the outermost
    // right one: the grid's rows up to the last left one in reverse, then the
    // right ones in order.
    void readingTable() {
        using namespace design;
        const int R = g().rows();
        // If no row is a right row, every row from 1 on counts as left. Sides L, L, L, R, R in
        // rows 1 to 5 give lastL 3 and the order 3, 2, 1, 4, 5.
        int lastL = R - 1;
        for (int r = 1; r <= R - 1; ++r)
            if (g().text(r, gc::Side).startsWith(u'R')) {
                lastL = r - 1;
                break;
            }
        topRL_ = 0;
        for (int r = lastL; r >= 1; --r) fill(r, true);
        for (int r = lastL + 1; r <= R - 1; ++r) fill(r, false);
    }

    void fill(int r, bool left) {
        using namespace design;
        SheetReading p;
        p.gridRow = r;
        const float off = float(num(g(), r, gc::Offset));
        p.offset = left ? -off : off;
        if (p.offset == 0) p.offset = 0;   // no negative zero at the centre
        // Heights above the datum: worked out in double, kept in single precision.
        const double grl = num(g(), r, gc::Grl);
        // A zero or empty cell keeps height 0, which formationLine treats as no F.R.L., while
        // topRL_ still takes the value as read.
        if (grl != 0) p.grl = float(grl - s_.DtmRL);
        topRL_ = std::max(topRL_, float(grl));
        const double frl = num(g(), r, gc::Frl);
        if (frl != 0) p.frl = float(frl - s_.DtmRL);
        topRL_ = std::max(topRL_, float(frl));
        p.filling = float(num(g(), r, gc::Filing));
        p.cutting = float(num(g(), r, gc::Cuting));
        p.area = float(num(g(), r, gc::Area));
        // A Rem 10 row sets its side's gutter F.R.L., which the mouse tips use; if one side has
        // several such rows, the last one visited wins.
        if (num(g(), r, gc::Rem) == 10) (left ? s_.LGutFrl : s_.RGutFrl) = p.frl;
        p.computed = isComputed(g(), r);
        // textX starts at the offset and only textSpacing moves it; the drawn points keep the true
        // offset.
        p.textX = p.offset;
        s_.readings.push_back(p);
    }

    void textSpacing() {
        const double d = vb::Val(in_.txtDist);
        // Runs only with the box ticked and a spacing above 0.2 m; an unreadable box reads 0 and
        // is skipped.
        if (!in_.chkDist || !(d > 0.2)) return;
        const float fd = float(d);
        auto& p = s_.readings;
        for (size_t k = 1; k < p.size(); ++k) {
            if (!(fd > p[k].textX - p[k - 1].textX)) continue;
            // Neighbours already at least d apart are left alone. Left of the centre the later
            // text is pushed right, and from the centre on the earlier text is pulled left, so
            // texts move towards the centre. With d 0.25, -1.0 and -0.9 make the second -0.75, and
            // 0.5 and 0.6 make the first 0.35.
            if (p[k].textX < 0)
                p[k].textX = p[k - 1].textX + fd;
            else
                p[k - 1].textX = p[k].textX - fd;
        }
    }

    void setUp() {
        s_.size = in_.picture;
        const double w = in_.picture.width(), h = in_.picture.height();
        // The default 1200 × 908 picture gives u 40 both ways, PxM 40 at scale 100 (20 at scale
        // 200), X0 240 and Y0 532.
        s_.u = std::min(w / 30, h / 22.7);
        s_.PxM = whole(s_.u * 100 / scale_);
        s_.X0 = whole16(s_.u * 6);
        s_.Y0 = whole16(s_.u * 13.3);
        box({0, 0}, {w - 1, h - 1}, kBorder);
    }

    void levelScale() {
        const double u = s_.u;
        const double x = whole(s_.X0 - 1.1 * u);
        // One label per whole metre above the datum, up to the metre above the highest level, each
        // 0.2u above its line: a highest level of 104.3 over datum 100 gives labels 101 to 105.
        const double top = std::floor(topRL_) + 1;
        for (double n = s_.DtmRL + 1; n <= top; ++n) {
            const double y = s_.Y0 - (n - s_.DtmRL) * s_.PxM - 8 * u / 40;
            if (y < -lineHeight()) break;   // the rest stands above the picture
            text(vb::Str(n) + u' ', {x, y});
        }
    }

    void titleAndHeaders() {
        const double u = s_.u;
        text(QStringLiteral("CROSS SECTION"), {s_.X0 + 9 * u, s_.Y0 - 13 * u}, SheetFontPixels, true);
        const double x = s_.X0 + 0.5 * u;
        const double y = s_.Y0 - 11.7 * u;
        text(QStringLiteral("DIVISION: ") + in_.dddd[2], {x, y});
        text(QStringLiteral("SUB-DIVISION: ") + in_.dddd[1], {x, y + lineHeight()});
        text(QStringLiteral("NAME OF WORK: ") + in_.dddd[0], {x, y + 2 * lineHeight()});
    }

    void graph() {
        // graphHeight is the whole metres from the datum to the metre above the highest level,
        // capped at 9; it is kept even when the background is off.
        float top = std::floor(topRL_) + 1 - float(s_.DtmRL);
        if (top > 9) top = 9;
        s_.graphHeight = top;
        if (!in_.chkBKG) return;
        const double u = s_.u, f = double(s_.ScF);
        const double X0 = s_.X0, Y0 = s_.Y0, PxM = s_.PxM;
        const bool upTo = in_.chkUPto;
        // With "Up to Max RL." the grid stops at that height, with five minor lines a metre:
        // highest level 103.4 over datum 100 gives 20 minor and 4 major horizontals. Otherwise the
        // counts scale with ScF, and the vertical lines reach the frame's top at scale 100.
        const double vTop = upTo ? Y0 - top * PxM : Y0 - 10 * u / f;
        const int minorH = whole(upTo ? 5 * top : 49 * f);
        const int minorV = whole(124 * f);
        const int majorH = whole(upTo ? top : 9 * f);
        const int majorV = whole(24 * f);
        for (int i = 1; i <= minorH; ++i) line({X0, Y0 - i * PxM / 5}, {X0 + 25 * u, Y0 - i * PxM / 5}, kMinor);
        for (int j = 1; j <= minorV; ++j) line({X0 + j * (u / 5) / f, Y0}, {X0 + j * (u / 5) / f, vTop}, kMinor);
        for (int i = 1; i <= majorH; ++i) line({X0, Y0 - i * PxM}, {X0 + 25 * u, Y0 - i * PxM}, kMajor);
        for (int j = 1; j <= majorV; ++j) line({X0 + j * u / f, Y0}, {X0 + j * u / f, vTop}, kMajor);
    }

    void frameAndLabelBox() {
        const double u = s_.u, X0 = s_.X0, Y0 = s_.Y0;
        // The frame is 25u wide and stands 10u above the datum line; below that line, five rules
        // separate the value rows, whose labels sit in the column left of X0.
        box({X0, Y0}, {X0 + 25 * u, Y0 - 10 * u}, 0);
        const double C = whole(X0 - 2.8 * u);
        const double B = Y0 - 8 * u / 20;
        text(QStringLiteral("DATUM : ") + QString::number(s_.DtmRL), {C - 0.5 * u, B});
        text(QStringLiteral("DEPTH OF CUTTING"), {C - 2 * u, B + 1.3 * u});
        text(QStringLiteral("HEIGHT OF BANK"), {C - 1.6 * u, B + 2.8 * u});
        text(QStringLiteral("FORMATION LEVEL"), {C - 1.6 * u, B + 5 * u});
        text(QStringLiteral("GROUND OR ROAD"), {C - 1.6 * u, B + 6.5 * u});
        text(QStringLiteral("SURFACE LEVEL"), {C - 1.6 * u, B + 6.95 * u});
        text(QStringLiteral("DISTANCE IN M."), {C - 1.6 * u, B + 8.3 * u});
        text(QStringLiteral("CHAINAGE"), {X0 - 2.9 * u, Y0 - 9 * u});
        text(u' ' + G2().Remvxslsh(in_.txtChn), {X0 - 3.4 * u, Y0 - 9 * u + lineHeight()}, TitleFontPixels);
        const double rules[] = {1.4, 2.9, 5, 6.95, 8.3};
        // Each rule carries a 0.2u tick at every whole sheet centimetre, 26 ticks per rule.
        for (double r : rules) line({X0, Y0 + r * u}, {X0 + 25 * u, Y0 + r * u}, 0);
        for (double r : rules)
            for (int i = 0; i <= 25; ++i)
                line({X0 + i * u, Y0 + r * u - 0.1 * u}, {X0 + i * u, Y0 + r * u + 0.1 * u}, 0);
    }

    void valueTexts() {
        const double u = s_.u, Y0 = s_.Y0;
        // Each row's texts read upwards from its base towards the rule above
        // it: the base and the room up to that rule.
        struct Row {
            // Each row's base lies 0.2u above its rule, and the room runs up to the rule above:
            // the bank row's base at 2.7u has room 1.3u up to the rule at 1.4u.
            double y, room;
        };
        const Row cut{double(whole(Y0 + 1.2 * u)), 1.2 * u}, bank{double(whole(Y0 + 2.7 * u)), 1.3 * u},
            frl{double(whole(Y0 + 4.8 * u)), 1.9 * u}, grl{double(whole(Y0 + 6.75 * u)), 1.75 * u},
            dist{double(whole(Y0 + 8.1 * u)), 1.15 * u};
        struct Value {
            QString text;
            double x;
            const Row* row;
            uint32_t colour;
        };
        std::vector<Value> values;
        for (const SheetReading& p : s_.readings) {
            const double x = whole(s_.CtrX * u + s_.X0 + double(p.textX) * s_.PxM);
            // Only readings whose offset equals a formation width exactly take the edge colour.
            const uint32_t c = p.offset == -LW_ || p.offset == RW_ ? kEdge : 0;
            values.push_back({vb::Format(std::fabs(p.offset), u"#0.00"), x, &dist, c});
            // The ground level is always printed as an absolute level, so an empty cell prints the
            // datum; the other values are printed only when nonzero.
            values.push_back({vb::Format(std::fabs(double(p.grl) + s_.DtmRL), u"#0.000"), x, &grl, c});
            if (p.frl != 0) values.push_back({vb::Format(std::fabs(double(p.frl) + s_.DtmRL), u"#0.00"), x, &frl, c});
            if (p.cutting != 0) values.push_back({vb::Format(std::fabs(p.cutting), u"#0.00"), x, &cut, c});
            if (p.filling != 0) values.push_back({vb::Format(std::fabs(p.filling), u"#0.00"), x, &bank, c});
        }
        // On a small sheet the font shrinks until every value stays below the
        // rule above its row.
        double fit = 1;
        for (const Value& v : values) {
            const double w = m_.width(v.text, TurnedFontPixels, false);
            // All values share one size: 12 pixels times the smallest ratio of room less 2 pixels
            // to text width, floored, at least 6 and at most 12. With u 40 the cut row's room is
            // 48, so a 60-pixel text gives 46 / 60 and 9 pixels.
            if (w > 0) fit = std::min(fit, (v.row->room - 2) / w);
        }
        const int pixels = std::max(6, int(std::floor(TurnedFontPixels * fit)));
        for (const Value& v : values) turned(v.text, v.x, v.row->y, v.colour, pixels);
    }

    // The ground line as the drag table: readings the check inserted are
    // skipped, a segment joining the drawn readings on either side of them.
    void groundLine() {
        const auto& p = s_.readings;
        if (p.empty()) return;
        // The first reading always starts the line, computed or not; its start x is rounded to a
        // whole pixel.
        DragEnd start{{double(whole(s_.xOf(p[0].offset))), s_.yOf(p[0].grl)}, p[0].offset, p[0].grl};
        for (size_t k = 1; k < p.size(); ++k) {
            if (p[k].computed) continue;
            DragSegment seg;
            // reading is one more than the reading's index, and left comes from the reading just
            // before it in the table.
            seg.reading = int(k) + 1;
            seg.end[0] = start;
            seg.end[1] = {{s_.xOf(p[k].offset), s_.yOf(p[k].grl)}, p[k].offset, p[k].grl};
            seg.left = p[k - 1].offset < 0;
            seg.dotted = in_.dashGL;
            s_.ground.push_back(seg);
            start = seg.end[1];
            start.at.setX(whole(start.at.x()));
        }
    }

    void formationLine() {
        const auto& p = s_.readings;
        const Qt::PenStyle style = in_.dashFL ? Qt::DotLine : Qt::SolidLine;
        for (size_t k = 0; k + 1 < p.size(); ++k) {
            // A reading without an F.R.L. breaks the formation line on both sides of it.
            if (p[k].frl == 0 || p[k + 1].frl == 0) continue;
            const QPointF from{double(whole(s_.xOf(p[k].offset))), s_.yOf(p[k].frl)};
            line(from, {s_.xOf(p[k + 1].offset), s_.yOf(p[k + 1].frl)}, kFormation, style);
        }
    }

    void crossMarks() {
        const double u = s_.u, X0 = s_.X0, Y0 = s_.Y0;
        const float xs[] = {s_.CtrX, s_.LEdgX, s_.REdgX};
        for (int i = 0; i < 3; ++i) {
            const uint32_t c = i == 0 ? kCentreMark : kEdgeMark;
            // Marks are placed in sheet centimetres from X0, not through PxM; each is a cross 0.5u
            // tall and wide on the datum line, drawn 2 pixels thick.
            const double x = X0 + xs[i] * u;
            s_.marks[size_t(i)].vertical = {{x, Y0 + u / 4}, {x, Y0 - u / 4}, c, 2};
            s_.marks[size_t(i)].horizontal = {{X0 + (xs[i] + 0.25) * u, Y0}, {X0 + (xs[i] - 0.25) * u, Y0}, c, 2};
        }
    }

    void areaAnnotation() {
        std::vector<AreaRow> rows;
        for (const SheetReading& p : s_.readings)
            rows.push_back({p.offset <= 0, std::fabs(double(p.offset)), p.filling, p.cutting, p.area});
        const double v = vb::Val(in_.cboDigit);
        // The number of decimals comes from the digit box, rounded and held within 0 to 15.
        const QString pattern = areaPattern(v < 0 ? 0 : v > 15 ? 15 : int(vb::CLng(v)));
        auto f = [&](double x) { return vb::Format(x, pattern); };
        const AreaTexts t = buildAreaTexts(rows, in_.optArea, in_.txtFillTxt, areaValues(in_.labels), f, f);
        if (in_.optArea == NoAreaDisplay) return;

        // Lines start 9.7u above the datum line and half a metre right of X0; every broken part
        // takes a line, empty parts included.
        double y = s_.Y0 - 9.7 * s_.u;
        const double x = s_.X0 + 0.5 * s_.PxM;
        auto print = [&](const QString& t) {
            for (const QString& part : breakAreaText(t, m_)) {
                if (!part.isEmpty()) text(part, {x, y}, SheetFontPixels, false, kArea);
                y += lineHeight();
            }
        };
        // With chkNilQty set, a group whose total ends in "--" is left out entirely.
        if (!(in_.chkNilQty && t.FT.endsWith(QLatin1String("--")))) {
            print(t.FL);
            print(t.FR);
            print(t.FT);
        }
        if (!(in_.chkNilQty && t.CT.endsWith(QLatin1String("--")))) {
            print(t.CL);
            print(t.CR);
            print(t.CT);
        }
    }
};

} // namespace

QFont sheetFont(int pixels, bool bold) {
    QFont f(SheetFace);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

const TextMetrics& fontMetrics() {
    static const FontMetrics metrics;
    return metrics;
}

// Breaks happen only at "]": the first "]" whose prefix is wider than 425 pixels ends a line, and
// measuring restarts after it. A text with no such "]" stays on one line however wide it is, and
// no break is made at the very end.
QStringList breakAreaText(const QString& text, const TextMetrics& m) {
    QStringList lines;
    QString rest = text;
    for (;;) {
        int at = -1;
        for (int i = 0; i < rest.size(); ++i)
            if (rest[i] == u']' && m.width(rest.left(i + 1), SheetFontPixels, false) > 425) {
                at = i + 1;
                break;
            }
        if (at < 0 || at == rest.size()) break;
        lines << rest.left(at);
        rest = rest.mid(at);
    }
    lines << rest;
    return lines;
}

SheetModel buildSheet(const SheetInput& in, const TextMetrics& metrics) {
    // A missing grid is replaced by a static default grid; the change is made on a copy, so the
    // caller's input is left as it was.
    static const ui::GridModel none{2, 10};
    SheetInput copy = in;
    if (!copy.grid) copy.grid = &none;
    return Builder(copy, metrics).build();
}

} // namespace draw

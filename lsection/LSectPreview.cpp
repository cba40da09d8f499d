/*
 * Turns the L-section table and the window's scales, level range and datum into a preview sheet of
 * lines, ground points and texts, then paints that sheet. buildPreview works in sheet units:
 * chainage runs right from x0, levels rise from the base line y0 above the datum, and the value
 * bands hang below y0 at the kRulings offsets. paintPreview only multiplies those units by k and
 * shifts them by an origin, so the returned sheet is all that passes between the two.
 */
#include "lsection/LSectPreview.h"

#include "core/clsOrvaneG2.h"
#include "lsection/LSectOptions.h"
#include "platform/vb/Vb.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lsection {
namespace {

double scaleOr(const QString& text, double fallback) {
    const double v = numberOf(text);
    return v > 0 ? v : fallback;
}

// Bottom edges of the band rows below the profile (cutting, bank, formation,
// ground, distance), from the base line; values stand 0.2 above them.
constexpr double kRulings[] = {1.4, 2.9, 5, 6.95, 8.3};

void hline(PreviewSheet& s, double x1, double x2, double y, uint32_t c) { s.lines.push_back({x1, y, x2, y, c}); }
void vline(PreviewSheet& s, double x, double y1, double y2, uint32_t c) { s.lines.push_back({x, y1, x, y2, c}); }

// Lines every `step` centimetres inside the area, the area's own edges left out.
void ruling(PreviewSheet& s, double left, double top, double right, double bottom, double step, uint32_t c) {
    // The 1e-9 margins keep a step that lands on an edge, within rounding, from drawing a second
    // line over that edge.
    for (int i = 1; left + i * step < right - 1e-9; ++i) vline(s, left + i * step, bottom, top, c);
    for (int i = 1; bottom - i * step > top + 1e-9; ++i) hline(s, left, right, bottom - i * step, c);
}

} // namespace

PreviewSheet buildPreview(const ui::GridModel& table, const PreviewInput& in) {
    const clsOrvaneG2& g2 = G2();
    PreviewSheet s;
    // A scale is ground per 100 sheet units: horizontal 1000 gives sx 0.1, so 1000 of chainage
    // spans 100 units, and vertical 100 gives sy 1; a box reading 0 or less falls back to these
    // defaults.
    const double sx = 100 / scaleOr(in.cboHScale, 1000), sy = 100 / scaleOr(in.txtVScale, 100);
    // Data rows run from 1; n is the last of them, and at least 1 even when the table has no data
    // rows.
    const int n = std::max(table.rows() - 1, 1);
    const double first = g2.StoF(table.text(1, 1)), last = g2.StoF(table.text(n, 1));
    const double lowest = numberOf(in.lblMn), highest = numberOf(in.lblMx);
    const int B = int(std::floor(lowest));
    const int T = int(std::floor(highest)) + 1;
    // The datum is the rounded datum box held between 50 below and exactly at the floor of the
    // lowest level: lowest 101.3 gives B 101, so a box of 120 gives 101, 90 stays 90 and 40 gives
    // 51.
    s.datum = std::clamp(int(vb::Round(numberOf(in.txtDtm))), B - 50, B);
    const int D = s.datum;

    const double W = std::max(0.0, (last - first) * sx);
    const double Hc = std::max(0, T - D) * sy;
    const double x0 = s.x0;
    // The profile area is Hc high, from the datum up to T, one above the floor of the highest
    // level, under a 3-unit heading strip; the bands end at y0 + 8.3, inside the 9 added to the
    // height.
    const double y0 = s.y0 = 3 + Hc;
    s.width = std::max(x0 + W + 2, x0 + 13);
    s.height = y0 + 9;
    const double F = s.fontSize;
    auto X = [&](double chainage) { return x0 + (chainage - first) * sx; };
    // Levels above the datum go up the sheet: with D 90 and sy 1, level 100 lands 10 units above
    // y0.
    auto Y = [&](double level) { return y0 - (level - D) * sy; };

    // Frame of the sheet.
    hline(s, 0, s.width, 0, kPreviewFrame);
    hline(s, 0, s.width, s.height, kPreviewFrame);
    vline(s, 0, 0, s.height, kPreviewFrame);
    vline(s, s.width, 0, s.height, kPreviewFrame);

    for (int g = D; g <= T; ++g) s.texts.push_back({x0 - 1, Y(g) - F / 40, QString::number(g)});
    s.texts.push_back({x0 + 9, 0.3, QStringLiteral("LSection"), true});
    s.texts.push_back({x0 + 0.5, 1.6, QStringLiteral("NAME OF WORK: ") + in.nameOfWork});
    s.texts.push_back({0.3, 0.3, QStringLiteral("CHAINAGE")});
    s.texts.push_back({0.3, 0.65, u' ' + g2.Remvxslsh(in.txtChn)});

    // Graph over the profile area.
    const double top = y0 - Hc, right = x0 + W;
    ruling(s, x0, top, right, y0, 0.2, kPreviewMinor);
    ruling(s, x0, top, right, y0, 1, kPreviewMajor);
    hline(s, x0, right, top, kPreviewFore);
    hline(s, x0, right, y0, kPreviewFore);
    vline(s, x0, top, y0, kPreviewFore);
    vline(s, right, top, y0, kPreviewFore);

    // Band captions and rulings.
    const double xc = 3, vy = y0 - F / 20;
    const std::pair<const char*, std::pair<double, double>> captions[] = {
        {"DEPTH OF CUTTING", {xc - 2, vy + 1.3}}, {"HEIGHT OF BANK", {xc - 1.6, vy + 2.8}},
        {"FORMATION LEVEL", {xc - 1.6, vy + 5}},  {"GROUND OR ROAD", {xc - 1.6, vy + 6.5}},
        {"SURFACE LEVEL", {xc - 1.6, vy + 6.95}}, {"DISTANCE IN M.", {xc - 1.6, vy + 8.3}}};
    s.texts.push_back({xc - 0.5, vy, QStringLiteral("DATUM : ") + QString::number(D)});
    for (const auto& [text, at] : captions) s.texts.push_back({at.first, at.second, QString::fromLatin1(text)});
    for (double r : kRulings) {
        hline(s, x0, right, y0 + r, kPreviewFore);
        for (int t = 0; t <= int(std::floor(W + 1e-9)); ++t) vline(s, x0 + t, y0 + r - 0.1, y0 + r + 0.1, kPreviewFore);
    }

    // Values, ground and formation of every row; a level of 0 is no level,
    // so no line runs to it.
    const int valueCols[] = {5, 4, 3, 2, 6};
    for (int r = 1; r <= n && r < table.rows(); ++r) {
        const double x = X(g2.StoF(table.text(r, 1)));
        for (int k = 0; k < 5; ++k)
            if (!table.text(r, valueCols[k]).isEmpty())
                s.texts.push_back({x, y0 + kRulings[k] - 0.2, table.text(r, valueCols[k]), false, true});
        const double ground = numberOf(table.text(r, 2));
        if (ground != 0) s.points.push_back({x, Y(ground)});
        if (r == 1) continue;
        const double x1 = X(g2.StoF(table.text(r - 1, 1)));
        // Ground (column 2) and formation (column 3) are each joined from the previous row's point
        // to this row's point.
        for (const auto& [column, colour] : {std::pair{2, kPreviewGround}, std::pair{3, kPreviewFore}}) {
            const double a = numberOf(table.text(r - 1, column)), b = numberOf(table.text(r, column));
            if (a != 0 && b != 0) s.lines.push_back({x1, Y(a), x, Y(b), colour});
        }
    }
    return s;
}

void paintPreview(QPainter& p, const PreviewSheet& sheet, double k, QPointF origin) {
    p.save();
    p.translate(origin);
    p.fillRect(QRectF(0, 0, sheet.width * k, sheet.height * k), Qt::white);
    for (const PreviewLine& l : sheet.lines) {
        // Pen width 0 gives cosmetic one-pixel lines whatever k is.
        p.setPen(QPen(vb::toQColor(l.colour), 0));
        p.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
    }
    p.setPen(QPen(vb::toQColor(kPreviewGround), 0));
    for (const PreviewPoint& pt : sheet.points) {
        const QPointF c(pt.x * k, pt.y * k);
        // Ground points are crosses 4 pixels across, not scaled by k.
        p.drawLine(c - QPointF(2, 0), c + QPointF(2, 0));
        p.drawLine(c - QPointF(0, 2), c + QPointF(0, 2));
    }
    QFont font = p.font();
    font.setPointSizeF(sheet.fontSize);
    p.setPen(vb::toQColor(kPreviewFore));
    for (const PreviewText& t : sheet.texts) {
        font.setBold(t.bold);
        p.setFont(font);
        if (t.upright) {
            p.save();
            p.translate(t.x * k, t.y * k);
            // Upright texts turn a quarter turn anticlockwise about their anchor, so they read
            // upward from it.
            p.rotate(-90);
            p.drawText(QPointF(0, 0), t.text);
            p.restore();
        } else {
            p.drawText(QRectF(t.x * k, t.y * k, 1e5, 1e5), Qt::AlignLeft | Qt::AlignTop, t.text);
        }
    }
    p.restore();
}

} // namespace lsection

// The band table of the sheet: the captions of the rows, the datum stub, the
// background grid of the profile area with a tick on every band line at each
// 10 m, and the band lines.
#include "lsection/SheetParts.h"

#include "platform/vb/Vb.h"

#include <cmath>

namespace lsection::sheet {
namespace {

constexpr double kRow = 1.2;
constexpr int kGridFallback = 126;

void colouredCaption(Sheet& s, const QString& text, double x, double y, int colourBox) {
    s.step([&] {
        cad::Text* t = caption(s, text, x, y);
        if (colourBox >= 0) t->setColor(colourOf(s.boxes.txtCol[size_t(colourBox)]));
    });
}

void captions(Sheet& s) {
    const LSectBoxes& b = s.boxes;
    colouredCaption(s, QStringLiteral("DATUM LINE RL."), -1.2, 0.25, -1);
    const double x = -0.4;
    if (!b.chkOnlyGRL) {
        colouredCaption(s, b.chkNtive ? QStringLiteral("CRUST TYPE") : QStringLiteral("DEPTH OF CUTTING"), x, -0.6, -1);
        colouredCaption(s, b.chkNtive ? QStringLiteral("HEIGHT/(DEPTH)") : QStringLiteral("HEIGHT OF BANK"), x, -1.8, -1);
        colouredCaption(s, QStringLiteral("FORMATION LEVEL"), x, -3.0, 1);
    }
    colouredCaption(s, QStringLiteral("GROUND OR ROAD"), x, -4.019, 0);
    colouredCaption(s, QStringLiteral("SURFACE LEVELS"), x, -4.4238, 0);
    if (s.alignmentLayout) {
        colouredCaption(s, QStringLiteral("VERTICAL ALIGNMENT"), x, -5.4, -1);
        colouredCaption(s, QStringLiteral("CHAINAGE"), x, -6.6, -1);
    } else {
        colouredCaption(s, QStringLiteral("CHAINAGE"), x, -5.4, -1);
    }

    double y = -6.6;
    for (Side side : kRowOrder) {
        if (!b.side(side)) continue;
        const SideInfo& info = sideInfo(side);
        colouredCaption(s, QString::fromLatin1(info.leftRow), x, y -= kRow, info.leftColour);
        colouredCaption(s, QString::fromLatin1(info.rightRow), x, y -= kRow, info.rightColour);
    }
    if (b.side(Side::PropGut)) {
        const SideInfo& info = sideInfo(Side::PropGut);
        colouredCaption(s, QStringLiteral("Left Drain Grade"), x, y -= kRow, info.leftColour);
        colouredCaption(s, QStringLiteral("Right Drain Grade"), x, y -= kRow, info.rightColour);
    }
    s.cursor = float(y);
}

// The band lines below the datum: the lower edges of rows 1 to 5, of row 6
// with the vertical alignment, and of every side row.
std::vector<double> bandLines(const Sheet& s) {
    std::vector<double> ys;
    for (int k = 1; k <= 5; ++k) ys.push_back(-kRow * k);
    if (s.alignmentLayout) ys.push_back(-7.2);
    for (int k = 7; k <= 6 + s.sideRows(); ++k) ys.push_back(-kRow * k);
    return ys;
}

} // namespace

void drawBands(Sheet& s) {
    captions(s);
    s.step([&] { line(s, -4.18, 0, -0.154, 0); });
    s.step([&] {
        s.d.SetVariable(QStringLiteral("PDMODE"), 2);
        s.d.SetVariable(QStringLiteral("PDSIZE"), 0.07);
    });

    const SheetFrame& f = s.f;
    const std::vector<double> ticks = bandLines(s);
    const int background = colourOf(s.boxes.txtCol[2], kGridFallback);
    for (int i = 0; i <= f.N; ++i) {
        const double x = i * 1000 / f.H;
        s.step([&] {
            cad::LWPolyline* p = line(s, x, 0, x, f.yTop);
            if (i != 0 && i != f.N) p->setColor(background);
        });
        for (double y : ticks) s.step([&] { s.ms().AddPoint({x, y, 0}); });
    }

    // A datum between whole levels has no grid line of its own: the datum
    // line is drawn by itself.
    if (f.D != std::floor(f.D)) s.step([&] { line(s, 0, 0, f.xEnd, 0); });
    for (double L = vb::Round(double(f.D)); L <= f.T; L += 1) {
        s.step([&] {
            cad::LWPolyline* p = line(s, 0, f.y(L), f.xEnd, f.y(L));
            if (float(L) != f.D && float(L) != f.T) p->setColor(background);
        });
    }

    for (double y : ticks) s.step([&] { line(s, 0, y, f.xEnd, y); });
    if (s.alignmentLayout) s.step([&] { line(s, 0, -5.3, f.xEnd, -5.3); });
}

} // namespace lsection::sheet

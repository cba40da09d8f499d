/*
 * Shared helpers of the sheet steps: counting the band rows the side options add, adding straight
 * lines and the three kinds of text to model space, moving entities onto side layers, splitting a
 * level series into polylines, loading the dashed line type, and formatting chainage labels and
 * choosing the table rows a range draws. Every adder works through the Sheet's document and model
 * space. drawProfile and ensureDashed wrap their own work in Sheet::step. The other adders leave
 * that to their callers, so a CAD failure is noted and the drawing goes on.
 */
#include "lsection/SheetParts.h"

#include "platform/vb/Vb.h"

#include <cmath>

namespace lsection::sheet {

// Counts only the sides listed in kRowOrder that the boxes tick.
int Sheet::sidesTicked() const {
    int m = 0;
    for (Side side : kRowOrder) m += boxes.side(side) ? 1 : 0;
    return m;
}

// Example: two ticked row sides plus the drain option give 2*2 + 2 = 6 rows, which bandLines turns
// into lines at -8.4 down to -14.4.
int Sheet::sideRows() const { return 2 * sidesTicked() + (boxes.side(Side::PropGut) ? 2 : 0); }

// The two points go in as one flat x,y list, so the polyline has exactly two vertices; the entity
// is returned so the caller can colour it or move it to a layer.
cad::LWPolyline* line(Sheet& s, double x1, double y1, double x2, double y2) {
    return s.ms().AddLightWeightPolyline({x1, y1, x2, y2});
}

// The alignment point is set after right alignment, so the text's right end sits at x and its
// middle at y; height 0.25 and width factor 1 are fixed.
cad::Text* caption(Sheet& s, const QString& text, double x, double y) {
    cad::Text* t = s.ms().AddText(text, {x, y, 0}, 0.25);
    t->setScaleFactor(1);
    t->setVerticalAlignment(cad::AlignVMiddle);
    t->setHorizontalAlignment(cad::AlignRight);
    t->setTextAlignmentPoint({x, y, 0});
    return t;
}

cad::Text* centred(Sheet& s, const QString& text, double x, double y) {
    cad::Text* t = s.ms().AddText(text, {x, y, 0}, kTextHeight);
    t->setHorizontalAlignment(cad::AlignCenter);
    t->setVerticalAlignment(cad::AlignVMiddle);
    t->setTextAlignmentPoint({x, y, 0});
    t->setScaleFactor(0.81);
    return t;
}

// Only the rotation is set, with the default alignment, so the insertion point (x, y) is where the
// text starts before it runs upwards.
cad::Text* upright(Sheet& s, const QString& text, double x, double y, double scale) {
    cad::Text* t = s.ms().AddText(text, {x, y, 0}, kTextHeight);
    t->setScaleFactor(scale);
    t->setRotation(kQuarterTurn);
    return t;
}

// An empty name, or one the layer table does not find, leaves the entity's layer unchanged.
void putOn(Sheet& s, cad::Entity* e, const QString& layer) {
    if (!layer.isEmpty() && s.d.Layers().find(layer)) e->setLayer(layer);
}

// A zero level closes the current run, and a run is kept only when it holds at least two vertices
// (four numbers). Example: levels 100, 101, 0, 102, 103, 104 give one piece of two vertices and
// one of three; levels 100, 0, 101 give none.
std::vector<std::vector<double>> profilePieces(const std::vector<std::pair<double, double>>& chainageLevels,
                                               const SheetFrame& f) {
    std::vector<std::vector<double>> pieces;
    std::vector<double> run;
    auto close = [&] {
        if (run.size() >= 4) pieces.push_back(run);
        run.clear();
    };
    for (const auto& [chainage, level] : chainageLevels) {
        if (level == 0) {
            close();
            continue;
        }
        run.push_back(f.x(chainage));
        run.push_back(f.y(level));
    }
    close();
    return pieces;
}

// Each piece is added in its own step, so a failure drops just that piece from the result; the
// returned polylines let the caller set a line type or layer afterwards.
std::vector<cad::LWPolyline*> drawProfile(Sheet& s, const std::vector<std::pair<double, double>>& chainageLevels,
                                          const QString& colourBox) {
    std::vector<cad::LWPolyline*> out;
    for (const std::vector<double>& xy : profilePieces(chainageLevels, s.f)) {
        s.step([&] {
            cad::LWPolyline* p = s.ms().AddLightWeightPolyline(xy);
            p->setLinetypeGeneration(true);
            p->setColor(colourOf(colourBox));
            out.push_back(p);
        });
    }
    return out;
}

// The lookup comes first, so a line type the drawing already holds is not loaded again from
// acad.lin.
void ensureDashed(Sheet& s) {
    s.step([&] {
        if (!s.d.Linetypes().find(QStringLiteral("DASHED")))
            s.d.Linetypes().Load(QStringLiteral("DASHED"), QStringLiteral("acad.lin"));
    });
}

// Example: 12345 gives km 12 and "12/345"; 850 gives "00/850".
QString kmSlashMetres(float chainage) {
    const double c = chainage;
    const double km = std::floor(c / 1000);
    return vb::Format(km, "#00") + u'/' + vb::Format(c - 1000 * km, "000");
}

// Example: chainages 0, 20, 40, 60 with from 25 and to 45: the first scan stops at index 2, steps
// back to 1, then the second scan advances while below 45 and gives [1, 3]. Precondition:
// chainages is not empty, since chainages[last] is read before any size check.
std::pair<size_t, size_t> rowsDrawn(const std::vector<double>& chainages, double from, double to) {
    size_t first = 0;
    while (first < chainages.size() && chainages[first] < from) ++first;
    if (first > 0) --first;
    size_t last = first;
    while (chainages[last] < to && last + 1 < chainages.size()) ++last;
    return {first, last};
}

} // namespace lsection::sheet

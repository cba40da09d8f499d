// The values of every chainage in the bands (chainage, levels, bank height
// and cutting depth, side levels), and the ground and side lines through them.
#include "lsection/SheetParts.h"

#include "platform/vb/Vb.h"

namespace lsection::sheet {
namespace {

// A zero reading shows as "--", since the value table stores "--" and empty cells as 0.
QString levelOrDashes(float v) { return v == 0 ? QStringLiteral("--") : vb::Format(v, "#0.000"); }

// With "Chainages in Meter" ticked the plain number is written; otherwise the km/metres label is
// written.
QString chainageText(const Sheet& s, float chainage) {
    return s.boxes.chkChn1 ? vb::CStr(chainage) : kmSlashMetres(chainage);
}

// Each value is one step. An empty layer skips putOn, and a negative colour box leaves the text in
// the colour it was added with.
void value(Sheet& s, const QString& text, double x, double y, int colourBox = -1, const QString& layer = {}) {
    s.step([&] {
        cad::Text* t = upright(s, text, x, y);
        if (!layer.isEmpty()) putOn(s, t, layer);
        if (colourBox >= 0) t->setColor(colourOf(s.boxes.txtCol[size_t(colourBox)]));
    });
}

// Every row is paired, zeros included, so that profilePieces can break the line where a level is
// missing.
std::vector<std::pair<double, double>> series(const Sheet& s, int column) {
    std::vector<std::pair<double, double>> out;
    out.reserve(s.rows.size());
    for (const Values& v : s.rows) out.emplace_back(v[col::Chn], v[size_t(column)]);
    return out;
}

} // namespace

void drawValues(Sheet& s) {
    const LSectBoxes& b = s.boxes;
    for (const Values& v : s.rows) {
        // The upright text is set 0.1 off the chainage's grid x.
        const double x = s.f.x(v[col::Chn]) + 0.1;
        value(s, chainageText(s, v[col::Chn]), x, s.alignmentLayout ? -7.1 : -5.9);
        value(s, vb::Format(v[col::GRL], "#0.000"), x, -4.7, 0);
        // "Only GRL": the rows of formation, bank and cutting carry no
        // captions, so they carry no values either.
        if (!b.chkOnlyGRL) {
            value(s, vb::Format(v[col::FRL], "#0.000"), x, -3.5, 1);
            const float bank = v[col::HtEmb], cut = v[col::DtCut];
            // A single row carries the bank height as it is or the cutting depth in brackets; when
            // both are non-zero the bank wins.
            if (b.chkNtive) {
                value(s, bank != 0 ? vb::Format(bank, "#0.000")
                                   : cut != 0 ? vb::Format(cut, "(#0.000)") : QStringLiteral("--"),
                      x, -2.3);
            } else {
                value(s, levelOrDashes(bank), x, -2.3);
                value(s, levelOrDashes(cut), x, -1.1);
            }
        }
        // Side values step down 1.2 per row from -7.1, the same pitch as the side captions.
        double y = -7.1;
        for (Side side : kRowOrder) {
            if (!b.side(side)) continue;
            const SideInfo& info = sideInfo(side);
            value(s, levelOrDashes(v[size_t(info.leftCol)]), x, y -= 1.2, info.leftColour, s.refs.of(side, false));
            value(s, levelOrDashes(v[size_t(info.rightCol)]), x, y -= 1.2, info.rightColour, s.refs.of(side, true));
        }
        // Every row leaves the same y, so the cursor does not depend on the row count; an empty
        // table leaves it where the captions put it.
        s.cursor = float(y);
    }
}

void drawProfiles(Sheet& s) {
    const LSectBoxes& b = s.boxes;
    // The ground line takes colour box 0 and is dashed when "Dashed Ground Line" is ticked.
    for (cad::LWPolyline* p : drawProfile(s, series(s, col::GRL), b.txtCol[0]))
        if (b.chkGLD) s.step([&] { p->setLinetype(QStringLiteral("DASHED")); });
    for (Side side : kLineOrder) {
        if (!b.side(side)) continue;
        const SideInfo& info = sideInfo(side);
        // Left and right lines of each ticked side take their own colour boxes and are moved onto
        // the side's left or right sub-layer.
        for (bool right : {false, true}) {
            const QString& box = b.txtCol[size_t(right ? info.rightColour : info.leftColour)];
            for (cad::LWPolyline* p : drawProfile(s, series(s, right ? info.rightCol : info.leftCol), box))
                s.step([&] { putOn(s, p, s.refs.of(side, right)); });
        }
    }
}

} // namespace lsection::sheet

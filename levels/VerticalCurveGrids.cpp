/*
 * Lays out, fills and edits the two grids of the curve window. fillApexGrid copies the apexes from
 * the grade-line grid, skipping rows with no chainage. It takes curve lengths from stored VCur
 * rows with the same chainage text and recomputes distances, incoming grades and grade
 * differences. showStoredCurves repaints saved VCur rows in the colour their Remk letter stands
 * for. The key handlers let only the Lvc. column be typed, and vcurveCsvLines builds the export
 * text, heading row included.
 */
#include "levels/VerticalCurveGrids.h"

#include "core/clsOrvaneG2.h"
#include "levels/GradeLineGrid.h"
#include "levels/GridKeys.h"
#include "levels/VerticalCurveDesign.h"
#include "platform/db/TextCompare.h"
#include "platform/files/Csv.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/GridHeadings.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"

#include <cmath>

namespace levels {
namespace {

const ui::Heading kApexHeadings[apexcol::Count] = {{"Apex", 500}, {"Chainage", 1000}, {"Dist.", 650}, {"F.R.L.", 900},
                                                   {"Grade", 900}, {"Diff.", 700},    {"Lvc.", 900}};
const ui::Heading kDesignHeadings[vccol::Count] = {{"SNo", 500},   {"Chainage", 1400}, {"Dist.", 900}, {"Xn", 900},
                                                   {"F.R.L.", 1000}, {"G1", 900},      {"G2", 900},    {"Lvc.", 700},
                                                   {"Yn", 900},    {"Final", 1000},    {"C.No", 400},  {"G.R.L.", 1000}};

// The reverse of the Remk letters written by curveRowsOf; C or any other text gives the window
// background.
uint32_t kindColour(const QString& remk) {
    if (remk == u"A") return pointColour(PointType::Apex);
    if (remk == u"S") return pointColour(PointType::Start);
    if (remk == u"E") return pointColour(PointType::End);
    if (remk == u"G") return pointColour(PointType::Grade);
    return kCurveWindowBack;
}

} // namespace

void layoutApexGrid(ui::GridModel& apex) { ui::layoutNumberedList(apex, kApexHeadings, apexcol::Count); }
void layoutDesignGrid(ui::GridModel& design) { ui::layoutNumberedList(design, kDesignHeadings, vccol::Count); }

void fillApexGrid(ui::GridModel& apex, const ui::GridModel& gradeLine, const std::vector<VcurRow>& stored) {
    // A row without a chainage (the empty row Enter opens below the last one)
    // is no apex.
    std::vector<int> source;
    for (int r = 1; r < gradeLine.rows(); ++r)
        if (!gradeLine.text(r, gradecol::Chn).trimmed().isEmpty()) source.push_back(r);
    HiddenGrid hidden(apex);
    // At least one data row even when no grade-line row has a chainage.
    apex.setRows(std::max(2, int(source.size()) + 1));
    // Indexed by apex grid row; index 0 stays unused.
    std::vector<double> at(size_t(apex.rows()), 0);
    std::vector<float> grade(size_t(apex.rows()), 0);
    for (int r = 1; r <= int(source.size()); ++r) {
        const int from = source[size_t(r) - 1];
        const QString chn = gradeLine.text(from, gradecol::Chn);
        at[size_t(r)] = G2().StoF(chn);
        apex.setText(r, apexcol::Apex, QString::number(r));
        apex.setText(r, apexcol::Chn, chn);
        apex.setText(r, apexcol::Frl, gradeLine.text(from, gradecol::Frl));
        QString dist = QStringLiteral("--");
        if (r > 1) {
            // The absolute difference, so apexes out of order still show a positive distance; a
            // zero distance keeps "--".
            const float d = float(std::fabs(at[size_t(r)] - at[size_t(r) - 1]));
            if (d != 0) dist = vb::CStr(d);
        }
        apex.setText(r, apexcol::Dist, dist);
        for (const VcurRow& v : stored)
            if (db::textEqual(v.chn, chn)) {
                // The first stored row with the same chainage text decides; a length of 0 or less
                // writes nothing.
                if (v.LVc > 0) apex.setText(r, apexcol::Lvc, vb::CStr(v.LVc));
                break;
            }
        if (r == 1) continue;
        // The incoming grade from the chainages and levels of this apex and
        // the one before it; 0 where both share a chainage.
        const float run = float(at[size_t(r)] - at[size_t(r) - 1]);
        const double rise = vb::Val(apex.text(r, apexcol::Frl)) - vb::Val(apex.text(r - 1, apexcol::Frl));
        // Grade in percent with a signed run. Example: chainages 0 and 200 with F.R.L. 100.000 and
        // 102.000 give 1.0000.
        grade[size_t(r)] = run == 0 ? 0.0f : float(100 * rise / double(run));
        apex.setText(r, apexcol::Grade, vb::Format(grade[size_t(r)], "#0.0000"));
        // Diff goes on the previous apex: its incoming grade minus this one's, the change of grade
        // there. Example: 1.0 then -0.5 gives 1.50. Apex 1 and the last apex get none.
        if (r >= 3)
            apex.setText(r - 1, apexcol::Diff, vb::Format(grade[size_t(r) - 1] - grade[size_t(r)], "#0.00"));
    }
}

void showStoredCurves(ui::GridModel& design, const std::vector<VcurRow>& stored) {
    if (stored.empty()) return;
    HiddenGrid hidden(design);
    design.setRows(int(stored.size()) + 1);
    for (size_t k = 0; k < stored.size(); ++k) {
        const int r = int(k) + 1;
        const VcurRow& v = stored[k];
        // Listed in column order Dist to Final, so nums[c − Dist] lines up with column c.
        const double nums[] = {v.Dist, v.Xn, v.FRL, v.g1, v.g2, v.LVc, v.Yn, v.FFrl};
        design.setText(r, vccol::SNo, vb::CStr(v.SNo));
        design.setText(r, vccol::Chn, v.chn);
        for (int c = vccol::Dist; c <= vccol::Final; ++c) design.setText(r, c, vb::CStr(nums[c - vccol::Dist]));
        design.setText(r, vccol::CNo, v.CurN > 0 ? vb::CStr(v.CurN) : QString());
        // A curve number or ground level of 0 shows as an empty cell.
        design.setText(r, vccol::Grl, v.Grl != 0 ? vb::CStr(v.Grl) : QString());
        const uint32_t colour = kindColour(v.Remk);
        for (int c = vccol::Chn; c <= vccol::Grl; ++c) design.setBackColour(r, c, colour);
    }
}

void clearDesignGrid(ui::GridModel& design) {
    design.setRows(2);
    // The text and colour of Chainage to G.R.L. are cleared; SNo is not touched.
    for (int c = vccol::Chn; c <= vccol::Grl; ++c) {
        design.setText(1, c, QString());
        design.setBackColour(1, c, vb::vbWhite);
    }
    design.setCol(vccol::Chn);
}

void apexKeyDown(ui::GridModel& apex, int keyCode) {
    if (keyCode == ui::key::F12) ui::stepFontSize(apex);
    else if (keyCode == ui::key::Delete && apex.col() == apexcol::Lvc) apex.setText(QString());
}

void apexKeyPress(ui::GridModel& apex, int keyAscii) {
    if (apex.col() != apexcol::Lvc) return;
    if (keyAscii == ui::key::Return) {
        // Enter on the last row stays put.
        if (apex.row() < apex.rows() - 1) apex.setRow(apex.row() + 1);
        return;
    }
    const QString t = apex.text();
    if (keyAscii == ui::key::Back) {
        if (!t.isEmpty()) apex.setText(t.left(t.size() - 1));
    } else if (keyAscii >= '0' && keyAscii <= '9') {
        // Only digits are appended; other characters add nothing here.
        apex.setText(t + QChar(keyAscii));
    }
}

QStringList vcurveCsvLines(const ui::GridModel& design, const QString& nameOfWork) {
    QStringList lines;
    QString name = QStringLiteral("Name of Work : ") + nameOfWork;
    // Quotes in the name are doubled, and the whole line is quoted so it reads as one CSV field.
    name.replace(u'"', QStringLiteral("\"\""));
    lines << u'"' + name + u'"';
    lines << QStringLiteral("Vertival Curve Stament");
    for (int r = 0; r < design.rows(); ++r) {
        QString line;
        // Every field, the last included, is followed by a comma.
        for (int c = 0; c < vccol::Count; ++c) line += files::csvField(design.text(r, c)) + u',';
        lines << line;
    }
    lines << QString();
    return lines;
}

} // namespace levels

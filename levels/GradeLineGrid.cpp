/*
 * Keeps the grade-line grid: lays it out, fills it from stored change points, reacts to keys,
 * inserts and deletes rows, and reads back what Save stores. Enter walks right along a row and
 * then down; only leaving the last column of the last row derives that row's level and distance
 * from the row above and appends a new numbered row. Column 0 holds the row number and is never
 * shifted by row insertion or deletion, since those loops start at Chn.
 */
#include "levels/GradeLineGrid.h"

#include "core/clsOrvaneG2.h"
#include "levels/GridKeys.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/GridHeadings.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"

#include <cmath>

namespace levels {
namespace {

using namespace gradecol;

const ui::Heading kHeadings[Count] = {{"SNo", 400},   {"Chainage", 900}, {"Dist", 700},
                                      {"Slope", 700}, {"F.R.L.", 900},   {"F.R.L.", 900}};

// Enter on the last column of the last row.
void closeLastRow(ui::GridModel& g) {
    const int r = g.row();
    // Row 1 has no row above, so its level stays as typed and only the new row is added.
    if (r > 1) {
        const float level = float(vb::Val(g.text(r - 1, Frl)));
        const float slope = float(vb::Val(g.text(r - 1, Slope)));
        const float above = float(G2().StoF(g.text(r - 1, Chn)) / 1000);
        const float here = float(G2().StoF(g.text(r, Chn)) / 1000);
        // The rise is the StoF difference times slope / 100, so slope reads as a percent: a
        // difference of 500, slope 2 and level 100 give a level of 110 and Dist 500.
        const float d = here - above;
        g.setText(r, Frl, vb::CStr(float(double(d) * slope * 10 + level)));
        g.setText(r, Dist, vb::CStr(float(double(d) * 1000)));
    }
    appendNumberedRow(g);
}

void enter(ui::GridModel& g) {
    // Stop is the last column; before it, Enter only moves one column right.
    if (g.col() < Stop) {
        g.setCol(g.col() + 1);
        return;
    }
    // Row 0 is the heading, so rows() - 1 is the last data row.
    if (g.row() < g.rows() - 1) {
        g.setCurrent(g.row() + 1, Chn);
        return;
    }
    closeLastRow(g);
}

} // namespace

void layoutGradeGrid(ui::GridModel& g) {
    ui::layoutNumberedList(g, kHeadings, Count);
}

void loadGradeGrid(ui::GridModel& g, const std::vector<FrlRow>& rows) {
    // An empty table leaves the grid as laid out.
    if (rows.empty()) return;
    HiddenGrid hidden(g);
    // One extra row for the heading, so data row r holds rows[r - 1].
    g.setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        g.setText(r, SNo, QString::number(r));
        g.setText(r, Chn, rows[i].chn);
        QString dist = QStringLiteral("--");
        if (i > 0) {
            // Dist is the absolute chainage step from the previous row; the first row and a zero
            // step show "--".
            const float d = float(std::fabs(G2().StoF(rows[i].chn) - G2().StoF(rows[i - 1].chn)));
            if (d != 0) dist = vb::CStr(d);
        }
        g.setText(r, Dist, dist);
        g.setText(r, Slope, vb::CStr(rows[i].sLp));
        g.setText(r, Frl, vb::CStr(rows[i].FRL));
        g.setText(r, Stop, QString());
    }
}

GradeKey gradeKeyDown(ui::GridModel& g, bool editing, int keyCode) {
    switch (keyCode) {
    case ui::key::F1:
        return GradeKey::Help;
    case ui::key::F12:
        ui::stepFontSize(g);
        break;
    case ui::key::Delete:
        if (editing) g.setText(QString());
        break;
    default:
        break;
    }
    return GradeKey::None;
}

void gradeKeyPress(ui::GridModel& g, bool editing, int keyAscii) {
    if (!editing) return;
    if (keyAscii == ui::key::Return) {
        enter(g);
        return;
    }
    // Keys outside the typing filter are ignored.
    typeIntoCell(g, g.row(), g.col(), keyAscii);
}

void gradeInsertRow(ui::GridModel& g) {
    const int cur = g.row();
    g.setRows(g.rows() + 1);
    // Copying runs from the bottom up so no row is overwritten before it has been copied down; the
    // current row is then cleared.
    for (int r = g.rows() - 2; r >= cur; --r)
        for (int c = Chn; c < Count; ++c) g.setText(r + 1, c, g.text(r, c));
    for (int c = Chn; c < Count; ++c) g.setText(cur, c, QString());
}

void gradeDeleteRow(ui::GridModel& g) {
    const int cur = g.row();
    // Two rows means the heading plus one data row: that row is emptied instead of removed, so the
    // grid keeps a row to type into.
    if (g.rows() <= 2) {
        for (int c = Chn; c < Count; ++c) g.setText(1, c, QString());
        return;
    }
    // Rows below the current one move up by one and the now-duplicate last row is dropped.
    for (int r = cur; r < g.rows() - 1; ++r)
        for (int c = Chn; c < Count; ++c) g.setText(r, c, g.text(r + 1, c));
    g.removeRow(g.rows() - 1);
}

std::vector<FrlRow> gradeRowsToSave(const ui::GridModel& g) {
    std::vector<FrlRow> out;
    QString lastChn, lastFrl;
    for (int r = 1; r < g.rows(); ++r) {
        const QString chn = g.text(r, Chn);
        if (chn.isEmpty()) continue;
        const QString frl = g.text(r, Frl);
        // Duplicates are judged by text against the last stored row only, so "1" and "1.0" at the
        // same chainage both stay, blank rows between repeats do not break the match, and a repeat
        // after a different row is kept.
        if (!out.empty() && chn == lastChn && frl == lastFrl) continue;
        out.push_back({chn, vb::Val(g.text(r, Slope)), vb::Val(frl)});
        lastChn = chn;
        lastFrl = frl;
    }
    return out;
}

} // namespace levels

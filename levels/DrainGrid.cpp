/*
 * Lays out, loads, edits and reads back a drain invert-line grid. Key handling is split:
 * drainKeyDown reports window actions (font step, new-value box) and handles Delete, while
 * drainKeyPress handles Enter, the remark letters and typing, all only in edit mode. On the last
 * row Enter derives the distance and invert level from the row above before a new row opens.
 */
#include "levels/DrainGrid.h"

#include "core/clsOrvaneG2.h"
#include "levels/GridKeys.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridHeadings.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"

namespace levels {
namespace {

using namespace draincol;

const ui::Heading kHeadings[Count] = {{"SNo", 400},   {"Chainage", 900}, {"Dist", 700},
                                      {"Slope", 900}, {"Int.R.L.", 900}, {"Remark.", 1100}};

void enter(ui::GridModel& g) {
    const int r = g.row();
    // Enter walks right across the columns up to Remark, then goes down to the next row's
    // chainage.
    if (g.col() < Remark) {
        g.setCol(g.col() + 1);
        return;
    }
    if (r < g.rows() - 1) {
        g.setCurrent(r + 1, Chn);
        return;
    }
    if (r > 1) {
        // The slope of the earlier row, read here as a percentage.
        const float here = float(G2().StoF(g.text(r, Chn)) / 1000);
        const float before = float(G2().StoF(g.text(r - 1, Chn)) / 1000);
        const float s = float(vb::Val(g.text(r - 1, Slope)));
        const float d = here - before;
        g.setText(r, Irl, vb::CStr(float(vb::Val(g.text(r - 1, Irl)) + double(d) * s * 10)));
        g.setText(r, Dist, vb::CStr(float(double(d) * 1000)));
    }
    // On row 1 nothing is derived; a row is appended in either case.
    appendNumberedRow(g);
}

} // namespace

void layoutDrainGrid(ui::GridModel& g) {
    ui::layoutNumberedList(g, kHeadings, Count);
}

void loadDrainGrid(ui::GridModel& g, const std::vector<DrainRow>& rows) {
    if (rows.empty()) return;
    HiddenGrid hidden(g);
    // One row more than the data, for the heading row.
    g.setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        g.setText(r, SNo, QString::number(r));
        g.setText(r, Chn, rows[i].chn);
        g.setText(r, Dist, vb::CStr(rows[i].Dist));
        g.setText(r, Slope, vb::CStr(rows[i].g1));
        // The remark column is not loaded and stays empty.
        g.setText(r, Irl, vb::CStr(rows[i].FRL));
    }
}

DrainKey drainKeyDown(ui::GridModel& g, bool editing, int keyCode) {
    // F12 is checked before the mode, so it works outside edit mode too.
    if (keyCode == ui::key::F12) return DrainKey::FontStep;
    if (!editing) return DrainKey::None;
    if (keyCode == ui::key::Delete) g.setText(QString());
    else if (keyCode == ui::key::F2) return DrainKey::NewValue;
    return DrainKey::None;
}

void askNewValue(ui::GridModel& g) {
    g.setText(ui::InputBox(QStringLiteral("Enter new Value:"), QStringLiteral("New Value"), g.text()));
}

void drainKeyPress(ui::GridModel& g, bool editing, int keyAscii) {
    if (!editing) return;
    if (keyAscii == ui::key::Return) {
        enter(g);
        return;
    }
    switch (keyAscii) {
    // The letters write the remark of the current row whatever column is selected, and the letter
    // itself is not typed.
    case 'c': case 'C': g.setText(g.row(), Remark, QStringLiteral("CDWork")); return;
    case 'b': case 'B': g.setText(g.row(), Remark, QStringLiteral("Bridge")); return;
    case 'p': case 'P': g.setText(g.row(), Remark, QStringLiteral("Pipe")); return;
    default: break;
    }
    typeIntoCell(g, g.row(), g.col(), keyAscii);
}

void clearDrainGrid(ui::GridModel& g) {
    g.setRows(2);
    // Starting at Chn leaves the serial "1" in place.
    for (int c = Chn; c < Count; ++c) g.setText(1, c, QString());
}

std::vector<DrainRow> drainRowsToSave(const ui::GridModel& g) {
    std::vector<DrainRow> out;
    for (int r = 1; r < g.rows(); ++r) {
        const QString chn = g.text(r, Chn);
        // A chainage of only spaces counts as empty; other chainages are stored as typed,
        // untrimmed.
        if (vb::Trim(chn).isEmpty()) continue;
        out.push_back({chn, vb::Val(g.text(r, Dist)), vb::Val(g.text(r, Slope)), vb::Val(g.text(r, Irl))});
    }
    return out;
}

} // namespace levels

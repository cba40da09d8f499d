/*
 * Implements the book grids' KeyDown function keys. bookKeyDown passes each key to a helper that
 * works on the current cell, and catches vb::Error so a failure becomes a message, silent for
 * permission denied, while the key still counts as handled. Only F2 and F3 touch the caller's
 * changed flag.
 */
#include "levelbook/FunctionKeys.h"

#include "core/clsOrvaneG2.h"
#include "levelbook/BookGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <optional>

namespace levelbook {

namespace {

void newValue(ui::GridModel& g, bool& changed) {
    const QString answer = ui::InputBox(QStringLiteral("Enter New Value "), QStringLiteral("Check"), g.text());
    // A cancelled or empty answer keeps the cell's text but still sets changed.
    if (!answer.isEmpty()) g.setText(answer);
    changed = true;
}

void addNumber(ui::GridModel& g, bool& changed) {
    const float v = float(vb::Val(ui::InputBox(QStringLiteral("Enter Number to Add OR Subtract..."), QStringLiteral("Check"))));
    // An answer of 0, or one that is not a number, leaves the cell and changed as they were.
    if (v == 0) return;
    g.setText(vb::Format(double(v) + cellValue(g.text()), "#0.0##"));
    changed = true;
}

void foreSightFromLevel(ui::GridModel& g) {
    const QString answer =
        ui::InputBox(QStringLiteral("Enter RL for calculate FS"), QStringLiteral("FS Calculation"), QStringLiteral("100"));
    const double rl = vb::Val(answer);
    if (rl == 0) return;
    const int row = g.row();
    std::optional<double> hi;
    // The nearest height of instrument above the row is used. HI 102.345 with an RL of 100 gives
    // an F.S. of 2.345; with no height above, "0.0".
    for (int r = row - 1; r >= 1; --r)
        if (!g.isEmpty(r, col::HI)) {
            hi = cellValue(g, r, col::HI);
            break;
        }
    // The level is stored as typed, not reformatted.
    g.setText(row, col::RL, answer);
    g.setText(row, col::FS, hi ? G2().Fm3(float(*hi - rl)) : QStringLiteral("0.0"));
    g.setCurrent(row, col::FS);
}

void upToMark(ui::GridModel& g) {
    int r = g.row() - 1;
    // The search stops above row 1. With no marked line, or from row 1, the cursor lands on row 1.
    for (; r > 1; --r)
        if (g.backColour(r, col::Chn) == colour::Mark) break;
    g.setCurrent(std::max(r, 1), col::Chn);
}

} // namespace

void cycleFontSize(ui::GridModel& g) {
    const float size = g.fontSize();
    const float next = ui::nextFontSize(size);
    if (next == size) return;
    const double factor = next > size ? 1.25 : 0.625;
    g.setFontSize(next);
    for (int c = 0; c < g.cols(); ++c) {
        // A negative width means the default width, which is scaled in its place. Going down, 700
        // times 0.625 is 437.5, which rounds to 438.
        const int w = g.colWidth(c) < 0 ? ui::GridModel::DefaultColWidth : g.colWidth(c);
        g.setColWidth(c, int(vb::Round(double(w) * factor)));
    }
}

bool bookKeyDown(ui::GridModel& g, int keyCode, bool& changed) {
    try {
        switch (keyCode) {
        case ui::key::Delete: g.setText(QString()); return true;
        case ui::key::F2: newValue(g, changed); return true;
        case ui::key::F3: addNumber(g, changed); return true;
        case ui::key::F6: foreSightFromLevel(g); return true;
        case ui::key::F9: upToMark(g); return true;
        case ui::key::F12: cycleFontSize(g); return true;
        default: return false;
        }
    } catch (const vb::Error& e) {
        if (e.number() != vb::err::PermissionDenied) ui::MsgBox(e.description());
        // The key still counts as handled even though it failed, so the caller does not treat it
        // as an ordinary key.
        return true;
    }
}

} // namespace levelbook

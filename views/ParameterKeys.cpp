/*
 * Turns key presses in the section parameter grid into edits of the current cell, marking each
 * changed cell through alter::markCell so that a later Update knows what to write. keyPress
 * handles character keys, and the Lock column is dealt with before any other column rule; keyDown
 * handles Delete and the F12 font cycle. firstKeyTyped_ is shared state: moveDown and
 * rowColChanged clear it, and the first digit after that replaces the cell's text. The column
 * widths captured at construction are the base that every F12 step scales from.
 */
#include "views/ParameterKeys.h"

#include "alterations/GridSupport.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "views/ParameterTable.h"

#include <cmath>

namespace views {
namespace {

using namespace pcol;

// Left columns of the pairs where "/" splits a value evenly with the column to their right.
bool isHalving(int c) { return c == CarriageL || c == ShoulderL || c == FormationL; }
// Right columns of every pair that "y" fills from its Left neighbour: 2, 4, 6 and 8, then the odd
// columns 13 to 23.
bool isCopy(int c) {
    return c == CarriageR || c == ShoulderR || c == FormationR || c == CamberR ||
           (c >= BottomR && c <= CuttingR && c % 2 == 1);
}

// Scale from the widths at 8.25 points; e.g. the 340-wide Lock column becomes 531 at 12 points
// (340 × 1.5625 = 531.25). Any other size, 8.25 included, gives 1.
double widthFactor(float points) {
    if (points == 9.75f) return 1.25;
    if (points == 12.0f) return 1.5625;
    return 1.0;
}

} // namespace

ParameterKeys::ParameterKeys(ui::GridModel& g) : g_(g) {
    // One width per column present now; keyDown stops at the shorter of the two counts, so columns
    // added later keep their width under F12.
    for (int c = 0; c < g.cols(); ++c) baseWidths_.push_back(g.colWidth(c));
}

void ParameterKeys::mark(int row, int col) { alter::markCell(g_, row, col); }

void ParameterKeys::moveDown() {
    // Stops at rows - 2, so with rows 0 to 6 the cursor goes no lower than row 5 and the bottom
    // row is never entered; clearing firstKeyTyped_ makes the next digit replace the new cell.
    if (g_.row() < g_.rows() - 2) {
        g_.setRow(g_.row() + 1);
        firstKeyTyped_ = false;
    }
}

void ParameterKeys::setLock(bool locked) {
    const int r = g_.row();
    g_.setText(r, Lock, locked ? QStringLiteral("L") : QStringLiteral("U"));
    // Starts at column 1 so the chainage keeps its colours; unlocking paints black on white, which
    // also clears any grey left by fillRow.
    for (int c = 1; c < Count; ++c) {
        g_.setForeColour(r, c, locked ? vb::vbRed : vb::vbBlack);
        g_.setBackColour(r, c, locked ? vb::RGB(200, 200, 200) : vb::vbWhite);
    }
}

void ParameterKeys::keyPress(int keyAscii) {
    const int r = g_.row(), c = g_.col();
    // Heading rows and the chainage column take no keys.
    if (r < FirstData || c < 1) return;
    const QChar ch = QChar(keyAscii).toLower();
    const QString t = g_.text();

    // The lock column takes "l" and "u" only; Enter still moves down.
    if (c == Lock) {
        if (ch == u'l' || ch == u'u') {
            setLock(ch == u'l');
            mark(r, c);
        } else if (keyAscii == ui::key::Return) {
            moveDown();
        }
        return;
    }
    if (ch == u's') {
        if (r == FirstData) return;
        g_.setText(g_.text(r - 1, c));
        mark(r, c);
        return;
    }
    // E.g. "7" in Carriage Left gives "3.5" in both Carriage cells; the Right cell is marked here
    // and the Left one by the mark at the end.
    if (ch == u'/' && isHalving(c)) {
        const QString half = vb::CStr(vb::Val(t) / 2);
        g_.setText(half);
        g_.setText(r, c + 1, half);
        mark(r, c + 1);
    } else if (ch == u'y' && isCopy(c)) {
        g_.setText(g_.text(r, c - 1));
    } else if ((ch == u'+' || ch == u'-') && c != SuperElevation && c != GutterL && c != GutterR) {
        const bool add = ch == u'+';
        const QString answer = add ? ui::InputBox(QStringLiteral("Enter Value to add:"), QStringLiteral("Addition"),
                                                  QStringLiteral("0"))
                                   : ui::InputBox(QStringLiteral("Enter Value to substract:"),
                                                  QStringLiteral("Substruction"), QStringLiteral("0"));
        const double v = vb::Val(t), x = vb::Val(answer);
        g_.setText(vb::Format(add ? v + x : v - x, u"#0.0##"));
    } else if (c == SuperElevation) {
        g_.setText(ch == u'l' ? QStringLiteral("Left") : ch == u'r' ? QStringLiteral("Right") : QStringLiteral("--"));
    } else if (c == GutterL || c == GutterR) {
        g_.setText(ch == u't' ? QStringLiteral("True") : QStringLiteral("False"));
    } else if (ch >= u'0' && ch <= u'9') {
        // After arriving in a cell, the first digit discards the old value, e.g. "12.5" then "3"
        // gives "3"; later digits append.
        if (!firstKeyTyped_) {
            g_.setText(QString());
            firstKeyTyped_ = true;
        }
        g_.setText(g_.text() + ch);
    } else if (ch == u'.') {
        // t is the text before this key, so a second "." is refused and leaves the cell unmarked.
        if (t.contains(u'.')) return;
        g_.setText(t + ch);
    } else if (keyAscii == ui::key::Back) {
        if (!t.isEmpty()) g_.setText(t.left(t.size() - 1));
    } else if (keyAscii == ui::key::Return) {
        moveDown();
    }
    // Every branch that did not return marks the current cell, including keys that changed
    // nothing.
    mark(g_.row(), g_.col());
}

void ParameterKeys::keyDown(int keyCode) {
    if (keyCode == ui::key::Delete) {
        // Unlike keyPress, this writes without marking, so an emptied cell is only sent by Update
        // if it was already marked.
        if (g_.row() >= FirstData && g_.col() != Lock) g_.setText(QString());
    } else if (keyCode == ui::key::F12) {
        const float next = ui::nextFontSize(g_.fontSize());
        // At a size where nextFontSize gives no change, the widths are left as they are.
        if (next == g_.fontSize()) return;
        g_.setFontSize(next);
        // From the widths at 8.25 points each time, so a full cycle gives them back.
        const double f = widthFactor(next);
        for (int c = 0; c < g_.cols() && c < int(baseWidths_.size()); ++c)
            g_.setColWidth(c, int(std::nearbyint(baseWidths_[size_t(c)] * f)));
    }
}

} // namespace views

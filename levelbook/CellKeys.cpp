/*
 * The shared key commands read and move the grid's current cell and selection through GridModel,
 * and reach the clipboard and input boxes through the dialog service. Several of them end by
 * moving the cursor, so the next keystroke lands on the column that comes next in entry.
 */
#include "levelbook/CellKeys.h"

#include "levelbook/BookGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"

namespace levelbook {

void copyBlock(ui::GridModel& g) {
    const int top = g.selTop(), bottom = g.selBottom(), left = g.selLeft(), right = g.selRight();
    QString out;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) out += g.text(r, c) + QChar(9);
        out += QChar(13);
    }
    ui::dialogs().setClipboardText(QString());
    ui::dialogs().setClipboardText(out);
    // Setting the current cell and selection end from the block's corners turns a selection
    // dragged in any direction into one running down and right. A selection dragged from (5,3) up
    // to (2,1) copies rows 2 to 5 and columns 1 to 3, then leaves the current cell at (2,1) and
    // the selection end at (5,3).
    g.setCurrent(top, left);
    g.setRowSel(bottom);
    g.setColSel(right);
}

void selectAll(ui::GridModel& g, int lastCol) {
    g.setCurrent(1, 0);
    g.setRowSel(g.rows() - 1);
    g.setColSel(lastCol);
}

bool pasteClipboard(ui::GridModel& g, int lastCol) {
    const QString text = ui::dialogs().clipboardText();
    if (text.isEmpty()) return false;
    const int startCol = g.col();
    QString cell = g.text();
    // flush writes the gathered text into whatever cell is current when it runs, so each call must
    // come before the cursor moves.
    auto flush = [&] { g.setText(cell); };
    for (const QChar ch : text) {
        if (ch == QChar(9)) {
            // A tab at lastCol is dropped without a flush, so the text after it keeps gathering in
            // that cell: with the cursor on lastCol, "a", tab, "b" appends "ab".
            if (g.col() < lastCol) {
                flush();
                g.setCol(g.col() + 1);
                cell.clear();
            }
        } else if (ch == QChar(13)) {
            flush();
            // The row is added before the move so that setCurrent stays inside the grid.
            if (g.row() == g.rows() - 1) g.setRows(g.rows() + 1);
            g.setCurrent(g.row() + 1, startCol);
            cell.clear();
        } else if (ch != QChar(10)) {
            cell += ch;
        }
    }
    flush();
    return true;
}

void nextKilometre(ui::GridModel& g) {
    // Val reads the first two characters: "02-540" gives 2, plus 1 is 3, padded to "03", then
    // "03-000".
    const double n = vb::Val(g.text().left(2)) + 1;
    QString km = vb::CStr(n);
    if (n < 10) km = QStringLiteral("0") + km;
    g.setText(km + QStringLiteral("-000"));
    g.setText(g.row(), col::Center, QStringLiteral("0"));
    g.setCol(col::IS);
}

void offsetFromPrevious(ui::GridModel& g) {
    const double sum = cellValue(g, g.row() - 1, g.col()) + cellValue(g.text());
    g.setText(vb::Format(sum, "#0.0##"));
    g.setCol(col::IS);
}

bool addToIntermediateSights(ui::GridModel& g) {
    const double v =
        vb::Val(ui::InputBox(QStringLiteral("Enter Value to Add..."), QStringLiteral("Addition"), QStringLiteral("0")));
    if (v == 0) return false;
    const int end = g.rowSel();
    if (end == g.row()) {
        g.setText(vb::Format(v + cellValue(g.text()), "#0.0##"));
        return true;
    }
    // setRow moves the cursor along, so it finishes on the selection's end row.
    for (int r = g.row(); r <= end; ++r) {
        g.setRow(r);
        g.setText(r, col::IS, vb::Format(v + cellValue(g, r, col::IS), "#0.0##"));
    }
    return true;
}

void negateSight(ui::GridModel& g) {
    const double v = cellValue(g.text());
    // A cell reading 0, or blank, becomes "-", and digits typed next follow the minus sign.
    g.setText(v != 0 ? vb::CStr(-v) : QStringLiteral("-"));
}

void makeChangePoint(ui::GridModel& g) {
    const int r = g.row();
    g.setText(r, col::Chn, QStringLiteral("CP"));
    // B.S., F.S., the level and the remark keep their values.
    for (int c : {col::Left, col::Center, col::Right, col::IS}) g.setText(r, c, QString());
    g.setCol(col::FS);
}

} // namespace levelbook

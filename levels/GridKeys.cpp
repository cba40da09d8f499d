/*
 * Typing filter for number cells and the bottom-row append of numbered lists, both acting straight
 * on the grid.
 */
#include "levels/GridKeys.h"

#include "platform/ui/KeyCodes.h"

namespace levels {

bool typeIntoCell(ui::GridModel& g, int row, int col, int keyAscii) {
    const QString t = g.text(row, col);
    if (keyAscii == ui::key::Back) {
        if (!t.isEmpty()) g.setText(row, col, t.left(t.size() - 1));
        return true;
    }
    if (keyAscii < 44 || keyAscii > 58) return false;
    const QChar ch(keyAscii);
    // A second point is swallowed: the key counts as handled but the text stays.
    if (ch == u'.' && t.contains(u'.')) return true;
    g.setText(row, col, t + ch);
    return true;
}

void appendNumberedRow(ui::GridModel& g) {
    g.setRows(g.rows() + 1);
    const int added = g.rows() - 1;
    g.setText(added, 0, QString::number(added));
    g.setCurrent(added, 1);
}

} // namespace levels

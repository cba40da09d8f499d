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
    if (ch == u'.' && t.contains(u'.')) return true;
    g.setText(row, col, t + ch);
    return true;
}

void writeHeadings(ui::GridModel& g, const Heading* headings, int count) {
    for (int c = 0; c < count; ++c) {
        g.setText(0, c, QString::fromLatin1(headings[c].text));
        g.setColWidth(c, headings[c].width);
        g.setBold(0, c, true);
        g.setAlignment(0, c, ui::Align::Centre);
    }
}

} // namespace levels

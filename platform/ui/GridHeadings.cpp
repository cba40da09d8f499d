#include "platform/ui/GridHeadings.h"

namespace ui {

void writeHeadings(GridModel& g, const Heading* headings, int count) {
    for (int c = 0; c < count; ++c) {
        g.setText(0, c, QString::fromLatin1(headings[c].text));
        g.setColWidth(c, headings[c].width);
        g.setBold(0, c, true);
        g.setAlignment(0, c, Align::Centre);
    }
}

} // namespace ui

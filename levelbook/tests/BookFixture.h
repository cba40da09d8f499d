#pragma once
// Book grids for the level book's tests: a book laid out as the window lays it
// out, lines given as their ten cell texts, and the lines read back.
#include "levelbook/BookGrid.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QStringList>
#include <initializer_list>
#include <ostream>

namespace booktest {

using levelbook::col::BS;
using levelbook::col::Center;
using levelbook::col::Chn;
using levelbook::col::FS;
using levelbook::col::HI;
using levelbook::col::IS;
using levelbook::col::Left;
using levelbook::col::Remark;
using levelbook::col::Right;
using levelbook::col::RL;

// One line: chainage, left, centre, right, B.S., I.S., F.S., H.I., R.L., remark.
using Line = std::initializer_list<const char*>;

inline ui::GridModel book(std::initializer_list<Line> lines) {
    ui::GridModel g;
    levelbook::setupBook(g);
    g.setRows(std::max<int>(int(lines.size()), 1) + 1);
    int r = 1;
    for (const Line& l : lines) {
        int c = 0;
        for (const char* t : l) g.setText(r, c++, QString::fromUtf8(t));
        ++r;
    }
    return g;
}

// The ten texts of a line joined by "|".
inline QString line(const ui::GridModel& g, int r) {
    QStringList out;
    for (int c = 0; c < levelbook::col::Count; ++c) out << g.text(r, c);
    return out.join(u'|');
}

inline QStringList column(const ui::GridModel& g, int c) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r) out << g.text(r, c);
    return out;
}

} // namespace booktest

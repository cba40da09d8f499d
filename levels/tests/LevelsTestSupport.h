#pragma once
// Helpers of the grade-line, curve and drain tests.
#include "levels/LevelRows.h"
#include "platform/ui/GridModel.h"
#include "tests/support/QtPrint.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <vector>

namespace levels {
inline void PrintTo(const LevelChange& c, std::ostream* os) {
    *os << c.chn.toStdString() << " -> " << c.FRL;
}
inline void PrintTo(const InvertChange& c, std::ostream* os) {
    *os << c.chn.toStdString() << " -> ";
    if (c.level) *os << *c.level;
    else *os << "Null";
}
} // namespace levels

namespace levelstest {

// Chainage texts "00-000", "00-050", ... from `from` to `to` metres.
inline QStringList chainagesEvery(int step, int from, int to) {
    QStringList out;
    for (int m = from; m <= to; m += step)
        out << QStringLiteral("%1-%2").arg(m / 1000, 2, 10, QLatin1Char('0')).arg(m % 1000, 3, 10, QLatin1Char('0'));
    return out;
}

// The new level of each chainage the changes name.
template <class Change>
std::map<QString, Change> byChainage(const std::vector<Change>& changes) {
    std::map<QString, Change> out;
    for (const Change& c : changes) out[c.chn] = c;
    return out;
}

// The texts of one grid row from `first` to `last` column.
inline QStringList rowTexts(const ui::GridModel& g, int row, int first, int last) {
    QStringList out;
    for (int c = first; c <= last; ++c) out << g.text(row, c);
    return out;
}

} // namespace levelstest

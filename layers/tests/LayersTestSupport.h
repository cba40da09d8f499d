#pragma once
// What the layer and road-detail tests share: grid rows as text lists and
// keys typed into a grid.
#include "platform/ui/GridModel.h"

#include "tests/support/QtPrint.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>


namespace layerstest {

// Texts of columns c0 to c1 of row r.
inline QStringList rowTexts(const ui::GridModel& g, int r, int c0, int c1) {
    QStringList out;
    for (int c = c0; c <= c1; ++c) out << g.text(r, c);
    return out;
}
inline QStringList rowTexts(const ui::GridModel& g, int r) { return rowTexts(g, r, 0, g.cols() - 1); }

// Types each character of `keys` through a key-press handler; returns the
// messages it gave.
inline QStringList typeKeys(const QString& keys, const std::function<QString(int)>& press) {
    QStringList messages;
    for (QChar ch : keys)
        if (QString m = press(ch.unicode()); !m.isEmpty()) messages << m;
    return messages;
}

} // namespace layerstest


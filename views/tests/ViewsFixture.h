/*
 * Helpers shared by the table tests: a range choice from two chainages, the texts of one grid row,
 * the whole bytes of a written file, and a temporary folder whose path ends in a separator.
 */
#pragma once
// Small projects and helpers for the table tests.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace viewstest {

using alter::RangeChoice;
using alter::Section;

// The third field of the choice is always false here.
inline RangeChoice range(const QString& from, const QString& to) { return RangeChoice{from, to, false}; }

// A negative to means through the last column; both ends are included.
inline QStringList rowTexts(const ui::GridModel& g, int r, int from = 0, int to = -1) {
    QStringList out;
    for (int c = from; c <= (to < 0 ? g.cols() - 1 : to); ++c) out << g.text(r, c);
    return out;
}

// A file that cannot be opened gives empty bytes, so a comparison fails instead of throwing.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A project folder that goes away with the test.
struct TempFolder {
    QTemporaryDir dir;
    // The trailing separator lets tests append a file name directly, as with "RData.csv".
    QString path() const { return QDir::toNativeSeparators(dir.path()) + QDir::separator(); }
};

} // namespace viewstest

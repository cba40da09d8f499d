#pragma once
// Small helpers of the statement tests: sections built in a line, a project
// folder, scripted dialogs, the formulas of a written workbook, and workbooks
// read back by python3 with openpyxl.
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/GridModel.h"
#include "statements/StoredSection.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "tests/support/PeerReaders.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace stmttest {

// A section with its centre levels and areas; readings are added by the test.
inline stmt::StoredSection section(const QString& chn, double grl, double frl, double cut = 0, double fill = 0) {
    stmt::StoredSection s;
    s.row.chn = chn;
    s.row.Grl = grl;
    s.row.FRL = frl;
    s.row.LcA = cut;
    s.row.LfA = fill;
    return s;
}

inline store::CSectRow reading(const char* side, float oft, double grl, double frl) {
    store::CSectRow r;
    r.Side = QString::fromLatin1(side);
    r.oft = oft;
    r.Grl = grl;
    r.FRL = frl;
    return r;
}

// The texts of a grid row from column `from` to `to`.
inline QStringList rowTexts(const ui::GridModel& g, int row, int from, int to) {
    QStringList out;
    for (int c = from; c <= to; ++c) out << g.text(row, c);
    return out;
}

class FolderFixture : public testsupport::ScriptedDialogsFixture {
protected:
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }
    QString folder() const { return dir_.path() + u'/'; }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QByteArray bytes(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;
};

// A formula cell of a written workbook: its formula and the value stored with it.
struct FormulaCell {
    const char* cell;
    const char* formula;
    double value;
};

inline void expectFormulas(const sheet::SheetCells& c, std::initializer_list<FormulaCell> cells) {
    for (const FormulaCell& f : cells) {
        SCOPED_TRACE(f.cell);
        EXPECT_EQ(c.at(f.cell).formula, f.formula);
        EXPECT_NEAR(c.at(f.cell).number, f.value, 1e-9);
    }
}

inline bool haveOpenpyxl() { return testsupport::havePeer("openpyxl"); }

// The first sheet of a workbook as openpyxl sees it: "cells" maps a
// coordinate to [value, data type, bold], with "merges", "footer" and "titles".
inline QJsonObject openpyxlRead(const QString& file) {
    static const char* script = R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = [c.value, c.data_type, bool(c.font.b)]
print(json.dumps({"sheet": ws.title, "cells": cells,
                  "merges": sorted(str(r) for r in ws.merged_cells.ranges),
                  "footer": ws.oddFooter.center.text or "", "titles": ws.print_title_rows or ""}))
)PY";
    return testsupport::peerJson(QString::fromLatin1(script), {file});
}

} // namespace stmttest

#pragma once
// What the layer and road-detail tests share: grid rows as text lists, keys
// typed into a grid, and a project of the test's own sections with a main
// window state for the windows.
#include "core/MainState.h"
#include "platform/ui/GridModel.h"
#include "tests/project/ProjectFixture.h"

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

// An empty project (the tests add their sections) and the main window's state.
class LayersProject : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 0; }
    void SetUp() override {
        ProjectFixture::SetUp();
        main.folder = folder;
        main.name = QStringLiteral("Road A");
    }

    // A field of the first row of its table with that chainage; Null (or no row) is invalid.
    QVariant field(const fld::Field& f, const QString& chn) {
        db::Recordset rs = db().OpenQuery(QStringLiteral("SELECT %1 FROM %2 WHERE chn = ? ORDER BY rowid")
                                              .arg(f.text(), QString::fromLatin1(f.table)),
                                          {chn});
        const QVariant v = rs.Eof() ? QVariant() : rs.Value(f.view());
        rs.Close();
        return v;
    }
    // The formation level of a reading.
    QVariant readingFRL(const QString& chn, const QString& side, double oft) {
        db::Recordset rs =
            db().OpenQuery(QStringLiteral("SELECT FRL FROM CSect WHERE chn = ? AND Side = ? AND oft = ?"), {chn, side, oft});
        const QVariant v = rs.Eof() ? QVariant() : rs.Value(u"FRL");
        rs.Close();
        return v;
    }

    SimpleMainState main;
};

// Drives the modal window of class W that `open` shows: `drive` gets it.
template <class W, class Open, class Drive>
void driveModal(ui::ScriptedDialogs& dialogs, const char* windowClass, Open open, Drive drive) {
    bool driven = false;
    dialogs.expectModal(QString::fromLatin1(windowClass), [&](QWidget& w) {
        driven = true;
        drive(static_cast<W&>(w));
        return 0;
    });
    open();
    EXPECT_TRUE(driven) << windowClass;
}

} // namespace layerstest


#pragma once
// The section editor over a small generated project, offscreen, with a strict
// scripted dialog service: every prompt a test expects is queued first.
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/RowFields.h"
#include "xsection/edit/SectionEditor.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace edittest {

using edit::SectionEditor;

class EditorFixture : public testsupport::ScriptedDialogsFixture {
protected:
    // Chainages 00-000, 00-020, ... with `readings` readings each (centre included).
    virtual int chainages() const { return 6; }
    virtual int readings() const { return 7; }

    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        folder = QDir(dir.path()).absolutePath() + QLatin1Char('/');
        ProjectGenerator::Options o;
        o.chainages = chainages();
        o.readings = readings();
        ProjectGenerator::makeFile(folder + MdlRoad::kProjectFile, o);
        MdlRoad::OpnPrj(folder);
        state.folder = folder;
        host = std::make_unique<QWidget>();
        ed = std::make_unique<SectionEditor>(host.get(), state);
        ed->Form_Load();
    }
    void TearDown() override {
        ed.reset();
        host.reset();
        MdlRoad::ClsPrj();
        ScriptedDialogsFixture::TearDown();
    }

    // Selects a chainage in the list and loads it.
    void load(const QString& chn) {
        const int i = ed->list.indexOf(chn);
        ASSERT_GE(i, 0) << chn.toStdString();
        ed->list.setCurrent(i);
        ed->DoubleClick();
    }
    // Saves the section on screen as a stored chainage, answering the overwrite question.
    void saveOver(ui::Answer answer = ui::Answer::Yes) {
        dialogs().expectMessage(QStringLiteral("Chainage is allready exists! Do you want to overwrite?"), answer,
                                QStringLiteral("Verify"));
        ed->cmdSave_Click();
    }

    // A field of a stored section row (Null as an invalid QVariant); the row must exist.
    QVariant lsect(const QString& chn, const char* field) {
        db::Recordset rs = MdlRoad::DbRoad.OpenQuery(
            QStringLiteral("SELECT %1 FROM LSect WHERE chn = ?").arg(QLatin1String(field)), {chn});
        EXPECT_FALSE(rs.Eof()) << chn.toStdString();
        const QVariant v = rs.Eof() ? QVariant() : rs.Value(QLatin1String(field));
        rs.Close();
        return v;
    }
    bool hasSection(const QString& chn) { return count(QStringLiteral("LSect"), chn) > 0; }
    long long count(const QString& table, const QString& chn) {
        db::Recordset rs = MdlRoad::DbRoad.OpenQuery(
            QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE chn = ?").arg(table), {chn});
        const long long n = rs.Value(u"n").toLongLong();
        rs.Close();
        return n;
    }
    // The stored readings of a chainage: "L 0.75 100.123" in index order.
    QStringList readingsOf(const QString& chn) {
        QStringList out;
        db::Recordset rs = MdlRoad::DbRoad.OpenQuery(
            QStringLiteral("SELECT Side, oft, Grl FROM CSect WHERE chn = ? ORDER BY Side, oft"), {chn});
        while (!rs.Eof()) {
            out << rs.Value(u"Side").toString() + u' ' + vb::CStr(float(rs.Value(u"oft").toDouble())) + u' ' +
                       vb::CStr(vb::Round(rs.Value(u"Grl").toDouble(), 3));
            rs.MoveNext();
        }
        rs.Close();
        return out;
    }
    void exec(const QString& sql, const QVariantList& params = {}) { MdlRoad::DbRoad.Execute(sql, params); }

    // Adds a section row with its centre reading and side readings ("L 3 100"
    // items: side, offset, ground level), then refills the list.
    void addSection(const QString& chn, double grl, double frl, const QStringList& readings = {}) {
        exec(QStringLiteral("INSERT INTO LSect (chn, Grl, FRL, LRW, RRW) VALUES (?, ?, ?, 5, 5)"), {chn, grl, frl});
        exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?, 'C', 0, ?, ?)"), {chn, grl, frl});
        for (const QString& r : readings) {
            const QStringList p = r.split(u' ');
            exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?, ?, ?, ?)"),
                 {chn, p[0], vb::Val(p[1]), vb::Val(p[2])});
        }
        ed->fillList();
    }
    void select(const QString& chn) {
        const int i = ed->list.indexOf(chn);
        ASSERT_GE(i, 0) << chn.toStdString();
        ed->list.setCurrent(i);
    }

    QTemporaryDir dir;
    QString folder;
    SimpleMainState state;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<SectionEditor> ed;
};

} // namespace edittest

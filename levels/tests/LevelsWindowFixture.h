#pragma once
// The fixture of the window tests: an empty generated project opened as the
// program's project, a main window's state over its folder, and helpers that
// add sections, read stored levels and make the database refuse a write (a
// trigger that aborts it), to show that a command changes all or nothing.
#include "LevelsTestSupport.h"

#include "core/MainState.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/cad/ScriptedPicks.h"
#include "tests/project/ProjectFixture.h"

namespace levelstest {

class LevelsWindow : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 0; }

    void SetUp() override {
        ProjectFixture::SetUp();
        main.folder = folder;
        main.name = QStringLiteral("Road A to B");
        scoped_.emplace(main);
    }
    void TearDown() override {
        if (picksBefore_) cad::setPicks(std::move(picksBefore_));
        scoped_.reset();
        cad::Application::instance().Documents().CloseAll();
        ProjectFixture::TearDown();
    }

    // Sections at the chainages with ground level 100 and formation level 0,
    // each with its centre reading.
    void addSections(const QStringList& chns) {
        for (const QString& c : chns) addSection(c, 100, 0);
    }
    double frl(const QString& chn) { return lsect(chn, fld::LSect::FRL).toDouble(); }
    QVariant centreFrl(const QString& chn) {
        db::Recordset rs = db().OpenQuery(
            QStringLiteral("SELECT FRL FROM CSect WHERE chn = ? AND Side = 'C' AND oft = 0"), {chn});
        const QVariant v = rs.Eof() ? QVariant() : rs.Value(u"FRL");
        rs.Close();
        return v;
    }
    // The texts of one column of a table in stored order.
    QStringList column(const QString& table, const QString& field) {
        QStringList out;
        db::Recordset rs = db().OpenQuery(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(field, table));
        while (!rs.Eof()) {
            out << rs.Fields(0).Value().toString();
            rs.MoveNext();
        }
        rs.Close();
        return out;
    }
    // From now on the database refuses `operation` ("INSERT", "UPDATE",
    // "DELETE") on `table`.
    void refuse(const QString& operation, const QString& table) {
        exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                 .arg(operation, table));
    }

    // The project's L-section drawing LRod.dxf holding one polyline of these
    // vertices, which the next pick selects (scripted picks until the test ends).
    void pickablePolyline(const std::vector<double>& xy) {
        cad::Document d;
        d.ModelSpace().AddLightWeightPolyline(xy);
        d.SaveAs(folder + "LRod.dxf");
        auto picks = std::make_unique<cad::ScriptedPicks>();
        picks->queueSelection(cad::ScriptedPicks::allOf(cad::EntityKind::LWPolyline));
        std::unique_ptr<cad::PickService> before = cad::setPicks(std::move(picks));
        if (!picksBefore_) picksBefore_ = std::move(before);
    }

    SimpleMainState main;

private:
    std::optional<ScopedMainState> scoped_;
    std::unique_ptr<cad::PickService> picksBefore_;
};

} // namespace levelstest

#pragma once
// The plan's windows on a generated project: the main window's state, the
// project drawing LRod in the project folder, scripted picks, and the plan's
// hooks cleared after each test.
#include "core/AcadConct.h"
#include "core/MainState.h"
#include "plan/PlanWindows.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/cad/ScriptedPicks.h"
#include "tests/project/ProjectFixture.h"

#include <QFile>
#include <memory>
#include <vector>

namespace plantest {

class PlanWindowFixture : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 6; }

    void SetUp() override {
        ProjectFixture::SetUp();
        state.folder = folder;
        state.name = QStringLiteral("Village road");
        cad::Document empty;
        empty.SaveAs(lrodPath());
        auto p = std::make_unique<cad::ScriptedPicks>();
        picks = p.get();
        previousPicks_ = cad::setPicks(std::move(p));
    }

    void TearDown() override {
        cad::Application::instance().Documents().CloseAll();
        AcadDoc = nullptr;
        AcadMS = nullptr;
        cad::setPicks(std::move(previousPicks_));
        plan::hooks() = {};
        ProjectFixture::TearDown();
    }

    QString lrodPath() const { return folder + QStringLiteral("LRod.dxf"); }

    // The drawing the last command drew into (open in memory).
    cad::Document& lrod() { return *cad::Application::instance().Documents().Open(lrodPath()); }

    struct StoredApex {
        const char* chn;
        double fb;
    };
    // Plan rows numbered 1, 2, ...
    void addApexes(const std::vector<StoredApex>& apexes) {
        int n = 0;
        for (const StoredApex& a : apexes)
            exec(QStringLiteral("INSERT INTO Plan (Apx, chn, FB, LW, RW) VALUES (?, ?, ?, 0, 0)"),
                 {QString::number(++n), QString::fromLatin1(a.chn), a.fb});
    }

    // Plan as "Apx chn FB" lines in chainage order.
    QStringList planRows() {
        QStringList out;
        db::Recordset rs = db().OpenQuery(QStringLiteral("SELECT Apx, chn, FB FROM Plan ORDER BY chn"));
        while (!rs.Eof()) {
            out << rs.Value(u"Apx").toString() + u' ' + rs.Value(u"chn").toString() + u' ' +
                       QString::number(rs.Value(u"FB").toDouble());
            rs.MoveNext();
        }
        rs.Close();
        return out;
    }

    long long rows(const QString& table) { return testsupport::rowCount(db(), table); }

    SimpleMainState state;
    cad::ScriptedPicks* picks = nullptr;

private:
    std::unique_ptr<cad::PickService> previousPicks_;
};

} // namespace plantest

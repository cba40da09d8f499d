#pragma once
// The statement window over a small project, as the main window opens it.
#include "core/MainState.h"
#include "statements/frmStmt.h"
#include "tests/project/ProjectFixture.h"

#include <QByteArray>
#include <QFile>
#include <memory>
#include <tuple>

namespace stmttest {

// Four sections 20 m apart with their stored areas:
//   chainage  cutting  filling
//   00-000      10        0
//   00-020      20       30
//   00-040       0       30
//   00-060       0        0
// By average end areas over 00-000 to 00-060:
//   cutting  20 × (20 + 10) / 2 = 300, 20 × (0 + 20) / 2 = 200, 0   → 500
//   filling  20 × (30 + 0) / 2 = 300, 20 × (30 + 30) / 2 = 600, 20 × (0 + 30) / 2 = 300 → 1200
struct StatementWindowFixture : testsupport::ProjectFixture {
    int chainages() const override { return 0; }
    SimpleMainState main;

    void SetUp() override {
        ProjectFixture::SetUp();
        main.folder = folder;
        main.name = "Village road";
        const std::tuple<const char*, double, double> sections[] = {
            {"00-000", 10, 0}, {"00-020", 20, 30}, {"00-040", 0, 30}, {"00-060", 0, 0}};
        for (const auto& [chn, cut, fill] : sections) {
            addSection(chn, 100, 100);
            exec("UPDATE LSect SET LcA = ?, LfA = ? WHERE chn = ?", {cut, fill, QString::fromLatin1(chn)});
        }
    }
    std::unique_ptr<stmt::frmStmt> open() {
        auto w = std::make_unique<stmt::frmStmt>(db(), main);
        w->Form_Load();
        return w;
    }
    QByteArray bytes(const QString& name) const {
        QFile f(folder + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString cell(const stmt::frmStmt& w, int row, int col) { return w.statement.MSFGS.text(row, col); }
};

} // namespace stmttest

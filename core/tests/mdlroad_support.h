#pragma once
// Project folders for the tests of the shared project state: a temporary
// folder with a generated Road.mdb, and the project closed again afterwards.
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/vb/VbError.h"
#include "tests/support/ErrorOf.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mdlroadtest {

using testsupport::errorOf;

// A project folder holding a generated project of `chainages` sections.
class ProjectFolder {
public:
    explicit ProjectFolder(int chainages = 10, int readings = 5, unsigned seed = 1) {
        if (chainages >= 0) {
            ProjectGenerator::Options o;
            o.chainages = chainages;
            o.readings = readings;
            o.seed = seed;
            ProjectGenerator::makeFile(road(), o);
        }
    }
    QString path() const { return QDir(dir_.path()).absolutePath() + QLatin1Char('/'); }
    QString road() const { return path() + MdlRoad::kProjectFile; }
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir dir_;
};

// Closes whatever project a test left open.
struct ClosesProject : ::testing::Test {
    void TearDown() override { MdlRoad::ClsPrj(); }
};

inline long long rows(const db::Database& d, const QString& table) {
    db::Database x = d;
    db::Recordset rs = x.OpenTable(table);
    const long long n = rs.RecordCount();
    rs.Close();
    return n;
}

} // namespace mdlroadtest

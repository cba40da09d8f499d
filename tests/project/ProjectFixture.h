#pragma once
// The test fixture of every module that works on a project: a generated
// project (core/ProjectGenerator) in a temporary folder, opened as the
// program's project (MdlRoad::OpnPrj) for the test and closed after it, with
// scripted dialogs, and helpers that read and write its rows with plain SQL
// (independent of the store under test).
//
//   class Levels : public testsupport::ProjectFixture {
//       int chainages() const override { return 3; }   // 00-000, 00-020, 00-040
//   };
//   TEST_F(Levels, ...) {
//       exec("UPDATE LSect SET FRL = 101 WHERE chn = '00-020'");
//       ... run the code under test on db() ...
//       EXPECT_DOUBLE_EQ(lsect("00-020", fld::LSect::FRL).toDouble(), 101);
//   }
//
// A module's own fixture derives from it and adds its windows
// (xsection/edit/tests/EditorFixture.h adds the section editor).
#include "core/MdlRoad.h"
#include "core/ProjectFields.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace testsupport {

// A temporary folder holding a generated Road.mdb: `chainages` sections
// 00-000, 00-020 ... of `readings` readings each (the centre included), their
// kilometres written with `kmDigits` digits; 0 an empty project made from the
// schema; -1 no project file.
class ProjectFolder {
public:
    explicit ProjectFolder(int chainages = 10, int readings = 5, unsigned seed = 1, int kmDigits = 2);
    QString path() const;                        // with a separator at the end
    QString road() const;                        // its Road.mdb
    QString file(const QString& name) const;     // a file of the folder

private:
    QTemporaryDir dir_;
};

// The rows of a table.
long long rowCount(const db::Database& d, const QString& table);
// The rows of a query, each with its fields joined by "|" (a Null as "null"):
// what a command left in the tables, to compare with what it left before.
QStringList queryRows(db::Database& d, const QString& sql, const QVariantList& params = {});

// Closes whatever project a test left open.
struct ClosesProject : ::testing::Test {
    void TearDown() override;
};

class ProjectFixture : public ScriptedDialogsFixture {
protected:
    // The project made for each test; chainages() -1: none made or opened.
    virtual int chainages() const { return 6; }
    virtual int readings() const { return 7; }
    virtual unsigned seed() const { return 1; }
    virtual int kmDigits() const { return 2; }

    void SetUp() override;
    void TearDown() override;

    // The open project's database.
    db::Database& db() { return MdlRoad::DbRoad; }

    // ---- rows, by plain SQL ---------------------------------------------------------------
    // A field of a stored section row (Null as an invalid QVariant); the row must exist.
    QVariant lsect(const QString& chn, const fld::Field& field);
    bool hasSection(const QString& chn);
    // The rows of a table with that chainage.
    long long count(const QString& table, const QString& chn);
    // The stored readings of a chainage: "L 0.75 100.123" in index order.
    QStringList readingsOf(const QString& chn);
    void exec(const QString& sql, const QVariantList& params = {});
    // Adds a section row with its centre reading and side readings ("L 3 100"
    // items: side, offset, ground level).
    virtual void addSection(const QString& chn, double grl, double frl, const QStringList& readings = {});

    // A folder of the test's own (made on first use), with the separator.
    QString scratch(const QString& name);

    QString folder;   // the project folder, with the separator

private:
    std::unique_ptr<ProjectFolder> project_;
    QTemporaryDir scratch_;
};

} // namespace testsupport

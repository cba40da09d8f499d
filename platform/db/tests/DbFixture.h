/*
 * Gives each test a newly created encrypted database file in its own temporary folder, with the Rd
 * and Notes tables. SetUp creates the file and both tables before every test, and TearDown closes
 * the file if it is still open. The helpers add readings and read a recordset back as "chn Side
 * oft" strings, so tests can compare row orders as lists.
 */
#pragma once
// A fresh encrypted database in a temporary folder, with a readings table like
// the project's (unique three-field key) and a notes table whose index allows
// Null and repeated keys.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "tests/support/ErrorOf.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dbtest {

inline db::TableDef readingsTable() {
    db::TableDef t;
    t.name = QStringLiteral("Rd");
    t.fields = {db::textField(QStringLiteral("chn"), 12, {}, true), db::textField(QStringLiteral("Side"), 1, {}, true),
                db::numberField(QStringLiteral("oft"), db::FieldType::Single), db::numberField(QStringLiteral("Grl"), db::FieldType::Double, 0.0),
                db::boolField(QStringLiteral("Calc"), false), db::numberField(QStringLiteral("n"), db::FieldType::Integer),
                db::textField(QStringLiteral("Rmk"), 50)};
    t.fields[2].required = true;
    t.indexes = {db::index(QStringLiteral("CSO"), {QStringLiteral("chn"), QStringLiteral("Side"), QStringLiteral("oft")}, true)};
    return t;
}

// chn takes textField's default size of 50 and is not required. The Chn index is not unique.
inline db::TableDef notesTable() {
    db::TableDef t;
    t.name = QStringLiteral("Notes");
    t.fields = {db::textField(QStringLiteral("chn")), db::numberField(QStringLiteral("SNo"), db::FieldType::Long),
                db::memoField(QStringLiteral("Txt"))};
    t.indexes = {db::index(QStringLiteral("Chn"), {QStringLiteral("chn")})};
    return t;
}

using testsupport::errorOf;

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.mdb"));
        // key is set by its member initializer before SetUp runs.
        db = db::Database::Create(path, key);
        db.CreateTable(readingsTable());
        db.CreateTable(notesTable());
    }
    void TearDown() override {
        if (db.IsOpen()) db.Close();
    }

    // Only chn, Side, oft and Grl are set; the other fields keep their defaults or stay Null.
    void addReading(db::Recordset& rs, const QString& chn, const QString& side, double oft, double grl = 0) {
        rs.AddNew();
        rs["chn"] = chn;
        rs["Side"] = side;
        rs["oft"] = oft;
        rs["Grl"] = grl;
        rs.Update();
    }

    // The readings table filled with a small section set, in a shuffled order.
    db::Recordset filledReadings() {
        db::Recordset rs = db.OpenTable(QStringLiteral("Rd"));
        addReading(rs, QStringLiteral("00-020"), QStringLiteral("R"), 2);
        addReading(rs, QStringLiteral("00-000"), QStringLiteral("L"), 3);
        addReading(rs, QStringLiteral("00-000"), QStringLiteral("C"), 0);
        addReading(rs, QStringLiteral("00-000"), QStringLiteral("R"), 1.5);
        addReading(rs, QStringLiteral("00-020"), QStringLiteral("C"), 0);
        addReading(rs, QStringLiteral("00-000"), QStringLiteral("L"), 1.5);
        addReading(rs, QStringLiteral("00-020X"), QStringLiteral("C"), 0);
        addReading(rs, QStringLiteral("00-040"), QStringLiteral("L"), 2);
        return rs;
    }

    // oft goes through QString::number, so 1.5 prints as 1.5 and 0 as 0, e.g. "00-000 L 1.5".
    static QString keyText(const db::Recordset& rs) {
        return rs.Value("chn").toString() + QLatin1Char(' ') + rs.Value("Side").toString() + QLatin1Char(' ') +
               QString::number(rs.Value("oft").toDouble());
    }

    // Every row from the current one to the end, as key texts.
    static QStringList walk(db::Recordset& rs) {
        // Advances the recordset to Eof, so callers must reposition it before walking it again.
        QStringList out;
        while (!rs.Eof()) {
            out << keyText(rs);
            rs.MoveNext();
        }
        return out;
    }

    // Members are destroyed in reverse order, so db goes before dir and the folder is removed only
    // after the database object is gone.
    QTemporaryDir dir;
    QString path;
    const QString key = QStringLiteral("test-key");
    db::Database db;
};

} // namespace dbtest

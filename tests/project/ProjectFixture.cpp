/*
 * Implements the project fixture. ProjectFolder generates the project file in a temporary folder.
 * SetUp builds one folder per test from the virtual sizing hooks and opens it as MdlRoad's
 * project; TearDown closes the project before the folder is removed. The row helpers work on
 * MdlRoad::DbRoad with plain SQL, so they stay independent of the store code under test.
 */
#include "tests/project/ProjectFixture.h"

#include "core/ProjectGenerator.h"
#include "core/ProjectSchema.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

#include <QDir>

namespace testsupport {

ProjectFolder::ProjectFolder(int chainages, int readings, unsigned seed, int kmDigits) {
    // Any negative count leaves the folder empty, with no project file.
    if (chainages < 0) return;
    ProjectGenerator::Options o;
    o.chainages = chainages;
    o.readings = readings;
    o.seed = seed;
    o.kmDigits = kmDigits;
    ProjectGenerator::makeFile(road(), o);
}

// Absolute and ending in '/', so road() and file() only need to append a name.
QString ProjectFolder::path() const { return QDir(dir_.path()).absolutePath() + QLatin1Char('/'); }
QString ProjectFolder::road() const { return path() + MdlRoad::kProjectFile; }
QString ProjectFolder::file(const QString& name) const { return path() + name; }

long long rowCount(const db::Database& d, const QString& table) {
    // The table is opened through a non-const copy of the handle, since `d` is taken const.
    db::Database x = d;
    db::Recordset rs = x.OpenTable(table);
    const long long n = rs.RecordCount();
    rs.Close();
    return n;
}

QStringList queryRows(db::Database& d, const QString& sql, const QVariantList& params) {
    QStringList out;
    db::Recordset rs = d.OpenQuery(sql, params);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant v = rs.Fields(i).Value();
            // Only an invalid QVariant prints as "null"; every other value prints through
            // toString, so an empty text stays empty.
            fields << (v.isValid() ? v.toString() : QStringLiteral("null"));
        }
        out << fields.join(u'|');
    }
    rs.Close();
    return out;
}

void ClosesProject::TearDown() { MdlRoad::ClsPrj(); }

void ProjectFixture::SetUp() {
    // The base dialog fixture is set up before the project is made and opened, and torn down after
    // it is closed.
    ScriptedDialogsFixture::SetUp();
    const int n = chainages();
    project_ = std::make_unique<ProjectFolder>(n, readings(), seed(), kmDigits());
    folder = project_->path();
    // With no file (n < 0) nothing is opened, but `folder` still names the empty temporary folder.
    if (n >= 0) MdlRoad::OpnPrj(folder);
}

void ProjectFixture::TearDown() {
    // The project is closed before project_.reset() deletes the folder, so the open file is not
    // removed underneath it.
    MdlRoad::ClsPrj();
    project_.reset();
    ScriptedDialogsFixture::TearDown();
}

QVariant ProjectFixture::lsect(const QString& chn, const fld::Field& field) {
    db::Recordset rs =
        db().OpenQuery(QStringLiteral("SELECT %1 FROM LSect WHERE chn = ?").arg(field.text()), {chn});
    // EXPECT rather than ASSERT: a missing row is reported, the test goes on, and the result is an
    // invalid QVariant.
    EXPECT_FALSE(rs.Eof()) << chn.toStdString();
    const QVariant v = rs.Eof() ? QVariant() : rs.Value(field.view());
    rs.Close();
    return v;
}

bool ProjectFixture::hasSection(const QString& chn) { return count(QStringLiteral("LSect"), chn) > 0; }

long long ProjectFixture::count(const QString& table, const QString& chn) {
    db::Recordset rs =
        db().OpenQuery(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE chn = ?").arg(table), {chn});
    // COUNT(*) always returns exactly one row, so no Eof check is needed.
    const long long n = rs.Value(u"n").toLongLong();
    rs.Close();
    return n;
}

QStringList ProjectFixture::readingsOf(const QString& chn) {
    QStringList out;
    db::Recordset rs = db().OpenQuery(
        QStringLiteral("SELECT Side, oft, Grl FROM CSect WHERE chn = ? ORDER BY Side, oft"), {chn});
    while (!rs.Eof()) {
        // The offset goes through float before CStr, and Grl is rounded to 3 places, so 100.12345
        // reads "100.123".
        out << rs.Value(u"Side").toString() + u' ' + vb::CStr(float(rs.Value(u"oft").toDouble())) + u' ' +
                   vb::CStr(vb::Round(rs.Value(u"Grl").toDouble(), 3));
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

void ProjectFixture::exec(const QString& sql, const QVariantList& params) { db().Execute(sql, params); }

void ProjectFixture::addSection(const QString& chn, double grl, double frl, const QStringList& readings) {
    // Both road widths are fixed at 5; the centre reading repeats the section's Grl and FRL.
    exec(QStringLiteral("INSERT INTO LSect (chn, Grl, FRL, LRW, RRW) VALUES (?, ?, ?, 5, 5)"), {chn, grl, frl});
    exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?, 'C', 0, ?, ?)"), {chn, grl, frl});
    for (const QString& r : readings) {
        // Each item must hold at least three space-separated parts: side, offset and ground level.
        const QStringList p = r.split(u' ');
        exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?, ?, ?, ?)"),
             {chn, p[0], vb::Val(p[1]), vb::Val(p[2])});
    }
}

QString ProjectFixture::scratch(const QString& name) {
    // mkpath succeeds when the folder already exists, so repeated calls return the same path.
    const QString f = files::withSeparator(scratch_.filePath(name));
    QDir().mkpath(f);
    return f;
}

} // namespace testsupport

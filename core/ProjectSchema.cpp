/*
 * Builds the project schema as db::TableDef values from the declared field lists of fld, adds each
 * table's indexes, and makes the files that use the schema. projectTables holds the list and is
 * built once; projectTable, copiedTables and levelFileTable read from it, and createProjectFile
 * creates every table in it within one transaction. The settings database and the template are
 * first made under a '.part' name beside their path and then renamed, so a reader of the path
 * finds either nothing there or a finished file.
 */
#include "core/ProjectSchema.h"

#include "core/ProjectFields.h"
#include "core/ProjectKeys.h"
#include "platform/db/DbError.h"
#include "platform/files/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

using db::FieldType;

namespace ProjectSchema {
namespace {

// Turns a declared field into its definition: name, type, size and whether it is required. The
// default comes from the declared kind, and Default::Null leaves defaultValue unset.
db::FieldDef fieldDef(const fld::Field& f) {
    db::FieldDef d{f.text(), f.shape.type, f.shape.size, {}, f.shape.required};
    switch (f.shape.def) {
    case fld::Default::Null: break;
    case fld::Default::False: d.defaultValue = false; break;
    case fld::Default::Zero:
        // A zero default takes the field's type: the integer 0 for Integer and Long, and the
        // double 0.0 for a field of any other type.
        if (f.shape.type == FieldType::Integer || f.shape.type == FieldType::Long)
            d.defaultValue = 0;
        else
            d.defaultValue = 0.0;
        break;
    }
    return d;
}

// An index over the named fields in the order given, unique only when asked. The fields are taken
// by reference and only their names are used.
db::IndexDef idx(const char* name, std::initializer_list<std::reference_wrapper<const fld::Field>> fields,
                 bool unique = false) {
    QStringList names;
    for (const fld::Field& f : fields) names << f.text();
    return db::index(QString::fromLatin1(name), names, unique);
}

// The table of a declared field list with its indexes.
db::TableDef table(const fld::Table& t, QList<db::IndexDef> indexes = {}) {
    QList<db::FieldDef> fields;
    fields.reserve(t.count);
    for (const fld::Field& f : t) fields << fieldDef(f);
    return db::TableDef{t.text(), std::move(fields), std::move(indexes)};
}

} // namespace

const QList<db::TableDef>& projectTables() {
    // The lambda runs only on the first call and its result is kept for the program's run, so
    // every caller gets the same list and pointers into it stay valid.
    static const QList<db::TableDef> tables = [] {
        using namespace fld;
        // The order here is the order createProjectFile creates the tables in. The unique indexes
        // allow one LSect row and one Plan row per chainage, and one CSect row per chainage, side
        // and offset.
        const QList<db::TableDef> all = {
            table(LSect::def, {idx("Chn", {LSect::chn}, true)}),
            table(CSect::def, {idx("CSO", {CSect::chn, CSect::Side, CSect::oft}, true)}),
            table(NLay::def, {idx("Chn", {NLay::chn})}),
            table(Dddd::def),
            table(Othr::def, {idx("Chn", {Othr::chn}), idx("TChn", {Othr::Tno, Othr::chn})}),
            table(Plan::def, {idx("Chn", {Plan::chn}, true)}),
            table(HCur::def, {idx("CNo", {HCur::CNo})}),
            table(FRL::def, {idx("Chn", {FRL::chn})}),
            table(VCur::def, {idx("SNo", {VCur::SNo}), idx("Chn", {VCur::chn})}),
            table(LDrn::def, {idx("Chn", {LDrn::chn})}),
            table(RDrn::def, {idx("Chn", {RDrn::chn})}),
            table(LLNED::def, {idx("Chn", {LLNED::chn}), idx("SNo", {LLNED::SNo})}),
            table(Grl::def, {idx("Ln", {Grl::Ln})}),
            table(GFrl::def, {idx("Ln", {GFrl::Ln})}),
            table(Orgn::def),
            table(Cen::def),
            table(Mid::def, {idx("XYZ", {Mid::x, Mid::y, Mid::Z})}),
            table(Offset::def),
            table(Strata::def),
            table(StrArea::def, {idx("Chn", {StrArea::chn})}),
            table(StrData::def, {idx("Chn", {StrData::chn})}),
            table(Tts::def),
            table(Mervask::def)};
        return all;
    }();
    return tables;
}

// A linear search where the first match wins. The pointer returned points into the static list, so
// it stays valid.
const db::TableDef* projectTable(const QString& name) {
    for (const auto& t : projectTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QStringList copiedTables() {
    QStringList names;
    for (const auto& t : projectTables()) names << t.name;
    return names;
}

// Dereferenced without a check because Grl is in projectTables, so the lookup does not yield
// nullptr.
db::TableDef levelFileTable() { return *projectTable(QStringLiteral("Grl")); }

// The login password is kept as a salted hash, about a hundred characters.
db::TableDef settingsTable() { return db::TableDef{QStringLiteral("Pwd"), {db::textField(QStringLiteral("Pwd"), 255)}, {}}; }

db::Database createProjectFile(const QString& path) {
    // Create runs before the try, so a failure to create, such as 58 for an existing file, leaves
    // whatever is at `path` untouched; only a file made here is removed.
    db::Database d = db::Database::Create(path, ProjectKeys::projectKey());
    try {
        // Every table is created in one transaction. On any failure the file is closed, deleted
        // and the error raised again, so no half-built project file stays at `path`.
        db::Transaction tx(d);
        for (const auto& t : projectTables()) d.CreateTable(t);
        tx.Commit();
    } catch (...) {
        d.Close();
        QFile::remove(path);
        throw;
    }
    return d;
}

db::Database openLevelFile(const QString& path) { return db::Database::OpenReadOnly(path, ProjectKeys::levelFileKey()); }

db::Database createLevelFile(const QString& path) {
    db::Database d = db::Database::Create(path, ProjectKeys::levelFileKey());
    // Only table Grl, taken from the project schema, so a level file's Grl has the same fields and
    // index as a project's Grl.
    d.CreateTable(levelFileTable());
    return d;
}

QString settingsDatabasePath() { return files::programFile(QStringLiteral("suprt.dll")); }

db::Database openSettingsDatabase() {
    const QString path = settingsDatabasePath();
    if (QFileInfo::exists(path)) return db::Database::Open(path, ProjectKeys::settingsKey());
    // A missing settings database is first built under the '.part' name. Any '.part' left by an
    // earlier failed try is removed before Create.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    {
        db::Database d = db::Database::Create(part, ProjectKeys::settingsKey());
        d.CreateTable(settingsTable());
        d.Checkpoint();
        d.Close();
    }
    // A failed rename is accepted when a file is at `path` anyway, for example one made meanwhile
    // by another instance. The leftover '.part' is then removed and whatever stands at the path is
    // opened.
    if (!QFile::rename(part, path) && !QFileInfo::exists(path)) db::raise(db::err::PermissionDenied);
    QFile::remove(part);
    return db::Database::Open(path, ProjectKeys::settingsKey());
}

QString templatePath() { return files::programFile(QStringLiteral("Tovrik.mdb")); }

QString ensureTemplate() {
    const QString path = templatePath();
    if (QFileInfo::exists(path)) return path;
    // Made beside the target and renamed, so a half-made template is never found.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    {
        db::Database d = createProjectFile(part);
        d.Checkpoint();
        d.Close();
    }
    // A failed rename removes the '.part' and is an error only when no template stands at `path`.
    // Either way the path returned is the target, never the '.part'.
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        if (!QFileInfo::exists(path)) db::raise(db::err::PermissionDenied);
    }
    return path;
}

} // namespace ProjectSchema

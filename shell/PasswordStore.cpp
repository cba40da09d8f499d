/*
 * Keeps the login password in table Pwd of the settings database. open makes or upgrades the
 * database, stored and store read and write the first row, and checkLogin and changePassword each
 * open the database, use it and close it within one call.
 */
#include "shell/PasswordStore.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "shell/PasswordHash.h"

namespace shell::PasswordStore {
namespace {

constexpr int HashCapacity = 255;   // a hash is about a hundred characters

db::TableDef wideTable() {
    // Starts from the schema's own definition and raises only the Pwd text field to HashCapacity,
    // so a new or rebuilt table can always hold a hash.
    db::TableDef t = ProjectSchema::settingsTable();
    for (db::FieldDef& f : t.fields)
        if (f.name.compare("Pwd", Qt::CaseInsensitive) == 0 && f.type == db::FieldType::Text &&
            f.size < HashCapacity)
            f.size = HashCapacity;
    return t;
}

// An older table whose text field cannot take a hash is made again, wider,
// with its rows.
void widen(db::Database& d) {
    const db::TableDef def = d.Definition("Pwd");
    const db::FieldDef* f = def.field(u"Pwd");
    // Returns when the field is missing, is not text or is already wide enough, so the rebuild
    // happens at most once per database.
    if (!f || f->type != db::FieldType::Text || f->size >= HashCapacity) return;
    QStringList rows;
    {
        db::Recordset rs = d.OpenTable("Pwd");
        while (!rs.Eof()) {
            rows << rs.Value("Pwd").toString();
            rs.MoveNext();
        }
        rs.Close();
    }
    // The drop, the re-creation and the refill share one transaction, which is committed only
    // after every row is back.
    db::Transaction tx(d);
    d.Execute("DROP TABLE " + QString::fromLatin1(db::quoteName(u"Pwd")));
    d.CreateTable(wideTable());
    db::Recordset rs = d.OpenTable("Pwd");
    for (const QString& r : rows) {
        rs.AddNew();
        rs["Pwd"] = r;
        rs.Update();
    }
    rs.Close();
    tx.Commit();
}

} // namespace

QString path() { return files::programFile("suprt.dll"); }

db::Database open() {
    const QString file = path();
    if (!files::exists(file)) {
        db::Database d = db::Database::Create(file, ProjectKeys::settingsKey());
        d.CreateTable(wideTable());
        return d;
    }
    // Only a file that already exists is narrowed here; a new one is made fresh by Create.
    files::restrictToOwner(file); // an older install left it readable by all
    db::Database d = db::Database::Open(file, ProjectKeys::settingsKey());
    // A missing table is made empty, which stands for the empty password.
    if (!d.HasTable("Pwd")) d.CreateTable(wideTable());
    widen(d);
    return d;
}

QString stored(db::Database& settings) {
    db::Recordset rs = settings.OpenTable("Pwd");
    QString text;
    // Bof and Eof both true means the table has no rows.
    if (!(rs.Bof() && rs.Eof())) {
        rs.MoveFirst();
        text = rs.Value("Pwd").toString();
    }
    rs.Close();
    return text;
}

void store(db::Database& settings, const QString& text) {
    db::Recordset rs = settings.OpenTable("Pwd");
    if (rs.Bof() && rs.Eof()) {
        rs.AddNew();
    } else {
        rs.MoveFirst();
        rs.Edit();
    }
    rs["Pwd"] = text;
    rs.Update();
    rs.Close();
}

bool checkLogin(const QString& entry) {
    db::Database d = open();
    const QString s = stored(d);
    const bool ok = password::matches(entry, s);
    // Only a nonempty clear-text password is replaced. An empty stored text stays empty, so it
    // still reads as the empty password.
    if (ok && !s.isEmpty() && !password::isHash(s)) store(d, password::hash(entry));
    d.Close();
    return ok;
}

void changePassword(const QString& newPassword) {
    db::Database d = open();
    // Even an empty new password is hashed; matches then verifies it through libsodium rather than
    // by plain comparison.
    store(d, password::hash(newPassword));
    d.Close();
}

} // namespace shell::PasswordStore

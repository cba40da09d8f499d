#pragma once
// A database file of the program: an encrypted SQLite file opened with a key.
//
// Opening an existing file raises 53 when it is missing, 70 when it cannot be
// read, 3343 when it is not a database of this program (an empty file, a text
// file, a plain unencrypted SQLite file when a key is given) and 3031 when the
// key is wrong. Keys are never written to a log or an error text.
//
// SQL is given with bound parameters only ("?" or "?1" in the text, values in
// `params`); a text typed by the user never becomes SQL text. Text fields
// compare ignoring case (see TextCompare.h) in indexes, WHERE and ORDER BY.
// The legacy "Delete * From T" form is accepted by Execute.
//
// Several Database objects on one file share one connection, so every
// recordset on the file sees every change at once. Close() closes the
// recordsets opened through that object.
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace db {

namespace detail {
struct DbObject;
class Connection;
}

class Statement;

class Database {
public:
    Database() = default;   // not set: every operation raises 91
    // Opens a file once the file guard (files::setFileGuard) let its path
    // pass (OpenReadOnly too).
    static Database Open(const QString& path, const QString& key);
    // Opens a file only to read it: its journal mode stays, no log file is
    // made beside it, and a write raises the engine's read-only error.
    static Database OpenReadOnly(const QString& path, const QString& key);
    // Makes a new empty file, readable and writable by its owner only (58 when
    // the file exists, 76 when its folder does not), once the file guard
    // (files::setFileGuard) let its path pass.
    static Database Create(const QString& path, const QString& key);

    bool IsSet() const { return bool(d_); }
    bool IsOpen() const;
    void Close();
    QString Path() const;

    // An action statement (DELETE, UPDATE, INSERT, or a definition); returns
    // the number of rows changed. A SELECT raises 3065.
    long long Execute(const QString& sql, const QVariantList& params = {});
    // A table-type recordset on a table (3011 when the table is missing).
    Recordset OpenTable(const QString& table);
    // A recordset on the rows of a SELECT.
    Recordset OpenQuery(const QString& sql, const QVariantList& params = {});
    // A table name opens the table, a SELECT text opens a query.
    Recordset OpenRecordset(const QString& source, const QVariantList& params = {});
    // A prepared statement for bulk work (copies, generators).
    Statement Prepare(const QString& sql);

    // Table definitions.
    QStringList TableNames() const;
    bool HasTable(const QString& table) const;
    bool HasField(const QString& table, const QString& field) const;
    bool HasIndex(const QString& table, const QString& index) const;
    TableDef Definition(const QString& table) const;   // 3011 when missing
    // A number that changes whenever the table definitions may have changed
    // (another file, a table or field added, a rollback): what a caller derived
    // from Definition() holds while the number stays the same.
    quint64 SchemaKey() const;
    void CreateTable(const TableDef& table);            // with its indexes
    void AddField(const QString& table, const FieldDef& field);
    void AddIndex(const QString& table, const IndexDef& index);

    // Writes the log into the file (before copying the file).
    void Checkpoint();
    // Leaves the engine's files beside the file (its log and the log's
    // index) where they are when the file is closed. The engine removes them
    // by the name the file was opened with: once the file has left that path,
    // what is there now may be another file's. A log left with its frames
    // would be read into whatever file is put at the path later (a backup
    // put back, another project's file), as its latest state: so the log is
    // emptied into this file first, through the engine's own handles (never
    // by the path), and only an empty log stays. False when the log could
    // not be emptied now (another connection reads it, the disk failed): the
    // close then empties it should its own checkpoint get through.
    bool LeaveLogFiles();
    // Reads every page of the file and checks its structure (the engine's
    // quick check): true when nothing is wrong. A page that cannot be read
    // counts as damage.
    bool IsIntact() const;
    // A check run before the first write on this file (any Database on it):
    // when it raises, that write is refused and so is every later one; when it
    // returns, writes go on. An empty function removes it.
    void SetWriteGate(std::function<void()> gate);
    // A check run before every write of the file, where the others guard
    // asks (the outermost transaction as it begins, a write outside a
    // transaction before it writes): when it raises, nothing of that write is
    // stored, and it is asked again at the next. An empty function removes it.
    void SetWriteCheck(std::function<void()> check);
    // Guards the file against a write over another's change: once a
    // connection that is not this file's connection in this process (another
    // program, another instance of this one) has committed a change to the
    // file since this call, every write calls `refuse`, which raises, and
    // nothing is written. The outermost transaction asks when it has taken
    // the file's write lock, a write outside a transaction before it writes;
    // the Database objects of this process on the file share one connection,
    // so their changes never count. An empty function ends the guard.
    void SetOthersGuard(std::function<void()> refuse);
    // Copies the committed state of the open database into a new file made
    // with `key` (the engine's online backup); the database stays open and
    // usable. A target that exists raises 58; a failed copy removes the target.
    void BackupTo(const QString& target, const QString& key) const;

    const std::shared_ptr<detail::Connection>& connection() const;

private:
    friend class Transaction;
    detail::DbObject& object() const;
    std::shared_ptr<detail::DbObject> d_;
};

// Reads every page of the database file at `path` and checks its structure on
// a connection of its own that shares nothing with the program's others, so
// any thread may run it; true when nothing is wrong. Setting `cancel` stops it
// (the answer is then false).
bool checkFile(const QString& path, const QString& key, const std::atomic<bool>* cancel = nullptr);

// A transaction over everything done on the database while it lives: Commit
// keeps it, anything else (Rollback, an exception, leaving the scope) undoes
// it. Transactions nest; an inner one commits into the outer one.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();
    void Rollback();

private:
    std::shared_ptr<detail::Connection> conn_;
    int depth_ = 0;
    bool open_ = false;
};

// A prepared statement: bind (1-based), step, read columns. A statement that
// changes rows first ends the walks of open recordsets, and afterwards makes
// them read the tables again.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    ~Statement();
    Statement& Bind(int index, const QVariant& value);
    // Binds a value already taken as a field of that type takes it (coerce(),
    // FieldValue.h): bound as Bind(index, value) binds it, a text from a
    // buffer of the statement's own, so a loop of rows makes no copies.
    Statement& Bind(int index, const QVariant& value, FieldType type);
    // Binds `value` as a field of that definition stores it: the same as
    // Bind(index, coerce(value, field), field.type), raising as coerce()
    // raises, without the converted copy for a number, flag or text that the
    // field takes as it is.
    Statement& BindAs(int index, const QVariant& value, const FieldDef& field);
    Statement& BindNull(int index);
    // Binds column `col` of another statement's current row as it is stored.
    Statement& BindColumn(int index, const Statement& from, int col);
    // True while it gives a row.
    bool Step();
    // Steps to the end; returns the rows changed.
    long long Run();
    void Reset();
    int ColumnCount() const;
    QVariant Column(int col) const;
    // The column read as a field of that type reads it (a Null is an invalid QVariant).
    QVariant Column(int col, FieldType type) const;
    double ColumnDouble(int col) const;
    long long ColumnInt(int col) const;
    QString ColumnText(int col) const;
    // The column's text as stored (UTF-8), without a copy: valid until the
    // statement steps again; empty for a Null.
    QByteArrayView ColumnUtf8(int col) const;
    bool ColumnIsNull(int col) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    friend class Database;
    Statement(std::shared_ptr<detail::Connection> conn, QByteArray sql);
    std::shared_ptr<detail::Connection> conn_;
    QByteArray sql_;
    sqlite3_stmt* stmt_ = nullptr;
    bool writes_ = false;
    bool stepped_ = false;
    std::vector<QByteArray> texts_;   // texts bound from the statement's buffers, by parameter
    void releaseStatement();
    void bindText(int index, const QString& text);
};

} // namespace db

#pragma once
// One open database file: the SQLite handle, its prepared statements, what is
// known of its tables (definitions, row counts, a change counter per table)
// and the recordsets working on it. Every Database object on the same file in
// this process (however the file is reached) shares one Connection, so all
// their recordsets see each other's changes at once.
#include "platform/db/TableDef.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

class CursorBase;

struct TableState {
    QString name;         // as stored in the file
    QByteArray quoted;    // the name quoted for SQL
    TableDef def;
    qint64 count = -1;    // rows; -1 until counted again
    quint64 gen = 1;      // bumped by every change of the table's rows or definition
};

class Connection {
public:
    // Opens (or with `create` makes) the file. Existing files: 53 missing, 70 not
    // readable, 3343 not a database of this program, 3031 wrong key. With
    // `readOnly` the file is only read: its journal mode stays and no log file
    // is made beside it.
    static std::shared_ptr<Connection> open(const QString& path, const QString& key, bool create,
                                            bool readOnly = false);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return handle_; }
    const QString& path() const { return path_; }

    // Prepared statements, kept for reuse. A leased statement is used by one
    // holder at a time and given back reset.
    sqlite3_stmt* acquire(const QByteArray& sql);
    void release(const QByteArray& sql, sqlite3_stmt* stmt);
    void execSimple(const char* sql);
    // Raises the error for a failed SQLite call.
    [[noreturn]] void fail(int rc, const QString& name = {});

    TableState* findTable(QStringView name);
    TableState& table(QStringView name);   // 3011 when the file has no such table
    QStringList tableNames();
    void schemaChanged();                   // definitions read again on next use
    // Unique to this connection and its definitions: a new one with every schemaChanged().
    quint64 schemaKey() const { return schemaKey_; }
    qint64 count(TableState& t);
    void changed(TableState& t, int countDelta);
    void invalidateAll();                   // after SQL whose effect is not known row by row

    void addCursor(CursorBase* c);
    void removeCursor(CursorBase* c);
    void cursorActive(bool on) { activeCursors_ += on ? 1 : -1; }
    // Ends every statement a recordset holds open between calls, so a write
    // that follows runs and commits on its own.
    void quiesce();

    int depth() const { return depth_; }
    void begin();
    void commit();
    void rollback();

    bool matchesKey(const QByteArray& digest) const { return keyDigest_ == digest; }

    // Runs before the first write after it is set; when it raises, the write
    // is refused and the gate stays, else it is passed for good.
    void setWriteGate(std::function<void()> gate) { gate_ = std::move(gate); }
    void beforeWrite() {
        if (gate_) {
            const auto gate = gate_;
            gate();
            gate_ = nullptr;
        }
        if (depth_ == 0) {
            if (writeCheck_) checkWrite();
            if (othersGuard_) {
                quiesce();   // a walk left open would keep an older state of the file in view
                guardAgainstOthers();
            }
        }
    }

    // Runs before every write where the others guard asks; when it raises,
    // the write is refused. An empty function removes it.
    void setWriteCheck(std::function<void()> check) { writeCheck_ = std::move(check); }

    // Calls `refuse` (which raises) at a write once a connection that is not
    // this one (another process's, or one of this process not shared) has
    // committed a change to the file since the guard was set: the outermost
    // transaction asks when it has taken the file's write lock, a write
    // outside a transaction before it writes. An empty function ends it.
    void setOthersGuard(std::function<void()> refuse);

    // Checks a file on a handle of its own, sharing nothing with the
    // connections of this process (so any thread may run it).
    static bool checkFile(const QString& path, const QString& key, const std::atomic<bool>* cancel);
    // The engine's quick check of every page on an open handle: true when it
    // answers "ok" (a page that cannot be read counts as damage).
    static bool quickCheck(sqlite3* handle);

private:
    Connection() = default;
    static std::shared_ptr<Connection> openOn(const QString& canonical, const QByteArray& identity);
    void loadDefinition(TableState& t);

    void guardAgainstOthers();
    void checkWrite() {
        const auto check = writeCheck_;
        check();
    }
    qint64 dataVersion();

    std::function<void()> gate_;
    std::function<void()> writeCheck_;
    std::function<void()> othersGuard_;
    qint64 seenVersion_ = 0;   // the engine's count of others' commits when the guard was set
    sqlite3* handle_ = nullptr;
    QString path_;
    QString canonical_;
    QByteArray identity_;   // which file it is (files::fileIdentity), as opened
    QByteArray keyDigest_;
    QHash<QByteArray, std::vector<sqlite3_stmt*>> free_;
    std::unordered_map<std::u16string, std::unique_ptr<TableState>> tables_;
    bool tablesListed_ = false;
    std::vector<CursorBase*> cursors_;
    int activeCursors_ = 0;
    int depth_ = 0;
    quint64 schemaKey_ = 0;
};

// A statement leased from the connection for one use.
class Lease {
public:
    Lease(Connection& c, QByteArray sql) : c_(&c), sql_(std::move(sql)), stmt_(c.acquire(sql_)) {}
    ~Lease() { if (stmt_) c_->release(sql_, stmt_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    // Steps; true on a row, false when done; raises on an error.
    bool step();

private:
    Connection* c_;
    QByteArray sql_;
    sqlite3_stmt* stmt_;
};

} // namespace db::detail

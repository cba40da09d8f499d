#include "platform/db/Connection.h"

#include "platform/db/Cursor.h"
#include "platform/db/DbError.h"
#include "platform/db/TextCompare.h"
#include "platform/files/FilePlace.h"
#include "platform/files/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace db::detail {
namespace {

// Open files of this process. Never destroyed: shared recordsets held in
// module-wide variables close their files at exit.
std::vector<std::weak_ptr<Connection>>& registry() {
    static auto* r = new std::vector<std::weak_ptr<Connection>>;
    return *r;
}

std::u16string lowerKey(QStringView name) {
    const QString l = name.toString().toLower();
    return std::u16string(reinterpret_cast<const char16_t*>(l.utf16()), size_t(l.size()));
}

QByteArray digestOf(const QString& key) {
    return QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
}

// Keys of the table definitions of every connection of the process.
quint64 nextSchemaKey() {
    static quint64 next = 0;
    return ++next;
}

// How long a statement waits for another connection's write to end.
constexpr int kBusyTimeoutMs = 3000;

[[noreturn]] void raiseDiskFull(const QString& file) {
    throw vb::Error(err::DiskFull, QStringLiteral("The disk holding the database '%1' is full; the change was not "
                                                  "stored. Free some space on it and try again.").arg(file));
}

// Page size of every file this program makes; set before the first read.
constexpr const char* kPageSize = "PRAGMA cipher_page_size = 4096";

} // namespace

bool Lease::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    c_->fail(rc);
}

std::shared_ptr<Connection> Connection::open(const QString& path, const QString& key, bool create, bool readOnly) {
    const QFileInfo fi(path);
    const QByteArray digest = digestOf(key);
    if (!create && fi.exists()) {
        if (auto live = openOn(fi.canonicalFilePath(), files::fileIdentity(path))) {
            if (!live->matchesKey(digest)) raise(err::NotValidPassword);
            return live;
        }
    }
    if (create) {
        if (fi.exists()) raise(err::FileAlreadyExists);
        if (!QFileInfo(fi.absolutePath()).isDir()) raise(err::PathNotFound);
        // Made empty and owner-only before the engine writes to it; the
        // engine gives its log files the same permissions.
        QFile made(path);
        if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly)) raise(err::PermissionDenied);
        made.close();
        files::restrictToOwner(path);
    } else {
        if (!fi.exists()) raise(err::FileNotFound);
        if (!fi.isFile()) raise(err::UnrecognisedFormat, path);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw vb::Error(err::PermissionDenied, QStringLiteral("You have no permission to read the database '%1'.")
                                                       .arg(QDir::toNativeSeparators(path)));
        const QByteArray head = f.read(16);
        const qint64 size = fi.size();
        const bool plain = head.startsWith(QByteArray("SQLite format 3\0", 16));
        // An encrypted file is whole pages of random-looking bytes; a plain one
        // starts with the SQLite header. Anything else is not a database.
        if (size == 0 || size % 512 != 0 || plain != key.isEmpty()) raise(err::UnrecognisedFormat, path);
    }

    std::shared_ptr<Connection> c(new Connection);
    c->path_ = path;
    c->keyDigest_ = digest;
    // A file only read is opened as unchanging: no lock, no log file beside it.
    const QByteArray native = readOnly ? QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() +
                                             QByteArray("?immutable=1")
                                       : QFile::encodeName(path);
    int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(native.constData(), &c->handle_, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (c->handle_) sqlite3_close_v2(c->handle_);
        c->handle_ = nullptr;
        if (create) QFile::remove(path);
        raise(create ? err::PermissionDenied : err::CannotOpen, path);
    }
    sqlite3_extended_result_codes(c->handle_, 1);
    // Another connection's write in progress is waited for a short while
    // before a statement gives up.
    sqlite3_busy_timeout(c->handle_, kBusyTimeoutMs);
    if (!key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        sqlite3_key(c->handle_, k.constData(), int(k.size()));
        c->execSimple(kPageSize);
    }
    registerTextCollation(c->handle_);
    rc = sqlite3_exec(c->handle_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if ((rc & 0xFF) == SQLITE_NOTADB) raise(err::NotValidPassword);
        c->fail(rc, path);
    }
    // Write-ahead logging; a read-only file keeps its journal mode.
    if (!readOnly) {
        sqlite3_exec(c->handle_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        c->execSimple("PRAGMA synchronous = NORMAL");
    }
    c->execSimple("PRAGMA cache_size = -32000");
    c->schemaKey_ = nextSchemaKey();
    // A connection that only reads is no one else's to share.
    if (readOnly) return c;
    c->canonical_ = QFileInfo(path).canonicalFilePath();
    c->identity_ = files::fileIdentity(path);
    registry().push_back(c);
    return c;
}

// The connection of this process on a file: the same file, by its disk and
// number there, however it is reached (its folder renamed or moved since it
// was opened, a link); by its path where that cannot be read. A file that
// took the place of an open one at its path is another file.
std::shared_ptr<Connection> Connection::openOn(const QString& canonical, const QByteArray& identity) {
    for (const std::weak_ptr<Connection>& w : registry()) {
        std::shared_ptr<Connection> live = w.lock();
        if (!live) continue;
        const bool same = identity.isEmpty() || live->identity_.isEmpty() ? live->canonical_ == canonical
                                                                         : live->identity_ == identity;
        if (same) return live;
    }
    return nullptr;
}

bool Connection::checkFile(const QString& path, const QString& key, const std::atomic<bool>* cancel) {
    sqlite3* h = nullptr;
    const QByteArray native = QFile::encodeName(path);
    if (sqlite3_open_v2(native.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return false;
    }
    if (!key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        sqlite3_key(h, k.constData(), int(k.size()));
        sqlite3_exec(h, kPageSize, nullptr, nullptr, nullptr);
    }
    if (cancel)
        sqlite3_progress_handler(
            h, 1000, [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; },
            const_cast<std::atomic<bool>*>(cancel));
    const bool ok = quickCheck(h);
    sqlite3_close_v2(h);
    return ok;
}

bool Connection::quickCheck(sqlite3* handle) {
    sqlite3_stmt* s = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
        const char* answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        ok = answer && std::strcmp(answer, "ok") == 0;
    }
    sqlite3_finalize(s);
    return ok;
}

Connection::~Connection() {
    for (auto& list : free_)
        for (sqlite3_stmt* s : list) sqlite3_finalize(s);
    free_.clear();
    if (handle_) sqlite3_close_v2(handle_);
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const std::weak_ptr<Connection>& w) { return w.expired(); }),
            r.end());
}

sqlite3_stmt* Connection::acquire(const QByteArray& sql) {
    auto it = free_.find(sql);
    if (it != free_.end() && !it->empty()) {
        sqlite3_stmt* s = it->back();
        it->pop_back();
        return s;
    }
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(handle_, sql.constData(), int(sql.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        if (s) sqlite3_finalize(s);
        fail(rc);
    }
    return s;
}

void Connection::release(const QByteArray& sql, sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    auto& list = free_[sql];
    if (list.size() < 4) list.push_back(stmt);
    else sqlite3_finalize(stmt);
}

void Connection::execSimple(const char* sql) {
    const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
}

void Connection::fail(int rc, const QString& name) {
    const QString message = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString();
    const int errnum = handle_ ? sqlite3_system_errno(handle_) : 0;
    const QString file = QDir::toNativeSeparators(name.isEmpty() ? path_ : name);
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: raise(err::DuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL: raise(err::NullKey);
    case SQLITE_BUSY_SNAPSHOT:
        // This connection read the file before another one wrote it: writing
        // now would undo what the other wrote.
        throw vb::Error(err::Locked, QStringLiteral("The database '%1' was changed by another program since it was "
                                                    "read here; the change was not stored. Close the project and "
                                                    "open it again.").arg(file));
    default: break;
    }
    switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT: raise(err::DuplicateKey);
    case SQLITE_READONLY:
        throw vb::Error(err::ReadOnly,
                        QStringLiteral("The database '%1' is read-only; the change was not stored.").arg(file));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw vb::Error(err::Locked, QStringLiteral("The database '%1' is in use by another program, which did not "
                                                    "let go of it in time; the change was not stored.").arg(file));
    case SQLITE_FULL: raiseDiskFull(file);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: raise(err::UnrecognisedFormat, name.isEmpty() ? path_ : name);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        if (files::isDiskFull(errnum)) raiseDiskFull(file);
        if (errnum == EROFS)
            throw vb::Error(err::ReadOnly,
                            QStringLiteral("The database '%1' is on a read-only disk; the change was not stored.").arg(file));
        if (errnum == EACCES || errnum == EPERM || (rc & 0xFF) == SQLITE_PERM)
            throw vb::Error(err::CannotOpen,
                            QStringLiteral("You have no permission to read or write the database '%1'.").arg(file));
        raise(err::CannotOpen, name.isEmpty() ? path_ : name);
    case SQLITE_ERROR:
        if (message.startsWith(QLatin1String("no such table: ")))
            raise(err::TableNotFound, message.mid(15));
        if (message.startsWith(QLatin1String("no such column: ")))
            raise(err::TooFewParameters, QStringLiteral("Unknown name '%1'.").arg(message.mid(16)));
        raise(err::QuerySyntax, message);
    default: raise(err::QuerySyntax, message);
    }
}

TableState* Connection::findTable(QStringView name) {
    const std::u16string key = lowerKey(name);
    auto it = tables_.find(key);
    if (it != tables_.end()) {
        if (it->second->def.fields.isEmpty()) loadDefinition(*it->second);
        return it->second->def.fields.isEmpty() ? nullptr : it->second.get();
    }
    // Look the table up in the file.
    Lease q(*this, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(q.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    if (!q.step()) return nullptr;
    auto t = std::make_unique<TableState>();
    t->name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0)));
    t->quoted = quoteName(t->name);
    TableState* raw = t.get();
    tables_.emplace(key, std::move(t));
    loadDefinition(*raw);
    return raw;
}

TableState& Connection::table(QStringView name) {
    TableState* t = findTable(name);
    if (!t) raise(err::ObjectMissing, name.toString());
    return *t;
}

QStringList Connection::tableNames() {
    QStringList names;
    Lease q(*this, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid");
    while (q.step()) names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0)));
    return names;
}

void Connection::loadDefinition(TableState& t) {
    TableDef def;
    def.name = t.name;
    {
        Lease q(*this, "PRAGMA table_info(" + t.quoted + ")");
        while (q.step()) {
            auto text = [&](int col) {
                const char* s = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), col));
                return s ? QString::fromUtf8(s) : QString();
            };
            def.fields << fieldFromDeclaration(text(1), text(2), sqlite3_column_int(q.get(), 3) != 0,
                                               sqlite3_column_type(q.get(), 4) == SQLITE_NULL ? QString() : text(4));
        }
    }
    QList<QPair<QString, bool>> stored;
    {
        Lease q(*this, "PRAGMA index_list(" + t.quoted + ")");
        while (q.step()) {
            const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1)));
            if (n.startsWith(QLatin1String("sqlite_"))) continue;
            stored << qMakePair(n, sqlite3_column_int(q.get(), 2) != 0);
        }
    }
    std::reverse(stored.begin(), stored.end());  // index_list lists the newest first
    for (const auto& [n, unique] : stored) {
        IndexDef i;
        i.name = logicalIndexName(t.name, n);
        i.unique = unique;
        Lease q(*this, "PRAGMA index_info(" + quoteName(n) + ")");
        while (q.step()) i.fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 2)));
        def.indexes << i;
    }
    t.def = def;
}

void Connection::schemaChanged() {
    schemaKey_ = nextSchemaKey();
    for (auto& [k, t] : tables_) {
        loadDefinition(*t);
        ++t->gen;
    }
}

qint64 Connection::count(TableState& t) {
    if (t.count < 0) {
        Lease q(*this, "SELECT count(*) FROM " + t.quoted);
        q.step();
        t.count = sqlite3_column_int64(q.get(), 0);
    }
    return t.count;
}

void Connection::changed(TableState& t, int countDelta) {
    ++t.gen;
    if (t.count >= 0) t.count += countDelta;
}

void Connection::invalidateAll() {
    for (auto& [k, t] : tables_) {
        ++t->gen;
        t->count = -1;
    }
}

void Connection::addCursor(CursorBase* c) { cursors_.push_back(c); }

void Connection::removeCursor(CursorBase* c) { cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), c), cursors_.end()); }

void Connection::quiesce() {
    if (activeCursors_ == 0) return;
    const auto list = cursors_;
    for (CursorBase* c : list) c->quiesce();
}

// The engine's count of the changes other connections committed to the
// file: it moves with every commit of another connection and never with this
// one's own.
qint64 Connection::dataVersion() {
    Lease q(*this, "PRAGMA data_version");
    q.step();
    return sqlite3_column_int64(q.get(), 0);
}

void Connection::setOthersGuard(std::function<void()> refuse) {
    othersGuard_ = std::move(refuse);
    if (othersGuard_) {
        quiesce();
        seenVersion_ = dataVersion();
    }
}

void Connection::guardAgainstOthers() {
    if (othersGuard_ && dataVersion() != seenVersion_) {
        const auto refuse = othersGuard_;
        refuse();
    }
}

// The outermost transaction takes the file's write lock at once (waiting
// the busy timeout for another connection's write), after the statements
// recordsets hold open between calls have ended: a read begun earlier would
// keep the transaction on an older state of the file, and its first write
// would then fail. With the lock it sees the file as it stands, so another's
// change since the guard was set is found there. The write check is asked
// before anything else, so a refused transaction takes no lock. Inner
// transactions are savepoints.
void Connection::begin() {
    if (depth_ == 0) {
        if (writeCheck_) checkWrite();
        quiesce();
        execSimple(sqlite3_db_readonly(handle_, "main") == 1 ? "BEGIN" : "BEGIN IMMEDIATE");
        try {
            guardAgainstOthers();
        } catch (...) {
            sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } else {
        const QByteArray sql = "SAVEPOINT orv" + QByteArray::number(depth_);
        execSimple(sql.constData());
    }
    ++depth_;
}

void Connection::commit() {
    if (depth_ == 0) return;
    quiesce();
    --depth_;
    const QByteArray sql = depth_ == 0 ? QByteArray("COMMIT") : "RELEASE orv" + QByteArray::number(depth_);
    const int rc = sqlite3_exec(handle_, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        ++depth_;
        fail(rc);
    }
}

void Connection::rollback() {
    if (depth_ == 0) return;
    quiesce();
    --depth_;
    if (depth_ == 0) {
        // A failed COMMIT (a full disk) may have ended the transaction already.
        if (!sqlite3_get_autocommit(handle_)) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = "orv" + QByteArray::number(depth_);
        sqlite3_exec(handle_, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(handle_, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
    }
    invalidateAll();
    schemaChanged();
}

} // namespace db::detail

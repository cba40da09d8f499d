/*
 * Implements the Database, Transaction and Statement handles over the shared Connection. Each
 * write path keeps one order: beforeWrite (gate, write check, others guard), then quiesce so no
 * recordset's open statement holds an older view or blocks the write, then the SQL, then
 * invalidateAll or schemaChanged so cached row counts and definitions are read again. A Database
 * handle owns its own DbObject while the Connection is shared by every handle on the file.
 * Transaction nests on the connection's depth and rolls back in its destructor when not committed.
 * Statement leases a prepared statement and runs the write preparation on the first step of a
 * statement that writes.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/Cursor.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/files/TextFile.h"

#include "platform/vb/VbError.h"

#include <QFile>
#include <QRegularExpression>
#include <sqlcipher/sqlite3.h>

#include <cfloat>
#include <cmath>

namespace db {
namespace {

bool isSelect(const QString& sql) {
    // Leading whitespace and any opening parentheses are skipped: "  ( select 1)" counts as a
    // query, "INSERT INTO t SELECT ..." does not.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\(\\s*)*(SELECT|WITH)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// CREATE, ALTER or DROP: the table definitions must be read again.
bool isDefinition(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// "Delete * From T" (the legacy engine's form) is "DELETE FROM T".
QString normaliseAction(const QString& sql) {
    // Most statements have no '*', so the regex runs only when one is present. Only the anchored
    // start is replaced: "delete *  from T where x=1" becomes "DELETE FROM T where x=1".
    if (!sql.contains(u'*')) return sql;
    static const QRegularExpression re(QStringLiteral("^\\s*DELETE\\s+\\*\\s+FROM\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    s.replace(re, QStringLiteral("DELETE FROM"));
    return s;
}

} // namespace

// ---- Database ---------------------------------------------------------------

Database Database::Open(const QString& path, const QString& key) {
    // The file is checked for reading before opening; each handle gets a fresh DbObject even when
    // the Connection is shared.
    files::guardRead(path);
    Database db;
    db.d_ = std::make_shared<detail::DbObject>();
    db.d_->conn = detail::Connection::open(path, key, false);
    return db;
}

Database Database::OpenReadOnly(const QString& path, const QString& key) {
    files::guardRead(path);
    Database db;
    db.d_ = std::make_shared<detail::DbObject>();
    db.d_->conn = detail::Connection::open(path, key, false, true);
    return db;
}

Database Database::Create(const QString& path, const QString& key) {
    files::guardWrite(path);
    Database db;
    db.d_ = std::make_shared<detail::DbObject>();
    db.d_->conn = detail::Connection::open(path, key, true);
    return db;
}

// ObjectNotSet means the handle was never opened; ObjectInvalid means it was opened and then
// closed, since Close keeps d_ but drops conn.
detail::DbObject& Database::object() const {
    if (!d_) raise(err::ObjectNotSet);
    if (!d_->conn) raise(err::ObjectInvalid);
    return *d_;
}

const std::shared_ptr<detail::Connection>& Database::connection() const { return object().conn; }

bool Database::IsOpen() const { return d_ && d_->conn; }

void Database::Close() {
    if (!d_) raise(err::ObjectNotSet);
    // Recordsets opened through this handle are closed and raise on later use; recordsets of other
    // handles on the same file keep working on the shared connection.
    for (auto& w : d_->recordsets)
        if (auto c = w.lock()) c->close();
    d_->recordsets.clear();
    d_->conn.reset();
}

QString Database::Path() const { return object().conn->path(); }

long long Database::Execute(const QString& sql, const QVariantList& params) {
    // Queries are refused here and belong to OpenQuery; parameters are bound from position 1.
    auto& conn = *object().conn;
    if (isSelect(sql)) raise(err::SelectInExecute);
    const QByteArray text = normaliseAction(sql).toUtf8();
    conn.beforeWrite();
    conn.quiesce();
    {
        detail::Lease st(conn, text);
        for (int i = 0; i < params.size(); ++i) detail::bindValue(st.get(), i + 1, params[i], FieldType::Variant);
        try {
            while (st.step()) {
            }
        } catch (...) {
            conn.invalidateAll();
            throw;
        }
    }
    const long long changed = sqlite3_changes(conn.handle());
    conn.invalidateAll();
    // Checked on the text as given, so a CREATE, ALTER or DROP also makes the next use read the
    // table definitions again.
    if (isDefinition(sql)) conn.schemaChanged();
    return changed;
}

Recordset Database::OpenTable(const QString& table) {
    auto& o = object();
    auto c = detail::openTableCursor(o.conn, table);
    o.track(c);
    return Recordset(c);
}

Recordset Database::OpenQuery(const QString& sql, const QVariantList& params) {
    auto& o = object();
    auto c = detail::openQueryCursor(o.conn, sql, params);
    o.track(c);
    return Recordset(c);
}

Recordset Database::OpenRecordset(const QString& source, const QVariantList& params) {
    // Anything not recognised as a query is a table name, trimmed: " Orders " opens table Orders.
    if (isSelect(source)) return OpenQuery(source, params);
    return OpenTable(source.trimmed());
}

// Normalised like Execute, so "Delete * From T" also works as a prepared statement.
Statement Database::Prepare(const QString& sql) { return Statement(object().conn, normaliseAction(sql).toUtf8()); }

QStringList Database::TableNames() const { return object().conn->tableNames(); }

// findTable gives null for an unknown table, so these answer false rather than raise; Definition
// goes through table(), which raises, and returns a copy.
bool Database::HasTable(const QString& table) const { return object().conn->findTable(table) != nullptr; }

bool Database::HasField(const QString& table, const QString& field) const {
    const auto* t = object().conn->findTable(table);
    return t && t->def.field(field);
}

bool Database::HasIndex(const QString& table, const QString& index) const {
    const auto* t = object().conn->findTable(table);
    return t && t->def.index(index);
}

TableDef Database::Definition(const QString& table) const { return object().conn->table(table).def; }

quint64 Database::SchemaKey() const { return object().conn->schemaKey(); }

void Database::CreateTable(const TableDef& table) {
    auto& conn = *object().conn;
    // Refused before beforeWrite, so a duplicate name neither runs nor passes the write gate.
    if (conn.findTable(table.name)) raise(err::TableAlreadyExists, table.name);
    conn.beforeWrite();
    conn.quiesce();
    // Table and indexes go in one transaction: if any statement raises, tx's destructor rolls back
    // and no half-made table stays.
    Transaction tx(*this);
    conn.execSimple(createTableSql(table).constData());
    for (const auto& i : table.indexes) conn.execSimple(createIndexSql(table.name, i).constData());
    tx.Commit();
    conn.schemaChanged();
}

void Database::AddField(const QString& table, const FieldDef& field) {
    auto& conn = *object().conn;
    detail::TableState& t = conn.table(table);
    // Names are checked against the cached definition before any write.
    if (t.def.field(field.name)) raise(err::FieldAlreadyExists);
    FieldDef f = field;
    // A field added to rows that exist cannot refuse a Null.
    if (f.required && !f.defaultValue.isValid()) f.required = false;
    conn.beforeWrite();
    conn.quiesce();
    conn.execSimple(("ALTER TABLE " + t.quoted + " ADD COLUMN " + columnSql(f)).constData());
    conn.schemaChanged();
}

void Database::AddIndex(const QString& table, const IndexDef& index) {
    auto& conn = *object().conn;
    detail::TableState& t = conn.table(table);
    if (t.def.index(index.name)) raise(err::IndexAlreadyExists);
    // Every named field must exist in the table before the index is made.
    for (const auto& f : index.fields)
        if (!t.def.field(f)) raise(err::ItemNotFound);
    conn.beforeWrite();
    conn.quiesce();
    conn.execSimple(createIndexSql(t.name, index).constData());
    conn.schemaChanged();
}

// Copies every page of the open file into a new file under its own key, with the connection's
// pending statements ended first.
void Database::BackupTo(const QString& target, const QString& key) const {
    if (QFile::exists(target)) vb::raise(vb::err::FileAlreadyExists);
    connection()->quiesce();
    Database copy = Database::Create(target, key);
    sqlite3* to = copy.connection()->handle();
    sqlite3_backup* b = sqlite3_backup_init(to, "main", connection()->handle(), "main");
    // A page count of -1 copies the whole file in one step.
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(to);
    if (b) {
        const int finished = sqlite3_backup_finish(b);
        // The finish result replaces only a DONE, so an error from the step itself is the one
        // reported.
        if (rc == SQLITE_DONE) rc = finished;
    }
    // The copy is closed before a failure is judged so its file can be removed.
    copy.Close();
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        QFile::remove(target);
        vb::raise(rc == SQLITE_FULL ? vb::err::DiskFull : vb::err::PathFileAccess);
    }
}

bool Database::IsIntact() const {
    auto& conn = *object().conn;
    conn.quiesce();
    // quiesce first so the check runs on the current state of the file rather than behind an open
    // read.
    return detail::Connection::quickCheck(conn.handle());
}

void Database::SetWriteGate(std::function<void()> gate) { object().conn->setWriteGate(std::move(gate)); }

void Database::SetWriteCheck(std::function<void()> check) { object().conn->setWriteCheck(std::move(check)); }

void Database::SetOthersGuard(std::function<void()> refuse) { object().conn->setOthersGuard(std::move(refuse)); }

bool checkFile(const QString& path, const QString& key, const std::atomic<bool>* cancel) {
    return detail::Connection::checkFile(path, key, cancel);
}

void Database::Checkpoint() {
    auto& conn = *object().conn;
    conn.quiesce();
    // TRUNCATE writes every log frame into the file and cuts the log to zero bytes.
    sqlite3_wal_checkpoint_v2(conn.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool Database::LeaveLogFiles() {
    auto& conn = *object().conn;
    conn.quiesce();
    int keep = 1;
    // With persistence on, closing the connection leaves the log file in place instead of deleting
    // it.
    sqlite3_file_control(conn.handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    // The close's own checkpoint cuts the log kept to nothing too.
    sqlite3_exec(conn.handle(), "PRAGMA journal_size_limit = 0", nullptr, nullptr, nullptr);
    // Every frame written into the file, then the log cut to nothing and its
    // index started afresh: what stays names no page of any file.
    return sqlite3_wal_checkpoint_v2(conn.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

// ---- Transaction ------------------------------------------------------------

Transaction::Transaction(const Database& db) : conn_(db.connection()) {
    // depth_ records this transaction's own level, taken after begin raised it.
    conn_->begin();
    depth_ = conn_->depth();
    open_ = true;
}

// Errors are swallowed because a destructor may run while another exception unwinds.
Transaction::~Transaction() {
    if (open_) {
        try {
            Rollback();
        } catch (...) {
        }
    }
}

void Transaction::Commit() {
    if (!open_) raise(err::InvalidCall);
    if (conn_->depth() != depth_) raise(err::InvalidCall);  // an inner transaction is still open
    conn_->commit();
    open_ = false;
}

void Transaction::Rollback() {
    if (!open_) raise(err::InvalidCall);
    while (conn_->depth() > depth_) conn_->rollback();
    conn_->rollback();
    open_ = false;
}

// ---- Statement --------------------------------------------------------------

Statement::Statement(std::shared_ptr<detail::Connection> conn, QByteArray sql)
    : conn_(std::move(conn)), sql_(std::move(sql)) {
    stmt_ = conn_->acquire(sql_);
    // Decided once at prepare time: only statements that can change the file take the write path
    // in Step.
    writes_ = !sqlite3_stmt_readonly(stmt_);
}

Statement::Statement(Statement&& o) noexcept
    : conn_(std::move(o.conn_)), sql_(std::move(o.sql_)), stmt_(o.stmt_), writes_(o.writes_), stepped_(o.stepped_),
      texts_(std::move(o.texts_)) {
    // The moved-from object holds no statement, so its destructor neither releases nor
    // invalidates.
    o.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        if (stmt_) releaseStatement();
        conn_ = std::move(o.conn_);
        sql_ = std::move(o.sql_);
        stmt_ = o.stmt_;
        writes_ = o.writes_;
        stepped_ = o.stepped_;
        texts_ = std::move(o.texts_);
        o.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    if (stmt_) {
        // A writing statement stepped but never finished may have changed rows, so caches are
        // dropped before it is returned.
        if (stepped_ && writes_) conn_->invalidateAll();
        releaseStatement();
    }
}

// Back to the connection for reuse, holding no text of this statement's buffers.
void Statement::releaseStatement() {
    // Texts are bound SQLITE_STATIC into texts_, which dies with this object; clearing bindings
    // keeps the pooled statement from pointing into freed buffers.
    if (!texts_.empty()) sqlite3_clear_bindings(stmt_);
    conn_->release(sql_, stmt_);
    stmt_ = nullptr;
}

Statement& Statement::Bind(int index, const QVariant& value) {
    detail::bindValue(stmt_, index, value, FieldType::Variant);
    return *this;
}

Statement& Statement::Bind(int index, const QVariant& value, FieldType type) {
    // A Null binds NULL whatever the field type.
    if (!value.isValid()) {
        sqlite3_bind_null(stmt_, index);
        return *this;
    }
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        // An index below 1 has no buffer slot in texts_, so the generic binding takes it.
        if (index < 1) break;
        bindText(index, value.toString());
        return *this;
    case FieldType::Single:
    case FieldType::Double:
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            sqlite3_bind_double(stmt_, index, value.toDouble());
            return *this;
        }
        break;
    default: break;
    }
    detail::bindValue(stmt_, index, value, FieldType::Variant);
    return *this;
}

// A text in the statement's buffer of that parameter (index >= 1).
void Statement::bindText(int index, const QString& text) {
    // One buffer per parameter, reused by later binds; ASCII text is copied byte for byte ("abc"
    // gives 3 bytes), other text is encoded as UTF-8 ("é" gives 2).
    if (texts_.size() < size_t(index)) texts_.resize(size_t(index));
    QByteArray& b = texts_[size_t(index - 1)];
    const qsizetype n = text.size();
    const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i) ascii = u[i] < 0x80;
    if (ascii) {
        b.resize(n);
        char* out = b.data();
        for (qsizetype i = 0; i < n; ++i) out[i] = char(u[i]);
    } else {
        b = text.toUtf8();
    }
    sqlite3_bind_text(stmt_, index, b.constData(), int(b.size()), SQLITE_STATIC);
}

Statement& Statement::BindAs(int index, const QVariant& value, const FieldDef& field) {
    // The pairs a row mostly holds, bound as coerce() and Bind() would bind
    // them; everything else goes through coerce().
    if (!value.isValid()) {   // a Null stays Null whatever the field
        sqlite3_bind_null(stmt_, index);
        return *this;
    }
    const int id = value.typeId();
    switch (field.type) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        if (id == QMetaType::Int || id == QMetaType::LongLong) {
            const qlonglong n = value.toLongLong();
            // Ranges per type: Byte 0 to 255, Integer -32768 to 32767, Long the int range; an
            // Integer field given 40000 falls through to coerce().
            const auto [least, most] = field.type == FieldType::Byte      ? std::pair<qlonglong, qlonglong>{0, 255}
                                       : field.type == FieldType::Integer ? std::pair<qlonglong, qlonglong>{-32768, 32767}
                                                                          : std::pair<qlonglong, qlonglong>{INT_MIN, INT_MAX};
            if (n < least || n > most) break;   // coerce() refuses it
            sqlite3_bind_int64(stmt_, index, n);
            return *this;
        }
        break;
    case FieldType::Double:
        if (id == QMetaType::Double) {
            const double d = value.toDouble();
            if (!std::isfinite(d)) break;   // coerce() refuses it
            sqlite3_bind_double(stmt_, index, d);
            return *this;
        }
        break;
    case FieldType::Single:
        if (id == QMetaType::Float) {
            sqlite3_bind_double(stmt_, index, value.toDouble());
            return *this;
        }
        if (id == QMetaType::Double) {
            const double d = value.toDouble();
            if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) break;
            // Rounded to float precision first, so the stored value matches a Single: 0.1 is bound
            // as 0.100000001490116...
            sqlite3_bind_double(stmt_, index, double(float(d)));
            return *this;
        }
        break;
    case FieldType::Boolean:
        if (id == QMetaType::Bool) {
            sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0);
            return *this;
        }
        break;
    case FieldType::Text:
    case FieldType::Memo:
        if (id == QMetaType::QString && index >= 1) {
            const QString& text = *static_cast<const QString*>(value.constData());
            // A Text field holds field.size characters, or 255 when the size is 0: eleven
            // characters for a size of 10 go to coerce().
            if (field.type == FieldType::Text && text.size() > (field.size > 0 ? field.size : 255)) break;
            bindText(index, text);
            return *this;
        }
        break;
    default: break;
    }
    // The coerced value is bound with the field's type, so Text and Single keep their direct
    // bindings.
    return Bind(index, coerce(value, field), field.type);
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

Statement& Statement::BindColumn(int index, const Statement& from, int col) {
    // from must stand on a row; the value is taken from its current row.
    sqlite3_bind_value(stmt_, index, sqlite3_column_value(from.stmt_, col));
    return *this;
}

bool Statement::Step() {
    // Only the first step of a writing statement runs the gate and quiesce; later steps of the
    // same run do not repeat them.
    if (writes_ && !stepped_) {
        conn_->beforeWrite();
        conn_->quiesce();
    }
    stepped_ = true;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Done or failed, a writing statement has changed what the caches describe.
    if (writes_) conn_->invalidateAll();
    if (rc == SQLITE_DONE) return false;
    // Reset before raising, so the statement can be stepped again or given back.
    sqlite3_reset(stmt_);
    conn_->fail(rc);
}

long long Statement::Run() {
    while (Step()) {
    }
    // The change count is read before Reset, once every step is done.
    const long long n = sqlite3_changes(conn_->handle());
    Reset();
    return n;
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    stepped_ = false;
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

QVariant Statement::Column(int col) const { return detail::readColumn(stmt_, col, FieldType::Variant); }
QVariant Statement::Column(int col, FieldType type) const { return detail::readColumn(stmt_, col, type); }
double Statement::ColumnDouble(int col) const { return sqlite3_column_double(stmt_, col); }
long long Statement::ColumnInt(int col) const { return sqlite3_column_int64(stmt_, col); }

QString Statement::ColumnText(int col) const {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // A NULL column gives a null pointer and so a null QString; the byte count is read after the
    // text, once the conversion is made.
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(stmt_, col)) : QString();
}

QByteArrayView Statement::ColumnUtf8(int col) const {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // The view points into the statement's own memory and holds only until the next step or reset.
    return t ? QByteArrayView(t, sqlite3_column_bytes(stmt_, col)) : QByteArrayView();
}

bool Statement::ColumnIsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

} // namespace db

// A recordset over the result of a SELECT: rows read on demand and kept, so
// the recordset moves forward and back. Before anything changes the database
// the rest of the result is read, so the recordset shows the rows as they were
// when it was opened.
#include "platform/db/Cursor.h"

#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>

namespace db::detail {
namespace {

// Every fetched row is kept in rows_, so moving back never re-runs the statement. stmt_ is held
// only until the last row is read or the recordset closes; finish() then hands it back to the
// connection.
class QueryCursor final : public CursorBase {
public:
    QueryCursor(std::shared_ptr<Connection> conn, const QString& sql, const QVariantList& params);
    ~QueryCursor() override { finish(); }

    bool isTable() const override { return false; }
    // Reading the rest of the result before a write keeps the rows as they were when the recordset
    // was opened.
    void quiesce() override { readAll(); }
    void close() override {
        finish();
        rows_.clear();
        CursorBase::close();
    }

    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    bool bof() const override { return bof_; }
    bool eof() const override { return eof_; }
    qint64 recordCount() override;
    float percentPosition() override;
    QVariant value(int col) override;

private:
    bool fetch();      // one more row into rows_; false at the end
    void readAll();
    void finish();
    void bindParams(sqlite3_stmt* s) const;

    // The UTF-8 SQL is the key the statement is acquired and released under, and the text wrapped
    // by the count query.
    QByteArray sql_;
    QVariantList params_;
    sqlite3_stmt* stmt_ = nullptr;
    bool done_ = false;
    std::vector<std::vector<QVariant>> rows_;
    qint64 pos_ = -1;  // index into rows_ while on a row
    bool bof_ = true, eof_ = true;
    // -1 until recordCount() runs its count query; it is consulted only while rows remain unread.
    qint64 total_ = -1;
};

QueryCursor::QueryCursor(std::shared_ptr<Connection> conn, const QString& sql, const QVariantList& params)
    : CursorBase(std::move(conn)), sql_(sql.toUtf8()), params_(params) {
    source_ = sql;
    stmt_ = conn_->acquire(sql_);
    conn_->cursorActive(true);
    try {
        // A statement with no result columns is not a SELECT, so it cannot back a recordset.
        if (sqlite3_column_count(stmt_) == 0) raise(err::InvalidCall);
        std::vector<FieldDef> defs;
        for (int i = 0; i < sqlite3_column_count(stmt_); ++i) {
            const char* decl = sqlite3_column_decltype(stmt_, i);
            defs.push_back(fieldFromDeclaration(QString::fromUtf8(sqlite3_column_name(stmt_, i)),
                                                decl ? QString::fromUtf8(decl) : QString(), false, QString()));
        }
        setFields(std::move(defs));
        bindParams(stmt_);
        // The first row is read at once. A non-empty result opens on row 0 with Bof and Eof false;
        // an empty one leaves both true.
        if (fetch()) {
            pos_ = 0;
            bof_ = eof_ = false;
        }
    } catch (...) {
        finish();
        throw;
    }
}

void QueryCursor::bindParams(sqlite3_stmt* s) const {
    // Parameters are bound 1-based in list order as Variant, so each keeps its own type.
    for (int i = 0; i < params_.size(); ++i) bindValue(s, i + 1, params_[i], FieldType::Variant);
}

void QueryCursor::finish() {
    if (stmt_) {
        conn_->release(sql_, stmt_);
        conn_->cursorActive(false);
        stmt_ = nullptr;
    }
    done_ = true;
}

bool QueryCursor::fetch() {
    if (done_ || !stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        std::vector<QVariant> row(fields_.size());
        for (size_t i = 0; i < fields_.size(); ++i) row[i] = readColumn(stmt_, int(i), fields_[i].type);
        rows_.push_back(std::move(row));
        return true;
    }
    // Past the last row, or on an error, the statement is released at once and done_ is set, so
    // later fetches return false without stepping.
    finish();
    if (rc != SQLITE_DONE) conn_->fail(rc);
    return false;
}

void QueryCursor::readAll() {
    while (fetch()) {
    }
}

void QueryCursor::moveFirst() {
    ensureOpen();
    if (rows_.empty()) {
        bof_ = eof_ = true;
        raise(err::NoCurrentRecord);
    }
    pos_ = 0;
    bof_ = eof_ = false;
}

void QueryCursor::moveLast() {
    ensureOpen();
    readAll();
    if (rows_.empty()) {
        bof_ = eof_ = true;
        raise(err::NoCurrentRecord);
    }
    pos_ = qint64(rows_.size()) - 1;
    bof_ = eof_ = false;
}

void QueryCursor::moveNext() {
    ensureOpen();
    if (eof_) raise(err::NoCurrentRecord);
    // From before the first row the next index is 0. Example: with 3 rows read and pos_ 2, next is
    // 3, which needs fetch() to read a fourth row. If there is none, pos_ becomes 3 and Eof is
    // set; Bof is set too only for an empty result.
    const qint64 next = bof_ ? 0 : pos_ + 1;
    if (next < qint64(rows_.size()) || fetch()) {
        pos_ = next;
        bof_ = eof_ = false;
        return;
    }
    pos_ = qint64(rows_.size());
    eof_ = true;
    bof_ = rows_.empty();
}

void QueryCursor::movePrevious() {
    ensureOpen();
    if (bof_) raise(err::NoCurrentRecord);
    // Coming back from past the end, all rows are read so the last one is known; prev is then its
    // index.
    if (eof_) readAll();
    const qint64 prev = eof_ ? qint64(rows_.size()) - 1 : pos_ - 1;
    if (prev >= 0) {
        pos_ = prev;
        bof_ = eof_ = false;
        return;
    }
    pos_ = -1;
    bof_ = true;
    eof_ = rows_.empty();
}

qint64 QueryCursor::recordCount() {
    ensureOpen();
    // Once every row has been read, the count is exact without a query.
    if (done_) return qint64(rows_.size());
    if (total_ < 0) {
        // Counted once, without reading the rows themselves.
        Lease q(*conn_, "SELECT count(*) FROM (" + sql_ + ")");
        // The count runs with the same parameters as the recordset, and total_ keeps it for later
        // calls.
        bindParams(q.get());
        q.step();
        total_ = sqlite3_column_int64(q.get(), 0);
    }
    return total_;
}

float QueryCursor::percentPosition() {
    ensureOpen();
    if (eof_ && !bof_) return 100.0f;
    if (bof_ || pos_ < 0) return 0.0f;
    const qint64 n = recordCount();
    if (n <= 0) return 0.0f;
    // Example: on row 2 of 4 the position is 50. The last row reads 75, and only past the end
    // reads 100.
    return float(std::clamp(double(pos_) * 100.0 / double(n), 0.0, 100.0));
}

QVariant QueryCursor::value(int col) {
    ensureOpen();
    if (bof_ || eof_ || pos_ < 0 || pos_ >= qint64(rows_.size())) raise(err::NoCurrentRecord);
    return rows_[size_t(pos_)][size_t(col)];
}

} // namespace

std::shared_ptr<CursorBase> openQueryCursor(const std::shared_ptr<Connection>& conn, const QString& sql,
                                            const QVariantList& params) {
    return std::make_shared<QueryCursor>(conn, sql, params);
}

} // namespace db::detail

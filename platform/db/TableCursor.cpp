// A table-type recordset over one table: an ordered walk by the selected index
// (or by the order rows were added), seeks, and changes to rows in place.
//
// The walk is an SQL range query kept open between moves. The current row is
// known by its rowid and its key values, so when anything changes the table
// (this recordset, another one, an SQL statement) the next move starts a fresh
// range query after those key values: a walk goes on from where it was, past
// deleted rows, and with an edited key from the row's new place.
//
// Order of an index: its fields in turn (texts in the shared text order, Null
// before any value), then the rowid. Range queries are built as
//   equal leading keys, then one key greater (or less) than the current one,
// or, when the key has no Null, as one row-value range ("k1 >= ? AND
// (k1, k2, k3) > (?, ?, ?)") that the engine serves from the index.
#include "platform/db/Cursor.h"

#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>

namespace db::detail {
namespace {

// Eq: the leading keys are equal. Level: the leading keys are equal and the next key lies after
// (or before) a value. RowidLevel: all eq keys are equal and the rowid lies after the current one.
// Tuple: one row-value comparison over the keys, optionally closed by the rowid.
enum class RangeKind { Eq, Level, RowidLevel, Tuple };

struct Range {
    RangeKind kind = RangeKind::Eq;
    int eq = 0;                  // leading keys compared for equality (Eq, Level, RowidLevel)
    std::vector<QVariant> vals;  // key values: eq of them (+1 for a Level's tail), or a Tuple's keys
    bool useRid = false;         // Tuple: the rowid closes the row value
    // The rowid bound, for RowidLevel and for a Tuple with useRid.
    qint64 rid = 0;
};

// Resets a statement of the cursor when leaving the scope.
struct Used {
    sqlite3_stmt* s;
    // Resetting lets a cached statement be bound and stepped again next time. The reset also runs
    // when a step raises.
    ~Used() { sqlite3_reset(s); }
};

// Steps a statement; true on a row, raises on an error.
bool stepOrFail(Connection& c, sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The statement is reset before raising, so a failed one does not stay mid-step in the cache.
    sqlite3_reset(s);
    c.fail(rc);
}

// t_->gen counts changes to the table. When it moves past rowGen_, the current row is reread
// before use. When it moves past walkGen_, the open walk is dropped and restarted after the
// current key.
class TableCursor final : public CursorBase {
public:
    TableCursor(std::shared_ptr<Connection> conn, TableState& t);
    ~TableCursor() override;

    bool isTable() const override { return true; }
    void quiesce() override;
    void close() override;

    void moveFirst() override { moveEnd(true); }
    void moveLast() override { moveEnd(false); }
    void moveNext() override { moveBy(true); }
    void movePrevious() override { moveBy(false); }
    bool bof() const override { return bof_; }
    bool eof() const override { return eof_; }
    qint64 recordCount() override;
    float percentPosition() override;
    QVariant value(int col) override;

    void setValue(int col, const QVariant& v) override;
    QString indexName() const override { return indexName_; }
    QStringList indexNames() const override {
        QStringList names;
        for (const auto& i : t_->def.indexes) names << i.name;
        return names;
    }
    void setIndex(const QString& name) override;
    void seek(QStringView op, const QVariantList& keys) override;
    bool noMatch() const override { return noMatch_; }
    void addNew() override;
    void edit() override;
    void update() override;
    void cancelUpdate() override;
    void remove() override;
    EditMode editMode() const override { return mode_; }
    qint64 bookmark() override;
    void setBookmark(qint64 b) override;
    qint64 lastModified() const override { return lastModified_; }

private:
    int keyCount() const { return int(keyCols_.size()); }
    FieldType keyType(int i) const { return fields_[size_t(keyCols_[size_t(i)])].type; }
    void cancelPending() {
        mode_ = EditMode::None;
        buf_.clear();
    }
    void moveEnd(bool first);
    void moveBy(bool forward);
    bool stepFromCurrent(bool forward);
    void startWalk(std::vector<Range> ranges, bool forward);
    bool advance();
    bool openRange(size_t i);
    void releaseActive();
    void readRow(sqlite3_stmt* stmt);
    void keyFromRow();
    bool reloadRow();
    void requireCurrent();
    std::vector<Range> rangesAfter(const std::vector<QVariant>& vals, bool withRid, qint64 rid, bool forward) const;
    std::vector<Range> rangesAfterCurrent(bool forward) const;
    QByteArray rangeSql(const Range& r, bool forward, bool count) const;
    void bindRange(sqlite3_stmt* s, const Range& r) const;
    qint64 countBefore();
    // Statements of this cursor, prepared once and kept until it closes.
    template <typename MakeSql>
    sqlite3_stmt* statement(const QByteArray& key, MakeSql makeSql);
    QByteArray rangeKey(const Range& r, bool forward, bool count) const;
    void finalizeAll();
    bool hasNull(const std::vector<QVariant>& v) const {
        return std::any_of(v.begin(), v.end(), [](const QVariant& x) { return !x.isValid(); });
    }

    // The table state belongs to the connection. The cursor reads its gen, def and quoted name
    // through this pointer.
    TableState* t_;
    QByteArray selectHead_;   // SELECT rowid, <fields> FROM <table>
    QByteArray columnList_;

    QString indexName_;
    // Column numbers of the selected index's fields in index order; empty means rowid order.
    std::vector<int> keyCols_;
    bool unique_ = false;
    // True when every index field is required. Only then may a backward walk use a Tuple range,
    // since a row-value comparison skips rows whose key holds Null.
    bool keysNotNull_ = true;

    bool bof_ = true, eof_ = true;
    bool onRow_ = false;
    // The current row was deleted. Its rowid and key stay as the place a walk goes on from.
    bool deleted_ = false;
    qint64 rowid_ = 0;
    std::vector<QVariant> row_;
    std::vector<QVariant> key_;
    // t_->gen when row_ was last read.
    quint64 rowGen_ = 0;

    std::vector<Range> ranges_;
    // The index into ranges_ of the range being read.
    size_t next_ = 0;
    bool forward_ = true;
    quint64 walkGen_ = 0;
    // Set when the open walk was dropped by quiesce, setIndex or setBookmark. The next move then
    // builds fresh ranges from the current row.
    bool interrupted_ = true;
    // The statement whose rows the walk reads. It is non-null only from a range's first row until
    // that range ends or is released.
    sqlite3_stmt* active_ = nullptr;
    QHash<QByteArray, sqlite3_stmt*> statements_;

    // ord_ is the zero-based place of the current row in the order. While it is unknown,
    // percentPosition counts the rows before the current one.
    bool ordKnown_ = false;
    qint64 ord_ = 0;
    bool noMatch_ = false;

    EditMode mode_ = EditMode::None;
    // The pending values of AddNew or Edit. dirty_ marks the fields set since then, and only those
    // are written.
    std::vector<QVariant> buf_;
    std::vector<char> dirty_;
    qint64 lastModified_ = 0;
};

TableCursor::TableCursor(std::shared_ptr<Connection> conn, TableState& t) : CursorBase(std::move(conn)), t_(&t) {
    source_ = t.name;
    setFields(std::vector<FieldDef>(t.def.fields.begin(), t.def.fields.end()));
    columnList_ = "rowid";
    for (const auto& f : fields_) columnList_ += ", " + quoteName(f.name);
    selectHead_ = "SELECT " + columnList_ + " FROM " + t.quoted;
    row_.resize(fields_.size());
    // A table opens on its first row in the order rows were added.
    startWalk({Range{}}, true);
    // A default Range is Eq with no keys, so it covers the whole table. With no index selected,
    // its order is rowid alone.
    if (advance()) {
        bof_ = eof_ = false;
        ordKnown_ = true;
        ord_ = 0;
    }
}

TableCursor::~TableCursor() { finalizeAll(); }

void TableCursor::close() {
    finalizeAll();
    cancelPending();
    onRow_ = false;
    CursorBase::close();
}

void TableCursor::finalizeAll() {
    releaseActive();
    // Every cached statement is finalized, since all of them were built for this table and the
    // selected index.
    for (sqlite3_stmt* s : std::as_const(statements_)) sqlite3_finalize(s);
    statements_.clear();
}

template <typename MakeSql>
sqlite3_stmt* TableCursor::statement(const QByteArray& key, MakeSql makeSql) {
    // Statements are cached by key, so each SQL shape is built and prepared only on its first use.
    auto it = statements_.constFind(key);
    if (it != statements_.constEnd()) return *it;
    const QByteArray sql = makeSql();
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(conn_->handle(), sql.constData(), int(sql.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        if (s) sqlite3_finalize(s);
        conn_->fail(rc);
    }
    statements_.insert(key, s);
    return s;
}

// The key names the shape of the SQL: kind, direction, count, useRid, eq, the number of values,
// and which of the first 16 values are Null. A Null turns "= ?" into "IS NULL" and drops a
// parameter, so it changes the statement.
QByteArray TableCursor::rangeKey(const Range& r, bool forward, bool count) const {
    char k[8];
    k[0] = 'R';
    k[1] = char(r.kind);
    k[2] = char((forward ? 1 : 0) | (count ? 2 : 0) | (r.useRid ? 4 : 0));
    k[3] = char(r.eq);
    k[4] = char(r.vals.size());
    unsigned mask = 0;
    for (size_t i = 0; i < r.vals.size() && i < 16; ++i)
        if (!r.vals[i].isValid()) mask |= 1u << i;
    k[5] = char(mask & 0xFF);
    k[6] = char(mask >> 8);
    k[7] = 0;
    return QByteArray(k, 8);
}

void TableCursor::releaseActive() {
    if (active_) {
        sqlite3_reset(active_);
        conn_->cursorActive(false);
        active_ = nullptr;
    }
}

void TableCursor::quiesce() {
    if (active_) {
        // The open statement is reset and the walk marked interrupted. The next move then restarts
        // from the current row's key instead of stepping a reset statement.
        releaseActive();
        interrupted_ = true;
    }
}

void TableCursor::readRow(sqlite3_stmt* stmt) {
    rowid_ = sqlite3_column_int64(stmt, 0);
    for (size_t i = 0; i < fields_.size(); ++i) row_[i] = readColumn(stmt, int(i) + 1, fields_[i].type);
    // The row becomes current for this generation, and key_ is rebuilt from it.
    rowGen_ = t_->gen;
    deleted_ = false;
    onRow_ = true;
    keyFromRow();
}

void TableCursor::keyFromRow() {
    key_.resize(keyCols_.size());
    for (size_t i = 0; i < keyCols_.size(); ++i) key_[i] = row_[size_t(keyCols_[i])];
}

bool TableCursor::reloadRow() {
    sqlite3_stmt* q = statement("row", [&] { return selectHead_ + " WHERE rowid = ?1"; });
    Used used{q};
    sqlite3_bind_int64(q, 1, rowid_);
    // No row has that rowid, so the current row is marked deleted.
    if (!stepOrFail(*conn_, q)) {
        deleted_ = true;
        return false;
    }
    readRow(q);
    return true;
}

void TableCursor::requireCurrent() {
    if (!onRow_) raise(err::NoCurrentRecord);
    if (deleted_) raise(err::RecordDeleted);
    // A change to the table since the row was read forces a reread. If the row is missing then,
    // 3167 is raised.
    if (rowGen_ != t_->gen && !reloadRow()) raise(err::RecordDeleted);
}

// ---- range queries ----------------------------------------------------------

QByteArray TableCursor::rangeSql(const Range& r, bool forward, bool count) const {
    QByteArray sql = count ? "SELECT count(*) FROM " + t_->quoted : selectHead_;
    QByteArray where;
    auto add = [&](const QByteArray& cond) {
        where += where.isEmpty() ? " WHERE " : " AND ";
        where += cond;
    };
    auto key = [&](int i) { return quoteName(fields_[size_t(keyCols_[size_t(i)])].name); };
    // cmp steps past the current key: greater going forward, less going backward.
    const char* cmp = forward ? " > ?" : " < ?";
    int orderFrom = 0;
    bool orderRowidOnly = false;
    switch (r.kind) {
    case RangeKind::Eq:
    case RangeKind::Level:
    case RangeKind::RowidLevel:
        // A Null leading key matches only with IS NULL and takes no parameter; bindRange skips it
        // the same way.
        for (int i = 0; i < r.eq; ++i) add(key(i) + (r.vals[size_t(i)].isValid() ? " = ?" : " IS NULL"));
        if (r.kind == RangeKind::Level) {
            // For a Null tail value: forward, every non-Null value follows Null, because Null
            // sorts first. Backward, nothing precedes it, so "AND 0" makes the range empty.
            if (r.vals[size_t(r.eq)].isValid()) add(key(r.eq) + cmp);
            else add(key(r.eq) + (forward ? " IS NOT NULL" : " IS NULL AND 0"));
        } else if (r.kind == RangeKind::RowidLevel) {
            add(QByteArray("rowid") + cmp);
            // Within equal keys, only the rowid is left to order by.
            orderRowidOnly = true;
        }
        orderFrom = r.eq;
        break;
    case RangeKind::Tuple: {
        const int m = int(r.vals.size());
        if (m == 1 && !r.useRid) {
            add(key(0) + cmp);
        } else {
            // The leading "k1 >= ?" lets the engine start inside the index, and the row value then
            // excludes the current key. Example: keys (a, b) forward with the rowid give a >= ?
            // AND (a, b, rowid) > (?, ?, ?).
            add(key(0) + (forward ? " >= ?" : " <= ?"));
            QByteArray lhs = "(", rhs = "(";
            for (int i = 0; i < m; ++i) {
                if (i) {
                    lhs += ", ";
                    rhs += ", ";
                }
                lhs += key(i);
                rhs += '?';
            }
            if (r.useRid) {
                lhs += ", rowid";
                rhs += ", ?";
            }
            add(lhs + ")" + (forward ? " > " : " < ") + rhs + ")");
        }
        orderFrom = 0;
        break;
    }
    }
    sql += where;
    // A count needs no order.
    if (count) return sql;
    const char* dir = forward ? "" : " DESC";
    QByteArray order;
    if (!orderRowidOnly)
        for (int i = orderFrom; i < keyCount(); ++i) order += key(i) + dir + ", ";
    order += QByteArray("rowid") + dir;
    return sql + " ORDER BY " + order;
}

void TableCursor::bindRange(sqlite3_stmt* s, const Range& r) const {
    int p = 1;
    switch (r.kind) {
    case RangeKind::Eq:
    case RangeKind::Level:
    case RangeKind::RowidLevel:
        for (int i = 0; i < r.eq; ++i)
            if (r.vals[size_t(i)].isValid()) bindValue(s, p++, r.vals[size_t(i)], keyType(i));
        if (r.kind == RangeKind::Level && r.vals[size_t(r.eq)].isValid()) bindValue(s, p++, r.vals[size_t(r.eq)], keyType(r.eq));
        if (r.kind == RangeKind::RowidLevel) sqlite3_bind_int64(s, p++, r.rid);
        break;
    case RangeKind::Tuple: {
        const int m = int(r.vals.size());
        if (m == 1 && !r.useRid) {
            bindValue(s, p++, r.vals[0], keyType(0));
            break;
        }
        // The first key is bound twice: once for the leading k1 bound and once inside the row
        // value.
        bindValue(s, p++, r.vals[0], keyType(0));
        for (int i = 0; i < m; ++i) bindValue(s, p++, r.vals[size_t(i)], keyType(i));
        if (r.useRid) sqlite3_bind_int64(s, p++, r.rid);
        break;
    }
    }
}

// The ranges holding, in order, the rows after (or before) the key `vals` of
// m leading fields; withRid: after the row `rid` among rows of that same key.
std::vector<Range> TableCursor::rangesAfter(const std::vector<QVariant>& vals, bool withRid, qint64 rid,
                                            bool forward) const {
    std::vector<Range> out;
    const int m = int(vals.size());
    // With no index only the rowid orders the rows, so a single RowidLevel range holds the rest.
    if (m == 0) {
        if (withRid) out.push_back(Range{RangeKind::RowidLevel, 0, {}, false, rid});
        return out;
    }
    // A Null in the key rules out the row value. So does a backward walk over keys that may hold
    // Null. In both cases the row value cannot place the Null keys.
    if (!hasNull(vals) && (forward || keysNotNull_)) {
        out.push_back(Range{RangeKind::Tuple, 0, vals, withRid, rid});
        return out;
    }
    // The ranges otherwise go level by level, innermost first. Example, forward, keys (a, b), vals
    // (1, Null), with rid: a = 1 AND b IS NULL AND rowid > rid; then a = 1 AND b IS NOT NULL; then
    // a > 1.
    if (withRid) out.push_back(Range{RangeKind::RowidLevel, m, vals, false, rid});
    for (int j = m - 1; j >= 0; --j) {
        std::vector<QVariant> v(vals.begin(), vals.begin() + j + 1);
        if (forward) {
            out.push_back(Range{RangeKind::Level, j, v, false, 0});
        } else if (v[size_t(j)].isValid()) {
            out.push_back(Range{RangeKind::Level, j, v, false, 0});
            v[size_t(j)] = QVariant();
            out.push_back(Range{RangeKind::Eq, j + 1, v, false, 0});
        }
    }
    return out;
}

std::vector<Range> TableCursor::rangesAfterCurrent(bool forward) const {
    // The key alone places the row only in a unique index with no Null. In every other case, the
    // rowid decides among rows of equal key.
    const bool withRid = keyCount() == 0 || !unique_ || hasNull(key_);
    return rangesAfter(key_, withRid, rowid_, forward);
}

void TableCursor::startWalk(std::vector<Range> ranges, bool forward) {
    releaseActive();
    ranges_ = std::move(ranges);
    next_ = 0;
    forward_ = forward;
    // The table generation is recorded here, so any later change to the table makes
    // stepFromCurrent start afresh.
    walkGen_ = t_->gen;
    interrupted_ = false;
}

bool TableCursor::openRange(size_t i) {
    next_ = i;
    const Range& r = ranges_[i];
    sqlite3_stmt* s = statement(rangeKey(r, forward_, false), [&] { return rangeSql(r, forward_, false); });
    bindRange(s, r);
    // A range is opened when the walk reaches it. An empty range is reset, and advance() tries the
    // next one.
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        active_ = s;
        conn_->cursorActive(true);
        readRow(s);
        return true;
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) conn_->fail(rc);
    return false;
}

bool TableCursor::advance() {
    // The active statement is stepped first. When its range ends, the walk opens the following
    // ranges until one yields a row.
    if (active_) {
        const int rc = sqlite3_step(active_);
        if (rc == SQLITE_ROW) {
            readRow(active_);
            return true;
        }
        releaseActive();
        if (rc != SQLITE_DONE) conn_->fail(rc);
        ++next_;
    }
    while (next_ < ranges_.size()) {
        if (openRange(next_)) return true;
        ++next_;
    }
    return false;
}

bool TableCursor::stepFromCurrent(bool forward) {
    // The open walk goes on only when nothing interrupted it, the direction is the same, the table
    // is unchanged and the row was not deleted. Otherwise new ranges start after the current key
    // and rowid.
    const bool canContinue = !interrupted_ && forward_ == forward && walkGen_ == t_->gen && !deleted_;
    if (!canContinue) startWalk(rangesAfterCurrent(forward), forward);
    return advance();
}

// ---- moves ------------------------------------------------------------------

void TableCursor::moveEnd(bool first) {
    ensureOpen();
    cancelPending();
    startWalk({Range{}}, first);
    if (advance()) {
        bof_ = eof_ = false;
        ordKnown_ = true;
        // Example: moving to the last of 5 rows gives ord_ 4.
        ord_ = first ? 0 : recordCount() - 1;
        return;
    }
    onRow_ = false;
    bof_ = eof_ = true;
    raise(err::NoCurrentRecord);
}

void TableCursor::moveBy(bool forward) {
    ensureOpen();
    cancelPending();
    if (onRow_) {
        if (stepFromCurrent(forward)) {
            bof_ = eof_ = false;
            if (ordKnown_) ord_ += forward ? 1 : -1;
            return;
        }
        // Past the end, Eof or Bof is set by direction. The other flag is also set when the table
        // is now empty.
        releaseActive();
        onRow_ = false;
        deleted_ = false;
        if (forward) {
            eof_ = true;
            bof_ = recordCount() == 0;
        } else {
            bof_ = true;
            eof_ = recordCount() == 0;
        }
        ordKnown_ = false;
        return;
    }
    // Before the first row a move forward goes to the first row, and after
    // the last a move back to the last.
    const bool fromEnd = forward ? (bof_ && !eof_) : (eof_ && !bof_);
    // A move is refused when the recordset is already past the end in this direction, or when the
    // table was empty.
    if (!fromEnd) raise(err::NoCurrentRecord);
    startWalk({Range{}}, forward);
    if (advance()) {
        bof_ = eof_ = false;
        ordKnown_ = true;
        ord_ = forward ? 0 : recordCount() - 1;
    } else {
        bof_ = eof_ = true;
    }
}

void TableCursor::setIndex(const QString& name) {
    ensureOpen();
    // Selecting the current index again keeps the walk. Any other name, or "", resets it.
    if (!name.isEmpty() && name.compare(indexName_, Qt::CaseInsensitive) == 0) return;  // already the current index
    if (name.isEmpty()) {
        keyCols_.clear();
        indexName_.clear();
        unique_ = false;
        keysNotNull_ = true;
    } else {
        const IndexDef* idx = t_->def.index(name);
        if (!idx) raise(err::NotAnIndex, name);
        std::vector<int> cols;
        bool notNull = true;
        for (const QString& f : idx->fields) {
            const int c = fieldIndex(f);
            // An index naming a field the table lacks raises 3800, like an unknown index.
            if (c < 0) raise(err::NotAnIndex, name);
            cols.push_back(c);
            notNull = notNull && fields_[size_t(c)].required;
        }
        keyCols_ = std::move(cols);
        indexName_ = idx->name;
        unique_ = idx->unique;
        keysNotNull_ = notNull;
    }
    finalizeAll();  // range statements depend on the index
    interrupted_ = true;
    ordKnown_ = false;
    // The current row's key is rebuilt for the new index, so the next move goes on from this row
    // in the new order.
    if (onRow_) keyFromRow();
}

void TableCursor::seek(QStringView op, const QVariantList& keys) {
    ensureOpen();
    cancelPending();
    if (keyCols_.empty()) raise(err::NoCurrentIndex);
    const int m = int(keys.size());
    // There must be one to keyCount() keys, matched to the index's leading fields.
    if (m == 0 || m > keyCount()) raise(err::InvalidCall);
    std::vector<QVariant> vals(static_cast<size_t>(m));
    // Keys are converted to each field's type without the size check.
    for (int i = 0; i < m; ++i) vals[size_t(i)] = coerceKey(keys[i], fields_[size_t(keyCols_[size_t(i)])]);
    const QString o = op.trimmed().toString();
    Range eqRange{RangeKind::Eq, m, vals, false, 0};
    bool found = false;
    if (o == QLatin1String("=") || o == QLatin1String(">=")) {
        std::vector<Range> list{eqRange};
        for (auto& r : rangesAfter(vals, false, 0, true)) list.push_back(std::move(r));
        startWalk(std::move(list), true);
        // "=" reads only the equal range, yet the later ranges stay in the walk, so MoveNext goes
        // on in index order. ">=" steps on to them when no key is equal.
        found = o == QLatin1String("=") ? openRange(0) : advance();
    } else if (o == QLatin1String(">")) {
        startWalk(rangesAfter(vals, false, 0, true), true);
        found = advance();
    } else if (o == QLatin1String("<=")) {
        // "<=" walks backward: first the rows with equal keys, ordered DESC by the remaining keys,
        // then the rows before them.
        std::vector<Range> list{eqRange};
        for (auto& r : rangesAfter(vals, false, 0, false)) list.push_back(std::move(r));
        startWalk(std::move(list), false);
        found = advance();
    } else if (o == QLatin1String("<")) {
        startWalk(rangesAfter(vals, false, 0, false), false);
        found = advance();
    } else {
        raise(err::InvalidCall);
    }
    ordKnown_ = false;
    if (found) {
        noMatch_ = false;
        bof_ = eof_ = false;
        return;
    }
    // On no match there is no current row, and Bof and Eof keep their values.
    noMatch_ = true;
    releaseActive();
    onRow_ = false;
    deleted_ = false;
}

// ---- counts -----------------------------------------------------------------

qint64 TableCursor::recordCount() {
    ensureOpen();
    // The connection counts the whole table, whatever index is selected.
    return conn_->count(*t_);
}

qint64 TableCursor::countBefore() {
    qint64 n = 0;
    // The backward ranges from the current row leave the row itself out, so their counts add up to
    // its zero-based place.
    for (const Range& r : rangesAfterCurrent(false)) {
        sqlite3_stmt* q = statement(rangeKey(r, false, true), [&] { return rangeSql(r, false, true); });
        Used used{q};
        bindRange(q, r);
        stepOrFail(*conn_, q);
        n += sqlite3_column_int64(q, 0);
    }
    return n;
}

float TableCursor::percentPosition() {
    ensureOpen();
    // With no current row, the position is 100 past the end and 0 otherwise.
    if (!onRow_) return eof_ && !bof_ ? 100.0f : 0.0f;
    const qint64 n = recordCount();
    if (n <= 0) return 0.0f;
    if (!ordKnown_) {
        ord_ = countBefore();
        ordKnown_ = true;
    }
    // Example: the third of 8 rows (ord_ 2) gives 25.
    const double p = double(ord_) * 100.0 / double(n);
    return float(std::clamp(p, 0.0, 100.0));
}

// ---- values and changes -----------------------------------------------------

QVariant TableCursor::value(int col) {
    ensureOpen();
    // While AddNew or Edit is pending, values come from the buffer and need no current row.
    if (mode_ != EditMode::None) return buf_[size_t(col)];
    requireCurrent();
    return row_[size_t(col)];
}

void TableCursor::setValue(int col, const QVariant& v) {
    ensureOpen();
    if (mode_ == EditMode::None) raise(err::UpdateWithoutEdit);
    // The value is converted now, so 3421 or 3163 is raised at assignment, not at Update.
    buf_[size_t(col)] = coerce(v, fields_[size_t(col)]);
    dirty_[size_t(col)] = 1;
}

void TableCursor::addNew() {
    ensureOpen();
    mode_ = EditMode::AddNew;
    // The buffer shows each field's default, converted to its type or kept as stored when it
    // cannot be converted. Defaults are not marked dirty, so Update does not list them in the
    // INSERT.
    buf_.assign(fields_.size(), QVariant());
    for (size_t i = 0; i < fields_.size(); ++i) {
        const QVariant& d = fields_[i].defaultValue;
        if (d.isValid()) {
            try {
                buf_[i] = coerceKey(d, fields_[i]);
            } catch (const vb::Error&) {
                buf_[i] = d;
            }
        }
    }
    dirty_.assign(fields_.size(), 0);
}

void TableCursor::edit() {
    ensureOpen();
    cancelPending();
    requireCurrent();
    mode_ = EditMode::Edit;
    buf_ = row_;
    dirty_.assign(fields_.size(), 0);
}

void TableCursor::cancelUpdate() {
    ensureOpen();
    if (mode_ == EditMode::None) raise(err::UpdateWithoutEdit);
    cancelPending();
}

void TableCursor::update() {
    ensureOpen();
    if (mode_ == EditMode::None) raise(err::UpdateWithoutEdit);
    conn_->beforeWrite();
    std::vector<int> cols;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (dirty_[i]) cols.push_back(int(i));
    if (mode_ == EditMode::AddNew) {
        // There is one cached INSERT per set of dirty fields, and the dirty bytes themselves form
        // its key.
        const QByteArray key = 'I' + QByteArray(dirty_.data(), qsizetype(dirty_.size()));
        sqlite3_stmt* st = statement(key, [&] {
            QByteArray sql = "INSERT INTO " + t_->quoted;
            if (cols.empty()) return sql + " DEFAULT VALUES";
            QByteArray names, marks;
            for (size_t k = 0; k < cols.size(); ++k) {
                if (k) {
                    names += ", ";
                    marks += ", ";
                }
                names += quoteName(fields_[size_t(cols[k])].name);
                marks += '?';
            }
            return sql + " (" + names + ") VALUES (" + marks + ")";
        });
        conn_->quiesce();
        Used used{st};
        for (size_t k = 0; k < cols.size(); ++k)
            bindValue(st, int(k) + 1, buf_[size_t(cols[k])], fields_[size_t(cols[k])].type);
        stepOrFail(*conn_, st);
        // The new row's rowid becomes LastModified. The row current before stays current.
        lastModified_ = sqlite3_last_insert_rowid(conn_->handle());
        conn_->changed(*t_, +1);
        cancelPending();
        return;
    }
    // Edit
    if (cols.empty()) {
        // An Edit with no field set writes nothing.
        cancelPending();
        return;
    }
    const QByteArray key = 'U' + QByteArray(dirty_.data(), qsizetype(dirty_.size()));
    sqlite3_stmt* st = statement(key, [&] {
        QByteArray sql = "UPDATE " + t_->quoted + " SET ";
        for (size_t k = 0; k < cols.size(); ++k) {
            if (k) sql += ", ";
            sql += quoteName(fields_[size_t(cols[k])].name) + " = ?";
        }
        return sql + " WHERE rowid = ?";
    });
    conn_->quiesce();
    {
        Used used{st};
        for (size_t k = 0; k < cols.size(); ++k)
            bindValue(st, int(k) + 1, buf_[size_t(cols[k])], fields_[size_t(cols[k])].type);
        sqlite3_bind_int64(st, int(cols.size()) + 1, rowid_);
        stepOrFail(*conn_, st);
    }
    // When no row changed, the row was deleted since Edit. The pending edit is dropped and 3167
    // raised.
    if (sqlite3_changes(conn_->handle()) == 0) {
        cancelPending();
        deleted_ = true;
        raise(err::RecordDeleted);
    }
    conn_->changed(*t_, 0);
    const std::vector<QVariant> oldKey = key_;
    // The row is taken from the buffer instead of being reread, and it is marked current for the
    // new generation. A changed key makes its place in the order unknown.
    row_ = buf_;
    rowGen_ = t_->gen;
    keyFromRow();
    if (key_ != oldKey) ordKnown_ = false;
    lastModified_ = rowid_;
    cancelPending();
}

void TableCursor::remove() {
    ensureOpen();
    cancelPending();
    requireCurrent();
    conn_->beforeWrite();
    conn_->quiesce();
    {
        sqlite3_stmt* st = statement("del", [&] { return "DELETE FROM " + t_->quoted + " WHERE rowid = ?1"; });
        Used used{st};
        sqlite3_bind_int64(st, 1, rowid_);
        stepOrFail(*conn_, st);
    }
    const bool gone = sqlite3_changes(conn_->handle()) > 0;
    // The row stays current but deleted, so its fields raise 3167 and the next move restarts after
    // its key.
    deleted_ = true;
    if (!gone) raise(err::RecordDeleted);
    conn_->changed(*t_, -1);
    // Example: deleting the row at ord 3 leaves ord 2, so MoveNext lands on ord 3, the row that
    // followed.
    if (ordKnown_) --ord_;
}

qint64 TableCursor::bookmark() {
    ensureOpen();
    requireCurrent();
    return rowid_;
}

void TableCursor::setBookmark(qint64 b) {
    ensureOpen();
    cancelPending();
    const qint64 keep = rowid_;
    rowid_ = b;
    if (!reloadRow()) {
        // When the bookmark names no row, the old rowid is restored and the deleted flag set by
        // reloadRow is cleared.
        rowid_ = keep;
        deleted_ = false;
        raise(err::NotValidBookmark);
    }
    releaseActive();
    // The walk restarts from the bookmarked row on the next move.
    interrupted_ = true;
    ordKnown_ = false;
    bof_ = eof_ = false;
}

} // namespace

std::shared_ptr<CursorBase> openTableCursor(const std::shared_ptr<Connection>& conn, const QString& table) {
    TableState& t = conn->table(table);
    return std::make_shared<TableCursor>(conn, t);
}

} // namespace db::detail

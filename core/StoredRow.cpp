/*
 * Keeps rows of declared tables in memory as cells indexed by declared field position. Each cell
 * holds a value, the type the file stores, and state bits for held and assigned. Every read or
 * write fetches the table's Layout and takes its cached SQL text under an sqlKey, or makes it. It
 * then prepares a statement, binds key values coerced as the key field compares, and steps it.
 * Writes bind only the fields a row marks assigned that the file also holds.
 */
#include "core/StoredRow.h"

#include "core/StoreLayout.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace store {

// ---- Row ------------------------------------------------------------------------------------------

Row::Row(const fld::Table& table) : table_(&table), cells_(size_t(table.count)) {}

int Row::at(const fld::Field& f) const {
    // A default-made Row has no table, so every field access on it raises as a foreign field
    // would. Otherwise the declared position indexes cells_ directly.
    if (!table_ || f.table != table_->name) db::raise(db::err::ItemNotFound, f.text());
    return f.position;
}

bool Row::has(const fld::Field& f) const { return cells_[size_t(at(f))].state != 0; }

QVariant Row::stored(const fld::Field& f) const {
    const Cell& c = cells_[size_t(at(f))];
    return c.state ? c.value : QVariant();
}

QVariant Row::value(const fld::Field& f) const {
    const Cell& c = cells_[size_t(at(f))];
    if (!c.state) return {};
    // A Null read from the file gives the blank of the stored type. A field never held stays an
    // invalid QVariant.
    return c.value.isValid() ? c.value : db::blankValue(c.type);
}

bool isSetValue(const QVariant& v) {
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::QString) return !v.toString().isEmpty();
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return v.toDouble() != 0;
}

QString plainText(const QVariant& v, db::FieldType type) {
    if (!v.isValid()) return QStringLiteral("0");
    if (v.typeId() == QMetaType::QString) return v.toString();
    if (type == db::FieldType::Single) return vb::CStr(float(v.toDouble()));
    return vb::CStr(v.toDouble());
}

bool Row::isSet(const fld::Field& f) const { return isSetValue(value(f)); }

double Row::number(const fld::Field& f) const { return value(f).toDouble(); }
QString Row::text(const fld::Field& f) const { return value(f).toString(); }
bool Row::flag(const fld::Field& f) const { return value(f).toBool(); }

QString Row::valueText(const fld::Field& f) const { return plainText(value(f), cells_[size_t(at(f))].type); }

void Row::set(const fld::Field& f, const QVariant& v) {
    Cell& c = cells_[size_t(at(f))];
    c.value = v;
    // Setting both the held and the assigned bit lets the value read back at once, and lets
    // insertRow and updateRows pick it up.
    c.state |= 3;
    // A cell never read from the file still has the Variant type. It takes the declared type, so a
    // later Null set here reads as that type's blank.
    if (c.type == db::FieldType::Variant) c.type = f.shape.type;
}

bool Row::isAssigned(const fld::Field& f) const { return (cells_[size_t(at(f))].state & 2) != 0; }

void RowAccessKey::hold(Row& r, int position, QVariant v, db::FieldType type) {
    Row::Cell& c = r.cells_[size_t(position)];
    c.value = std::move(v);
    // State becomes held only, which drops any assigned bit left when readInto reuses one Row
    // across rows.
    c.state = 1;
    c.type = type;
}

const QVariant& RowAccessKey::assigned(const Row& r, int position) { return r.cells_[size_t(position)].value; }

bool RowAccessKey::isAssigned(const Row& r, int position) { return (r.cells_[size_t(position)].state & 2) != 0; }

// ---- reads and writes -----------------------------------------------------------------------------

namespace {

using OrderBy = std::initializer_list<std::reference_wrapper<const fld::Field>>;

// The rows whose `key` equals `value` (every row when `key` is null), in the
// order of `orderBy` and then of their adding; only the first with `first`.
db::Statement selectWhere(db::Database& db, const Layout& l, const fld::Table& table, const fld::Field* key,
                          const QVariant& value, OrderBy orderBy, bool first) {
    std::vector<int> order;
    for (const fld::Field& f : orderBy)
        if (l.column(f) >= 0) order.push_back(f.position);   // a field the file lacks orders nothing
    // The cache key combines 'S' for first-only or 'A', the kept order positions, and the key
    // position, so each combination gets its own text.
    const QString& sql = l.sql(sqlKey(first ? 'S' : 'A', order, key ? key->position : -1), [&] {
        QString s = QStringLiteral("SELECT ") + l.selectList() + QStringLiteral(" FROM ") + l.quotedTable();
        if (key) s += QStringLiteral(" WHERE ") + l.quotedOrRaise(*key) + QStringLiteral(" = ?");
        s += QStringLiteral(" ORDER BY ");
        for (int p : order) s += l.quoted(table.fields[p]) + QStringLiteral(", ");
        // Ending the order with rowid sorts equal rows in the order they were added. With LIMIT 1,
        // this picks the earliest one.
        s += QStringLiteral("rowid");
        if (first) s += QStringLiteral(" LIMIT 1");
        return s;
    });
    db::Statement q = db.Prepare(sql);
    if (key) q.Bind(1, l.key(*key, value));
    return q;
}

std::vector<Row> readWhere(db::Database& db, const fld::Table& table, const fld::Field* key, const QVariant& value,
                           OrderBy orderBy, bool first) {
    const Layout& l = layoutOf(db, table);
    db::Statement q = selectWhere(db, l, table, key, value, orderBy, first);
    std::vector<Row> rows;
    while (q.Step()) rows.push_back(l.read(q, 0));
    q.Reset();
    return rows;
}

} // namespace

std::optional<Row> readRow(db::Database& db, const fld::Field& key, const QVariant& value) {
    // tableOf raises ItemNotFound when no project table carries the key's table name.
    std::vector<Row> rows = readWhere(db, tableOf(key), &key, value, {}, true);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::vector<Row> readRows(db::Database& db, const fld::Field& key, const QVariant& value, OrderBy orderBy) {
    return readWhere(db, tableOf(key), &key, value, orderBy, false);
}

std::vector<Row> readBetween(db::Database& db, const fld::Field& key, const QVariant& from, const QVariant& to) {
    const Layout& l = layoutOf(db, tableOf(key));
    db::Statement q = db.Prepare(l.sql(sqlKey('B', {}, key.position), [&] {
        // If the file lacks the key, quotedOrRaise throws inside make and nothing is cached. Every
        // later call then raises again.
        const QString k = l.quotedOrRaise(key);
        return QStringLiteral("SELECT ") + l.selectList() + QStringLiteral(" FROM ") + l.quotedTable() +
               QStringLiteral(" WHERE ") + k + QStringLiteral(" >= ? AND ") + k + QStringLiteral(" <= ? ORDER BY ") + k +
               QStringLiteral(", rowid");
    }));
    // Both bounds are coerced as the key compares, so the range uses the same comparison as an
    // equality read.
    q.Bind(1, l.key(key, from));
    q.Bind(2, l.key(key, to));
    std::vector<Row> rows;
    while (q.Step()) rows.push_back(l.read(q, 0));
    q.Reset();
    return rows;
}

std::vector<Row> readAll(db::Database& db, const fld::Table& table, OrderBy orderBy) {
    return readWhere(db, table, nullptr, {}, orderBy, false);
}

QStringList readColumn(db::Database& db, const fld::Field& f) {
    const Layout& l = layoutOf(db, tableOf(f));
    db::Statement q = db.Prepare(l.sql(sqlKey('C', {f.position}), [&] {
        return QStringLiteral("SELECT ") + l.quotedOrRaise(f) + QStringLiteral(" FROM ") + l.quotedTable() +
               QStringLiteral(" ORDER BY ") + l.quoted(f) + QStringLiteral(", rowid");
    }));
    QStringList out;
    while (q.Step()) out << q.Column(0, l.type(f)).toString();
    q.Reset();
    return out;
}

void insertRow(db::Database& db, const Row& row) {
    const fld::Table& t = *row.table();
    const Layout& l = layoutOf(db, t);
    // Only assigned fields the file holds are inserted. A row with none gives the DEFAULT VALUES
    // form, cached under 'I' with no positions.
    const std::vector<int> fields = l.assigned(row);
    db::Statement st = db.Prepare(l.sql(sqlKey('I', fields), [&] { return insertSql(l, t, fields); }));
    bindAssigned(st, l, row, fields);
    st.Run();
}

QString insertSql(const Layout& l, const fld::Table& t, const std::vector<int>& fields) {
    QString s = QStringLiteral("INSERT INTO ") + l.quotedTable();
    if (fields.empty()) return s + QStringLiteral(" DEFAULT VALUES");
    QString names, marks;
    for (int p : fields) {
        if (!names.isEmpty()) {
            names += u',';
            marks += u',';
        }
        names += l.quoted(t.fields[p]);
        marks += u'?';
    }
    return s + QStringLiteral(" (") + names + QStringLiteral(") VALUES (") + marks + u')';
}

// "SET a = ?, b = ?" of the fields, for an UPDATE.
QString setClause(const Layout& l, const fld::Table& t, const std::vector<int>& fields) {
    QString sets;
    for (int p : fields) {
        if (!sets.isEmpty()) sets += u',';
        sets += l.quoted(t.fields[p]) + QStringLiteral(" = ?");
    }
    return QStringLiteral(" SET ") + sets;
}

const QString& updateSql(const Layout& l, const fld::Table& t, const std::vector<int>& fields,
                         const std::vector<const fld::Field*>& keys) {
    // 'R' names the rowid form and 'U' the keyed one. The positions of the keys then extend the
    // cache key, so different key sets get different texts.
    QByteArray cacheKey = sqlKey(keys.empty() ? 'R' : 'U', fields);
    for (const fld::Field* k : keys) cacheKey += char(0x7F) + char(k->position + 1);
    return l.sql(cacheKey, [&] {
        QString where;
        for (const fld::Field* k : keys)
            where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + l.quotedOrRaise(*k) + QStringLiteral(" = ?");
        // With no keys the statement targets one row by rowid, which the caller binds after the
        // field values.
        if (keys.empty()) where = QStringLiteral("rowid = ?");
        return QStringLiteral("UPDATE ") + l.quotedTable() + setClause(l, t, fields) + QStringLiteral(" WHERE ") + where;
    });
}

const QString& updateSql(const Layout& l, const fld::Table& t, const std::vector<int>& fields, const fld::Field* key) {
    // A null key becomes an empty key list, which selects the rowid form.
    return updateSql(l, t, fields, key ? std::vector<const fld::Field*>{key} : std::vector<const fld::Field*>{});
}

int bindAssigned(db::Statement& st, const Layout& l, const Row& row, const std::vector<int>& fields) {
    // Parameters are numbered from 1 in field order. The returned index is where the WHERE
    // parameters start: two fields bind 1 and 2 and return 3.
    int i = 1;
    for (int p : fields) {
        // BindAs converts the assigned value by the file's column definition. definition would
        // raise for a field the file lacks, but Layout::assigned has already left such fields out.
        st.BindAs(i++, RowAccessKey::assigned(row, p), l.definition(row.table()->fields[p]));
    }
    return i;
}

long long updateRows(db::Database& db, const Row& values, const fld::Field& key, const QVariant& value) {
    const fld::Table& t = *values.table();
    const Layout& l = layoutOf(db, t);
    const std::vector<int> fields = l.assigned(values);
    // With nothing to store, no statement is prepared and no rows are reported changed.
    if (fields.empty()) return 0;
    db::Statement st = db.Prepare(updateSql(l, t, fields, &key));
    const int next = bindAssigned(st, l, values, fields);
    // The key value goes after the SET values, matching the single "k = ?" at the end of the WHERE
    // clause.
    st.Bind(next, l.key(key, value));
    return st.Run();
}

long long deleteRows(db::Database& db, const fld::Field& key, const QVariant& value) {
    const Layout& l = layoutOf(db, tableOf(key));
    db::Statement st = db.Prepare(l.sql(sqlKey('D', {}, key.position), [&] {
        return QStringLiteral("DELETE FROM ") + l.quotedTable() + QStringLiteral(" WHERE ") + l.quotedOrRaise(key) +
               QStringLiteral(" = ?");
    }));
    st.Bind(1, l.key(key, value));
    return st.Run();
}

long long deleteAll(db::Database& db, const fld::Table& table) {
    const Layout& l = layoutOf(db, table);
    db::Statement st =
        db.Prepare(l.sql(sqlKey('X'), [&] { return QStringLiteral("DELETE FROM ") + l.quotedTable(); }));
    return st.Run();
}

long long countRows(db::Database& db, const fld::Table& table) {
    const Layout& l = layoutOf(db, table);
    db::Statement q =
        db.Prepare(l.sql(sqlKey('#'), [&] { return QStringLiteral("SELECT COUNT(*) FROM ") + l.quotedTable(); }));
    // COUNT(*) yields one row; the zero covers a step that yields none.
    return q.Step() ? q.ColumnInt(0) : 0;
}

void forEachRow(db::Database& db, const fld::Table& table, OrderBy orderBy, const std::function<void(const Row&)>& visit,
                Values values) {
    const Layout& l = layoutOf(db, table);
    db::Statement q = selectWhere(db, l, table, nullptr, {}, orderBy, false);
    Row r(table);   // one row read into again and again: no row is made per row
    while (q.Step()) {
        // values chooses typed or stored reading. Each held cell is overwritten, so nothing
        // carries over from the previous row.
        l.readInto(q, 0, r, values);
        // visit receives the reused Row, so keeping a row past the call needs a copy.
        visit(r);
    }
    q.Reset();
}

long long countBetween(db::Database& db, const fld::Field& key, const QVariant& from, const QVariant& to) {
    const Layout& l = layoutOf(db, tableOf(key));
    // 'K', the key position and a text suffix name this count's text in the layout's cache. The
    // bounds compare exactly as in readBetween.
    db::Statement q = db.Prepare(l.sql(sqlKey('K', {}, key.position) + QByteArrayLiteral("countBetween"), [&] {
        const QString k = l.quotedOrRaise(key);
        return QStringLiteral("SELECT COUNT(*) FROM ") + l.quotedTable() + QStringLiteral(" WHERE ") + k +
               QStringLiteral(" >= ? AND ") + k + QStringLiteral(" <= ?");
    }));
    q.Bind(1, l.key(key, from));
    q.Bind(2, l.key(key, to));
    return q.Step() ? q.ColumnInt(0) : 0;
}

} // namespace store

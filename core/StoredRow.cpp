#include "core/StoredRow.h"

#include "core/StoreLayout.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace store {

// ---- Row ------------------------------------------------------------------------------------------

Row::Row(const fld::Table& table)
    : table_(&table), values_(size_t(table.count)), state_(size_t(table.count), 0),
      types_(size_t(table.count), db::FieldType::Variant) {}

int Row::at(const fld::Field& f) const {
    if (!table_ || f.table != table_->name)
        db::raise(db::err::ItemNotFound, f.text());
    return f.position;
}

bool Row::has(const fld::Field& f) const { return state_[size_t(at(f))] != 0; }

QVariant Row::stored(const fld::Field& f) const {
    const int i = at(f);
    return state_[size_t(i)] ? values_[size_t(i)] : QVariant();
}

QVariant Row::value(const fld::Field& f) const {
    const int i = at(f);
    if (!state_[size_t(i)]) return {};
    const QVariant& v = values_[size_t(i)];
    return v.isValid() ? v : db::blankValue(types_[size_t(i)]);
}

bool Row::isSet(const fld::Field& f) const {
    const QVariant v = value(f);
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::QString) return !v.toString().isEmpty();
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return v.toDouble() != 0;
}

double Row::number(const fld::Field& f) const { return value(f).toDouble(); }
QString Row::text(const fld::Field& f) const { return value(f).toString(); }
bool Row::flag(const fld::Field& f) const { return value(f).toBool(); }

QString Row::valueText(const fld::Field& f) const {
    const QVariant v = value(f);
    if (!v.isValid()) return QStringLiteral("0");
    if (v.typeId() == QMetaType::QString) return v.toString();
    if (types_[size_t(f.position)] == db::FieldType::Single) return vb::CStr(float(v.toDouble()));
    return vb::CStr(v.toDouble());
}

void Row::set(const fld::Field& f, const QVariant& v) {
    const int i = at(f);
    values_[size_t(i)] = v;
    state_[size_t(i)] |= 3;
    if (types_[size_t(i)] == db::FieldType::Variant) types_[size_t(i)] = f.shape.type;
}

bool Row::isAssigned(const fld::Field& f) const { return (state_[size_t(at(f))] & 2) != 0; }

bool Row::anyAssigned() const {
    for (unsigned char s : state_)
        if (s & 2) return true;
    return false;
}

void RowAccessKey::hold(Row& r, int position, const QVariant& v, db::FieldType type) {
    r.values_[size_t(position)] = v;
    r.state_[size_t(position)] = 1;
    r.types_[size_t(position)] = type;
}

const QVariant& RowAccessKey::assigned(const Row& r, int position) { return r.values_[size_t(position)]; }

bool RowAccessKey::isAssigned(const Row& r, int position) { return (r.state_[size_t(position)] & 2) != 0; }

// ---- reads and writes -----------------------------------------------------------------------------

namespace {

QString orderClause(const Layout& l, std::initializer_list<std::reference_wrapper<const fld::Field>> orderBy) {
    QString order = QStringLiteral(" ORDER BY ");
    for (const fld::Field& f : orderBy) {
        const int c = l.column(f);
        if (c < 0) continue;   // a field the file lacks orders nothing
        order += l.quoted(f) + QStringLiteral(", ");
    }
    return order + QStringLiteral("rowid");
}

std::vector<Row> readWhere(db::Database& db, const fld::Table& table, const fld::Field* key, const QVariant& value,
                           std::initializer_list<std::reference_wrapper<const fld::Field>> orderBy, bool first) {
    const Layout& l = layoutOf(db, table);
    QString sql = QStringLiteral("SELECT ") + l.selectList() + QStringLiteral(" FROM ") + l.quotedTable();
    if (key) sql += QStringLiteral(" WHERE ") + l.quotedOrRaise(*key) + QStringLiteral(" = ?");
    sql += orderClause(l, orderBy);
    if (first) sql += QStringLiteral(" LIMIT 1");
    db::Statement q = db.Prepare(sql);
    if (key) q.Bind(1, l.key(*key, value));
    std::vector<Row> rows;
    while (q.Step()) rows.push_back(l.read(q, 0));
    q.Reset();
    return rows;
}

} // namespace

std::optional<Row> readRow(db::Database& db, const fld::Field& key, const QVariant& value) {
    std::vector<Row> rows = readWhere(db, tableOf(key), &key, value, {}, true);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::vector<Row> readRows(db::Database& db, const fld::Field& key, const QVariant& value,
                          std::initializer_list<std::reference_wrapper<const fld::Field>> orderBy) {
    return readWhere(db, tableOf(key), &key, value, orderBy, false);
}

std::vector<Row> readBetween(db::Database& db, const fld::Field& key, const QVariant& from, const QVariant& to) {
    const Layout& l = layoutOf(db, tableOf(key));
    const QString k = l.quotedOrRaise(key);
    db::Statement q = db.Prepare(QStringLiteral("SELECT ") + l.selectList() + QStringLiteral(" FROM ") +
                                 l.quotedTable() + QStringLiteral(" WHERE ") + k + QStringLiteral(" >= ? AND ") + k +
                                 QStringLiteral(" <= ? ORDER BY ") + k + QStringLiteral(", rowid"));
    q.Bind(1, l.key(key, from));
    q.Bind(2, l.key(key, to));
    std::vector<Row> rows;
    while (q.Step()) rows.push_back(l.read(q, 0));
    q.Reset();
    return rows;
}

std::vector<Row> readAll(db::Database& db, const fld::Table& table,
                         std::initializer_list<std::reference_wrapper<const fld::Field>> orderBy) {
    return readWhere(db, table, nullptr, {}, orderBy, false);
}

QStringList readColumn(db::Database& db, const fld::Field& f) {
    const Layout& l = layoutOf(db, tableOf(f));
    db::Statement q = db.Prepare(QStringLiteral("SELECT ") + l.quotedOrRaise(f) + QStringLiteral(" FROM ") +
                                 l.quotedTable() + QStringLiteral(" ORDER BY ") + l.quoted(f) +
                                 QStringLiteral(", rowid"));
    QStringList out;
    while (q.Step()) out << q.Column(0, l.type(f)).toString();
    q.Reset();
    return out;
}

void insertRow(db::Database& db, const Row& row) {
    const Layout& l = layoutOf(db, *row.table());
    QString names, marks;
    std::vector<QVariant> values;
    for (const fld::Field& f : *row.table()) {
        if (!RowAccessKey::isAssigned(row, f.position) || l.column(f) < 0) continue;
        if (!values.empty()) {
            names += u',';
            marks += u',';
        }
        names += l.quoted(f);
        marks += u'?';
        values.push_back(db::coerce(RowAccessKey::assigned(row, f.position), l.definition(f)));
    }
    QString sql = QStringLiteral("INSERT INTO ") + l.quotedTable();
    sql += values.empty() ? QStringLiteral(" DEFAULT VALUES")
                          : QStringLiteral(" (") + names + QStringLiteral(") VALUES (") + marks + u')';
    db::Statement st = db.Prepare(sql);
    for (size_t i = 0; i < values.size(); ++i) st.Bind(int(i) + 1, values[i]);
    st.Run();
}

long long updateRows(db::Database& db, const Row& values, const fld::Field& key, const QVariant& value) {
    const Layout& l = layoutOf(db, *values.table());
    QString sets;
    std::vector<QVariant> bound;
    for (const fld::Field& f : *values.table()) {
        if (!RowAccessKey::isAssigned(values, f.position) || l.column(f) < 0) continue;
        if (!bound.empty()) sets += u',';
        sets += l.quoted(f) + QStringLiteral(" = ?");
        bound.push_back(db::coerce(RowAccessKey::assigned(values, f.position), l.definition(f)));
    }
    if (bound.empty()) return 0;
    db::Statement st = db.Prepare(QStringLiteral("UPDATE ") + l.quotedTable() + QStringLiteral(" SET ") + sets +
                                  QStringLiteral(" WHERE ") + l.quotedOrRaise(key) + QStringLiteral(" = ?"));
    for (size_t i = 0; i < bound.size(); ++i) st.Bind(int(i) + 1, bound[i]);
    st.Bind(int(bound.size()) + 1, l.key(key, value));
    return st.Run();
}

long long deleteRows(db::Database& db, const fld::Field& key, const QVariant& value) {
    const Layout& l = layoutOf(db, tableOf(key));
    db::Statement st = db.Prepare(QStringLiteral("DELETE FROM ") + l.quotedTable() + QStringLiteral(" WHERE ") +
                                  l.quotedOrRaise(key) + QStringLiteral(" = ?"));
    st.Bind(1, l.key(key, value));
    return st.Run();
}

} // namespace store

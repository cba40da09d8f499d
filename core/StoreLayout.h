#pragma once
// Inside the store: how the open file holds a declared table (which declared
// fields it has, at which column, of which type), kept until the file's
// definitions change, and the SQL pieces made from it.
#include "core/StoredRow.h"

#include <QHash>

#include <vector>

namespace store {

// Reaches into a Row for the store's reads and writes.
struct RowAccessKey {
    static void hold(Row& r, int position, QVariant v, db::FieldType type);
    static const QVariant& assigned(const Row& r, int position);
    static bool isAssigned(const Row& r, int position);
};

// The declared table a field belongs to.
const fld::Table& tableOf(const fld::Field& f);

class Layout {
public:
    // Column of the declared field in the file; -1 when the file lacks it.
    int column(const fld::Field& f) const { return column_[size_t(f.position)]; }
    db::FieldType type(const fld::Field& f) const;
    const db::FieldDef& definition(const fld::Field& f) const;
    // The field's name quoted for SQL; quotedOrRaise raises 3265 when the file lacks it.
    QString quoted(const fld::Field& f) const;
    QString quotedOrRaise(const fld::Field& f) const;
    const QString& quotedTable() const { return quotedTable_; }
    // The fields the file has, in declared order, quoted and joined by ",".
    const QString& selectList() const { return selectList_; }
    // A key value as the field compares it.
    QVariant key(const fld::Field& f, const QVariant& v) const;
    // A row from the statement's columns from `first` on, in selectList() order;
    // readInto reads them into a row of this table already made (one row read
    // into again and again while a table is walked), typed or as stored.
    Row read(const db::Statement& q, int first) const;
    void readInto(const db::Statement& q, int first, Row& r, Values values = Values::Typed) const;
    // The fields of a row that are set and that the file has, in declared order.
    std::vector<int> assigned(const Row& r) const;
    // An SQL text made once for this layout: `key` names it, `make` makes it.
    template <class Make>
    const QString& sql(const QByteArray& key, Make make) const {
        auto it = sql_.constFind(key);
        if (it == sql_.constEnd()) it = sql_.insert(key, make());
        return *it;
    }

private:
    friend const Layout& layoutOf(db::Database& db, const fld::Table& table);
    const fld::Table* table_ = nullptr;
    quint64 schemaKey_ = 0;
    db::TableDef def_;
    std::vector<int> column_;
    std::vector<int> held_;   // declared positions the file has, in order
    QString quotedTable_;
    QString selectList_;
    std::vector<QString> quoted_;             // by declared position
    mutable QHash<QByteArray, QString> sql_;
};

// The key of a cached SQL text: a letter and field positions.
QByteArray sqlKey(char kind, const std::vector<int>& positions = {}, int extra = -1);

// "INSERT INTO t (a,b) VALUES (?,?)" of the fields (declared positions, in
// that order); "INSERT INTO t DEFAULT VALUES" when there are none.
QString insertSql(const Layout& l, const fld::Table& t, const std::vector<int>& fields);
// " SET a = ?, b = ?" of the fields, and their values bound from 1 on; returns
// the next parameter.
QString setClause(const Layout& l, const fld::Table& t, const std::vector<int>& fields);
// "UPDATE t SET a = ?, b = ? WHERE k1 = ? AND k2 = ?" of the fields, keyed by
// `keys` in that order, or by the rowid when there are none; made once for
// the layout. The second form is keyed by one field, or by the rowid when
// `key` is null.
const QString& updateSql(const Layout& l, const fld::Table& t, const std::vector<int>& fields,
                         const std::vector<const fld::Field*>& keys);
const QString& updateSql(const Layout& l, const fld::Table& t, const std::vector<int>& fields, const fld::Field* key);
int bindAssigned(db::Statement& st, const Layout& l, const Row& row, const std::vector<int>& fields);

// The layout of a table in the file, made again when its definitions change.
const Layout& layoutOf(db::Database& db, const fld::Table& table);

} // namespace store

/*
 * Caches, per declared table, how the open database file holds it: each declared field's column or
 * -1, the quoted names, the comma-joined select list, and the SQL texts built from them on first
 * use. One Layout per table lives in a static map keyed by the table's address. It is rebuilt when
 * the database's schema key changes.
 */
#include "core/StoreLayout.h"

#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/vb/VbError.h"

#include <unordered_map>

namespace store {

const fld::Table& tableOf(const fld::Field& f) {
    for (const fld::Table* t : fld::projectTables)
        if (t->name == f.table) return *t;
    db::raise(db::err::ItemNotFound, f.text());
}

db::FieldType Layout::type(const fld::Field& f) const {
    const int c = column(f);
    // A field the file lacks still reports its declared type, so callers can convert values for
    // it.
    return c < 0 ? f.shape.type : def_.fields[c].type;
}

const db::FieldDef& Layout::definition(const fld::Field& f) const {
    const int c = column(f);
    if (c < 0) db::raise(db::err::ItemNotFound, f.text());
    return def_.fields[c];
}

QString Layout::quoted(const fld::Field& f) const {
    // quoted_ stays empty for a field the file lacks, which then falls back to quoting its
    // declared name.
    const QString& q = quoted_[size_t(f.position)];
    return q.isEmpty() ? QString::fromUtf8(db::quoteName(f.text())) : q;
}

std::vector<int> Layout::assigned(const Row& r) const {
    std::vector<int> out;
    for (int position : held_)
        if (RowAccessKey::isAssigned(r, position)) out.push_back(position);
    return out;
}

QString Layout::quotedOrRaise(const fld::Field& f) const {
    if (column(f) < 0) db::raise(db::err::ItemNotFound, f.text());
    return quoted(f);
}

QVariant Layout::key(const fld::Field& f, const QVariant& v) const { return db::coerceKey(v, definition(f)); }

Row Layout::read(const db::Statement& q, int first) const {
    Row r(*table_);
    readInto(q, first, r);
    return r;
}

void Layout::readInto(const db::Statement& q, int first, Row& r, Values values) const {
    int col = first;
    for (int position : held_) {
        const db::FieldType t = def_.fields[column_[size_t(position)]].type;
        RowAccessKey::hold(r, position, values == Values::AsStored ? q.Column(col++) : q.Column(col++, t), t);
    }
}

QByteArray sqlKey(char kind, const std::vector<int>& positions, int extra) {
    QByteArray k(1, kind);
    for (int p : positions) k += char(p + 1);
    if (extra >= 0) k += char(0x7F) + char(extra + 1);
    return k;
}

const Layout& layoutOf(db::Database& db, const fld::Table& table) {
    // Entries are never erased, and unordered_map references survive insertion, so a returned
    // Layout stays valid. A later schema change rebuilds it in place.
    static std::unordered_map<const fld::Table*, Layout> layouts;
    Layout& l = layouts[&table];
    const quint64 key = db.SchemaKey();
    // A new map entry has a null table_, so the first call for a table always builds its layout.
    if (l.table_ == &table && l.schemaKey_ == key) return l;
    // Resetting also empties held_, the select list and the SQL cache, whose texts named the old
    // columns.
    l = Layout();
    l.def_ = db.Definition(table.text());
    l.table_ = &table;
    l.column_.assign(size_t(table.count), -1);
    l.quoted_.assign(size_t(table.count), QString());
    l.quotedTable_ = QString::fromUtf8(db::quoteName(l.def_.name));
    for (const fld::Field& f : table) {
        // held_ and the select list follow declared order, which readInto relies on when it walks
        // the statement's columns.
        const int c = l.def_.fieldPosition(f.view().toString());
        l.column_[size_t(f.position)] = c;
        if (c < 0) continue;
        l.held_.push_back(f.position);
        l.quoted_[size_t(f.position)] = QString::fromUtf8(db::quoteName(l.def_.fields[c].name));
        if (!l.selectList_.isEmpty()) l.selectList_ += u',';
        l.selectList_ += l.quoted_[size_t(f.position)];
    }
    l.schemaKey_ = key;
    return l;
}

} // namespace store

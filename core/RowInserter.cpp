/*
 * Inserts rows into one table and keeps one prepared INSERT for each set of fields a row assigns.
 * insert checks the row's table and takes the table's layout. preparedFor then builds a key of the
 * fields that are both assigned on the row and present as columns, and finds or prepares the
 * statement for that key. The values are bound in that statement's field order, and it runs once
 * per row.
 */
#include "core/RowInserter.h"

#include "core/StoreLayout.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"

namespace store {

struct RowInserter::Prepared {
    db::Statement statement;
    std::vector<const fld::Field*> fields;   // bound in this order
};

RowInserter::RowInserter(db::Database& db, const fld::Table& table)
    : db_(db), table_(table), key_(size_t(table.count), false) {}

RowInserter::~RowInserter() = default;

RowInserter::Prepared& RowInserter::preparedFor(const Row& row, const Layout& l) {
    // A field counts only when the row assigns it and the file has its column; for example, a row
    // setting x and y in a file without y's column gives a key with only x true.
    for (const fld::Field& f : table_)
        key_[size_t(f.position)] = RowAccessKey::isAssigned(row, f.position) && l.column(f) >= 0;
    // Rows in a loop mostly set the fields the row before set.
    if (last_ && *lastKey_ == key_) return *last_;
    // std::map nodes do not move when others are inserted, so lastKey_ and last_ stay valid across
    // calls.
    auto it = statements_.find(key_);
    if (it != statements_.end()) {
        lastKey_ = &it->first;
        last_ = &it->second;
        return it->second;
    }

    std::vector<int> positions;
    std::vector<const fld::Field*> fields;
    for (const fld::Field& f : table_) {
        if (!key_[size_t(f.position)]) continue;
        positions.push_back(f.position);
        fields.push_back(&f);
    }
    // positions and fields are filled in one pass, in table order, and insert binds the values in
    // that same order.
    it = statements_.emplace(key_, Prepared{db_.Prepare(insertSql(l, table_, positions)), std::move(fields)}).first;
    lastKey_ = &it->first;
    last_ = &it->second;
    return it->second;
}

void RowInserter::insert(const Row& row) {
    // A row of another table is refused with ItemNotFound, naming this inserter's table.
    if (row.table() != &table_) db::raise(db::err::ItemNotFound, QString::fromLatin1(table_.name));
    const Layout& l = layoutOf(db_, table_);
    Prepared& p = preparedFor(row, l);
    int i = 0;
    // Statement parameters are numbered from 1, hence the pre-increment.
    for (const fld::Field* f : p.fields)
        p.statement.BindAs(++i, RowAccessKey::assigned(row, f->position), l.definition(*f));
    p.statement.Run();
}

} // namespace store

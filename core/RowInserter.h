#pragma once
// Adds many rows to one table of the project with prepared statements: the
// INSERT of a set of fields is made once and used for every row that sets the
// same fields, so a loop over a million rows pays for the SQL text once.
// Values are converted and checked as store::insertRow checks them (3163 for
// a text longer than its field, 3421 for a value the type cannot take); a
// field the file lacks is passed over, the fields a row does not set take
// their defaults. It opens no transaction of its own: wrap the loop in one.
//
//   store::RowInserter add(db, fld::Orgn::def);
//   store::Row r(fld::Orgn::def);
//   for (const Point& p : points) {
//       r.set(fld::Orgn::x, p.x);
//       ...
//       add.insert(r);
//   }
#include "core/StoredRow.h"

#include <map>
#include <vector>

namespace store {

class Layout;

class RowInserter {
public:
    RowInserter(db::Database& db, const fld::Table& table);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    // Adds a row with the fields set on `row` (a row of this inserter's table).
    void insert(const Row& row);

private:
    struct Prepared;
    Prepared& preparedFor(const Row& row, const Layout& layout);

    db::Database& db_;
    const fld::Table& table_;
    std::map<std::vector<bool>, Prepared> statements_;
    std::vector<bool> key_;                 // the fields a row sets
    const std::vector<bool>* lastKey_ = nullptr;
    Prepared* last_ = nullptr;              // the statement of the row before
};

} // namespace store

#pragma once
// Rows of the project's tables read into memory and written back, without a
// recordset: each call opens its own statement on the given database, so no
// shared recordset (MdlRoad::Rs*) moves.
//
//   std::optional<store::Row> r = store::readRow(db, fld::LSect::chn, chn);
//   if (r && !r->flag(fld::LSect::Lok)) {
//       store::Row change(fld::LSect::def);
//       change.set(fld::LSect::FRL, r->number(fld::LSect::FRL) - 0.25);
//       db::Transaction tx(db);
//       store::updateRows(db, change, fld::LSect::chn, chn);
//       tx.Commit();
//   }
//
// Reads take a row's fields as the file has them: a field the file lacks (an
// older version) is not held and reads as Null; writes pass it over. Keys
// compare as the indexes compare texts (case ignored). A command that changes
// rows wraps all its writes in one db::Transaction; the functions here open
// none of their own. Database failures raise vb::Error.
#include "core/ProjectFields.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace store {

// One row of a table: a value for each field it holds, and the fields set to
// be written.
class Row {
public:
    Row() = default;
    explicit Row(const fld::Table& table);

    const fld::Table* table() const { return table_; }

    // ---- reading: null-safe, as the recordset helpers of core/RowAccess.h ----
    // The row holds the field (it was read from a file that has it, or set).
    bool has(const fld::Field& f) const;
    // As stored: a Null (or a field not held) is an invalid QVariant.
    QVariant stored(const fld::Field& f) const;
    // A Null reads as its type's blank (False, 0, ""); invalid when not held.
    QVariant value(const fld::Field& f) const;
    // Holds a value that is not Null, not 0 and not "".
    bool isSet(const fld::Field& f) const;
    double number(const fld::Field& f) const;
    QString text(const fld::Field& f) const;
    bool flag(const fld::Field& f) const;
    // Plain text: numbers without trailing zeros, a Single with seven
    // significant digits; "0" for a field not held.
    QString valueText(const fld::Field& f) const;

    // ---- writing --------------------------------------------------------------
    // The value to store in the field (converted to the field's type when
    // written; an invalid QVariant stores Null).
    void set(const fld::Field& f, const QVariant& v);
    // Set since the row was made or read.
    bool isAssigned(const fld::Field& f) const;

private:
    friend struct RowAccessKey;
    int at(const fld::Field& f) const;   // raises 3265 for a field of another table
    struct Cell {
        QVariant value;
        db::FieldType type = db::FieldType::Variant;   // as the file stores the field
        unsigned char state = 0;                       // 1: held, 2: assigned
    };
    const fld::Table* table_ = nullptr;
    std::vector<Cell> cells_;
};

// What Row and the recordset helpers of core/RowAccess.h read alike from a
// null-safe value: it holds something (not Null, 0 or ""), and its plain text
// (numbers without trailing zeros, a Single with seven significant digits;
// "0" for an invalid value).
bool isSetValue(const QVariant& v);
QString plainText(const QVariant& v, db::FieldType type);

// The first row, in the order rows were added, whose `key` equals `value`.
std::optional<Row> readRow(db::Database& db, const fld::Field& key, const QVariant& value);
// Every row whose `key` equals `value`, ordered by `orderBy` and then by the
// order rows were added.
std::vector<Row> readRows(db::Database& db, const fld::Field& key, const QVariant& value,
                          std::initializer_list<std::reference_wrapper<const fld::Field>> orderBy = {});
// Every row whose `key` lies from `from` to `to` (both included, compared as
// the key's index compares), ordered by the key and then by the order rows
// were added: a chainage range of a table, for example.
std::vector<Row> readBetween(db::Database& db, const fld::Field& key, const QVariant& from, const QVariant& to);
// Every row of a table, the same way.
std::vector<Row> readAll(db::Database& db, const fld::Table& table,
                         std::initializer_list<std::reference_wrapper<const fld::Field>> orderBy = {});
// The texts of one field over the whole table, in that field's order (then
// the order rows were added): chainages of LSect in index order, for example.
QStringList readColumn(db::Database& db, const fld::Field& f);

// Adds a row with the fields set on `row`; the others take their defaults.
void insertRow(db::Database& db, const Row& row);
// Stores the fields set on `values` in every row whose `key` equals `value`;
// returns the number of rows changed.
long long updateRows(db::Database& db, const Row& values, const fld::Field& key, const QVariant& value);
// Deletes every row whose `key` equals `value`; returns how many.
long long deleteRows(db::Database& db, const fld::Field& key, const QVariant& value);
// Deletes every row of the table (a table about to be written afresh);
// returns how many.
long long deleteAll(db::Database& db, const fld::Table& table);

// How a walk reads a row's values: converted to their fields' types, as the
// project's rows are read (a word in a number field reads as a number); or as
// the file stores them (the word stays a text, a blank a blank), for a file
// from elsewhere whose values are checked before they are taken (a level file).
enum class Values { Typed, AsStored };

// The number of rows of a table.
long long countRows(db::Database& db, const fld::Table& table);
// Every row of a table as readAll reads it, one at a time, for a table too
// large to hold as rows (a level book of 800,000 lines).
void forEachRow(db::Database& db, const fld::Table& table,
                std::initializer_list<std::reference_wrapper<const fld::Field>> orderBy,
                const std::function<void(const Row&)>& visit, Values values = Values::Typed);
// The number of rows whose `key` lies from `from` to `to` (both included,
// compared as the key's index compares), as readBetween would read them: to
// make room for a range before reading it.
long long countBetween(db::Database& db, const fld::Field& key, const QVariant& from, const QVariant& to);

} // namespace store

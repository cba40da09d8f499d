#pragma once
// Values of fields: what a field of each type accepts, how text becomes a
// number, and the blank value of each type. A Null is an invalid QVariant.
#include "platform/db/TableDef.h"

#include <QStringView>
#include <QVariant>

struct sqlite3_stmt;

namespace db {

// Number text as the legacy engine read it for a number field: blanks at both
// ends trimmed, then an optional sign, digits with at most one point ("3." and
// ".5" read), and an optional exponent (E or D, sign, digits). Anything else
// (an empty text, "1.2x", "1,5") is not a number.
bool parseNumber(QStringView text, double* value);

// The value a field of this definition stores for `v`: a number field takes
// numbers, Booleans (True = -1) and number texts; a text field takes texts and
// the plain text of numbers. Raises 3421 for a value the type cannot take and
// 3163 for a text longer than the field. A Null stays Null.
QVariant coerce(const QVariant& v, const FieldDef& field);
// The same for a seek key: no size check.
QVariant coerceKey(const QVariant& v, const FieldDef& field);

// The blank of a type, for a Null read null-safely: False, 0, "" (a date reads
// as the text of 01/01/01 in "dd-MM-yyyy").
QVariant blankValue(FieldType type);

namespace detail {
// Reads column `col` of a stepped statement as a value of `type`.
QVariant readColumn(sqlite3_stmt* stmt, int col, FieldType type);
// Binds an already coerced value to parameter `index` (1-based).
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, FieldType type);
} // namespace detail

} // namespace db

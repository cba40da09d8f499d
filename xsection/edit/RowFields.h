#pragma once
// Reading and writing the fields of a stored row the way the editor does it:
// values read null-safe (a Null reads as its type's blank), a field that the
// table lacks (a file of an older version) read as Null and passed over when
// written, and numbers written back as plain texts without trailing zeros.
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace edit::fields {

// The null-safe value; an invalid QVariant when the table has no such field.
QVariant value(const db::Recordset& rs, const char* name);
// The field holds a value that is not Null, not 0 and not "".
bool isSet(const db::Recordset& rs, const char* name);
double number(const db::Recordset& rs, const char* name);
QString text(const db::Recordset& rs, const char* name);
bool flag(const db::Recordset& rs, const char* name);
// The value as a plain text (numbers without trailing zeros; a Single field
// with seven significant digits).
QString valueText(const db::Recordset& rs, const char* name);
// Sets a field of the pending row; a field the table lacks is passed over.
void set(db::Recordset& rs, const char* name, const QVariant& v);

// Goes to the section row of a chainage in LSect (index "Chn"); false when
// there is none.
bool seekSection(db::Recordset& lsect, const QString& chn);
// Drops the row begun with Edit or AddNew, if any (the recordset may be closed
// or failing already: nothing is thrown).
void cancelPending(db::Recordset& rs);

} // namespace edit::fields

#pragma once
// The fields of a recordset's current row, reached by their declared constants
// (core/ProjectFields.h), the way every window reads and writes them: values
// read null-safe (a Null reads as its type's blank), a field the table lacks (a
// file of an older version) read as Null and passed over when written, and
// numbers written back as plain texts without trailing zeros.
//
//   if (store::flag(rs, fld::LSect::Lok)) ...
//   store::set(rs, fld::LSect::FRL, level);
//
// For rows read and written without a recordset, see core/StoredRow.h.
#include "core/ProjectFields.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace store {

// The null-safe value; an invalid QVariant when the table has no such field.
QVariant value(const db::Recordset& rs, const fld::Field& f);
// The field holds a value that is not Null, not 0 and not "".
bool isSet(const db::Recordset& rs, const fld::Field& f);
double number(const db::Recordset& rs, const fld::Field& f);
QString text(const db::Recordset& rs, const fld::Field& f);
bool flag(const db::Recordset& rs, const fld::Field& f);
// The value as a plain text (numbers without trailing zeros; a Single field
// with seven significant digits); "0" when the table has no such field.
QString valueText(const db::Recordset& rs, const fld::Field& f);
// Sets a field of the pending row (after AddNew or Edit); a field the table
// lacks is passed over.
void set(db::Recordset& rs, const fld::Field& f, const QVariant& v);

// Goes to the section row of a chainage in LSect (index "Chn"); false when
// there is none. Moves the recordset: for the shared RsLSect only where its
// position is meant to follow (the section loaded or saved in the editor).
bool seekSection(db::Recordset& lsect, const QString& chn);
// Drops the row begun with Edit or AddNew, if any (the recordset may be closed
// or failing already: nothing is thrown).
void cancelPending(db::Recordset& rs);

} // namespace store

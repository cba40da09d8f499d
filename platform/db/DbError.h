#pragma once
// Errors of the database layer: the legacy engine's numbers and descriptions,
// raised as vb::Error so that callers branch on the number as they always did.
#include "platform/vb/VbError.h"

#include <QString>

namespace db {

namespace err {
using namespace vb::err;
constexpr int ObjectNotSet = 91;          // "Object variable or With block variable not set"
constexpr int FileAlreadyExists = 58;
constexpr int Corrupt = 3049;             // the file is damaged or is no database of this program
constexpr int NoCurrentIndex = 3019;      // Seek without an index
constexpr int UpdateWithoutEdit = 3020;   // Update, CancelUpdate or a field assignment without AddNew or Edit
constexpr int ReadOnly = 3027;            // the object cannot be changed
constexpr int DiskFull = 3035;
constexpr int CannotOpen = 3051;          // the file is locked or cannot be opened
constexpr int TooFewParameters = 3061;    // an unknown name in an SQL text
constexpr int SelectInExecute = 3065;     // Execute given a SELECT
constexpr int QuerySyntax = 3075;         // an SQL text the engine cannot read
constexpr int TableNotFound = 3078;       // an SQL text names a missing table
constexpr int NotValidBookmark = 3159;
constexpr int RecordDeleted = 3167;       // the current row was deleted
constexpr int Locked = 3218;
constexpr int NotSupported = 3251;        // operation not supported for this type of recordset
constexpr int ObjectInvalid = 3420;       // the recordset or database was closed
constexpr int NotAnIndex = 3800;
constexpr int FieldAlreadyExists = 3191;
constexpr int IndexAlreadyExists = 3284;
constexpr int TableAlreadyExists = 3010;
} // namespace err

// The standard description of a database error number; `name` fills in the
// object named by descriptions that name one (a table, an index, a file).
QString describe(int number, const QString& name = {});
[[noreturn]] void raise(int number, const QString& name = {});
// A failure of the storage rather than of the data written: the file in use by
// another instance, a full disk, a read-only or damaged file, no permission,
// the file gone from its folder or its folder from its path.
// A run over many rows stops at the first one; another row would fail alike.
bool isStorageFailure(int number);

} // namespace db

/*
 * Turns the database layer's error numbers into their standard message texts and throws them as
 * vb::Error. describe fills the named object into the messages that quote one, isStorageFailure
 * sorts numbers into failures of the file or disk and failures of the data, and raise joins number
 * and text so that callers branch on the number alone.
 */
#include "platform/db/DbError.h"

#include <QHash>

namespace db {

QString describe(int number, const QString& name) {
    // An empty name shows as "?" in the messages that quote an object, so an empty table name
    // gives "Table '?' already exists."; TooFewParameters and QuerySyntax append `name` as given,
    // so an empty one leaves only the fixed sentence with a trailing space.
    const QString n = name.isEmpty() ? QStringLiteral("?") : name;
    switch (number) {
    case err::ObjectMissing:
        return QStringLiteral("The database engine could not find the object '%1'. Make sure the object exists "
                              "and that you spell its name and the path name correctly.").arg(n);
    case err::TableAlreadyExists: return QStringLiteral("Table '%1' already exists.").arg(n);
    case err::NoCurrentIndex: return QStringLiteral("Operation invalid without a current index.");
    case err::UpdateWithoutEdit: return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case err::ReadOnly: return QStringLiteral("Cannot update. Database or object is read-only.");
    case err::DiskFull: return QStringLiteral("System resource exceeded.");
    case err::CannotOpen:
        return QStringLiteral("The database engine cannot open or write to the file '%1'. It is already opened "
                              "exclusively by another user, or you need permission to view and write its data.").arg(n);
    case err::TooFewParameters: return QStringLiteral("Too few parameters. %1").arg(name);
    case err::SelectInExecute: return QStringLiteral("Cannot execute a select query.");
    case err::QuerySyntax: return QStringLiteral("Syntax error in query expression. %1").arg(name);
    case err::TableNotFound:
        return QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure it exists "
                              "and that its name is spelled correctly.").arg(n);
    case err::NotValidBookmark: return QStringLiteral("Not a valid bookmark.");
    case err::RecordDeleted: return QStringLiteral("Record is deleted.");
    case err::FieldAlreadyExists: return QStringLiteral("Cannot define field more than once.");
    case err::Locked: return QStringLiteral("Could not update; currently locked.");
    case err::NotSupported: return QStringLiteral("Operation is not supported for this type of object.");
    case err::IndexAlreadyExists: return QStringLiteral("Index already exists.");
    case err::UnrecognisedFormat: return QStringLiteral("Unrecognized database format '%1'.").arg(n);
    case err::ObjectInvalid: return QStringLiteral("Object invalid or no longer set.");
    case err::NotAnIndex: return QStringLiteral("'%1' is not an index in this table.").arg(n);
    case err::FileAlreadyExists: return QStringLiteral("File already exists");
    case err::Corrupt:
        return QStringLiteral("Cannot open database '%1'. It may not be a database that your application recognizes, "
                              "or the file may be corrupt.").arg(n);
    // A number this layer does not name, such as one of the runtime's own, takes the runtime's
    // description, and `name` is not used.
    default: return vb::describe(number);
    }
}

// This layer's codes and the runtime's file errors both count, since either can come from the same
// failed open or write; any number not listed, such as SelectInExecute or RecordDeleted, counts as
// a failure of the data.
bool isStorageFailure(int number) {
    switch (number) {
    case err::Locked:
    case err::DiskFull:
    case err::ReadOnly:
    case err::CannotOpen:
    case err::Corrupt:
    case err::UnrecognisedFormat:
    case vb::err::DiskFull:
    case vb::err::PermissionDenied:
    case vb::err::PathNotFound:
    case vb::err::FileNotFound:
    case vb::err::PathFileAccess: return true;
    default: return false;
    }
}

// The thrown error carries the number together with its described text, and the call never
// returns.
void raise(int number, const QString& name) { throw vb::Error(number, describe(number, name)); }

} // namespace db

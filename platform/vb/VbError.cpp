/*
 * Maps the runtime's error numbers to their fixed message texts and throws them as Error
 * exceptions. raise looks up the text with describe and throws an Error that carries both, so a
 * caller catching Error can branch on the number and show the text.
 */
#include "platform/vb/VbError.h"

#include <QHash>

namespace vb {

QString describe(int number) {
    // A function-local static, built once on the first call; C++ makes that first initialisation
    // thread-safe. Numbers 9 and 381 share the same text.
    static const QHash<int, QString> texts = {
        {3, QStringLiteral("Return without GoSub")},
        {5, QStringLiteral("Invalid procedure call or argument")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {70, QStringLiteral("Permission denied")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable or With block variable not set")},
        {94, QStringLiteral("Invalid use of Null")},
        {381, QStringLiteral("Subscript out of range")},
        {429, QStringLiteral("ActiveX component can't create object")},
        {3011, QStringLiteral("The database engine could not find the object. Make sure the object exists and that you spell its name and the path name correctly.")},
        {3021, QStringLiteral("No current record.")},
        {3022, QStringLiteral("The changes you requested to the table were not successful because they would create duplicate values in the index, primary key, or relationship. Change the data in the field or fields that contain duplicate data, remove the index, or redefine the index to permit duplicate entries and try again.")},
        {3031, QStringLiteral("Not a valid password.")},
        {3058, QStringLiteral("Index or primary key cannot contain a Null value.")},
        {3163, QStringLiteral("The field is too small to accept the amount of data you attempted to add. Try inserting or pasting less data.")},
        {3265, QStringLiteral("Item not found in this collection.")},
        {3343, QStringLiteral("Unrecognized database format.")},
        {3421, QStringLiteral("Data type conversion error.")},
        {30009, QStringLiteral("Invalid Row value")},
        {30010, QStringLiteral("Invalid Col value")},
    };
    const auto it = texts.constFind(number);
    if (it != texts.constEnd()) return *it;
    // Any number missing from the table, 0 and negative numbers included, gets this general text.
    return QStringLiteral("Application-defined or object-defined error");
}

// The throw means raise never returns, so code after a guarded raise call runs only when its
// condition was false.
void raise(int number) { throw Error(number, describe(number)); }

} // namespace vb

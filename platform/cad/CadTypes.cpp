/*
 * Gives the drawing model's error numbers their standard messages and throws them as vb::Error. A
 * number not listed here falls through to vb::describe, so the general error messages still apply.
 */
#include "platform/cad/CadTypes.h"

#include "platform/vb/VbError.h"

namespace cad {

QString describe(int number) {
    switch (number) {
    case err::NotSupported: return QStringLiteral("Object doesn't support this property or method");
    case err::InvalidInput: return QStringLiteral("Invalid input");
    case err::InvalidArgument: return QStringLiteral("Invalid argument");
    case err::KeyNotFound: return QStringLiteral("Key not found");
    case err::DuplicateRecord: return QStringLiteral("Duplicate record name");
    case err::FilerError: return QStringLiteral("Filer error");
    case err::NoDocument: return QStringLiteral("No drawing is open");
    case err::PickCancelled: return QStringLiteral("Pick cancelled");
    case err::NotConnected: return QStringLiteral("The remote server machine does not exist or is unavailable");
    default: return vb::describe(number);
    }
}

// Always throws. This form takes its message from describe, so callers raising a listed error
// never repeat its text.
void raise(int number) { throw vb::Error(number, describe(number)); }

void raise(int number, const QString& description) { throw vb::Error(number, description); }

} // namespace cad

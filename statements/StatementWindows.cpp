/*
 * Holds the program's single Hooks object, built on first use.
 */
#include "statements/StatementWindows.h"

namespace stmt {

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace stmt

/*
 * Holds the one set of hooks, created on first use.
 */
#include "levelbook/LevelBookWindows.h"

namespace levelbook {

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace levelbook

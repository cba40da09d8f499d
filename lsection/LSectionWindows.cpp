/*
 * Holds the program's single Hooks instance, created on the first call to hooks().
 */
#include "lsection/LSectionWindows.h"

namespace lsection {

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace lsection

/*
 * Holds the program's single, lazily created set of alteration hooks.
 */
#include "alterations/AlterationWindows.h"

namespace alter {

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace alter

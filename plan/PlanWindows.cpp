/*
 * Keeps the one Hooks set, built on first call and shared program-wide.
 */
#include "plan/PlanWindows.h"

namespace plan {

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace plan

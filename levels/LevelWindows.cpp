/*
 * One Hooks set for the program, built on first call.
 */
#include "levels/LevelWindows.h"

namespace levels {

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace levels

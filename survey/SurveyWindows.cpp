/*
 * Gives the whole program one hooks set, a static made on first call.
 */
#include "survey/SurveyWindows.h"

namespace survey {

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace survey

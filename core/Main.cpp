/*
 * Keeps the strata short-name table and the splash callback the shell registers; Main fills the
 * table first, then calls the callback only if one was set.
 */
#include "core/Main.h"

QStringList StrNm;

namespace {
std::function<void()>& splashShower() {
    static std::function<void()> show;
    return show;
}
} // namespace

QString strataShortName(int i) {
    if (i < 0 || i >= StrNm.size()) return {};
    return StrNm.at(i);
}

void startup::setShowSplash(std::function<void()> show) { splashShower() = std::move(show); }

void Main() {
    StrNm = QStringList{"Filling", "Slush", "Soil", "S.M.", "H.M.", "H.M.B.", "S.R.",
                        "H.R. - I", "H.R. -II", "Other"};
    if (splashShower()) splashShower()();
}

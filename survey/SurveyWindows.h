#pragma once
// How the rest of the program reaches the survey window: its open function
// (the main window's "Orvane Station") and the hooks the wiring sets where the
// window tells the main window what it changed.
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <functional>

class QWidget;

namespace survey {

struct Hooks {
    // Run after the survey replaced the project's sections. Set by the wiring
    // (the main window refills its chainage list); nothing is told while unset.
    std::function<void()> sectionsReplaced;
};
// The hooks in use (one set for the program).
Hooks& hooks();

// Opens the survey window modally over `parent` (the main window's "Orvane Station").
void openSurvey(QWidget* parent, db::Database& db, MainState& main);

} // namespace survey

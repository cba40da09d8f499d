#pragma once
// How the rest of the program reaches the statement windows: one open function
// per entry point of the main window, and the hooks the wiring sets where a
// statement window opens another module's window.
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <functional>

class QWidget;

namespace stmt {

struct Hooks {
    // The layer statement, modal over `parent` (the statement window's
    // "&Layer"). Set by the wiring; the button is disabled while this is unset.
    std::function<void(QWidget* parent)> openLayerStatement;
};
// The hooks in use (one set for the program).
Hooks& hooks();

// Opens the statement window modally over `parent` (the main window's
// "S&tatement" button, the end of a batch run that saved).
void openStatement(QWidget* parent, db::Database& db, MainState& main);

// Opens the camber-correction window modally over `parent` (Ctrl+Enter on the
// main window's "S&tatement" button).
void openCamberStatement(QWidget* parent, db::Database& db, MainState& main);

} // namespace stmt

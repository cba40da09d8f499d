#pragma once
// How the rest of the program reaches the alteration windows: one open
// function per entry point of the main window, and the hooks the wiring sets
// where an alteration window reaches the main window or another module's
// window.
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <functional>

class QWidget;

namespace alter {

// Set by the wiring while the main window lives; each is empty until then.
struct Hooks {
    // Refills the main window's chainage list from the stored sections (after
    // a chainage shift or reformat). Nothing is refilled while this is empty.
    std::function<void()> refillChainages;
    // The pavement-layer window over every chainage (its "All" form), modal
    // over `parent`. The "Layer" button is disabled while this is empty.
    std::function<void(QWidget* parent)> openLayersForAll;
    // The section parameter table, modal over `parent` ("Records"). The
    // button is disabled while this is empty.
    std::function<void(QWidget* parent)> openRecords;
};
// The hooks in use (one set for the program).
Hooks& hooks();

// Shows "Record Alternations" modally over `parent`. Refused while the main
// window edits a section (false: the window did not open).
bool openQuery(QWidget* parent, db::Database& db, MainState& main);
// Shows "Change/Add Records" modally over `parent` from the main window:
// refused while it edits a section (false: the window did not open).
bool openChange(QWidget* parent, db::Database& db, MainState& main);

} // namespace alter

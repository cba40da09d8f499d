#pragma once
// What the alteration windows share with the rest of the program: the hooks
// the wiring sets to reach the main window and other modules' windows, and
// the rule that they do not open while a section is being edited.
#include <QWidget>

#include <functional>

class MainState;

namespace alter {

// Set in the wiring; each is empty until then.
struct WindowHooks {
    // Refills the main window's chainage list from the stored sections (after
    // a chainage shift or reformat); `selectLast` selects its last entry.
    std::function<void(bool selectLast)> refillChainages;
    // The pavement-layer window over every chainage (its "All" form), modal
    // over `parent`. The "Layer" button is disabled while this is empty.
    std::function<void(QWidget* parent)> openLayersForAll;
    // The section parameter table, modal over `parent` ("Records").
    std::function<void(QWidget* parent)> openRecords;
};
WindowHooks& hooks();

// The alteration windows change stored sections, so they do not open while
// the main window edits one: "Current C/S is not saved, 1st save it" is shown
// and true returned.
bool refusedWhileEditing(const MainState& main);

} // namespace alter

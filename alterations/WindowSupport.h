#pragma once
// The rule the alteration windows share: they do not open while a section is
// being edited. The hooks the wiring sets are in the module's face,
// alterations/AlterationWindows.h.

#include <functional>

class MainState;

namespace alter {

// The alteration windows change stored sections, so they do not open while
// the main window edits one: "Current C/S is not saved, 1st save it" is shown
// and true returned.
bool refusedWhileEditing(const MainState& main);

} // namespace alter

/*
 * Holds the guard the alteration windows share: it refuses to open one while the main window has a
 * section being edited.
 */
#include "alterations/WindowSupport.h"

#include "core/MainState.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Texts.h"

namespace alter {

bool refusedWhileEditing(const MainState& main) {
    if (!main.sectionBeingEdited()) return false;
    ui::MsgBox(ui::text::kSaveSectionFirst);
    return true;
}

} // namespace alter

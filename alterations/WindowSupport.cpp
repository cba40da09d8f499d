#include "alterations/WindowSupport.h"

#include "core/MainState.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Texts.h"

namespace alter {

WindowHooks& hooks() {
    static WindowHooks h;
    return h;
}

bool refusedWhileEditing(const MainState& main) {
    if (!main.sectionBeingEdited()) return false;
    ui::MsgBox(ui::text::kSaveSectionFirst);
    return true;
}

} // namespace alter

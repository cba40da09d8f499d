#include "alterations/CarryOut.h"

#include "alterations/StoredSections.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"

#include <QProgressBar>

#include <optional>

namespace alter {

bool carryOut(db::Database& db, const Outcome& outcome, QProgressBar* bar, bool showMessage) {
    if (outcome.refused) {
        if (!outcome.message.isEmpty()) ui::MsgBox(outcome.message);
        return false;
    }
    try {
        std::optional<ui::ProgressScope> shown;
        if (bar) shown.emplace(bar);
        storePlan(db, outcome.plan, shown ? shown->progress() : ui::Progress([](int) {}));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return false;
    }
    if (showMessage && !outcome.message.isEmpty()) ui::MsgBox(outcome.message);
    return true;
}

std::optional<std::vector<Section>> readSections(db::Database& db, bool withReadings) {
    try {
        return withReadings ? loadSections(db) : loadSectionRows(db);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return std::nullopt;
    }
}

} // namespace alter

/*
 * Connects an alteration's outcome to the database and to the user. Plans are stored through
 * storePlan under a wait cursor and an optional progress bar, and each vb::Error raised there is
 * caught and shown in a message box. The cursor and bar scopes close before any message box opens.
 * runCommand reads the sections, runs the command and stores its plan inside one try block.
 */
#include "alterations/CarryOut.h"

#include "alterations/StoredSections.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"

#include <QProgressBar>

#include <optional>

namespace alter {

// The wait cursor and the bar are gone before any message shows: the scopes
// of the work end when an error leaves it, before its handler runs.

namespace {

// Stores a plan, `bar` (when given) showing the progress while it lasts.
void storeShowing(db::Database& db, const ChangePlan& plan, QProgressBar* bar) {
    // The progress scope exists only when a bar is given; otherwise storePlan gets a Progress that
    // does nothing.
    std::optional<ui::ProgressScope> shown;
    if (bar) shown.emplace(bar);
    storePlan(db, plan, shown ? shown->progress() : ui::Progress([](int) {}));
}

} // namespace

bool carryOut(db::Database& db, const Outcome& outcome, QProgressBar* bar, bool showMessage) {
    // A refused outcome never reaches the database.
    if (outcome.refused) {
        if (!outcome.message.isEmpty()) ui::MsgBox(outcome.message);
        return false;
    }
    try {
        // The cursor's scope ends with the try block, before the catch shows a message.
        const ui::WaitCursor waiting;
        storeShowing(db, outcome.plan, bar);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return false;
    }
    if (showMessage && !outcome.message.isEmpty()) ui::MsgBox(outcome.message);
    return true;
}

std::optional<std::vector<Section>> readSections(db::Database& db, bool withReadings) {
    try {
        const ui::WaitCursor waiting;
        return withReadings ? loadSections(db) : loadSectionRows(db);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return std::nullopt;
    }
}

bool runCommand(QWidget* window, db::Database& db, bool withReadings, const Command& command, QProgressBar* bar,
                bool showMessage) {
    bool refused = false;
    QString message;
    // The error text is kept until the block holding the cursor has closed, and only then shown.
    std::optional<QString> failure;
    {
        const ui::WaitCursor waiting(window);
        try {
            Outcome outcome = command(withReadings ? loadSections(db) : loadSectionRows(db));
            refused = outcome.refused;
            message = outcome.message;
            if (!refused) storeShowing(db, outcome.plan, bar);
        } catch (const vb::Error& e) {
            failure = e.description();
        }
    }
    if (failure) {
        ui::MsgBox(*failure);
        return false;
    }
    // A refusal's message is always shown; the command's own message only with showMessage.
    if ((refused || showMessage) && !message.isEmpty()) ui::MsgBox(message);
    return !refused;
}

} // namespace alter

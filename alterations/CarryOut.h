#pragma once
// Running an alteration's outcome on the open project, and reading the
// sections it works on, each telling its failure in a message box.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"
#include "platform/db/Database.h"

#include <functional>
#include <optional>
#include <vector>

class QProgressBar;
class QWidget;

namespace alter {

// Runs a command's outcome: a refusal shows its message (none when empty);
// otherwise the plan is stored in one transaction under the wait cursor,
// `bar` (when given) showing its progress, and then the message is shown. A
// failure shows its description and stores nothing. True when the plan was
// stored.
bool carryOut(db::Database& db, const Outcome& outcome, QProgressBar* bar = nullptr, bool showMessage = true);

// Reads the project's sections (with or without their readings) under the
// wait cursor; a failure shows its description and gives nothing.
std::optional<std::vector<Section>> readSections(db::Database& db, bool withReadings);

// Works out a command over the project's sections and stores it.
using Command = std::function<Outcome(const std::vector<Section>&)>;

// Runs a command of an alteration window once its questions are answered, as
// one piece of work from the answer to the command's message, under one wait
// cursor put on the screen at once with `window` (ui::WaitCursor: the box
// just answered leaves the screen): the project's sections are read (with
// their readings when `withReadings`), `command` works them out and its plan
// is stored in one transaction, `bar` (when given) showing the store's
// progress. The cursor and the bar are gone before a message shows: the
// refusal's (none when empty), the failure's description (nothing stored) or
// the command's own (unless `showMessage` is false). True when the plan was
// stored.
bool runCommand(QWidget* window, db::Database& db, bool withReadings, const Command& command, QProgressBar* bar,
                bool showMessage = true);

} // namespace alter

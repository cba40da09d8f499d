#pragma once
// Running an alteration's outcome on the open project, and reading the
// sections it works on, each telling its failure in a message box.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"
#include "platform/db/Database.h"

#include <optional>
#include <vector>

class QProgressBar;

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

} // namespace alter

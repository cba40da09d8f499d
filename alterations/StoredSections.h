#pragma once
// The alterations on the open project: its sections read into the records the
// commands work on, and a command's plan written back to the tables.
//
//   std::vector<alter::Section> sections = alter::loadSections(db);
//   const alter::Outcome o = alter::swapSides(sections, range);
//   if (!o.refused) alter::storePlan(db, o.plan);   // all of it or nothing
//
// Every function opens its own statements on the database it is given; no
// shared recordset moves.
#include "alterations/AlterRows.h"
#include "core/StoredRow.h"

#include <functional>
#include <vector>

namespace alter {

// Every section of the project in chainage order, with every reading of its
// chainage in index order: the fields of sectionFields() and readingFields()
// (the others keep their initial values). Readings whose chainage has no
// section row are not read.
std::vector<Section> loadSections(db::Database& db);
// The same without the readings (commands that change section rows only).
std::vector<Section> loadSectionRows(db::Database& db);

// Writes a plan in one transaction, its parts in the order applyPlan applies
// them to plain sections: renames (the section row, its readings and its
// layer row take the new text), reading deletions, reading updates, side
// swaps, new readings (the fields given; the table's defaults for the
// others), section updates. A row the plan names that is not stored raises
// 3021, a key that would be there twice 3022; either way, like any other
// failure, nothing of the plan stays. `progress` is told the percentage done
// as the parts go.
void storePlan(db::Database& db, const ChangePlan& plan, const std::function<void(int percent)>& progress = {});

} // namespace alter

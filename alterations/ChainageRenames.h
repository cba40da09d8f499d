#pragma once
// What the commands that give sections new chainage texts share: keeping the
// "X" marks of a repeated chainage, and checking a list of renames against
// every chainage of the project before anything is written.
#include "alterations/AlterRows.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace alter {

// `newText` followed by one capital "X" for each "X" or "x" that ends
// `oldText` (blanks around it dropped first).
QString withRepeatMarks(const QString& newText, const QString& oldText);

// Applies the renames in order to the chainages (compared as the chainage
// index compares them, case ignored) and returns the first rename whose new
// text another row holds at that moment; std::nullopt when all go through.
std::optional<Rename> firstCollision(const QStringList& chainages, const std::vector<Rename>& ordered);

// "Chainage <from> would become <to>, which is there already; nothing is changed."
QString collisionMessage(const Rename& r);

} // namespace alter

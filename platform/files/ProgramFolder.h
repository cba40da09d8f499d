#pragma once
// The program folder: the per-user writable folder that holds the settings
// files, the templates and the symbols. ORVANE_HOME overrides its place (tests);
// otherwise it is the XDG data folder of the program. It is seeded on first use
// from the installed defaults (ORVANE_DEFAULTS, else <prefix>/share/orvane, else
// the source tree's resources/): missing files are copied, existing ones kept.
// The installed defaults themselves are never written.
#include <QString>

namespace files {

QString programFolder();                   // created and seeded when first asked
QString programFile(const QString& name);  // programFolder() joined with name
QString defaultsFolder();
// Copies every default file missing from the program folder; returns how many.
int seedProgramFolder();
// Forgets the cached folder (tests that switch ORVANE_HOME).
void resetProgramFolder();

} // namespace files

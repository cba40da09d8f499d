#pragma once
// The program folder: the per-user writable folder that holds the settings
// files, the templates and the symbols. ORVANE_HOME overrides its place (tests);
// otherwise it is the XDG data folder of the program. It is seeded on first use
// from the installed defaults: ORVANE_DEFAULTS, else <prefix>/share/orvane
// beside the program (../share/orvane from its folder), else the resources/
// folder of the source tree (ORVANE_SOURCE_DIR, or a source tree found above
// the program's folder when it runs from a build folder). Missing files are
// copied (subfolders too, made writable), existing ones kept. The folder and
// the copies are the user's alone (owner-only permissions): the folder holds
// the keys of the encrypted files. The installed defaults themselves are never
// written, not even when ORVANE_HOME names them.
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

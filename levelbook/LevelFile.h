#pragma once
// Level files (.grl): a field book kept as an encrypted database file with one
// table Grl, opened with the level-file key and only ever read. Importing one
// replaces the book on show; the file is read whole before the book is touched,
// so a file that cannot be read leaves the book as it was.
#include "platform/ui/GridModel.h"

#include <QString>
#include <functional>

namespace levelbook {

// The chainage of a level-file line: blanks trimmed, every leading character
// that is not a digit removed ("AB02-540" gives "02-540"); "CP" in any letter
// case gives "CP".
QString tTm(const QString& text);

struct LevelFileOutcome {
    bool loaded = false;
    QString message;   // "" when loaded, else why not, naming the file (and the line)
    QString caption;   // the window caption after a load: "OrvaneGrl-" and the path
};

// Loads a level file into a book: one line per stored line in the file's
// order. Lines with an intermediate sight show only their I.S. among the
// sights; `curHI` takes the height of instrument of the last line without one.
// The file is opened only to read (nothing is written beside it) and read
// whole before the book is touched. A file that is no level file (another key,
// not a database) gives "Your Selected file is not a grl database file"; one
// whose table Grl lacks a field, a line whose number is not one or lies
// outside the range rule, and a file that cannot be read (no permission) are
// refused naming the file (and the line and field).
// How many lines a level file may hold: the level book of a road of 100 km,
// a section every 10 m with some 40 readings, is 400,000 lines; the largest
// level book imported from a workbook has 800,000.
struct LevelFileLimits {
    qsizetype maxLines = 800'000;
};

// A file of more lines than the limit gives its message and leaves the book.
LevelFileOutcome importLevelFile(const QString& path, ui::GridModel& g, float& curHI,
                                 const LevelFileLimits& limits = {});

// The question before a book is replaced or the window closed while it holds
// changes not saved: "Do you want to Save the changes you made to this file"
// (Yes saves, No discards, Cancel stays). True when the caller may go on; a
// Yes whose save failed does not go on. `changed` is cleared when it goes on.
bool askToSaveChanges(bool& changed, const std::function<bool()>& save);

} // namespace levelbook

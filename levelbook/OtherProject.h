#pragma once
// Formation levels of the book on show written into another project's
// sections: its chainage rows (LSect) and readings (CSect) take the book's
// reduced levels as formation levels; chainages and readings the project lacks
// are added. One transaction: a failure leaves the other project as it was.
// Written through the store's puts (core/SectionStore.h): a locked section is
// left as it is.
#include "platform/ui/GridModel.h"

#include <QString>

namespace levelbook {

struct CopyOutcome {
    bool done = false;
    QString message;       // the failure's description
    int lockedLines = 0;   // lines of a locked section, left out
};

// `projectFile` is the other project's database (opened with the project key).
// Lines without a chainage, change points, lines without a level and lines
// without an offset are passed over. Each line's chainage is cleaned (tTm) and
// that one text is looked up and written. A centre reading ("Center" 0) sets
// the chainage row's formation level too. Readings edited are remarked "GF",
// readings added "FF" (a centre reading "GF" either way); a computed row takes
// the level and stays computed. Lines of a locked section are left out.
CopyOutcome copyFormationLevels(const QString& projectFile, const ui::GridModel& book);

// What the window tells after a copy that stored: "Formation levels are
// written into" the file, and how many lines were left out for locked sections
// when there were some.
QString copiedMessage(const QString& projectFile, const CopyOutcome& out);

} // namespace levelbook

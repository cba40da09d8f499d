#pragma once
// The chainage range of the alteration windows and the tables: a From and a
// To text (picked from the chainage lists or typed) and "Take All Chainages".
// Rows are walked in index order from the first row whose chainage is not
// before From up to the last one not after To, texts compared in the
// database's text order, so a repeated chainage "02-540X" comes right after
// "02-540".
//
// The chainage lists offer each chainage once, by the last text of its run of
// repeats, so a project whose first chainage is repeated offers "00-000X" as
// the first From: a From that only rows of its own chainage precede starts at
// the first row, and the default range covers every row.
#include "alterations/AlterRows.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace alter {

struct RangeChoice {
    QString from, to;
    bool takeAll = false;
};

enum class RangeRule {
    // The alteration windows: a From after To is refused.
    RefuseFromAfterTo,
    // The section parameter table: the row at From is always taken, so a To
    // before it gives that row alone.
    FirstRowAlways,
    // The widths report: every row is tested against both texts, so a From
    // after To gives no row.
    BothEnds,
};

enum class WalkProblem {
    None,
    NoRows,        // the table is empty
    FromAfterTo,   // refused by RefuseFromAfterTo
    NothingFrom,   // every chainage is before From (with RefuseFromAfterTo:
                   // or none lies between From and To)
};

struct RangeWalk {
    WalkProblem problem = WalkProblem::None;
    std::vector<int> rows;     // indexes into the chainage list, in order
    bool reachedEnd = false;   // the walk ran to the end of the table
};

// `chainages`: the chn of every LSect row in index order.
RangeWalk walkRange(const QStringList& chainages, const RangeChoice& choice, RangeRule rule);

// Messages of the alteration windows for a walk that cannot run.
QString noDataMessage();                                   // "There is no Data"
QString fromAfterToMessage(const RangeChoice& choice);
QString nothingFromMessage(const RangeChoice& choice);

// The sections an alteration works on: the rows of the range (refusing a
// From after To) that are not locked. `refusal` is set when there is none to
// walk.
struct WorkSet {
    QString refusal;
    std::vector<int> rows;      // indexes into the sections
    int lockedPassed = 0;       // locked sections inside the range
};
WorkSet alterationRange(const std::vector<Section>& sections, const RangeChoice& choice);
// The same without the lock test (the chainage shift moves locked sections too).
WorkSet alterationRangeWithLocked(const std::vector<Section>& sections, const RangeChoice& choice);

QStringList chainagesOf(const std::vector<Section>& sections);

} // namespace alter

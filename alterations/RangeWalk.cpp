/*
 * Picks the row indexes of a chainage range. walkRange does the text comparisons for every range
 * rule. workSet applies the alteration rule, turns a walk that cannot run into the user's refusal
 * message, and can drop locked sections while counting them. The two public wrappers decide
 * whether locked sections stay.
 */
#include "alterations/RangeWalk.h"

#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"

namespace alter {
namespace {

// Start at the first row; when every row before `start` is of From's own
// chainage (its repeats), the first row.
int firstOfOwnRun(const QStringList& chainages, int start, const QString& from) {
    // The X marks are removed, so that a repeat of a chainage counts as that chainage.
    const QString own = G2().RemvX(from);
    // Example: rows 00-000, 00-000X, 00-020 with From 00-000X. The walk stops at 1, and row 0 is
    // the same chainage as From, so the range starts at 0.
    for (int i = 0; i < start; ++i)
        if (!db::textEqual(G2().RemvX(chainages[i]), own)) return start;
    return 0;
}

WorkSet workSet(const std::vector<Section>& sections, const RangeChoice& choice, bool skipLocked) {
    WorkSet w;
    const RangeWalk walk = walkRange(chainagesOf(sections), choice, RangeRule::RefuseFromAfterTo);
    switch (walk.problem) {
    // Each problem ends the walk with a refusal and no rows.
    case WalkProblem::NoRows: w.refusal = noDataMessage(); return w;
    case WalkProblem::FromAfterTo: w.refusal = fromAfterToMessage(choice); return w;
    case WalkProblem::NothingFrom: w.refusal = nothingFromMessage(choice); return w;
    case WalkProblem::None: break;
    }
    for (int i : walk.rows) {
        // Locked sections are counted in lockedPassed but left out of rows.
        if (skipLocked && locked(sections[size_t(i)].row)) {
            ++w.lockedPassed;
            continue;
        }
        w.rows.push_back(i);
    }
    return w;
}

} // namespace

RangeWalk walkRange(const QStringList& chainages, const RangeChoice& choice, RangeRule rule) {
    RangeWalk walk;
    const int n = int(chainages.size());
    if (n == 0) {
        walk.problem = WalkProblem::NoRows;
        return walk;
    }
    // Take All ignores both texts and the rule, and covers every row.
    if (choice.takeAll) {
        for (int i = 0; i < n; ++i) walk.rows.push_back(i);
        walk.reachedEnd = true;
        return walk;
    }
    // From and To are compared as database text, not as numbers.
    if (rule == RangeRule::RefuseFromAfterTo && db::compareText(choice.from, choice.to) > 0) {
        walk.problem = WalkProblem::FromAfterTo;
        return walk;
    }
    int start = 0;
    while (start < n && db::textLess(chainages[start], choice.from)) ++start;
    if (start == n) {
        walk.problem = WalkProblem::NothingFrom;
        return walk;
    }
    start = firstOfOwnRun(chainages, start, choice.from);
    // Even the first row of the range lies after To, so no row falls between them.
    if (rule == RangeRule::RefuseFromAfterTo && db::compareText(chainages[start], choice.to) > 0) {
        walk.problem = WalkProblem::NothingFrom;   // no chainage between From and To
        return walk;
    }
    int i = start;
    // Except under BothEnds, the From row is taken without testing it against To. So under
    // FirstRowAlways, a To before it still gives this one row.
    if (rule != RangeRule::BothEnds) walk.rows.push_back(i++);
    for (; i < n; ++i) {
        // An empty chainage sorts first and never ends the walk.
        if (db::compareText(chainages[i], choice.to) > 0) return walk;
        walk.rows.push_back(i);
    }
    walk.reachedEnd = true;
    return walk;
}

QString noDataMessage() { return QStringLiteral("There is no Data"); }

QString fromAfterToMessage(const RangeChoice& choice) {
    return QStringLiteral("From Chainage %1 is after To Chainage %2, nothing is changed.").arg(choice.from, choice.to);
}

QString nothingFromMessage(const RangeChoice& choice) {
    return QStringLiteral("There is no Chainage from %1 to %2, nothing is changed.").arg(choice.from, choice.to);
}

WorkSet alterationRange(const std::vector<Section>& sections, const RangeChoice& choice) {
    return workSet(sections, choice, true);
}

WorkSet alterationRangeWithLocked(const std::vector<Section>& sections, const RangeChoice& choice) {
    return workSet(sections, choice, false);
}

QStringList chainagesOf(const std::vector<Section>& sections) {
    QStringList out;
    out.reserve(qsizetype(sections.size()));
    for (const Section& s : sections) out << s.row.chn;
    return out;
}

} // namespace alter

// The chainage range shared by the alteration windows and the tables.
#include "AlterFixture.h"

namespace altertest {
namespace {

// Maps each row index of the walk back to its chainage text, so each case states its expected rows
// as chainages; every index the walk gives must lie inside chns.
QStringList walked(const QStringList& chns, const RangeWalk& w) {
    QStringList out;
    for (int i : w.rows) out << chns[i];
    return out;
}

TEST(RangeWalk, TableOfRanges) {
    // The walk is given rows in this order: the repeat "02-540X" directly follows its plain
    // "02-540", and "02-560" is the last row.
    const QStringList chns = {"00-010", "00-020", "02-540", "02-540X", "02-560"};
    struct Case {
        const char* name;
        RangeChoice choice;
        RangeRule rule;
        WalkProblem problem;
        QStringList rows;
        bool reachedEnd;
    };
    // Three rules, as the cases bear out: Alter refuses a From after To, Table still shows the
    // From row, and Report gives an empty walk with no problem.
    const RangeRule Alter = RangeRule::RefuseFromAfterTo, Table = RangeRule::FirstRowAlways,
                    Report = RangeRule::BothEnds;
    // Example, "From between two": From 00-015 matches no row, so the walk starts at the next one,
    // 00-020; To 02-540 stops before 02-540X, so 02-560 is never reached and reachedEnd stays
    // false. In each case here, reachedEnd is true exactly when 02-560 is among the rows.
    const Case cases[] = {
        {"From at the first chainage", range("00-010", "00-020"), Alter, WalkProblem::None, {"00-010", "00-020"}, false},
        {"From before the first", range("00-000", "00-010"), Alter, WalkProblem::None, {"00-010"}, false},
        {"From between two", range("00-015", "02-540"), Alter, WalkProblem::None, {"00-020", "02-540"}, false},
        {"To the repeat's plain text stops before it", range("02-540", "02-540"), Alter, WalkProblem::None,
         {"02-540"}, false},
        {"From the repeat leaves the plain one out", range("02-540X", "02-560"), Alter, WalkProblem::None,
         {"02-540X", "02-560"}, true},
        {"From the plain text takes both", range("02-540", "02-540X"), Alter, WalkProblem::None,
         {"02-540", "02-540X"}, false},
        {"To after the last", range("02-540X", "09-000"), Alter, WalkProblem::None, {"02-540X", "02-560"}, true},
        {"take all ignores the texts", RangeChoice{"02-560", "00-010", true}, Alter, WalkProblem::None, chns, true},
        {"From after To refused", range("02-540", "00-020"), Alter, WalkProblem::FromAfterTo, {}, false},
        {"nothing between From and To", range("00-011", "00-019"), Alter, WalkProblem::NothingFrom, {}, false},
        {"From after the last", range("03-000", "04-000"), Alter, WalkProblem::NothingFrom, {}, false},
        {"table: From after To shows the From row", range("02-540", "00-020"), Table, WalkProblem::None,
         {"02-540"}, false},
        {"table: From after the last", range("03-000", "04-000"), Table, WalkProblem::NothingFrom, {}, false},
        {"table: to the end", range("02-540", "02-560"), Table, WalkProblem::None, {"02-540", "02-540X", "02-560"},
         true},
        {"report: From after To is empty", range("02-540", "00-020"), Report, WalkProblem::None, {}, false},
        {"report: both ends tested", range("00-015", "02-540X"), Report, WalkProblem::None,
         {"00-020", "02-540", "02-540X"}, false},
    };
    // SCOPED_TRACE puts the case name on any failure in the loop, so one failing row of the table
    // can be told apart from the rest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RangeWalk w = walkRange(chns, c.choice, c.rule);
        EXPECT_EQ(w.problem, c.problem);
        EXPECT_EQ(walked(chns, w), c.rows);
        EXPECT_EQ(w.reachedEnd, c.reachedEnd);
    }
    // An empty chainage list is reported as NoRows even with take-all chosen.
    EXPECT_EQ(walkRange({}, all(), Alter).problem, WalkProblem::NoRows);
}

// The chainage lists offer a repeated first chainage by its "X" text; the
// default range still starts at the first row. Elsewhere a repeat's "X" text
// as From leaves the plain row out.
TEST(RangeWalk, RepeatedFirstChainageAsDefaultFrom) {
    // The first chainage and the last one both repeat, each as an "X" text right after its plain
    // text.
    const QStringList chns = {"00-000", "00-000X", "00-020", "00-040", "00-040X"};
    // Under every rule, the default From "00-000X" still takes the plain 00-000 row. The table
    // case "From the repeat leaves the plain one out" leaves it out instead.
    for (RangeRule rule : {RangeRule::RefuseFromAfterTo, RangeRule::FirstRowAlways, RangeRule::BothEnds}) {
        EXPECT_EQ(walked(chns, walkRange(chns, range("00-000X", "00-040X"), rule)), chns);
    }
    // Away from the first chainage the usual rule holds: From and To both "00-040X" give only that
    // repeat row.
    EXPECT_EQ(walked(chns, walkRange(chns, range("00-040X", "00-040X"), RangeRule::RefuseFromAfterTo)),
              QStringList{"00-040X"});
}

TEST(RangeWalk, LockedSectionsArePassedOver) {
    std::vector<Section> p = project({"00-000", "00-020", "00-040", "00-060"});
    // Three states of the lock flag: true locks, Null counts as unlocked, and false is unlocked.
    named(p, "00-020").row.Lok = true;
    named(p, "00-040").row.Lok = std::nullopt;   // never locked: unlocked
    named(p, "00-060").row.Lok = false;
    // The walk covers all four sections. The locked index 1 is left out of rows and counted in
    // lockedPassed instead.
    const WorkSet w = alterationRange(p, range("00-000", "00-060"));
    EXPECT_EQ(w.rows, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(w.lockedPassed, 1);
    // The WithLocked variant keeps the locked section in the range.
    EXPECT_EQ(alterationRangeWithLocked(p, range("00-000", "00-060")).rows, (std::vector<int>{0, 1, 2, 3}));
    // A reversed range is refused with a message that names both ends as typed.
    EXPECT_EQ(alterationRange(p, range("00-040", "00-000")).refusal,
              "From Chainage 00-040 is after To Chainage 00-000, nothing is changed.");
    EXPECT_EQ(alterationRange({}, all()).refusal, "There is no Data");
}

} // namespace
} // namespace altertest

// Chainage shift and chainage text reformat: new texts, their order, and the
// checks made before anything is written.
#include "AlterFixture.h"
#include "alterations/ChainageReformat.h"
#include "alterations/ChainageShift.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"

#include <random>

namespace altertest {
namespace {

QStringList chainagesAfter(const std::vector<Section>& p, const Outcome& o) { return chainagesOf(after(p, o)); }

// The part before the dash is the kilometre, padded to the given number of digits, and the part
// after it is the metres. For example, 1995.5 + 7.25 = 2002.75 gives 02-002.75. A letter suffix is
// kept and upper-cased, and a result below zero is held at 00-000 (10 - 25).
TEST(ChainageShift, NewTexts) {
    struct Case {
        const char* chn;
        double d;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {"01-995.5X", 7.25, 2, "02-002.75X"},
        {"01-980", 25, 2, "02-005"},
        {"02-540X", -40.5, 2, "02-499.5X"},
        {"02-540xx", 10, 2, "02-550XX"},
        {"02-540", 10, 3, "002-550"},
        {"00-010", -25, 2, "00-000"},
        // positions in double: in a Single this stays 123-456.789
        {"123-456.789", 0.001, 2, "123-456.79"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shiftedChainage(c.chn, c.d, c.digits), c.expected) << c.chn << " + " << c.d;
}

TEST(ChainageShift, RenamesFromTheFarEnd) {
    const std::vector<Section> p = project({"00-000", "00-020", "00-040", "00-060"});
    const Outcome up = shiftChainages(p, range("00-020", "00-040"), "10", 2);
    // Shifting up renames from the far end so that no rename lands on a text still held. With a
    // shift of 20, renaming 00-020 first would meet the unmoved 00-040.
    EXPECT_EQ(up.plan.renames, (std::vector<Rename>{{"00-040", "00-050"}, {"00-020", "00-030"}}));
    EXPECT_EQ(up.message, "Chainage Changes Successfully");
    EXPECT_EQ(chainagesAfter(p, up), (QStringList{"00-000", "00-030", "00-050", "00-060"}));

    const std::vector<Section> q = project({"00-020", "00-040", "00-060"});
    const Outcome down = shiftChainages(q, all(), "-20", 2);
    // Shifting down goes from the low end: 00-020 becomes 00-000 first, which frees 00-020 for
    // 00-040.
    EXPECT_EQ(down.plan.renames,
              (std::vector<Rename>{{"00-020", "00-000"}, {"00-040", "00-020"}, {"00-060", "00-040"}}));
    EXPECT_EQ(chainagesAfter(q, down), (QStringList{"00-000", "00-020", "00-040"}));
}

TEST(ChainageShift, EveryTableRowMovesTogether) {
    std::vector<Section> p = project({"00-000", "00-020"});
    named(p, "00-020").row.Lok = true;   // locked sections are shifted too
    // no centre reading: its readings still take the new text
    p.push_back(sec("00-040", {rd("L", 2, 99), rd("R", 2, 98)}));
    const std::vector<Section> a = after(p, shiftChainages(p, all(), "20", 2));
    EXPECT_EQ(chainagesOf(a), (QStringList{"00-020", "00-040", "00-060"}));
    for (const Section& s : a)
        for (const store::CSectRow& r : s.readings) EXPECT_EQ(r.chn, s.row.chn);
    EXPECT_EQ(a[2].readings.size(), 2u);
}

TEST(ChainageShift, CollisionsRefuseTheWholeShift) {
    const std::vector<Section> p = project({"00-000", "00-020", "00-040", "00-060"});
    struct Case {
        const char* name;
        RangeChoice choice;
        const char* answer;
        const char* message;
    };
    // In the first case, 00-020 + 40 meets the stored 00-060 outside the range. In the second,
    // both 0 - 30 and 20 - 30 are held at 00-000. A blank or non-numeric answer refuses without a
    // message, and a decimal comma gets a message naming the box.
    const Case cases[] = {
        {"onto a chainage outside the range", range("00-000", "00-020"), "40",
         "Chainage 00-020 would become 00-060, which is there already; nothing is changed."},
        {"two below zero", range("00-000", "00-020"), "-30",
         "Chainage 00-020 would become 00-000, which is there already; nothing is changed."},
        {"From after To", range("00-040", "00-020"), "10",
         "From Chainage 00-040 is after To Chainage 00-020, nothing is changed."},
        {"zero distance, silently", all(), "", ""},
        {"no number, silently", all(), "abc", ""},
        {"a decimal comma", all(), "2,5m",
         "\"+/- Chainages\": \"2,5m\" is not a number: write decimals with a point (\".\"), not a comma."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = shiftChainages(p, c.choice, c.answer, 2);
        EXPECT_TRUE(o.refused);
        EXPECT_EQ(o.message, c.message);
        EXPECT_TRUE(o.plan.empty());
    }
}

// A fixed-seed walk over generated projects, ranges and distances: a shift is
// either refused with nothing planned, or its renames go through one by one
// without meeting a stored chainage, and every shifted section lies where
// the distance puts it.
TEST(ChainageShift, CheckedShiftsAlwaysApply) {
    std::mt19937 gen(977);
    auto pick = [&](int n) { return int(gen() % uint32_t(n)); };
    int applied = 0, refused = 0;
    for (int run = 0; run < 300; ++run) {
        QStringList chns;
        // About twelve chainages starting below 40 m and spaced 5 to 34 m apart, some with an "X"
        // twin at the same position. An X twin can make the list thirteen long.
        for (double m = pick(40); chns.size() < 12; m += 5 + pick(30)) {
            chns << G2().FtoS(m, 2);
            if (pick(5) == 0) chns << chns.last() + "X";
        }
        const std::vector<Section> p = project(chns);
        // From is picked among the first six chainages and To among the next six, so From never
        // comes after To.
        const RangeChoice choice = pick(4) == 0 ? all() : range(chns[pick(6)], chns[6 + pick(6)]);
        // Distances run from -79.75 to 79.75 in quarter metres; a zero distance is possible and is
        // refused silently.
        const double d = (pick(2) ? 1 : -1) * (pick(80) + pick(4) * 0.25);
        const Outcome o = shiftChainages(p, choice, vb::CStr(d), 2);
        if (o.refused) {
            EXPECT_TRUE(o.plan.empty());
            ++refused;
            continue;
        }
        ++applied;
        std::vector<Section> a = p;
        ASSERT_NO_THROW(applyPlan(a, o.plan)) << run;
        EXPECT_EQ(a.size(), p.size());
        for (const Rename& r : o.plan.renames)
            EXPECT_NEAR(G2().StoF(r.to), std::max(0.0, G2().StoF(r.from) + d), 1e-9) << r.from.toStdString();
    }
    // Both counts are checked so that the walk exercises both the refused and the applied branch.
    EXPECT_GT(applied, 50);
    EXPECT_GT(refused, 20);
}

TEST(ChainageReformat, NewTexts) {
    struct Case {
        const char* chn;
        int digits;
        const char* expected;
    };
    // The kilometre part is padded or trimmed to the given digits ("005-500" at 2 gives "05-500"),
    // but it keeps all its significant digits ("123-456" stays). The metres part is padded to
    // three integer digits ("9.5" gives "009.5"), a text without a dash is read as kilometres, and
    // an empty text stays empty.
    const Case cases[] = {
        {"7-012.25X", 2, "07-012.25X"},
        {"005-500", 2, "05-500"},
        {"012-345", 2, "12-345"},
        {"123-456", 2, "123-456"},
        {"5-500", 3, "005-500"},
        {"05-540.5", 3, "005-540.5"},
        {"05-000.5", 3, "005-000.5"},
        {"05-500XX", 3, "005-500XX"},
        {"123-456", 4, "0123-456"},
        {"1234-000", 4, "1234-000"},
        {"05-9.5", 2, "05-009.5"},
        {"05-99.5", 2, "05-099.5"},
        {"540", 2, "540-000"},
        {"", 2, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(reformattedChainage(c.chn, c.digits), c.expected) << c.chn;
}

TEST(ChainageReformat, WholeProject) {
    const std::vector<Section> p = project({"005-500", "05-540X", "12-000", "7-012.25X"});
    const Outcome o = reformatChainages(p, 2);
    EXPECT_EQ(o.message, "Completed");
    // Only 005-500 and 7-012.25X change, so there are two renames.
    EXPECT_EQ(o.plan.renames.size(), 2u);   // the texts already in form are not written
    const std::vector<Section> a = after(p, o);
    EXPECT_EQ(chainagesOf(a), (QStringList{"05-500", "05-540X", "07-012.25X", "12-000"}));
    for (const Section& s : a)
        for (const store::CSectRow& r : s.readings) EXPECT_EQ(r.chn, s.row.chn);
    // Once in form, a second press writes nothing.
    EXPECT_TRUE(reformatChainages(a, 2).plan.empty());
}

TEST(ChainageReformat, CollisionsAndEmptyProject) {
    const Outcome o = reformatChainages(project({"05-500", "5-500"}), 3);
    EXPECT_TRUE(o.refused);
    // At three digits, both 05-500 and 5-500 would become 005-500, so the whole reformat is
    // refused.
    EXPECT_EQ(o.message, "Chainage 5-500 would become 005-500, which is there already; nothing is changed.");
    EXPECT_EQ(reformatChainages({}, 2).message, "There is no data...");

    bool reset = false;
    // A digit answer that is not a number falls back to 2 and sets the reset flag.
    EXPECT_EQ(reformatDigits("a", &reset), 2);
    EXPECT_TRUE(reset);
    EXPECT_EQ(reformatDigits("3", &reset), 3);
    EXPECT_FALSE(reset);
}

TEST(ChainageReformat, LeadingLineBreaks) {
    const std::vector<Section> p = project({"\n05-500", "\r\n05-520", "05-540"});
    const std::vector<Section> a = after(p, stripLeadingBreaks(p));
    // "\n05-500" loses its break and "\r\n05-520" comes out as "\n05-520", keeping its "\n"; that
    // text sorts first.
    EXPECT_EQ(chainagesOf(a), (QStringList{"\n05-520", "05-500", "05-540"}));
    EXPECT_EQ(named(a, "05-500").readings.front().chn, "05-500");
    // A text that would meet another one is refused.
    EXPECT_TRUE(stripLeadingBreaks(project({"\n05-500", "05-500"})).refused);
}

} // namespace
} // namespace altertest

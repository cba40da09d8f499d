// Mirroring sections about the centre line.
#include "AlterFixture.h"
#include "alterations/SideSwap.h"
#include "core/clsOrvaneG2.h"

#include <random>

namespace altertest {
namespace {

// The left side has readings at 2, 4 and 6 and the right side at 2 and 5, so only offset 2 exists
// on both sides.
TEST(SideSwap, MirrorsReadingsAndTheRow) {
    Section s = sec("00-000", {rd("C", 0, 100), rd("L", 2, 99.2), rd("L", 4, 99.4), rd("L", 6, 99.6),
                               rd("R", 2, 98.2), rd("R", 5, 98.5)});
    s.row.Lg = true;
    s.row.Rg = false;
    s.row.SElev = QStringLiteral("L");
    s.row.LRW = 5;
    s.row.RRW = 6;
    s.row.LCamW = 3;
    s.row.RCamW = 3.5;
    s.row.FSlp = 2;
    std::vector<Section> p = {s};
    // The plan lists the section among its side swaps.
    const Outcome o = swapSides(p, all());
    EXPECT_EQ(o.message, "Completed");
    EXPECT_EQ(o.plan.sideSwaps, QStringList{"00-000"});
    const Section a = after(p, o)[0];
    // L4 moves to the right side, keeping its ground level.
    EXPECT_EQ(reading(a, "R", 4)->Grl, 99.4);
    EXPECT_EQ(reading(a, "R", 2)->Grl, 99.2);   // both sides had 2 m: they swap cleanly
    EXPECT_EQ(reading(a, "L", 5)->Grl, 98.5);
    EXPECT_EQ(reading(a, "C", 0)->Grl, 100);
    // The gutter flags trade places, the mark L becomes R, and the formation widths LRW and RRW
    // swap.
    EXPECT_EQ(a.row.Lg, false);
    EXPECT_EQ(a.row.Rg, true);
    EXPECT_EQ(a.row.SElev, "R");
    EXPECT_EQ(a.row.LRW, 6);
    EXPECT_EQ(a.row.RRW, 5);
    EXPECT_EQ(a.row.LCamW, 3);   // the carriageway keeps its sides
    EXPECT_EQ(a.row.FSlp, 2);
}

// A fixed-seed walk over generated sections: swapping twice gives every
// section back, whatever its readings, flags, marks and widths.
TEST(SideSwap, TwiceRestoresTheSections) {
    // A fixed seed generates the same sections every run, so a failure repeats.
    std::mt19937 gen(20240611);
    auto pick = [&](int n) { return int(gen() % uint32_t(n)); };
    std::vector<Section> p;
    for (int c = 0; c < 60; ++c) {
        std::vector<store::CSectRow> readings;
        // About one section in five gets no centre reading, so some sections keep their readings
        // when swapped.
        if (pick(5) != 0) readings.push_back(rd("C", 0, 100));
        for (const char* side : {"L", "R"})
            for (int k = 0, n = pick(5); k < n; ++k) readings.push_back(rd(side, float(pick(20)) / 2 + 0.5f, 90 + pick(20)));
        // std::unique only drops equal neighbours, so the readings are sorted first. This leaves
        // one reading per key.
        std::stable_sort(readings.begin(), readings.end(), readingLess);
        readings.erase(std::unique(readings.begin(), readings.end(),
                                   [](const store::CSectRow& a, const store::CSectRow& b) { return keyOf(a) == keyOf(b); }),
                       readings.end());
        Section s = sec(G2().FtoS(c * 20, 2), readings);
        const std::optional<bool> flags[] = {true, false, std::nullopt};
        s.row.Lg = flags[pick(2)];
        s.row.Rg = flags[pick(2)];
        const std::optional<QString> marks[] = {QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("R"),
                                                std::nullopt, QStringLiteral("X")};
        // The marks include Null and an "X" outside N, L and R, so the swap is tried on marks it
        // has no mirror for.
        s.row.SElev = marks[pick(5)];
        // LRW is Null about one time in four, while RRW always has a value.
        s.row.LRW = pick(4) == 0 ? std::nullopt : std::optional<double>(pick(4) + 4);
        s.row.RRW = pick(4) + 4;
        // About one section in six is locked.
        s.row.Lok = pick(6) == 0;
        p.push_back(s);
    }
    // The range covers only part of the sixty sections, and the first swap must change something
    // within it.
    const std::vector<Section> once = after(p, swapSides(p, range("00-100", "01-000")));
    EXPECT_NE(once, p);
    // Swapping again over the same range gives every section back, locked and outside ones
    // included.
    EXPECT_EQ(after(once, swapSides(once, range("00-100", "01-000"))), p);
}

TEST(SideSwap, LockedAndWithoutCentre) {
    // 00-000 is locked. 00-020 has no centre reading and has Lg set.
    std::vector<Section> p = {sec("00-000", {rd("C", 0, 100), rd("L", 2, 99)}), sec("00-020", {rd("L", 2, 99)})};
    p[0].row.Lok = true;
    p[1].row.Lg = true;
    const Outcome o = swapSides(p, all());
    // Neither section is listed for a reading swap.
    EXPECT_TRUE(o.plan.sideSwaps.isEmpty());
    const std::vector<Section> a = after(p, o);
    // The locked section is unchanged in every field.
    EXPECT_EQ(a[0], p[0]);
    EXPECT_EQ(a[1].readings, p[1].readings);   // no centre reading: readings stay
    // the row is mirrored: Lg True with Rg Null (no gutter there) swaps too
    ASSERT_FALSE(p[1].row.Rg.has_value());
    EXPECT_EQ(a[1].row.Lg, false);
    EXPECT_EQ(a[1].row.Rg, true);
}

} // namespace
} // namespace altertest

// The four level commands.
#include "AlterFixture.h"
#include "alterations/LevelShifts.h"

namespace altertest {
namespace {

class LevelShiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Section a holds a formation level of 0, an empty formation level and an empty ground
        // level. 00-020 is locked, and 00-040 has no centre reading and a row FRL of 0.
        Section a = sec("00-000", {rd("C", 0, 100, 101), rd("L", 2, 99.5, 0), rd("L", 6, 99, std::nullopt),
                                   rd("R", 3, 98, 100.5), rd("R", 8, std::nullopt, std::nullopt)});
        a.row.Grl = 100;
        a.row.FRL = 101;
        Section locked = sec("00-020", {rd("C", 0, 90, 91)});
        locked.row.Grl = 90;
        locked.row.FRL = 91;
        locked.row.Lok = true;
        // no centre reading: its readings stay, its row changes
        Section noCentre = sec("00-040", {rd("L", 2, 80, 81)});
        noCentre.row.Grl = 80;
        noCentre.row.FRL = 0;
        // Every area is given a non-zero value so that each test can see which commands clear the
        // areas.
        for (Section* s : {&a, &locked, &noCentre}) s->row.LfA = s->row.RcA = 4.5;
        for (Section* s : {&a, &locked, &noCentre})
            for (store::CSectRow& r : s->readings) r.Area = 1.5;
        p = {a, locked, noCentre};
    }
    std::vector<Section> p;
};

TEST_F(LevelShiftTest, FormationLevelsShifted) {
    const Outcome o = shiftFormationLevels(p, all(), "-0.5");
    EXPECT_EQ(o.message, "Formation Levels Changes Successfully");
    const std::vector<Section> a = after(p, o);
    EXPECT_DOUBLE_EQ(*reading(a[0], "C", 0)->FRL, 100.5);
    EXPECT_EQ(reading(a[0], "L", 2)->FRL, 0.0);             // no formation level: stays 0
    EXPECT_EQ(reading(a[0], "L", 6)->FRL, std::nullopt);    // or empty
    EXPECT_DOUBLE_EQ(*reading(a[0], "R", 3)->FRL, 100.0);
    EXPECT_DOUBLE_EQ(*a[0].row.FRL, 100.5);
    EXPECT_EQ(a[0].row.LfA, 4.5);                           // areas stay
    EXPECT_EQ(a[1].readings, p[1].readings);                // locked
    EXPECT_EQ(a[1].row, p[1].row);
    EXPECT_EQ(a[2].readings, p[2].readings);                // no centre reading
    // The readings of 00-040 are left alone for lack of a centre reading, yet its row is shifted:
    // its row FRL of 0 becomes -0.5.
    EXPECT_DOUBLE_EQ(*a[2].row.FRL, -0.5);                  // the row without a test
}

TEST_F(LevelShiftTest, GroundLevelsShifted) {
    // The distance is a double: 0.1 adds 0.1, not 0.10000000149; read by its
    // leading number, "0.1 m" is 0.1.
    const std::vector<Section> a = after(p, shiftGroundLevels(p, all(), "0.1 m"));
    // The answer "0.1 m" is read by its leading number, and the distance is added as a double, so
    // 99.5 + 0.1 is expected exactly.
    EXPECT_EQ(*reading(a[0], "L", 2)->Grl, 99.5 + 0.1);
    EXPECT_EQ(reading(a[0], "R", 8)->Grl, std::nullopt);
    EXPECT_EQ(*a[0].row.Grl, 100 + 0.1);
    EXPECT_EQ(a[2].readings, p[2].readings);
    EXPECT_EQ(*a[2].row.Grl, 80 + 0.1);
}

TEST_F(LevelShiftTest, ZeroOrCancelChangesNothingSilently) {
    // A zero, blank or non-numeric answer, including "0 m", refuses silently with nothing planned.
    for (const char* answer : {"0", "", "  ", "abc", "0 m"}) {
        for (const Outcome& o : {shiftFormationLevels(p, all(), answer), shiftGroundLevels(p, all(), answer)}) {
            EXPECT_TRUE(o.refused) << answer;
            EXPECT_TRUE(o.message.isEmpty());
            EXPECT_TRUE(o.plan.empty());
        }
    }
    // A decimal comma: refused naming the box.
    EXPECT_EQ(shiftGroundLevels(p, all(), "-0,5 m").message,
              "\"+/-  All GRL's\": \"-0,5 m\" is not a number: write decimals with a point (\".\"), not a comma.");
    // A cancelled or empty answer to formationFromGround is refused silently as well.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>("")}) {
        const Outcome o = formationFromGround(p, all(), answer);
        EXPECT_TRUE(o.refused);
        EXPECT_TRUE(o.message.isEmpty());
    }
}

TEST_F(LevelShiftTest, FormationFromGround) {
    const Outcome zero = formationFromGround(p, all(), QStringLiteral("0"));
    EXPECT_EQ(zero.message, "GRL now transfer to FRL Successfully");
    const std::vector<Section> a = after(p, zero);
    for (const store::CSectRow& r : a[0].readings) {
        EXPECT_EQ(r.FRL, r.Grl);        // an empty ground level empties the formation level
        EXPECT_EQ(r.Area, 0);
    }
    EXPECT_EQ(a[0].row.FRL, 100);
    EXPECT_EQ(a[0].row.LfA, 0);
    EXPECT_EQ(a[0].row.RcA, 0);
    EXPECT_EQ(a[1].row, p[1].row);

    const std::vector<Section> b = after(p, formationFromGround(p, all(), QStringLiteral(" 0.75")));
    // 98 + 0.75 = 98.75. Section 00-040 keeps its reading FRL of 81 but its row becomes 80 + 0.75.
    EXPECT_DOUBLE_EQ(*reading(b[0], "R", 3)->FRL, 98.75);
    EXPECT_EQ(reading(b[2], "L", 2)->FRL, 81);   // no centre reading
    EXPECT_DOUBLE_EQ(*b[2].row.FRL, 80.75);
}

TEST_F(LevelShiftTest, GroundFromFormationSkipsMissingFormationLevels) {
    const Outcome o = groundFromFormation(p, all());
    EXPECT_EQ(o.message, "FRL now transfer to GRL Successfully");
    const std::vector<Section> a = after(p, o);
    // The centre reading takes its FRL of 101 as its ground level, and its area is cleared.
    EXPECT_EQ(reading(a[0], "C", 0)->Grl, 101);
    EXPECT_EQ(reading(a[0], "C", 0)->Area, 0);
    EXPECT_EQ(reading(a[0], "L", 2)->Grl, 99.5);    // FRL 0: ground level kept
    EXPECT_EQ(reading(a[0], "L", 2)->Area, 1.5);
    EXPECT_EQ(reading(a[0], "L", 6)->Grl, 99);      // FRL empty: kept
    EXPECT_EQ(a[0].row.Grl, 101);
    EXPECT_EQ(a[0].row.LfA, 0);
    // Row FRL 0 and no reading changed: the ground level and areas stay.
    EXPECT_EQ(a[2].row, p[2].row);
    EXPECT_EQ(a[1].row, p[1].row);
}

} // namespace
} // namespace altertest

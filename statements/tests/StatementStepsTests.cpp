// Camber correction, gutter bottom levels and imaginary sections of the
// earthwork statement.
#include "StatementFixture.h"
#include "statements/EarthworkStatement.h"
#include "statements/StatementGrid.h"
#include "statements/StatementSteps.h"

using namespace stmt;
using namespace stmttest;

namespace {

// Centre difference FRL − GRL 0.10; left readings at 2.0 (0.06) and 4.0
// (−0.02); existing carriageway 3.0 on the left.
StoredSection camberExample(const QString& chn = QStringLiteral("00-000")) {
    StoredSection s = section(chn, 100, 100.10);
    s.row.LExCrW = 3.0;
    s.readings = {reading("C", 0, 100, 100.10), reading("L", 2.0f, 100, 100.06), reading("L", 4.0f, 100, 99.98)};
    return s;
}

TEST(StatementCamber, AreasOfTheReadings) {
    struct Case {
        const char* name;
        StoredSection s;
        double area;
    };
    StoredSection negativeFirst = section("00-000", 100, 100.1);
    negativeFirst.row.LExCrW = 3;
    // The reading at 1.0 is below the ground: no strip, but its −0.05 starts
    // the next one: 1.0 × (−0.05 + 0.15) / 2 = 0.05.
    negativeFirst.readings = {reading("C", 0, 100, 100.1), reading("L", 1, 100, 99.95), reading("L", 2, 100, 100.15)};
    StoredSection bothSides = section("00-000", 100, 100.1);
    bothSides.row.LExCrW = bothSides.row.RExCrW = 3;
    // Each side from the centre: 2 × (0.1 + 0.1) / 2 twice.
    bothSides.readings = {reading("C", 0, 100, 100.1), reading("L", 2, 100, 100.1), reading("R", 2, 100, 100.1)};
    StoredSection lone = section("00-000", 100, 101);
    lone.row.LExCrW = 3;
    lone.readings = {reading("C", 0, 100, 101)};
    const Case cases[] = {
        // 2.0 × (0.10 + 0.06) / 2; the reading at 4.0 lies beyond the width.
        {"example", camberExample(), 0.16},
        {"first strip below ground", negativeFirst, 0.05},
        {"right side from the centre", bothSides, 0.4},
        {"single reading", lone, 0},
        {"no reading", section("00-000", 100, 101), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(statementCamberArea(c.s), c.area, 1e-9);
    }
    EXPECT_EQ(camberAreaText(0.16, "2"), "0.16");
    EXPECT_EQ(camberAreaText(0.16, "3"), "0.160");
    EXPECT_EQ(camberAreaText(-0.2, "2"), "--");
}

TEST(StatementCamber, QuantitiesInTheStatement) {
    ui::GridModel g(2, sc::Count);
    layStatementGrid(g);
    StatementOptions o;
    o.chkCamberCorr = true;
    // Two sections with 0.16 each, 20 m apart: mean 0.16, quantity 3.2.
    // A section with fewer than two readings counts 0.
    StoredSection lone = section("00-040", 100, 101);
    lone.readings = {reading("C", 0, 100, 101)};
    const StatementOutcome out = computeStatement(g, {camberExample(), camberExample("00-020"), lone}, o);
    ASSERT_EQ(out.result, StatementOutcome::Result::Done);
    EXPECT_EQ(rowTexts(g, 2, sc::CamCor, sc::CCQty), (QStringList{"0.16", "0.16", "3.2"}));
    EXPECT_EQ(rowTexts(g, 3, sc::CamCor, sc::CCQty), (QStringList{"--", "0.08", "1.6"}));
    EXPECT_EQ(g.text(4, sc::CCQty), "4.80");
}

TEST(GutterLevels, FootOfTheSlopeOrWhereTheFormationEnds) {
    // Left gutter foot at 3.5 + 0.3 × 1.5 = 3.95, stored as a 32-bit offset.
    StoredSection s = section("00-000", 100, 100.8);
    s.row.LRW = 3.5;
    s.row.DrnDep = 0.3;
    s.row.DrnTWid = 1.5;
    s.row.RRW = 3.5;
    s.readings = {reading("C", 0, 100, 100.8), reading("L", 1, 100.2, 100.7), reading("L", 3.95f, 101.2, 100.5),
                  reading("L", 6, 100.9, 0), reading("R", 2, 100.3, 100.6), reading("R", 5, 100.1, 0)};
    GutterLevels lv = gutterLevels(s);
    EXPECT_EQ(lv.left, std::optional<QString>("100.5"));
    // No reading at the right foot (3.5): the walk passes the left readings
    // and stops before the first right reading without a formation level.
    EXPECT_EQ(lv.right, std::optional<QString>("100.6"));

    // The foot in filling: the walk from the centre decides.
    s.readings[2] = reading("L", 3.95f, 100.2, 100.4);
    EXPECT_EQ(gutterLevels(s).left, std::optional<QString>("100.4"));
    // A first right reading without a formation level leaves the centre's.
    s.readings[4].FRL = 0;
    EXPECT_EQ(gutterLevels(s).right, std::optional<QString>("100.8"));
    // Without a centre reading nothing is written.
    s.readings.erase(s.readings.begin());
    lv = gutterLevels(s);
    EXPECT_FALSE(lv.left);
    EXPECT_FALSE(lv.right);
}

struct ImaginaryTest : ::testing::Test {
    ui::GridModel g{2, sc::Count};
    StatementOptions o;
    void SetUp() override {
        layStatementGrid(g);
        o.chkImagine = true;
    }
};

TEST_F(ImaginaryTest, InsertedWhereTheFormationCrossesTheGround) {
    // Heights +1.0 at 00-100 and −0.5 at 00-120: the crossing lies at
    // 100 + 1.0 × 20 / 1.5 = 113.333, ground 100 + 2.0 × 13.333 / 20 = 101.333.
    StoredSection second = section("00-120", 102, 101.5, 3);
    second.row.Rem2 = "20";
    const StatementOutcome out = computeStatement(g, {section("00-100", 100, 101, 0, 12.4), second}, o);
    ASSERT_EQ(out.result, StatementOutcome::Result::Done);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(rowTexts(g, 2, sc::Index, sc::FlQty),
              (QStringList{"2", "00-113.333", "101.3333", "101.3333", "--", "--", "13.3", "--", "0.00", "0.00", "--",
                           "6.20", "82.67"}));
    for (int c = 1; c < sc::Count; ++c) EXPECT_EQ(g.backColour(2, c), kLightRed) << c;
    // The section keeps its own row, quantities from the section before, and
    // its distance override mark.
    EXPECT_EQ(rowTexts(g, 3, sc::Index, sc::Dist), (QStringList{"3", "00-120", "102", "101.5", "--", "0.50", "20.00"}));
    EXPECT_EQ(g.backColour(3, sc::Dist), kYellow);
    EXPECT_EQ(g.text(3, sc::FlQty), "124");
    // The imaginary row adds nothing to the totals.
    EXPECT_EQ(g.text(4, sc::FlQty), "124.00");
    EXPECT_EQ(g.text(4, sc::CtQty), "30.00");
}

TEST_F(ImaginaryTest, NoRowWithoutAStrictChangeOfSign) {
    struct Case {
        const char* name;
        std::vector<StoredSection> rows;
    };
    const Case cases[] = {
        {"height 0 before", {section("00-100", 100, 100, 1), section("00-120", 100, 99.5, 1)}},
        {"height 0 between", {section("00-100", 100, 101, 1), section("00-110", 100, 100, 1), section("00-120", 100, 101, 1)}},
        {"same sign", {section("00-100", 100, 101, 1), section("00-120", 100, 100.2, 1)}},
        // Two texts of the same metres: no interval to place the section in.
        {"same metres", {section("00-100", 100, 101, 1), section("00-100.000", 100, 99, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        computeStatement(g, c.rows, o);
        EXPECT_EQ(g.rows(), int(c.rows.size()) + 2);
        for (int r = 1; r < g.rows(); ++r) EXPECT_NE(g.backColour(r, sc::Chn), kLightRed);
    }
}

} // namespace

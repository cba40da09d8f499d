// Entry rules of the apex grid.
#include "PlanTestSupport.h"
#include "plan/ApexGridRules.h"

namespace plantest {
namespace {

using namespace plan::ac;

TEST(ApexGridRules, TypingIntoCells) {
    struct Case {
        int col;
        const char* before;
        char typed;
        bool accepted;
    } cases[] = {
        {plan::ac::Apex, "", 'A', true},      {plan::ac::Apex, "A", '/', true},     {plan::ac::Apex, "", ' ', false},
        {plan::ac::Apex, "", '-', false},     {Chainage, "00", '-', true}, {Chainage, "00", 'x', false},
        {FB, "12", '.', true},      {FB, "12.5", '.', false},   {FB, "12", '-', false},
        {Dist, "1", '/', true},     {Deflect, "", '7', true},   {FB, "", 's', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
        QString cell = QString::fromLatin1(c.before);
        EXPECT_EQ(plan::typeIntoApexCell(c.col, QLatin1Char(c.typed), cell), c.accepted);
        EXPECT_EQ(cell, QString::fromLatin1(c.before) + (c.accepted ? QString(QLatin1Char(c.typed)) : QString()));
    }
}

TEST(ApexGridRules, EnterComputesChainagesDistancesAndAngles) {
    ui::GridModel g;
    plan::setUpApexGrid(g);
    plan::startFirstApex(g, 2);
    EXPECT_EQ(g.text(1, Chainage), "00-000");
    EXPECT_EQ(g.col(), Dist);

    // Row 1's distance 500 makes row 2's chainage whatever was typed there.
    g.setText(1, Dist, "500");
    g.setRows(4);
    g.setText(2, Chainage, "9");
    plan::chainageRule(g, 2, 2);
    EXPECT_EQ(g.text(2, Chainage), "00-500");
    g.setText(2, Dist, "120.255");
    plan::chainageRule(g, 3, 2);
    EXPECT_EQ(g.text(3, Chainage), "00-620.26");
    // Without a distance the typed chainage stays and sets the distance above.
    g.setText(2, Dist, "");
    g.setText(3, Chainage, "00-745");
    plan::chainageRule(g, 3, 2);
    EXPECT_EQ(g.text(2, Dist), "245");
    EXPECT_EQ(g.text(3, Chainage), "00-745");

    // A distance typed on a row without a chainage adds to the chainage above
    // (the header's counts as 0).
    ui::GridModel h;
    plan::setUpApexGrid(h);
    h.setText(1, Dist, "40");
    plan::distanceRule(h, 1, 3);
    EXPECT_EQ(h.text(1, Chainage), "000-040");

    // Bearings: 350 then 10 cross north.
    g.setText(1, FB, "350");
    g.setText(2, FB, "10");
    plan::bearingRule(g, 1);
    EXPECT_EQ(g.text(1, BB), "--");
    plan::bearingRule(g, 2);
    EXPECT_EQ(g.text(2, BB), "170");
    EXPECT_EQ(g.text(2, Included), "160");
    EXPECT_EQ(g.text(2, Deflect), "20");

    EXPECT_EQ(plan::widthFill("7", "x"), "3.50");
    EXPECT_EQ(plan::widthFill("7.125", "x"), "3.563");
    EXPECT_EQ(plan::widthFill("", "x"), "x");
}

TEST(ApexGridRules, InsertingAndDeletingRows) {
    ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "45"}, {"00-200", "0"}, {"00-300", "10"}});
    plan::insertApexRow(g, 2);
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(g.text(2, Chainage), "");
    EXPECT_EQ(g.text(3, Chainage), "00-100");
    EXPECT_EQ(g.text(5, Chainage), "00-300");
    EXPECT_EQ(g.text(5, SrNo), "");   // the row numbers stay where they are
    EXPECT_EQ(g.text(3, Included), "135.00");

    ui::GridModel d = apexGrid({{"00-000", "90"}, {"00-100", "45"}, {"00-200", "0"}, {"00-300", "10"}});
    plan::deleteApexRow(d, 2);
    ASSERT_EQ(d.rows(), 4);
    EXPECT_EQ(d.text(2, Chainage), "00-200");
    EXPECT_EQ(d.text(3, Chainage), "00-300");
    EXPECT_EQ(d.text(2, Included), "135.00");   // angles stay until the next CalMsfg
    EXPECT_EQ(d.text(3, SrNo), "3");

    ui::GridModel one = apexGrid({{"00-000", "90"}});
    plan::deleteApexRow(one, 1);
    EXPECT_EQ(one.rows(), 2);
    EXPECT_EQ(one.text(1, Chainage), "");
    EXPECT_EQ(one.text(1, SrNo), "1");
}

} // namespace
} // namespace plantest

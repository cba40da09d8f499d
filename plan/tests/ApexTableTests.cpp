// The apex table: derived columns, loading, and Save into table Plan.
#include "PlanTestSupport.h"
#include "plan/PlanStore.h"
#include "platform/vb/Vb.h"

namespace plantest {
namespace {

using plan::ac::BB;
using plan::ac::Chainage;
using plan::ac::Deflect;
using plan::ac::Dist;
using plan::ac::Included;

// Each row is built by the apexGrid helper from a chainage and a fore bearing. The expectations
// read only the columns derived from them.
TEST(CalMsfg, DistancesBackBearingsAndAngles) {
    // Legs of 200 and 250 m; at the middle apex the incoming leg's reverse is
    // 350 - 180 = 170 and the outgoing leg runs at 10: included |170 - 10| = 160,
    // deflection 180 - 160 = 20. At the last apex the reverse of 10 is 190.
    const ui::GridModel g = apexGrid({{"00-000", "350"}, {"00-200", "10"}, {"00-450", "100"}});
    // The distance is the next chainage less this one: 200 - 0 = 200, written with a trailing
    // point for a whole number.
    EXPECT_EQ(g.text(1, Dist), "200.");
    EXPECT_EQ(g.text(2, Dist), "250.");
    EXPECT_EQ(g.text(3, Dist), "");   // the last leg ends nowhere
    // The first apex has no incoming leg, so its back bearing and both angles show "-".
    for (int c : {BB, Deflect, Included}) EXPECT_EQ(g.text(1, c), "-");
    EXPECT_EQ(g.text(2, BB), "170");
    EXPECT_EQ(g.text(2, Included), "160.00");
    EXPECT_EQ(g.text(2, Deflect), "20.00");
    // The last apex still gets a back bearing, 10 + 180 = 190, but it has no outgoing leg, so both
    // angles show "-".
    EXPECT_EQ(g.text(3, BB), "190");
    EXPECT_EQ(g.text(3, Deflect), "-");
    EXPECT_EQ(g.text(3, Included), "-");
}

TEST(CalMsfg, AnglesAtAMiddleApex) {
    struct Case {
        const char* before;
        const char* after;
        const char* bb;
        const char* included;
        const char* deflect;
    } cases[] = {
        {"350", "10", "170", "160.00", "20.00"},  // crossing north one way...
        {"10", "350", "190", "160.00", "20.00"},  // ...and the other: no sense of turn
        {"10", "5", "190", "175.00", "5.00"},     // x = 185 folded to 175
        {"170", "350", "350", "0.00", "180.00"},  // the road turns straight back
        {"180", "0", "0", "0.00", "180.00"},      // 180 reverses to 0
        {"360", "180", "180", "0.00", "180.00"},  // 360 reverses to 180
        {"45.5", "90", "225.5", "135.50", "44.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.after);
        // The third row gives the middle apex an outgoing leg. Without it row 2 would be the last
        // apex and show "-", as the two-apex case below does.
        const ui::GridModel g = apexGrid({{"00-000", c.before}, {"00-100", c.after}, {"00-200", "0"}});
        EXPECT_EQ(g.text(2, BB), c.bb);
        EXPECT_EQ(g.text(2, Included), c.included);
        EXPECT_EQ(g.text(2, Deflect), c.deflect);
    }
}

// With a single apex even the distance is "-", whereas the last row of a longer table leaves it
// empty.
TEST(CalMsfg, OneAndTwoApexes) {
    const ui::GridModel one = apexGrid({{"00-000", "45"}});
    for (int c : {Dist, BB, Deflect, Included}) EXPECT_EQ(one.text(1, c), "-");

    const ui::GridModel two = apexGrid({{"00-000", "45"}, {"00-125", "0"}});
    // 125 - 0 gives the distance, and 45 + 180 = 225 gives the second row's back bearing.
    EXPECT_EQ(two.text(1, Dist), "125.");
    EXPECT_EQ(two.text(2, BB), "225");
    EXPECT_EQ(two.text(2, Deflect), "-");
    EXPECT_EQ(two.text(2, Dist), "");
}

TEST(FillApexGrid, RowOneKeepsItsOtherCellsAndAnEmptyTableLeavesRowOne) {
    ui::GridModel g;
    plan::setUpApexGrid(g);
    g.setRows(4);
    g.setText(1, BB, "old");
    g.setText(3, Deflect, "stale");
    // Two records fill two rows under the header, so the grid ends with three rows. Row 1's back
    // bearing keeps its old text, while row 2's is cleared.
    plan::fillApexGrid(g, {{"A", "00-000", 45.5, 0, 0}, {"2", "00-100", 90, 0, 0}});
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(1, plan::ac::Apex), "A");
    EXPECT_EQ(g.text(1, plan::ac::FB), "45.5");
    EXPECT_EQ(g.text(1, BB), "old");
    EXPECT_EQ(g.text(2, plan::ac::SrNo), "2");
    EXPECT_EQ(g.text(2, BB), "");

    // An empty table still leaves one row under the header, numbered 1.
    plan::fillApexGrid(g, {});
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.text(1, plan::ac::SrNo), "1");
    plan::CalMsfg(g);
    EXPECT_EQ(g.text(1, Dist), "-");
}

// Plan starts with two known rows, so every refused save can be checked against them.
class PlanSave : public testsupport::ScriptedDialogsFixture {
protected:
    TempProject project;
    const std::vector<store::PlanRow> stored{{"1", "00-000", 30, 0, 0}, {"2", "00-300", 60, 0, 0}};

    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        plan::writePlan(project.db(), stored);
    }
    // Only the rows are compared; the completeness of the read is dropped here.
    std::vector<store::PlanRow> plan() { return plan::readPlan(project.db()).rows; }
};

TEST_F(PlanSave, RewritesTheTableFromTheGrid) {
    ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "45"}, {"00-250", "0"}});
    g.setRows(5);   // a row without a chainage is passed over
    g.setText(4, plan::ac::Apex, "9");
    // The arguments, in order: Fix Width off, no road width, and Plan read whole.
    const plan::SaveOutcome out = plan::savePlan(project.db(), g, false, "", true);
    ASSERT_TRUE(out.saved) << out.message.toStdString();
    const auto rows = plan();
    ASSERT_EQ(rows.size(), 3u);
    // LW and RW hold the deflection and included angles of each row ("-" reads 0).
    EXPECT_EQ(rows[1], (store::PlanRow{"2", "00-100", 45, 45, 135}));
    EXPECT_EQ(rows[2], (store::PlanRow{"3", "00-250", 0, 0, 0}));

    // With Fix Width on, half of 7.5 goes into both LW and RW of each row, instead of the angles.
    ASSERT_TRUE(plan::savePlan(project.db(), g, true, "7.5", true).saved);
    EXPECT_DOUBLE_EQ(plan()[0].LW, 3.75);
    EXPECT_DOUBLE_EQ(plan()[0].RW, 3.75);
    // With Fix Width on and an empty width, LW is 0.
    ASSERT_TRUE(plan::savePlan(project.db(), g, true, "", true).saved);
    EXPECT_DOUBLE_EQ(plan()[0].LW, 0);
}

TEST_F(PlanSave, ADuplicateChainageLeavesPlanUnchangedAndMarksEveryRepeat) {
    ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "45"}, {"00-200", "0"}, {"00-100", "10"}});
    // The cell's colour is noted before any save marks it.
    const uint32_t plain = g.backColour(1, Chainage);
    const plan::SaveOutcome out = plan::savePlan(project.db(), g, false, "", true);
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.message, "There is a Duplicate Chainage of 00-100 Please Check it...");
    EXPECT_EQ(plan(), stored);
    // Both 00-100 rows are marked, while the 00-200 row between them keeps its plain colour.
    EXPECT_EQ(g.backColour(2, Chainage), plan::DuplicateColour);
    EXPECT_EQ(g.backColour(3, Chainage), plain);
    EXPECT_EQ(g.backColour(4, Chainage), plan::DuplicateColour);

    // The key ignores the case of letters: 00-200x repeats 00-200X. The old
    // marks go white again.
    g.setText(3, Chainage, "00-200X");
    g.setText(4, Chainage, "00-200x");
    EXPECT_FALSE(plan::savePlan(project.db(), g, false, "", true).saved);
    EXPECT_EQ(g.backColour(2, Chainage), vb::vbWhite);
    EXPECT_EQ(g.backColour(3, Chainage), plan::DuplicateColour);
    EXPECT_EQ(g.backColour(4, Chainage), plan::DuplicateColour);
    EXPECT_EQ(plan(), stored);

    g.setText(4, Chainage, "00-300");
    EXPECT_TRUE(plan::savePlan(project.db(), g, false, "", true).saved);
    // A successful save clears the marks left by the refused one.
    EXPECT_NE(g.backColour(3, Chainage), plan::DuplicateColour);
    EXPECT_EQ(plan().size(), 4u);
}

TEST_F(PlanSave, AFailedWriteOrAPartialLoadLeavesPlanUnchanged) {
    ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "45"}});
    g.setText(2, Chainage, QString(60, QLatin1Char('9')));   // longer than the chainage field
    // The write fails, and Plan still holds its two stored rows, so no part of the new table was
    // kept.
    plan::SaveOutcome out = plan::savePlan(project.db(), g, false, "", true);
    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_EQ(plan(), stored);

    g.setText(2, Chainage, "00-100");
    // A false last argument says Plan was not read whole. The save is refused with the
    // partial-load message and the table is not touched.
    out = plan::savePlan(project.db(), g, false, "", false);
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.message, plan::partialLoadMessage());
    EXPECT_EQ(plan(), stored);
}

TEST_F(PlanSave, ReadsInChainageOrder) {
    // The rows are stored out of chainage order; readPlan returns them sorted by chainage.
    plan::writePlan(project.db(), {{"2", "00-300", 1, 0, 0}, {"1", "00-000", 2, 0, 0}});
    const plan::PlanRead read = plan::readPlan(project.db());
    EXPECT_TRUE(read.complete());
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].chn, "00-000");
}

} // namespace
} // namespace plantest

// Drain lines: the grids, their save and attachment, low points and the
// cross-drainage works stored among the road details.
#include "LevelsTestSupport.h"

#include "levels/CrossDrainage.h"
#include "levels/DrainAttach.h"
#include "levels/DrainGrid.h"
#include "platform/ui/KeyCodes.h"
#include "tests/support/ScriptedDialogsFixture.h"

namespace levelstest {
namespace {

using namespace levels;
namespace dc = levels::draincol;

// A drain grid holding rows of (chainage, slope, invert level).
ui::GridModel drainGrid(const std::vector<DrainRow>& rows) {
    ui::GridModel g;
    layoutDrainGrid(g);
    loadDrainGrid(g, rows);
    return g;
}

void typeKeys(ui::GridModel& g, const QString& keys) {
    for (QChar ch : keys) drainKeyPress(g, true, ch.unicode());
}

TEST(DrainGrid, LayoutLoadAndTyping) {
    ui::GridModel g = drainGrid({});
    EXPECT_EQ(rowTexts(g, 0, 0, 5), QStringList({"SNo", "Chainage", "Dist", "Slope", "Int.R.L.", "Remark."}));
    EXPECT_EQ(rowTexts(g, 1, 0, 5), QStringList({"1", "", "", "", "", ""}));
    typeKeys(g, "12a.5.3");
    EXPECT_EQ(g.text(1, dc::Chn), "12.53");
    g.setCol(dc::Irl);
    typeKeys(g, "c");   // the remark of the row, the cursor stays
    EXPECT_EQ(g.text(1, dc::Remark), "CDWork");
    EXPECT_EQ(g.text(1, dc::Irl), "");
    EXPECT_EQ(g.col(), dc::Irl);
    typeKeys(g, "P");
    EXPECT_EQ(g.text(1, dc::Remark), "Pipe");
    drainKeyPress(g, false, '5');   // view mode
    EXPECT_EQ(g.text(1, dc::Irl), "");
    EXPECT_EQ(drainKeyDown(g, true, ui::key::F2), DrainKey::NewValue);
    EXPECT_EQ(drainKeyDown(g, false, ui::key::F2), DrainKey::None);
    EXPECT_EQ(drainKeyDown(g, false, ui::key::F12), DrainKey::FontStep);

    g = drainGrid({{"00-000", 0, 0, 100}, {"00-050", 50, 50, 101}});
    EXPECT_EQ(rowTexts(g, 2, 0, 5), QStringList({"2", "00-050", "50", "50", "101", ""}));
}

TEST(DrainGrid, NewValueFromTheInputBox) {
    testsupport::ScopedDialogs dialogs;
    ui::GridModel g = drainGrid({{"00-000", 0, 0, 100}});
    g.setCurrent(1, dc::Irl);
    dialogs->expectInput("Enter new Value:", QString("99.5"));
    askNewValue(g);
    EXPECT_EQ(g.text(1, dc::Irl), "99.5");
    dialogs->expectInput("Enter new Value:", std::nullopt);
    askNewValue(g);
    EXPECT_EQ(g.text(1, dc::Irl), "");
}

TEST(DrainGrid, EnterDerivesTheLastRowFromAPercentSlope) {
    // Row 2 00-100 at 100 with 2 %, row 3 00-150: 100 + 0.05 km × 2 × 10 = 101, Dist 50.
    ui::GridModel g = drainGrid({{"00-000", 0, 0, 99}, {"00-100", 100, 2, 100}});
    g.setRows(4);
    g.setText(3, dc::Chn, "00-150");
    g.setCurrent(3, dc::Remark);
    drainKeyPress(g, true, ui::key::Return);
    EXPECT_EQ(rowTexts(g, 3, 1, 4), QStringList({"00-150", "50", "", "101"}));
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(4, dc::SNo), "4");
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), dc::Chn);
    // Row 1 alone: nothing derived, a row added.
    ui::GridModel one = drainGrid({});
    one.setText(1, dc::Chn, "00-000");
    one.setCurrent(1, dc::Remark);
    drainKeyPress(one, true, ui::key::Return);
    EXPECT_EQ(rowTexts(one, 1, 1, 4), QStringList({"00-000", "", "", ""}));
    EXPECT_EQ(one.text(2, dc::SNo), "2");
}

TEST(DrainGrid, SaveStoresExactlyTheRowsWithAChainage) {
    // A single row with a chainage is a line of one point and is kept; the
    // row Enter added at the end, left empty, is not.
    ui::GridModel g = drainGrid({{"00-000", 0, 0, 100}});
    EXPECT_EQ(drainRowsToSave(g), (std::vector<DrainRow>{{"00-000", 0, 0, 100}}));
    g = drainGrid({{"00-000", 0, 0, 100}, {"", 5, 5, 5}, {"00-050", 50, -25, 98}});
    g.setRows(5);
    g.setText(4, dc::Dist, "7");
    EXPECT_EQ(drainRowsToSave(g), (std::vector<DrainRow>{{"00-000", 0, 0, 100}, {"00-050", 50, -25, 98}}));
    clearDrainGrid(g);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(rowTexts(g, 1, 0, 5), QStringList({"1", "", "", "", "", ""}));
    EXPECT_TRUE(drainRowsToSave(g).empty());
}

TEST(DrainAttach, OneInNSlopes) {
    struct Case {
        const char* name;
        std::vector<DrainRow> line;
        QStringList sections;
        std::map<QString, double> want;   // sections not named keep their value
    };
    const Case cases[] = {
        // 100 at 00-000, rising 1 in 50 to 00-050: 100 + 20/50 and 100 + 40/50.
        {"rising", {{"00-000", 0, 0, 100}, {"00-050", 50, 50, 101}}, chainagesEvery(20, 0, 60),
         {{"00-000", 100}, {"00-020", 100.4}, {"00-040", 100.8}}},
        {"level", {{"00-000", 0, 0, 100}, {"00-050", 50, 0, 101}}, chainagesEvery(20, 0, 40),
         {{"00-000", 100}, {"00-020", 100}, {"00-040", 100}}},
        {"falling", {{"00-000", 0, 0, 100}, {"00-050", 50, -50, 99}}, chainagesEvery(20, 0, 40),
         {{"00-000", 100}, {"00-020", 99.6}, {"00-040", 99.2}}},
        // The stretch 00-005..00-010 holds no section; 00-020 takes 00-010's
        // level plus 10 m over the slope of 00-030 (1 in 20).
        {"empty stretch", {{"00-005", 0, 0, 100}, {"00-010", 5, 10, 100.5}, {"00-030", 20, 20, 101.5}},
         chainagesEvery(20, 0, 40), {{"00-020", 101}}},
        // A section on an inner point takes the stretch that ends there; each
    // stretch starts from its own first level (102 at 00-020), whatever the
    // level stored with its end.
        {"inner point", {{"00-000", 0, 0, 100}, {"00-020", 20, 10, 102}, {"00-040", 20, -10, 200}},
         chainagesEvery(10, 0, 40), {{"00-000", 100}, {"00-010", 101}, {"00-020", 102}, {"00-030", 101}, {"00-040", 100}}},
        // A line reaching past the last section attaches what it holds.
        {"beyond the sections", {{"00-000", 0, 0, 100}, {"00-500", 500, 50, 110}, {"01-000", 500, 50, 120}},
         {"00-100", "00-200"}, {{"00-100", 102}, {"00-200", 104}}},
        {"wholly beyond", {{"01-000", 0, 0, 100}, {"02-000", 1000, 50, 120}}, {"00-100"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrainAttachOutcome out = attachDrain(drainGrid(c.line), c.sections, false);
        const auto got = byChainage(out.changes);
        ASSERT_EQ(got.size(), c.want.size());
        for (const auto& [chn, level] : c.want) {
            ASSERT_TRUE(got.at(chn).level.has_value());
            EXPECT_NEAR(*got.at(chn).level, level, 1e-9) << chn.toStdString();
        }
        EXPECT_EQ(out.report.nothingAttached, c.want.empty());
    }
}

TEST(DrainAttach, ASingleRowRemovesTheLevelsOnlyWhenAsked) {
    EXPECT_EQ(drainRemovalQuestion(DrainSide::Left),
              "There is no Data for Left Drain. Are you want to remove LEFT Drain Inverted Level...");
    const QStringList sections = chainagesEvery(50, 0, 150);
    ui::GridModel g = drainGrid({{"00-050", 0, 0, 100}});
    EXPECT_TRUE(drainLineIsSingleRow(g));
    EXPECT_TRUE(attachDrain(g, sections, false).changes.empty());
    EXPECT_EQ(attachDrain(g, sections, true).changes,
              (std::vector<InvertChange>{{"00-050", {}}, {"00-100", {}}, {"00-150", {}}}));
    // An empty chainage cell: every section.
    EXPECT_EQ(attachDrain(drainGrid({}), sections, true).changes.size(), 4u);
}

TEST(DrainAttach, PointsOutOfOrderAreReported) {
    const DrainAttachOutcome out =
        attachDrain(drainGrid({{"00-000", 0, 0, 100}, {"00-100", 100, 100, 101}, {"00-050", 50, 0, 101}}),
                    chainagesEvery(50, 0, 100), false);
    EXPECT_EQ(out.report.backward, QStringList({"00-050 after 00-100"}));
}

// ---- low points and cross-drainage works ------------------------------------------

TEST(CrossDrainage, LowPointsOfTheLeftLine) {
    ui::GridModel left = drainGrid({{"00-000", 0, 0, 100.5}, {"00-100", 0, 0, 100.2}, {"00-200", 0, 0, 100.4},
                                    {"00-300", 0, 0, 100.1}, {"00-400", 0, 0, 100.3}});
    ui::GridModel g;
    layoutCrossDrainageGrid(g);
    g.setText(1, cdcol::Symbol, "Bridge");   // left from an earlier list
    listLowPoints(g, left);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(rowTexts(g, 1, 0, 4), QStringList({"1", "00-100", "", "100.2", ""}));
    EXPECT_EQ(rowTexts(g, 2, 0, 4), QStringList({"2", "00-300", "", "100.1", ""}));
    // A flat bottom of two equal levels, and the end points, are no low points.
    listLowPoints(g, drainGrid({{"00-000", 0, 0, 99}, {"00-100", 0, 0, 100.5}, {"00-200", 0, 0, 100},
                                {"00-300", 0, 0, 100}, {"00-400", 0, 0, 100.3}}));
    EXPECT_EQ(g.rows(), 1);
}

// Othr rows: a culvert entered in the road-details register (with a width and
// a text the drain window does not show), a bridge, a crust code, a road
// structure of another code.
const std::vector<store::OthrRow> kOthr = {
    {11, 2, 1, "00-100", 1, "old culvert", 100.2, 1.2f, "R.C.C. 2 x 1.2"},
    {12, 2, 2, "00-500", 2, "bridge", 98, 24, "3 spans"},
    {13, 1, 1, "00-000", 3, "", 0, {}, {}},
    {14, 2, 3, "00-300", 4, "kilometre stone", 0, {}, {}},
};

TEST(CrossDrainage, DetailsListsTheWorksAndKeysSetTheirSymbols) {
    ui::GridModel g;
    layoutCrossDrainageGrid(g);
    showCrossDrainage(g, kOthr);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(rowTexts(g, 1, 0, 4), QStringList({"1", "00-100", "Culvert", "100.2", "old culvert"}));
    EXPECT_EQ(rowTexts(g, 2, 0, 4), QStringList({"2", "00-500", "Bridge", "98", "bridge"}));
    g.setCurrent(2, cdcol::Symbol);
    crossDrainageKeyPress(g, '3');
    EXPECT_EQ(g.text(2, cdcol::Symbol), "Pipe");
    EXPECT_EQ(crossDrainageCode("Pipe"), 6);
    g.setCurrent(2, cdcol::Remark);
    crossDrainageKeyPress(g, '1');
    EXPECT_EQ(g.text(2, cdcol::Remark), "bridge");
    showCrossDrainage(g, {});
    EXPECT_EQ(g.rows(), 1);
}

TEST(CrossDrainage, OkUpdatesMatchingWorksAndKeepsTheirOtherFields) {
    ui::GridModel g;
    layoutCrossDrainageGrid(g);
    showCrossDrainage(g, kOthr);
    // The culvert's level and remark edited, the bridge dropped, a pipe added,
    // the culvert made a pipe at the same place keeps its stored width.
    g.setText(1, cdcol::Inv, "100.25");
    g.setText(1, cdcol::Remark, "box culvert");
    g.setRows(4);
    g.setText(2, cdcol::Chn, "00-700");
    g.setText(2, cdcol::Symbol, "Pipe");
    g.setText(2, cdcol::SNo, "2");
    g.setText(2, cdcol::Inv, "97.5");
    g.setText(2, cdcol::Remark, "new pipe");
    g.setText(3, cdcol::Chn, "");   // a row without a chainage is left out
    const CrossDrainagePlan plan = planCrossDrainage(g, kOthr);
    EXPECT_TRUE(plan.refusal.isEmpty());
    ASSERT_EQ(plan.updates.size(), 1u);
    EXPECT_EQ(plan.updates[0], (store::OthrRow{11, 2, 1, "00-100", 1, "box culvert", 100.25, 1.2f, "R.C.C. 2 x 1.2"}));
    EXPECT_EQ(plan.deletes, std::vector<long long>({12}));
    ASSERT_EQ(plan.adds.size(), 1u);
    EXPECT_EQ(plan.adds[0], (store::OthrRow{0, 2, 2, "00-700", 6, "new pipe", 97.5, {}, {}}));

    g.setText(1, cdcol::Symbol, "Pipe");
    const CrossDrainagePlan changed = planCrossDrainage(g, kOthr);
    ASSERT_EQ(changed.updates.size(), 1u);
    EXPECT_EQ(changed.updates[0].Code, 6);
    EXPECT_EQ(changed.updates[0].Widt, 1.2f);

    // Unchanged rows change nothing.
    ui::GridModel same;
    layoutCrossDrainageGrid(same);
    showCrossDrainage(same, kOthr);
    EXPECT_TRUE(planCrossDrainage(same, kOthr).changesNothing());
}

TEST(CrossDrainage, OkRefusesAWorkWithoutASymbolAndIgnoresAnEmptyGrid) {
    ui::GridModel g;
    layoutCrossDrainageGrid(g);
    listLowPoints(g, drainGrid({{"00-000", 0, 0, 101}, {"00-100", 0, 0, 100}, {"00-200", 0, 0, 101}}));
    const CrossDrainagePlan refused = planCrossDrainage(g, kOthr);
    EXPECT_EQ(refused.refusal,
              "Give the work at 00-100 a symbol (1 Culvert, 2 Bridge, 3 Pipe, 4 Other) before storing the list.");
    EXPECT_TRUE(refused.changesNothing());
    // No data row at all, or one row without a chainage: nothing changes.
    showCrossDrainage(g, {});
    EXPECT_TRUE(planCrossDrainage(g, {}).changesNothing());
    layoutCrossDrainageGrid(g);
    EXPECT_TRUE(planCrossDrainage(g, {}).changesNothing());
}

} // namespace
} // namespace levelstest

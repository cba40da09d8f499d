// The layer windows' reads and writes of the shared tables on a project file
// of the oldest version, as it is: the fields it lacks read as Null and are
// passed over when written.
#include "core/ProjectKeys.h"
#include "layers/LayerSections.h"
#include "layers/LayerStore.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"

#include <gtest/gtest.h>

namespace layerstest {
namespace {

using namespace layers;

// Fixture for each test: builds a fresh project file of the oldest version in its own folder and
// opens it with the project key, so every test starts from the same stored rows.
class OldestProject : public ::testing::Test {
protected:
    // Declared before d on purpose: members initialise in declaration order, and d's initialiser
    // reads folder.road().
    testsupport::ProjectFolder folder{-1};
    // The lambda runs at once, so the file exists before Database::Open is called on the same
    // path.
    db::Database d = [this] {
        testsupport::makeOldestProject(folder.road());
        return db::Database::Open(folder.road(), ProjectKeys::projectKey());
    }();
    void TearDown() override { d.Close(); }
};

TEST_F(OldestProject, SectionsReadForTheCrustCasesAndTheChartAndTheirLevelsWritten) {
    // The oldest file has no Lok field in LSect, so the Lok values checked below come from a field
    // that is not there.
    ASSERT_FALSE(d.HasField("LSect", "Lok"));
    // Three crust sections; the second one, at 00-020, has a ground level of 101 and reads back a
    // centre level of the same value.
    const std::vector<CrustSection> crust = crustSections(d);
    ASSERT_EQ(crust.size(), 3u);
    EXPECT_EQ(crust[1].chn, "00-020");
    EXPECT_EQ(crust[1].Grl, 101.0);
    EXPECT_FALSE(crust[1].Lok);
    EXPECT_TRUE(crust[1].hasCentre);
    EXPECT_EQ(crust[1].centreGrl, 101.0);

    // A range between two sections takes the first after it, alone; one
    // beyond the last takes none.
    const struct {
        const char* from;
        const char* to;
        QStringList chainages;
    } ranges[] = {{"00-000", "00-020", {"00-000", "00-020"}}, {"00-025", "00-030", {"00-040"}}, {"00-050", "00-060", {}}};
    for (const auto& range : ranges) {
        QStringList got;
        for (const ChartSection& s : chartSections(d, {range.from, range.to})) got << s.chn;
        // Streaming range.from names the failing range, for example "00-025", whose two ends lie
        // between 00-020 and 00-040 and so yield only "00-040".
        EXPECT_EQ(got, range.chainages) << range.from;
    }

    const std::vector<ChartSection> chart = chartSections(d, {"00-020", "00-040"});
    ASSERT_EQ(chart.size(), 2u);
    EXPECT_EQ(chart[0].chn, "00-020");
    // SElev and Rem2 read as empty text and Lok as false.
    EXPECT_EQ(chart[0].SElev, "");
    EXPECT_EQ(chart[0].LCamW, 3.75);
    EXPECT_EQ(chart[0].Rem2, "");
    EXPECT_FALSE(chart[0].Lok);
    // The readings of 00-020 come centre first (FRL 102), then the left side at offset 5 with
    // ground level 100.75.
    ASSERT_EQ(chart[0].readings.size(), 3u);
    EXPECT_EQ(chart[0].readings[0].Side, "C");
    EXPECT_EQ(chart[0].readings[0].FRL, 102.0);
    EXPECT_EQ(chart[0].readings[1].Side, "L");
    EXPECT_EQ(chart[0].readings[1].oft, 5.0f);
    EXPECT_EQ(chart[0].readings[1].Grl, 100.75);

    const std::optional<SectionWidths> widths = sectionWidths(d, "00-020");
    ASSERT_TRUE(widths);
    EXPECT_EQ(widths->LRW, 6.0);
    // LExCrW reads as 0 here, not as an absent value.
    EXPECT_EQ(widths->LExCrW, 0.0);

    // The crust attach (lyr is passed over) and a raise of one reading.
    CrustAttach attach;
    // Moves 00-020's level to 101.25; the 250 is the lyr value that the write passes over.
    attach.changes.push_back({"00-020", 101.25, 250, 101.25});
    FormationRaise raise;
    raise.raised.push_back({"00-040", 0.5f, {{"R", 5.0f, 102.75}}});
    {
        // Both writes share one transaction, and the reads below only run after Commit.
        db::Transaction tx(d);
        writeCrustAttach(d, attach);
        writeFormationRaise(d, raise);
        tx.Commit();
    }
    // The new level shows both in the LSect row and in the chart's centre reading, which the chart
    // read takes from that row.
    EXPECT_EQ(store::readFirst<store::LSectRow>(d, fld::LSect::chn, "00-020")->FRL, 101.25);
    const std::vector<ChartSection> after = chartSections(d, {"00-020", "00-040"});
    EXPECT_EQ(after[0].readings[0].FRL, 101.25);
    // The raise adds a third reading, "R" at 102.75, to 00-040; its second reading reads an FRL of
    // 0.
    EXPECT_EQ(after[1].readings[2].Side, "R");
    EXPECT_EQ(after[1].readings[2].FRL, 102.75);
    EXPECT_EQ(after[1].readings[1].FRL, 0.0);
}

TEST_F(OldestProject, LayerRowsAndRoadDetailsReadAndWritten) {
    std::optional<store::NLayRow> row = readLayerRow(d, "00-020");
    ASSERT_TRUE(row);
    // Slot 0 is filled but its last value is nullopt because the oldest file lacks that field;
    // slot 1 is all defaults.
    EXPECT_EQ(row->layer[0], (store::LayerSlot{true, "B.T.", 0.02, 3.75, 3.75, 0.15, std::nullopt}));
    EXPECT_EQ(row->layer[1], store::LayerSlot{});
    EXPECT_EQ(row->Remk, std::nullopt);
    EXPECT_EQ(layerRowsBetween(d, {"00-000", "00-020"}).size(), 2u);

    // The 12.0 given here is not stored: the field is lacking, so the read-back below shows
    // nullopt.
    row->layer[1] = {true, "B.B.M.", 0.075, 3.5, 3.5, 0.525, 12.0};
    store::NLayRow added;
    added.chn = "00-060";
    // A new row at 00-060 is inserted by the same write; its 3.0 is dropped as well.
    added.layer[0] = {false, std::nullopt, 0.02, std::nullopt, std::nullopt, std::nullopt, 3.0};
    const std::vector<store::OthrRow> register_ = {
        {0, tno::Structure, 1, "00-020", 1, " Culvert", 6.0, 1.0f, QStringLiteral("--")},
        {0, tno::Feature, 1, "00-040", std::nullopt, "Tree", std::nullopt, std::nullopt, std::nullopt}};
    {
        db::Transaction tx(d);
        writeLayerRows(d, {*row, added});
        // Replaces only the Structure and Feature rows, so the crust case row stays in the table.
        replaceOthr(d, {tno::Structure, tno::Feature}, register_);
        tx.Commit();
    }
    const std::vector<store::NLayRow> layers = layerRowsBetween(d, {"00-020", "00-060"});
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].layer[1], (store::LayerSlot{true, "B.B.M.", 0.075, 3.5, 3.5, 0.525, std::nullopt}));
    EXPECT_EQ(layers[0].layer[0], row->layer[0]);
    EXPECT_EQ(layers[2].chn, "00-060");
    EXPECT_EQ(layers[2].layer[0], (store::LayerSlot{false, std::nullopt, 0.02, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));

    // SNo, Widt and RemTx are lacking: 0 and no value; Code and RemNum left
    // unset take their defaults.
    const std::vector<store::OthrRow> othr = readOthr(d);
    // Three rows: the crust case first, then the culvert and the tree.
    ASSERT_EQ(othr.size(), 3u);
    EXPECT_EQ(othr[0].Tno, tno::CrustCase);
    EXPECT_EQ(othr[0].SNo, 0);
    EXPECT_EQ(othr[0].Code, 1);
    EXPECT_EQ(othr[0].Remk, "Case - A");
    EXPECT_EQ(othr[0].RemNum, 150.0);
    EXPECT_EQ(othr[0].Widt, std::nullopt);
    EXPECT_EQ(othr[1].chn, "00-020");
    EXPECT_EQ(othr[1].Code, 1);
    EXPECT_EQ(othr[1].RemNum, 6.0);
    EXPECT_EQ(othr[1].Widt, std::nullopt);
    EXPECT_EQ(othr[1].RemTx, std::nullopt);
    // The tree row left Code and RemNum unset, so they read back as 0 and 0.0.
    EXPECT_EQ(othr[2].Code, 0);
    EXPECT_EQ(othr[2].RemNum, 0.0);
}

} // namespace
} // namespace layerstest

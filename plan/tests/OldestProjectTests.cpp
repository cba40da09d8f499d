// The plan's reads and writes of the shared tables on a project file of the
// oldest version, as it is: the fields it lacks read as empty and are passed
// over when written.
#include "PlanTestSupport.h"
#include "core/ProjectKeys.h"
#include "plan/CurveRecord.h"
#include "plan/CurveRegister.h"
#include "plan/PlanStore.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"

namespace plantest {
namespace {

TEST(OldestProject, ThePlanReadsAndWritesItsRows) {
    testsupport::ProjectFolder folder(-1);
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());

    // The apexes: the widths the file lacks read as 0.
    const plan::PlanRead apexes = plan::readPlan(d);
    ASSERT_TRUE(apexes.complete());
    ASSERT_EQ(apexes.rows.size(), 2u);
    EXPECT_EQ(apexes.rows[1], (store::PlanRow{"2", "00-040", 90, 0, 0}));

    // Centre levels, readings in index order, and road details (the file's one
    // is a crust case, left out; a structure added passes over the fields the
    // file lacks and reads them as empty).
    const std::vector<store::LSectRow> levels = plan::readCentreLevels(d);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[2].chn, "00-040");
    EXPECT_EQ(levels[2].Grl, 102.0);
    const std::vector<store::CSectRow> readings = plan::readReadings(d);
    ASSERT_EQ(readings.size(), 9u);
    EXPECT_EQ(readings[1].Side, "L");
    EXPECT_EQ(readings[1].oft, 5.0f);
    EXPECT_EQ(readings[1].Grl, 99.75);
    EXPECT_TRUE(plan::readRoadDetails(d).empty());
    store::OthrRow pipe;
    pipe.Tno = 2;
    pipe.chn = "00-020";
    pipe.Code = 1;
    pipe.RemNum = 6;
    pipe.Widt = 2.5f;
    pipe.RemTx = "Two rows";
    store::insertRow(d, pipe);
    const std::vector<plan::RoadDetail> details = plan::readRoadDetails(d);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_DOUBLE_EQ(details[0].chnKm, 0.02);
    EXPECT_EQ(details[0].row.RemNum, 6.0);
    EXPECT_EQ(details[0].row.Widt, std::nullopt);
    EXPECT_EQ(details[0].row.RemTx, std::nullopt);

    // The curve on screen: the speed and last tangent the file lacks show "0";
    // a Save passes over them.
    EXPECT_EQ(plan::nextCurveNumber(d), 2);
    {
        db::Recordset rs = d.OpenTable("HCur");
        rs.MoveFirst();
        plan::CurveBoxes shown = plan::curveFromRecord(store::fromCurrent<store::HCurRow>(rs));
        EXPECT_EQ(shown.txtCNo, "1");
        EXPECT_EQ(shown.txtRadius, "100");
        EXPECT_EQ(shown.txtApexChn, "2");
        EXPECT_EQ(shown.lblAngle, "45");
        EXPECT_EQ(shown.txtV, "0");
        EXPECT_EQ(shown.lblTs, "0");
        shown.txtRadius = "150";
        shown.txtV = "60";
        db::Transaction tx(d);
        rs.Edit();
        store::setPending(rs, plan::curveToRecord(shown), plan::curveSavedFields);
        rs.Update();
        tx.Commit();
    }
    const store::HCurRow saved = store::readAll<store::HCurRow>(d).at(0);
    EXPECT_EQ(saved.Rads, 150.0);
    EXPECT_EQ(saved.Sped, std::nullopt);
    EXPECT_EQ(saved.Delt, 45.0);

    // A Save of the apex table with an apex between: the widths are passed
    // over, and the curve register gains the new apex's curve.
    ui::GridModel grid = apexGrid({{"00-000", "45"}, {"00-020", "60"}, {"00-040", "90"}});
    const plan::SaveOutcome out = plan::savePlan(d, grid, true, "7.5", true);
    EXPECT_TRUE(out.saved) << out.message.toStdString();
    const std::vector<store::PlanRow> stored = plan::readPlan(d).rows;
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1], (store::PlanRow{"2", "00-020", 60, 0, 0}));
    ui::GridModel loaded;
    plan::setUpApexGrid(loaded);
    plan::loadApexGrid(d, loaded);
    EXPECT_EQ(plan::syncCurveRegister(d, loaded, "60", "100"), 1);
    const std::vector<store::HCurRow> curves = store::readAll<store::HCurRow>(d);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[1].CNo, 2);
    EXPECT_EQ(curves[1].Apex, "00-020");
    EXPECT_EQ(curves[1].Rads, 100.0);
    EXPECT_EQ(curves[1].Sped, std::nullopt);
    d.Close();
}

} // namespace
} // namespace plantest

// A curve of the register between the store and the texts of the
// horizontal-curve window's boxes, without the window.
#include "PlanTestSupport.h"
#include "plan/CurveRecord.h"

namespace plantest {
namespace {

plan::CurveBoxes shownCurve() {
    plan::CurveBoxes b;
    b.txtCNo = "3";
    b.txtRadius = "250";
    b.txtApexChn = "01-240.5";
    b.txtFB1 = "210.25";
    b.txtFB2 = "45.5";
    b.txtV = "80";
    b.lblSC = "1130.532";
    b.lblEC = "1240.5";
    b.lblNC = "1261.425";
    b.lblAngle = "15.25";
    b.lblLs = "85.312";
    b.lblS = "1.213";
    b.lblTs = "109.968";
    b.lblEs = "10.075";
    b.lblThita = "9.777";
    b.lblDc = "10.446";
    b.lblLc = "45.581";
    b.lblK = "42.656";
    return b;
}

TEST(CurveRecord, ACurveRoundTripsThroughTheStoreAndTheBoxes) {
    TempProject project;
    const plan::CurveBoxes shown = shownCurve();
    const store::HCurRow curve = plan::curveToRecord(shown);
    EXPECT_EQ(curve.CNo, 3);
    EXPECT_EQ(curve.Apex, "01-240.5");
    EXPECT_EQ(curve.Chn2, 1240.5);
    EXPECT_EQ(curve.Delt, 15.25);
    {
        db::Transaction tx(project.db());
        store::insertRow(project.db(), curve);
        tx.Commit();
    }
    const std::vector<store::HCurRow> stored = store::readAll<store::HCurRow>(project.db());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0] == curve);
    EXPECT_EQ(plan::curveFromRecord(stored[0]), shown);

    // What a Save writes leaves the deviation angle as the register has it.
    store::HCurRow changed = plan::curveToRecord(shown);
    changed.Rads = 300;
    changed.Delt = 99;
    EXPECT_EQ(store::updateRows(project.db(), changed, plan::curveSavedFields, fld::HCur::CNo, 3), 1);
    const store::HCurRow after = store::readAll<store::HCurRow>(project.db()).at(0);
    EXPECT_EQ(after.Rads, 300.0);
    EXPECT_EQ(after.Delt, 15.25);
}

TEST(CurveRecord, EmptyNumbersAndTheCurveNumber) {
    // An empty record shows "0" in every number and nothing as apex chainage.
    const plan::CurveBoxes empty = plan::curveFromRecord(store::HCurRow{});
    EXPECT_EQ(empty.txtCNo, "0");
    EXPECT_EQ(empty.txtV, "0");
    EXPECT_EQ(empty.lblTs, "0");
    EXPECT_EQ(empty.txtApexChn, "");

    // Empty boxes store 0s and the apex chainage "0".
    const store::HCurRow blank = plan::curveToRecord(plan::CurveBoxes{});
    EXPECT_EQ(blank.CNo, 0);
    EXPECT_EQ(blank.Rads, 0.0);
    EXPECT_EQ(blank.Apex, "0");

    // The curve number is rounded as the field takes it, halves to even;
    // one beyond a whole number's range is refused as the field refuses it.
    const struct {
        const char* text;
        int number;
        int error;
    } cases[] = {{"7", 7, 0}, {"2.5", 2, 0}, {"3.5", 4, 0}, {"3.7", 4, 0}, {"12abc", 12, 0}, {"3e10", 0, 3421}};
    for (const auto& c : cases) {
        plan::CurveBoxes b;
        b.txtCNo = c.text;
        store::HCurRow r;
        EXPECT_EQ(testsupport::errorOf([&] { r = plan::curveToRecord(b); }), c.error) << c.text;
        if (!c.error) {
            EXPECT_EQ(r.CNo, c.number) << c.text;
        }
    }
}

} // namespace
} // namespace plantest

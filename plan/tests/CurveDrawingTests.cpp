// The curve drawing read back from the drawing file.
#include "PlanTestSupport.h"
#include "plan/CurveDrawing.h"
#include "plan/SettingOut.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace plantest {
namespace {

using cad::EntityKind;

plan::CurveDrawingInputs curve(const char* bb, const char* fb, const char* ts = "50") {
    plan::CurveDrawingInputs in;
    in.layer = "HC-01-000";
    in.lblBB = bb;
    in.lblFB = fb;
    in.lblTs = ts;
    in.txtApexChn = "01-000";
    in.lblAngle = "30";
    in.lblRadius = "200";
    in.lblLs = "20.000";
    in.lblLc = "30.000";
    in.lblS = "0.083";
    in.lblEs = "7.3";
    return in;
}

ui::GridModel transitionRow(const char* x, const char* y) {
    ui::GridModel t, c;
    plan::setUpSettingOutGrids(t, c);
    t.setText(1, 1, x);
    t.setText(1, 2, y);
    return t;
}

ui::GridModel emptyChord() {
    ui::GridModel t, c;
    plan::setUpSettingOutGrids(t, c);
    return c;
}

std::vector<std::vector<double>> polylines(cad::Document& doc) {
    std::vector<std::vector<double>> out;
    for (cad::LWPolyline* p : entities<cad::LWPolyline>(doc, EntityKind::LWPolyline)) out.push_back(p->xy());
    return out;
}

void expectXY(const std::vector<double>& got, const std::vector<double>& want, double tol = 5e-4) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "coordinate " << i;
}

class CurveDrawing : public ::testing::Test {
protected:
    QTemporaryDir dir;
    cad::Document doc;
};

TEST_F(CurveDrawing, WorkedExampleReadBack) {
    // Ts 50, BB 180, FB 330: the first tangent runs north from (0, 0) to the
    // apex (0, 50), the second on at 330° to (-25, 93.301). A transition row
    // (10, 0.05) lies 10.000125 from its tangent point at atan(0.005) off the
    // tangent, towards the inside of this left turn: (-0.05, 10.000) on the
    // first transition and, from (-25, 93.301) back along 150°, (-20.043,
    // 84.616) on the second.
    const plan::CurveDrawOutcome out =
        plan::drawCurve(doc, curve("180", "330"), transitionRow("10", "0.05"), emptyChord());
    ASSERT_TRUE(out.drawn) << out.message.toStdString();
    const std::unique_ptr<cad::Document> back = roundTrip(doc, dir.path());
    const auto p = polylines(*back);
    ASSERT_EQ(p.size(), 5u);
    expectXY(p[0], {0, 0, 0, 50});
    expectXY(p[1], {0, 50, -25, 93.301});
    expectXY(p[2], {0, 0, -0.05, 10.000});
    expectXY(p[3], {-25, 93.301, -20.043, 84.616});
    expectXY(p[4], {-20.043, 84.616, -0.05, 10.000});   // no arc rows: the chord E2-E1
    EXPECT_TRUE(entities<cad::Point>(*back, EntityKind::Point).empty());
    for (cad::LWPolyline* l : entities<cad::LWPolyline>(*back, EntityKind::LWPolyline))
        EXPECT_EQ(l->Layer(), "HC-01-000");
}

TEST_F(CurveDrawing, AClockwiseCurveIsTheMirrorImage) {
    // BB 180, FB 30 turns right by the same 30° as FB 330 turns left: every
    // vertex and arc point is the mirror image in the Y axis.
    ui::GridModel t, c;
    plan::setUpSettingOutGrids(t, c);
    plan::SettingOutInputs in;
    in.lblRadius = "200";
    in.lblLs = "20";
    in.lblJiva = "30";
    in.lblSElev = "5";
    in.lblNorCamber = "2.5";
    in.lblRW = "7";
    in.cboCurInterval = "5";
    ASSERT_TRUE(plan::designSettingOut(in, t, c).designed);
    cad::Document left, right;
    ASSERT_TRUE(plan::drawCurve(left, curve("180", "330", "33.7"), t, c).drawn);
    ASSERT_TRUE(plan::drawCurve(right, curve("180", "30", "33.7"), t, c).drawn);
    const auto l = polylines(left), r = polylines(right);
    ASSERT_EQ(l.size(), r.size());
    for (size_t k = 0; k < l.size(); ++k) {
        ASSERT_EQ(l[k].size(), r[k].size());
        for (size_t i = 0; i < l[k].size(); i += 2) {
            // Bearings go to radians in single precision: 30° and 330° are
            // mirrors to a few micrometres.
            EXPECT_NEAR(r[k][i], -l[k][i], 1e-4);
            EXPECT_NEAR(r[k][i + 1], l[k][i + 1], 1e-4);
        }
    }
    // The right turn's transition lies right of the first tangent (x > 0).
    EXPECT_GT(r[2][2], 0);
    const auto lp = entities<cad::Point>(left, EntityKind::Point), rp = entities<cad::Point>(right, EntityKind::Point);
    ASSERT_EQ(lp.size(), size_t(c.rows() - 2));
    ASSERT_EQ(lp.size(), rp.size());
    for (size_t i = 0; i < lp.size(); ++i) EXPECT_NEAR(rp[i]->Coordinates3().x, -lp[i]->Coordinates3().x, 1e-4);
    // The arc bulges away from the curve's centre: its points lie off the long
    // chord on the side of the apex (0, 33.7).
    const auto arc = r[4];
    const double ex = arc[0], ey = arc[1], fx = arc[arc.size() - 2], fy = arc[arc.size() - 1];
    auto side = [&](double x, double y) { return (fx - ex) * (y - ey) - (fy - ey) * (x - ex); };
    const cad::Point3 mid = rp[rp.size() / 2]->Coordinates3();
    EXPECT_GT(side(mid.x, mid.y) * side(0, 33.7), 0);
}

TEST_F(CurveDrawing, TheDataTable) {
    plan::CurveDrawingInputs in = curve("180", "330");
    in.textSize = "";
    ASSERT_TRUE(plan::drawCurve(doc, in, transitionRow("10", "0.05"), emptyChord()).drawn);
    const auto texts = entities<cad::Text>(doc, EntityKind::Text);
    ASSERT_EQ(texts.size(), 18u);
    // Height 0.5: rows one unit apart from y = -1, values at x = 109.
    EXPECT_EQ(texts[0]->TextString(), "Curve No");
    EXPECT_EQ(texts[1]->TextString(), "__");
    EXPECT_EQ(texts[3]->TextString(), "01/000");
    EXPECT_EQ(texts[5]->TextString(), "30%%d");
    EXPECT_EQ(texts[17]->TextString(), "7.3");
    EXPECT_EQ(texts[16]->InsertionPoint().y, -9);
    EXPECT_EQ(texts[17]->InsertionPoint().x, 109);
    EXPECT_EQ(texts[17]->Height(), 0.5);
    // The deviation angle as another program reads the written file.
    roundTrip(doc, dir.path());
    const QJsonObject ez = ezdxfTexts(dir.filePath("LRod.dxf"));
    if (!ez.isEmpty()) {
        EXPECT_TRUE(ez["texts"].toArray().contains(QJsonArray{"30%%d", QString::fromUtf8("30°")}))
            << QJsonDocument(ez).toJson().toStdString();
    }

    struct Case {
        const char* apex;
        const char* label;
    } cases[] = {{"02-540", "02/540"}, {"1-005.7", "01/006"}, {"1-999.7", "02/000"}, {"123-456", "123/456"},
                 {"00-000", "00/000"}};
    for (const Case& c : cases) EXPECT_EQ(plan::apexChainageLabel(c.apex), c.label) << c.apex;
}

TEST_F(CurveDrawing, LayersGetAFreeNameAndTheOthersGoOff) {
    for (const char* n : {"hc-01-000", "HC-01-000X", "Plan"}) doc.Layers().Add(QString::fromLatin1(n));
    const plan::CurveDrawOutcome out =
        plan::drawCurve(doc, curve("180", "330"), transitionRow("10", "0.05"), emptyChord());
    EXPECT_EQ(out.layer, "HC-01-000XX");
    EXPECT_EQ(doc.ActiveLayer()->Name(), "HC-01-000XX");
    for (const auto& l : doc.Layers())
        EXPECT_EQ(l->LayerOn(), l->Name() == "0" || l->Name() == "HC-01-000XX") << l->Name().toStdString();
    // Before any Design (both grids at their empty row) the curve still draws.
    cad::Document fresh;
    ui::GridModel t, c;
    plan::setUpSettingOutGrids(t, c);
    EXPECT_TRUE(plan::drawCurve(fresh, curve("180", "330"), t, c).drawn);
}

} // namespace
} // namespace plantest

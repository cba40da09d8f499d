// The survey drawing and the plan drawing, read back from their DXF files.
#include "SurveyTestSupport.h"
#include "survey/CentreLinePick.h"
#include "survey/SurveyDrawing.h"
#include "survey/SurveyGrids.h"
#include "platform/cad/Document.h"
#include "tests/support/DxfChecks.h"

#include <QTemporaryDir>
#include <map>

namespace survey {
namespace {

using Counts = std::map<QString, int>; // "TYPE@layer" -> count

Counts countEntities(const cad::Document& d) {
    Counts out;
    for (const auto& e : d.ModelSpace()) ++out[e->dxfType() + u'@' + e->Layer()];
    return out;
}

class SurveyDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Three centre points, a tree and two edge points, the last row of the
        // file among them.
        const PointFile f = parsePointFile({"1,0,0,100,C", "2,10,0,100.5,c ", "3,20,0,101,C", "4,5,5,,TR1",
                                            "5,5,-5,99,EP", "6,15,-5,99.2,EP"});
        layoutGrid(points, SurveyGrid::Points);
        fillPointGrid(points, f.points);
        layoutGrid(candidates, SurveyGrid::Candidates);
        settings.lineRemark = "C";
        settings.tickedCodes = {"C", "EP"};
    }

    std::unique_ptr<cad::Document> savedAndRead(cad::Document& d) {
        const QString path = dir.filePath("TotStn.dxf");
        d.SaveAs(path);
        EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(path));
        return cad::Document::open(path);
    }

    QTemporaryDir dir;
    ui::GridModel points, candidates;
    SurveyDrawingSettings settings;
};

TEST_F(SurveyDrawing, PointsTextsLayersAndCentreLine) {
    cad::Document doc;
    const int layersBefore = doc.Layers().Count();
    const SurveyDrawingOutcome out = drawSurvey(doc, true, points, settings, candidates);
    ASSERT_TRUE(out.drawn);
    EXPECT_EQ(out.message, "Done");
    EXPECT_EQ(out.points, 6);
    EXPECT_TRUE(out.centreLine);

    const auto read = savedAndRead(doc);
    EXPECT_EQ(read->Layers().Count(), layersBefore + 6);
    ASSERT_TRUE(read->Layers().find("CrossLines"));
    EXPECT_EQ(read->GetVariable("PDMODE").toInt(), 35);
    EXPECT_EQ(read->GetVariable("PDSIZE").toDouble(), 0.25);
    // six points with their numbers, remarks and levels, and the centre line
    // through the three points of remark "C" (letter case and blanks ignored)
    const Counts expected = {{"POINT@Points", 6}, {"TEXT@SNo", 6}, {"TEXT@Rem", 6}, {"TEXT@Elev", 6}, {"POLYLINE@CenLine", 1}};
    EXPECT_EQ(countEntities(*read), expected);
    for (const auto& e : read->ModelSpace())
        if (e->kind() == cad::EntityKind::Polyline3D)
            EXPECT_EQ(e->Coordinates(), (std::vector<double>{0, 0, 100, 10, 0, 100.5, 20, 0, 101}));
        else if (e->kind() == cad::EntityKind::Text && e->Layer() == "Rem") {
            const auto* t = static_cast<const cad::Text*>(e.get());
            EXPECT_EQ(t->HorizontalAlignment(), cad::AlignRight);
            EXPECT_EQ(t->VerticalAlignment(), cad::AlignTop);
            EXPECT_DOUBLE_EQ(t->ScaleFactor(), 0.7);
        }

    // Candidates: the ticked "EP" rows, the last row of the file included;
    // the centre line's own code is not a candidate.
    ASSERT_EQ(out.candidates, 2);
    EXPECT_EQ(candidates.rows(), 4);
    EXPECT_EQ(candidates.text(2, pc::SNo), "6");
    EXPECT_EQ(candidates.text(2, pc::Remark), "EP");
}

TEST_F(SurveyDrawing, ARerunDrawsOnNewLayersAndHidesTheOldOnes) {
    cad::Document doc;
    drawSurvey(doc, true, points, settings, candidates);
    drawSurvey(doc, true, points, settings, candidates);
    EXPECT_EQ(settings.layers[0], "PointsX");
    EXPECT_EQ(settings.layers[5], "CrossLinesX");
    const auto read = savedAndRead(doc);
    for (const char* name : {"Points", "SNo", "Rem", "Elev", "CenLine", "CrossLines"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(read->Layers().find(name)->LayerOn());
        EXPECT_TRUE(read->Layers().find(QString::fromLatin1(name) + 'X')->LayerOn());
    }
    EXPECT_EQ(countEntities(*read)["POINT@PointsX"], 6);
    // the boxes keep their names: a third run goes on to "XX"
    drawSurvey(doc, true, points, settings, candidates);
    EXPECT_EQ(settings.layers[1], "SNoXX");
    EXPECT_FALSE(doc.Layers().find("SNoX")->LayerOn());
}

TEST_F(SurveyDrawing, LayersPerRemarkCodeMadeSafe) {
    const PointFile f = parsePointFile({"1,0,0,100,A/12", "2,10,0,100.5,PL12", "3,20,0,101"});
    fillPointGrid(points, f.points);
    settings.differentLayers = true;
    settings.layers[0] = "Pts:1"; // a typed name the drawing cannot hold
    cad::Document doc;
    ASSERT_TRUE(drawSurvey(doc, true, points, settings, candidates).drawn);
    EXPECT_EQ(settings.layers[0], "Pts_1");
    const Counts expected = {{"POINT@A_", 1}, {"TEXT@A_", 2}, {"POINT@PL", 1}, {"TEXT@PL", 2},
                             // a point without a remark stays on the standard layers
                             {"POINT@Pts_1", 1}, {"TEXT@Elev", 1}, {"TEXT@SNo", 3}};
    EXPECT_EQ(countEntities(*savedAndRead(doc)), expected);
}

TEST_F(SurveyDrawing, RefusalsAndASinglePoint) {
    cad::Document doc;
    EXPECT_EQ(drawSurvey(doc, false, points, settings, candidates).message, kNoFileChosen);
    ui::GridModel empty;
    layoutGrid(empty, SurveyGrid::Points); // header and one blank row: no point
    EXPECT_EQ(drawSurvey(doc, true, empty, settings, candidates).message, kNoPointData);
    EXPECT_EQ(doc.ModelSpace().Count(), 0);
    // one point is a survey too; it makes no centre line
    fillPointGrid(empty, parsePointFile({"1,0,0,100,C"}).points);
    const auto one = drawSurvey(doc, true, empty, settings, candidates);
    EXPECT_TRUE(one.drawn);
    EXPECT_FALSE(one.centreLine);
    EXPECT_EQ(one.points, 1);
}

TEST(SurveyPlan, StationsWithLevelsAndChainages) {
    ui::GridModel centre;
    layoutGrid(centre, SurveyGrid::CentreLine);
    fillCentreGridFromPolyline(centre, {0, 0, 100, 0, 10, 100.5, 0, 20, 101}, {"00-000", false, "10", "3"});
    centre.setText(2, cc::Z, " 100.5000 ");
    cad::Document doc;
    EXPECT_EQ(drawSurveyPlan(doc, centre), "");
    QTemporaryDir dir;
    doc.SaveAs(dir.filePath("plan.dxf"));
    const auto read = cad::Document::open(dir.filePath("plan.dxf"));
    const Counts expected = {{"POINT@0", 3}, {"TEXT@OGL", 3}, {"TEXT@Chn", 3}, {"POLYLINE@0", 1}};
    EXPECT_EQ(countEntities(*read), expected);
    QStringList labels;
    for (const auto& e : read->ModelSpace())
        if (e->kind() == cad::EntityKind::Text) labels << static_cast<const cad::Text*>(e.get())->TextString();
    EXPECT_EQ(labels, (QStringList{"100.0000", "00-000", "100.5000", "00-010", "101.0000", "00-020"}));

    // one station: its point and labels, and the message that no line was drawn
    ui::GridModel one;
    layoutGrid(one, SurveyGrid::CentreLine);
    fillCentreGridFromPolyline(one, {0, 0, 100}, {});
    cad::Document doc1;
    EXPECT_EQ(drawSurveyPlan(doc1, one), "The centre line needs at least two points to be drawn as a line.");
    EXPECT_EQ(doc1.ModelSpace().Count(), 3);
}

} // namespace
} // namespace survey

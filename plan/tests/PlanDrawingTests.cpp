// The plan drawing: traverse, offsets, annotations, bearing statement,
// road-detail symbols and layers, read back from the saved DXF.
#include "PlanTestSupport.h"
#include "plan/PlanDrawing.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFile>
#include <QJsonArray>
#include <cmath>

namespace plantest {
namespace {

using cad::EntityKind;
using plan::PlanSettings;

PlanSettings range(const char* from, const char* to) {
    PlanSettings s;
    s.from = QString::fromLatin1(from);
    s.to = QString::fromLatin1(to);
    return s;
}

std::vector<std::vector<double>> polylinesOf(cad::Document& doc, int vertices) {
    std::vector<std::vector<double>> out;
    for (cad::LWPolyline* p : entities<cad::LWPolyline>(doc, EntityKind::LWPolyline))
        if (p->NumberOfVertices() == vertices) out.push_back(p->xy());
    return out;
}

QStringList textsOf(cad::Document& doc) {
    QStringList out;
    for (cad::Text* t : entities<cad::Text>(doc, EntityKind::Text)) out << t->TextString();
    return out;
}

cad::Text* textAt(cad::Document& doc, const QString& text) {
    for (cad::Text* t : entities<cad::Text>(doc, EntityKind::Text))
        if (t->TextString() == text) return t;
    return nullptr;
}

void expectXY(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "coordinate " << i;
}

class PlanDrawing : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir dir;
    cad::Document doc;
    QString symbols = files::programFolder();
};

TEST_F(PlanDrawing, StraightRoadWithTheDefaultSettings) {
    // Scale 1:1000 gives 100 m = 10 units; a 7 m carriageway at cross factor
    // 0.1 gives edges 0.35 either side of the centre line.
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}});
    PlanSettings s = range("00-000", "00-100");
    s.carriageway = 7;
    const plan::PlanDrawOutcome out = plan::drawPlan(doc, g, s, {}, {}, symbols);
    ASSERT_TRUE(out.drawn) << out.refusal.toStdString();
    EXPECT_TRUE(out.failures.isEmpty()) << out.summary().toStdString();
    const auto lines = polylinesOf(doc, 2);
    // Drawing order of the two-vertex polylines ends with the centre line and
    // the two carriageway edges.
    ASSERT_GE(lines.size(), 3u);
    expectXY(lines[lines.size() - 3], {0, 40, 10, 40});
    expectXY(lines[lines.size() - 2], {0, 40.35, 10, 40.35});
    expectXY(lines[lines.size() - 1], {0, 39.65, 10, 39.65});
}

TEST_F(PlanDrawing, LeftTurnReadBackFromTheDrawingFile) {
    // East for 100 m to 00-100, then north to 00-200: apexes at (0, 40),
    // (10, 40), (10, 50). At the turn the bisector points to -45°, half the
    // deflection of 90° is 45°, so the edges lie 0.35 / cos 45° = 0.495 along
    // it: the left edge at (10 - 0.35, 40 + 0.35), the inside of the corner,
    // the right edge at (10.35, 39.65). At the last apex (the grid's last row)
    // the edges lie on the normal of the last leg: x = 10 ± 0.35.
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}, {"00-200", "0"}});
    PlanSettings s = range("00-000", "00-200");
    s.carriageway = 7;
    s.layerName = "Road plan";
    ASSERT_TRUE(plan::drawPlan(doc, g, s, {}, {}, symbols).drawn);
    const std::unique_ptr<cad::Document> back = roundTrip(doc, dir.path());

    const auto lines = polylinesOf(*back, 3);
    ASSERT_EQ(lines.size(), 3u);
    expectXY(lines[0], {0, 40, 10, 40, 10, 50});
    expectXY(lines[1], {0, 40.35, 9.65, 40.35, 9.65, 50});
    expectXY(lines[2], {0, 39.65, 10.35, 39.65, 10.35, 50});
    for (cad::LWPolyline* p : entities<cad::LWPolyline>(*back, EntityKind::LWPolyline))
        if (p->xy() == lines[0]) {
            EXPECT_EQ(p->Linetype(), "CENTER");
            EXPECT_TRUE(p->LinetypeGeneration());
        }
    for (const auto& e : back->ModelSpace()) EXPECT_EQ(e->Layer(), "Road plan");

    // Bearing statement rows: the first apex has "0" for its distance and
    // "-" for its angles; the turn's angles in degrees and minutes.
    const QStringList t = textsOf(*back);
    for (const char* text : {"BEARING STATEMENT", "00-000", "90°0'", "-", "100.", "0°0'", "270°0'", "180°0'"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text;
    // Another program reads the bearings' degree code as written and shows a degree sign.
    const QJsonObject ez = ezdxfTexts(QDir(dir.path()).filePath("LRod.dxf"));
    if (!ez.isEmpty()) {
        const QJsonArray texts = ez["texts"].toArray();
        for (const char* bearing : {"90", "0", "270", "180"}) {
            const QJsonArray want{QString::fromLatin1(bearing) + "%%d0'", QString::fromLatin1(bearing) + u'\u00B0' + "0'"};
            EXPECT_TRUE(texts.contains(want)) << bearing;
        }
    }
    EXPECT_NEAR(textAt(*back, "00-100")->InsertionPoint().y, 9.15 - 0.5, 1e-6);

    // Annotations: the first apex's tick points north (its left normal), so
    // its shelf runs to the left; the texts stand 1.39 left of the tick's end.
    cad::Text* ch = textAt(*back, "CH:00/000");
    ASSERT_TRUE(ch);
    EXPECT_NEAR(ch->InsertionPoint().x, -1.39, 1e-9);
    EXPECT_NEAR(ch->InsertionPoint().y, 47.11, 1e-9);
    EXPECT_TRUE(textAt(*back, "FB:90"));
    EXPECT_TRUE(textAt(*back, "CH:00/100."));
    EXPECT_TRUE(textAt(*back, "BB:180"));   // the grid's last apex shows its back bearing
}

TEST_F(PlanDrawing, BearingStatementGeometry) {
    cad::ModelSpace& ms = doc.ModelSpace();
    const double top = plan::bearingTableHead(ms, 50, 10, 0.2f);
    EXPECT_NEAR(top, 9.5, 1e-6);
    const auto lines = polylinesOf(doc, 2);
    expectXY(lines[0], {50, 10, 62.2, 10});   // top rule
    expectXY(lines.back(), {50, 9.5, 62.2, 9.5});   // the header's bottom rule
    const std::vector<cad::Text*> texts = entities<cad::Text>(doc, EntityKind::Text);
    ASSERT_EQ(texts.size(), 8u);
    const double xs[] = {50.15, 51.25, 53.25, 54.35, 56.35, 58.35, 60.35};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(texts[size_t(i)]->InsertionPoint().x, xs[i], 1e-6);
        EXPECT_NEAR(texts[size_t(i)]->InsertionPoint().y, 9.65, 1e-6);
    }
    EXPECT_EQ(texts[3]->TextString(), "F.B.");
    EXPECT_EQ(texts[7]->TextString(), "BEARING STATEMENT");
    EXPECT_NEAR(texts[7]->InsertionPoint().x, 50.76, 1e-6);
    EXPECT_NEAR(texts[7]->InsertionPoint().y, 10.1, 1e-6);
    EXPECT_NEAR(texts[7]->Height(), 0.4, 1e-6);

    // Text size 0.4 doubles every measure but the text inset.
    cad::Document big;
    plan::bearingRow(big.ModelSpace(), 0, 0, 0.4f, {"1", "00-000", "0", "90", "-", "-", "-"});
    const auto rules = polylinesOf(big, 2);
    ASSERT_EQ(rules.size(), 9u);
    const double edges[] = {0, 2.2, 6.2, 8.4, 12.4, 16.4, 20.4, 24.4};
    for (int i = 0; i < 8; ++i) expectXY(rules[size_t(i)], {edges[i], 0, edges[i], -1.0});
    EXPECT_NEAR(entities<cad::Text>(big, EntityKind::Text)[1]->InsertionPoint().x, 2.35, 1e-6);
}

TEST_F(PlanDrawing, TheLayerGetsAFreeNameAndTheOthersGoOff) {
    for (const char* n : {"Plan", "PlanX", "NOTPLOT", "Roads"}) doc.Layers().Add(QString::fromLatin1(n));
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}});
    const plan::PlanDrawOutcome out = plan::drawPlan(doc, g, range("00-000", "00-100"), {}, {}, symbols);
    EXPECT_EQ(out.layer, "PlanXX");
    EXPECT_EQ(doc.ActiveLayer()->Name(), "PlanXX");
    for (const auto& l : doc.Layers()) {
        const bool on = l->Name() == "0" || l->Name() == "NOTPLOT" || l->Name() == "PlanXX";
        EXPECT_EQ(l->LayerOn(), on) << l->Name().toStdString();
    }
    // A second run with the same name draws on another fresh layer.
    EXPECT_EQ(plan::drawPlan(doc, g, range("00-000", "00-100"), {}, {}, symbols).layer, "PlanXXX");
    EXPECT_FALSE(doc.Layers().Item(QStringLiteral("PlanXX"))->LayerOn());
}

TEST_F(PlanDrawing, RangesThatCannotBeDrawnAreRefusedBeforeAnythingChanges) {
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}, {"00-200", "0"}});
    for (auto [from, to] : {std::pair{"00-100", "00-000"}, std::pair{"00-050", "00-200"}, std::pair{"00-000", ""}}) {
        const plan::PlanDrawOutcome out = plan::drawPlan(doc, g, range(from, to), {}, {}, symbols);
        EXPECT_FALSE(out.drawn);
        EXPECT_FALSE(out.refusal.isEmpty());
    }
    EXPECT_EQ(doc.ModelSpace().Count(), 0);
    EXPECT_FALSE(doc.Layers().find(QStringLiteral("Plan")));

    // A range of one apex: its row, tick and texts, and no lines through one point.
    const plan::PlanDrawOutcome one = plan::drawPlan(doc, g, range("00-100", "00-100"), {}, {}, symbols);
    EXPECT_TRUE(one.drawn);
    EXPECT_TRUE(one.failures.isEmpty()) << one.summary().toStdString();
    EXPECT_TRUE(textAt(doc, "CH:00/100"));
}

TEST_F(PlanDrawing, ATurnStraightBackKeepsTheEdgesBesideTheRoad) {
    // 90 then 270: the deflection is 180° and the mitre has no length; the
    // edges of the turning apex lie on the normal of the incoming leg.
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "270"}, {"00-150", "0"}});
    PlanSettings s = range("00-000", "00-150");
    s.carriageway = 7;
    s.land = 20;
    ASSERT_TRUE(plan::drawPlan(doc, g, s, {}, {}, symbols).drawn);
    const auto lines = polylinesOf(doc, 3);
    ASSERT_EQ(lines.size(), 5u);
    for (size_t k = 1; k < 5; ++k)
        for (size_t i = 0; i < 6; i += 2)
            EXPECT_LE(std::hypot(lines[k][i] - lines[0][i], lines[k][i + 1] - lines[0][i + 1]), 1.0 + 1e-6);
    expectXY(lines[1], {0, 40.35, 10, 40.35, 5, 39.65});
}

TEST_F(PlanDrawing, ApexLevels) {
    std::vector<store::LSectRow> levels;
    for (auto [chn, grl] : {std::pair{"00-000", 100}, {"00-100", 101}, {"00-200", 103}, {"00-200X", 104}, {"00-300", 110}}) {
        levels.emplace_back();
        levels.back().chn = QString::fromLatin1(chn);
        levels.back().Grl = grl;
    }
    struct Case {
        const char* chn;
        bool interpolate;
        std::optional<double> level;
    } cases[] = {
        {"00-100", false, 101},         // a chainage of LSect
        {"00-150", true, 102},          // halfway between 101 and 103
        {"00-150", false, std::nullopt}, // the first apex takes found levels only
        {"00-250", true, 104 + 0.5 * 6}, // between 00-200X (104) and 00-300 (110)
        {"00-200.5", true, 103},        // between 00-200 and 00-200X: one chainage, no division by zero
        {"00-400", true, std::nullopt},  // beyond the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chn);
        EXPECT_EQ(plan::apexLevel(levels, QString::fromLatin1(c.chn), c.interpolate), c.level);
    }
    EXPECT_EQ(plan::apexLevel({levels[1]}, "00-050", true), std::nullopt);   // before the first

    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-150", "90"}, {"00-400", "0"}});
    PlanSettings s = range("00-000", "00-400");
    s.apexLevels = true;
    ASSERT_TRUE(plan::drawPlan(doc, g, s, levels, {}, symbols).drawn);
    EXPECT_TRUE(textAt(doc, "100.000"));
    cad::Text* mid = textAt(doc, "102.000");
    ASSERT_TRUE(mid);
    EXPECT_NEAR(mid->Height(), 0.19, 1e-6);   // the text height less 0.01
    EXPECT_NEAR(mid->InsertionPoint().x, 15, 1e-6);
}

TEST_F(PlanDrawing, ChainageLabelsAreRoundedBeforeTheyAreSplit) {
    const ui::GridModel g = apexGrid({{"00-999.7", "90"}, {"02-540", "90"}, {"12-345.67", "90"}, {"12-999.996", "0"}});
    ASSERT_TRUE(plan::drawPlan(doc, g, range("00-999.7", "12-999.996"), {}, {}, symbols).drawn);
    for (const char* t : {"CH:01/000", "CH:02/540.", "CH:12/345.67", "CH:13/000."}) EXPECT_TRUE(textAt(doc, t)) << t;
}

TEST_F(PlanDrawing, ApexLabelInACircleAndTheNorthSymbol) {
    QFile::copy(files::programFile("North.dxf"), files::join(dir.path(), "North.dxf"));
    const ui::GridModel g = apexGrid({{"00-000", "0"}, {"00-100", "0"}});
    PlanSettings s = range("00-000", "00-100");
    s.apexDetails = false;
    s.north = 30;
    const plan::PlanDrawOutcome out = plan::drawPlan(doc, g, s, {}, {}, dir.path());
    ASSERT_TRUE(out.failures.isEmpty()) << out.summary().toStdString();
    const auto circles = entities<cad::Circle>(doc, EntityKind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_NEAR(circles[0]->Radius(), 0.4, 1e-6);   // twice the text height
    const auto blocks = entities<cad::BlockReference>(doc, EntityKind::BlockReference);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_NEAR(blocks[0]->Rotation(), -3.14159265358979 / 6, 1e-12);
    EXPECT_NEAR(blocks[0]->InsertionPoint().x, out.lastLabel.x + 5, 1e-12);
    EXPECT_NEAR(blocks[0]->InsertionPoint().y, out.lastLabel.y + 5, 1e-12);
}

plan::RoadDetail detail(int tno, double km, int code, double remNum, const char* remk, const char* remTx,
                        double widt = 1) {
    plan::RoadDetail d;
    d.row.Tno = tno;
    d.chnKm = km;
    d.row.Code = code;
    d.row.RemNum = remNum;
    d.row.Remk = QString::fromLatin1(remk);
    d.row.RemTx = QString::fromLatin1(remTx);
    d.row.Widt = float(widt);
    return d;
}

// The symbols of the details (the north symbol left out).
std::vector<cad::BlockReference*> symbolsOf(cad::Document& doc) {
    std::vector<cad::BlockReference*> out;
    for (cad::BlockReference* b : entities<cad::BlockReference>(doc, EntityKind::BlockReference))
        if (b->Name() != "North") out.push_back(b);
    return out;
}

QStringList attributes(cad::BlockReference* b) {
    QStringList out;
    for (cad::AttributeReference* a : b->GetAttributes()) out << a->TextString();
    return out;
}

TEST_F(PlanDrawing, RoadDetailsAlongTheLegs) {
    // Apexes 00-000 (east) and 00-100: a culvert at 00-040, 8 m long and 10 m
    // wide, sits on the centre line 40 m along = 4 units at (4, 40), stretched
    // to 8 × 0.1 along the road and 10 × 0.1 across it; a tree at 00-060, 5 m
    // to the left (north of an eastward road), sits at (6, 40 + 0.5).
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}});
    const std::vector<plan::RoadDetail> details{detail(2, 0.040, 1, 8, "Pipe", "Two rows", 10),
                                                detail(3, 0.060, 3, -5, "Neem", "--")};
    const plan::PlanDrawOutcome out =
        plan::drawPlan(doc, g, range("00-000", "00-100"), {}, details, symbols);
    EXPECT_TRUE(out.symbolMessages.isEmpty());
    const auto blocks = symbolsOf(doc);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->Name(), "CD-Work");
    EXPECT_NEAR(blocks[0]->InsertionPoint().x, 4, 1e-5);
    EXPECT_NEAR(blocks[0]->InsertionPoint().y, 40, 1e-5);
    EXPECT_NEAR(blocks[0]->XScaleFactor(), 0.8, 1e-6);
    EXPECT_NEAR(blocks[0]->YScaleFactor(), 1.0, 1e-6);
    EXPECT_NEAR(blocks[0]->Rotation(), 0, 1e-7);
    EXPECT_EQ(attributes(blocks[0]), (QStringList{"00-040", "Right - 8", "Two rows"}));
    EXPECT_EQ(blocks[1]->Name(), "Tree");
    EXPECT_NEAR(blocks[1]->InsertionPoint().x, 6, 1e-5);
    EXPECT_NEAR(blocks[1]->InsertionPoint().y, 40.5, 1e-5);
    EXPECT_EQ(blocks[1]->XScaleFactor(), 1);
    EXPECT_EQ(attributes(blocks[1]), (QStringList{"00-060", "Left - 5", "Neem"}));
}

TEST_F(PlanDrawing, EachDetailIsDrawnOnceOnTheLegItFallsIn) {
    // Range 00-100 to 00-200 of three apexes: a detail before the range is
    // passed over, one at the range's first apex sits on the start point, one
    // at the last apex on that apex, one beyond it is not drawn. Code 18 is
    // drawn with "Other" and gets no labels.
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}, {"00-200", "0"}, {"00-300", "0"}});
    const std::vector<plan::RoadDetail> details{
        detail(3, 0.050, 1, 0, "a", "--"), detail(3, 0.100, 2, 0, "b", "--"), detail(3, 0.200, 18, 0, "c", "--"),
        detail(4, 0.200, 1, 0, "d", "--"), detail(3, 0.250, 5, 0, "e", "--")};
    const plan::PlanDrawOutcome out = plan::drawPlan(doc, g, range("00-100", "00-200"), {}, details, symbols);
    const auto blocks = symbolsOf(doc);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->Name(), "Tel-Pole");
    EXPECT_NEAR(blocks[0]->InsertionPoint().x, 0, 1e-9);
    EXPECT_NEAR(blocks[0]->InsertionPoint().y, 40, 1e-9);
    EXPECT_EQ(blocks[1]->Name(), "Other");
    EXPECT_NEAR(blocks[1]->InsertionPoint().y, 50, 1e-5);
    EXPECT_FALSE(attributes(blocks[1]).contains("00-200"));
    // The row of another kind places nothing but still leaves the last label point.
    EXPECT_NEAR(out.lastLabel.y, 50, 1e-5);
}

TEST_F(PlanDrawing, AMissingSymbolFileGivesOneMessagePerDetailAndTheRestIsDrawn) {
    QFile::copy(files::programFile("CD-Work.dxf"), files::join(dir.path(), "CD-Work.dxf"));
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}});
    const std::vector<plan::RoadDetail> details{detail(3, 0.010, 3, 2, "t1", "--"), detail(2, 0.040, 1, 8, "c", "--"),
                                                detail(3, 0.070, 3, 2, "t2", "--")};
    const plan::PlanDrawOutcome out = plan::drawPlan(doc, g, range("00-000", "00-100"), {}, details, dir.path());
    EXPECT_EQ(out.symbolMessages,
              (QStringList{plan::missingSymbolMessage(), plan::missingSymbolMessage()}));
    EXPECT_EQ(symbolsOf(doc).size(), 1u);
    EXPECT_EQ(polylinesOf(doc, 2).size() > 10, true);   // the table, ticks and the centre line
    EXPECT_TRUE(out.failures.isEmpty()) << out.summary().toStdString();
}

TEST_F(PlanDrawing, UserTextCannotBreakTheDrawingFile) {
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}});
    PlanSettings s = range("00-000", "00-100");
    s.layerName = "Plan\r\n0\r\nEOF";
    const std::vector<plan::RoadDetail> details{detail(2, 0.040, 1, 8, "x", "a\r\n0\r\nEOF\r\n")};
    ASSERT_TRUE(plan::drawPlan(doc, g, s, {}, details, symbols).drawn);
    const std::unique_ptr<cad::Document> back = roundTrip(doc, dir.path());
    EXPECT_EQ(back->ModelSpace().Count(), doc.ModelSpace().Count());
    const auto blocks = symbolsOf(*back);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(attributes(blocks[0])[2].startsWith("a"));
    EXPECT_TRUE(back->Layers().find(doc.ActiveLayer()->Name()));
}

TEST(RoadDetailList, StructuresAndFeaturesInRoadOrder) {
    TempProject project;
    db::Recordset rs = project.db().OpenTable(QStringLiteral("Othr"));
    struct Row {
        int tno;
        const char* chn;
    } rows[] = {{3, "02-540"}, {1, "00-010"}, {2, "2-100"}, {3, "00-900"}, {2, "02-540"}};
    int sno = 0;
    for (const Row& r : rows) {
        rs.AddNew();
        rs.Fields(u"Tno").SetValue(r.tno);
        rs.Fields(u"SNo").SetValue(++sno);
        rs.Fields(u"chn").SetValue(QString::fromLatin1(r.chn));
        rs.Update();
    }
    rs.Close();
    const std::vector<plan::RoadDetail> d = plan::readRoadDetails(project.db());
    ASSERT_EQ(d.size(), 4u);   // no crust case
    EXPECT_DOUBLE_EQ(d[0].chnKm, 0.9);
    EXPECT_DOUBLE_EQ(d[1].chnKm, 2.1);   // "2-100" before "02-540" by value, not by text
    EXPECT_DOUBLE_EQ(d[2].chnKm, 2.54);
    EXPECT_DOUBLE_EQ(d[3].chnKm, 2.54);
    EXPECT_EQ(d[3].row.Remk, "");
}

} // namespace
} // namespace plantest

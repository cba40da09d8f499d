// The section drawn into the project drawing: reading table, layer, title,
// lines and the data table, read back from the written DXF.
#include "DrawFixture.h"
#include "xsection/draw/DrawTable.h"

#include <QJsonArray>
#include <cmath>

namespace drawtest {
namespace {

const char* kReport = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
lw = [[e.dxf.layer, [list(p) for p in e.get_points("xy")], e.dxf.linetype if e.dxf.hasattr("linetype") else ""]
      for e in msp.query("LWPOLYLINE") if e.dxf.layer != "0" and e.dxf.layer != "Notplot"]
texts = [[t.dxf.layer, t.dxf.text, t.dxf.insert[0], t.dxf.insert[1], t.dxf.rotation]
         for t in msp.query("TEXT") if t.dxf.layer != "0" and t.dxf.layer != "Notplot"]
layers = {l.dxf.name: l.is_on() for l in doc.layers}
print(json.dumps({"lw": lw, "texts": texts, "layers": layers, "audit": len(doc.audit().errors)}))
)PY";

TEST_F(DrawingFixture, ThreeReadingsReadBackWithBothReaders) {
    threeReadings();
    const draw::DrawOutcome out = drawn();
    EXPECT_EQ(out.failure, "");
    EXPECT_EQ(out.layer, "00-100");
    EXPECT_EQ(out.maxRL, 100);

    const auto back = readBack();
    const auto lines = on<cad::LWPolyline>(*back, "00-100");
    ASSERT_EQ(lines.size(), 1u);   // one F.R.L.: no formation line
    const std::vector<double> ground = lines[0]->xy();
    const double expected[] = {9, 4.8, 12, 5.0, 15, 5.2};
    ASSERT_EQ(ground.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(ground[i], expected[i], 1e-9) << i;

    const QStringList t = texts(on<cad::Text>(*back, "00-100"));
    // Title, then offset and G.R.L. per reading, F.R.L. of the centre, datum,
    // levels 96 to 101, scale.
    EXPECT_EQ(t, (QStringList{"00/100", "3.00", "99.800", "0.00", "100.000", "3.00", "100.200", "100.000", "95",
                              "96", "97", "98", "99", "100", "101", "SCALE 1:100"}));

    const QJsonObject ez = ezdxfReport(path("Road.dxf"), kReport);
    if (ez.isEmpty()) GTEST_SKIP() << "no ezdxf";
    EXPECT_EQ(ez["audit"].toInt(), 0);
    const QJsonArray lw = ez["lw"].toArray();
    ASSERT_EQ(lw.size(), 1);
    const QJsonArray pts = lw[0].toArray()[1].toArray();
    ASSERT_EQ(pts.size(), 3);
    EXPECT_NEAR(pts[0].toArray()[0].toDouble(), 9, 1e-9);
    EXPECT_NEAR(pts[1].toArray()[1].toDouble(), 5.0, 1e-9);
    EXPECT_NEAR(pts[2].toArray()[1].toDouble(), 5.2, 1e-9);
    QStringList ezTexts;
    for (const auto& v : ez["texts"].toArray()) ezTexts << v.toArray()[1].toString();
    EXPECT_EQ(ezTexts, t);
    // The offset text of L3 stands turned upright, centred on X 9.
    const QJsonArray first = ez["texts"].toArray()[1].toArray();
    EXPECT_NEAR(first[2].toDouble(), 9.1, 1e-9);
    EXPECT_NEAR(first[3].toDouble(), -5.44, 1e-9);
    EXPECT_NEAR(first[4].toDouble(), 90, 1e-6);
}

TEST_F(DrawingFixture, ScaleSetsTheSheetAndTheLevelScale) {
    // 1:200: L3 at X 10.5, 2 m of level is 1 unit; levels every 2 m.
    threeReadings();
    settings.cboScale = "200";
    drawn();
    const auto back = readBack();
    const std::vector<double> g = on<cad::LWPolyline>(*back, "00-100")[0]->xy();
    EXPECT_NEAR(g[0], 10.5, 1e-9);
    EXPECT_NEAR(g[1], 2.4, 1e-6);
    QStringList levels;
    for (const auto* x : on<cad::Text>(*back, "00-100"))
        if (std::fabs(x->InsertionPoint().x + 0.601) < 1e-9 && x->InsertionPoint().y > 0.5) levels << x->TextString();
    EXPECT_EQ(levels, (QStringList{"97", "99", "101", "103"}));
}

TEST(DrawTable, OrderPlaceAndTextSpacing) {
    ui::GridModel g{2, 10};
    design::initReadingGrid(g);
    auto add = [&](const char* side, const char* off) {
        const int r = g.rows();
        g.setRows(r + 1);
        g.setText(r, 0, side);
        g.setText(r, 1, off);
    };
    // Left readings as the grid holds them (centre outwards), one entered as
    // a negative offset, then the right ones.
    add("Left", "2");
    add("Left", "-1");
    add("Left", "5");
    add("Right", "2");
    add("Right", "2.1");
    auto xs = [](const draw::DrawTable& t, bool text) {
        std::vector<double> out;
        for (const auto& r : t.rows) out.push_back(text ? r.textX : r.x);
        return out;
    };
    // 1:100, centre 12: the left rows run outermost first, the negative one
    // sorted by its value and left as it is.
    draw::DrawTable t = draw::readDrawTable(g, 100, 12, false, 0.25);
    EXPECT_EQ(t.leftCount, 4);
    EXPECT_EQ(xs(t, false), (std::vector<double>{7, 10, 12, 11, 14, 14.1}));
    EXPECT_EQ(t.rows[0].side, "Center");   // the side texts stay where they were
    // Spacing 0.25: a text closer than that to the one before moves right,
    // the pass not going back (11 is pushed to 12.25, 14 stays).
    t = draw::readDrawTable(g, 100, 12, true, 0.25);
    const std::vector<double> tx = xs(t, true);
    const double want[] = {7, 10, 12, 12.25, 14, 14.25};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(tx[i], want[i], 1e-9) << i;
    // 0.2 or less, or the box clear: no text moves.
    EXPECT_EQ(xs(draw::readDrawTable(g, 100, 12, true, 0.2), true), xs(t, false));
    // 1:200: a reading 10 m left lies at X 7.
    g.setText(4, 1, "10");
    EXPECT_EQ(draw::readDrawTable(g, 200, 12, false, 0).rows[0].x, 7);
}

TEST_F(DrawingFixture, DataTableLookColoursAndDuplicates) {
    centre("100.0", "100.5");
    left("3", "100.0", "100.4");
    left("3", "100.0", "100.4");   // the same reading twice: one set of texts
    right("2", "100.1", "100.45");
    grid.setBackColour(4, gc::Frl, ComputedBack);   // the right reading was inserted
    grid.setText(4, gc::Rem, "10");
    grid.setText(1, gc::Filing, "0.5");
    settings.txtCol = {"1", "0", "7", "256", "ByLayer", "300", "3"};
    settings.chkGLD = true;
    settings.chkFLD = false;
    drawn();
    const auto back = readBack();
    const auto lines = on<cad::LWPolyline>(*back, "00-100");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->NumberOfVertices(), 4);   // both duplicates keep their vertex
    EXPECT_EQ(lines[0]->Linetype(), "DASHED");
    EXPECT_TRUE(lines[0]->LinetypeGeneration());
    EXPECT_EQ(lines[0]->Color(), 1);
    EXPECT_EQ(lines[1]->Linetype(), "ByLayer");
    EXPECT_EQ(lines[1]->Color(), cad::ColorByLayer);   // "0": by layer

    std::vector<const cad::Text*> offsets, grls, frls, fills;
    for (const auto* t : on<cad::Text>(*back, "00-100")) {
        const double y = t->InsertionPoint().y;
        if (std::fabs(y + 5.44) < 1e-9) offsets.push_back(t);
        if (std::fabs(y + 4.32) < 1e-9) grls.push_back(t);
        if (std::fabs(y + 3.1) < 1e-9) frls.push_back(t);
        if (std::fabs(y + 1.8) < 1e-9) fills.push_back(t);
    }
    ASSERT_EQ(offsets.size(), 3u);
    ASSERT_EQ(grls.size(), 3u);
    ASSERT_EQ(frls.size(), 3u);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(texts(offsets), (QStringList{"3.00", "0.00", "2.00"}));
    // The inserted row: level texts slanted 0.14, its offset by its Rem code 10.
    EXPECT_NEAR(offsets[2]->ObliqueAngle(), 0.175, 1e-6);
    EXPECT_NEAR(frls[2]->ObliqueAngle(), 0.14, 1e-6);
    EXPECT_NEAR(grls[0]->ObliqueAngle(), 0, 1e-9);
    EXPECT_NEAR(grls[0]->ScaleFactor(), 0.81, 1e-9);
    EXPECT_NEAR(offsets[0]->ScaleFactor(), 1, 1e-9);
    // Colours: 7 applied; 256, "ByLayer" and 300 by layer; 3 on the filling.
    EXPECT_EQ(grls[0]->Color(), 7);
    EXPECT_EQ(frls[0]->Color(), cad::ColorByLayer);
    EXPECT_EQ(offsets[0]->Color(), cad::ColorByLayer);
    EXPECT_EQ(fills[0]->Color(), cad::ColorByLayer);
    EXPECT_EQ(fills[0]->TextString(), "0.500");
}

TEST(DrawColours, OnlyOneTo255AreApplied) {
    const std::pair<const char*, int> cases[] = {{"7", 7},   {"1", 1},         {"255", 255}, {"0", 256},
                                                 {"256", 256}, {"ByLayer", 256}, {"-3", 256},  {"0.4", 256},
                                                 {"999999999999", 256}};
    for (const auto& [text, colour] : cases) EXPECT_EQ(draw::colourNumber(text), colour) << text;
}

TEST_F(DrawingFixture, RedrawKeepsTheChainageAndShowsOneSectionLayer) {
    threeReadings();
    doc->Layers().Add("00-100x");   // a layer of that name, another case
    drawn();
    drawn();
    EXPECT_EQ(tpl.txtChn, "00-100");
    const auto back = readBack();
    QStringList visible;
    for (const auto& l : back->Layers())
        if (l->LayerOn()) visible << l->Name();
    // The first draw went to 00-100, the second to 00-100XX (00-100X is taken,
    // case ignored); only the last is on beside the sheet's layers.
    EXPECT_EQ(visible, (QStringList{"0", "Notplot", "00-100XX"}));
    EXPECT_EQ(texts(on<cad::Text>(*back, "00-100XX"))[0], "00/100");
    EXPECT_FALSE(on<cad::Text>(*back, "00-100").empty());
}

TEST_F(DrawingFixture, BatchDrawsOnTheChainageLayerAndHidesThePreviousSection) {
    batch = true;
    threeReadings();
    doc->setActiveLayer(doc->Layers().Item("0"));
    drawn();
    tpl.txtChn = "00-120";
    drawn();
    tpl.txtChn = "00-100";
    drawn();   // drawn again beside what the layer holds
    const auto back = readBack();
    EXPECT_TRUE(back->Layers().Item("0")->LayerOn());
    EXPECT_FALSE(back->Layers().Item("00-120")->LayerOn());
    EXPECT_TRUE(back->Layers().Item("00-100")->LayerOn());
    EXPECT_FALSE(back->Layers().find("00-100X"));
    EXPECT_EQ(on<cad::LWPolyline>(*back, "00-100").size(), 2u);
}

TEST_F(DrawingFixture, FewReadingsDrawWithoutFailing) {
    // A centre row alone: no line at all; a blank row lies at the centre X
    // with level 0.
    const draw::DrawOutcome one = drawn();
    EXPECT_EQ(one.failure, "");
    grid.setRows(3);
    const draw::DrawOutcome blank = drawn();
    EXPECT_EQ(blank.failure, "");
    const auto lines = on<cad::LWPolyline>(*doc, blank.layer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->xy(), (std::vector<double>{12, -95, 12, -95}));
}

} // namespace
} // namespace drawtest

// Lines picked from the L-section sheet: the frame read from the boxes, the
// grade-line and drain rows a polyline gives, the slope colours, the message
// for another entity, and the defaults the drawing and the window offer.
#include "LevelsTestSupport.h"

#include "levels/DrainGrid.h"
#include "levels/GradeLineGrid.h"
#include "levels/LinePick.h"
#include "platform/cad/Document.h"
#include "platform/cad/Entities.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace levelstest {
namespace {

using namespace levels;
namespace gc = levels::gradecol;
namespace dc = levels::draincol;

PickFrame frame(const char* datum, const char* start, const char* h, const char* v) {
    QString refusal;
    const std::optional<PickFrame> f = frameOf({datum, start, h, v}, 2, refusal);
    EXPECT_TRUE(f) << refusal.toStdString();
    return f.value_or(PickFrame{});
}

TEST(PickFrame, BoxesAreReadAsTyped) {
    struct Case {
        const char *datum, *start, *h, *v;
        double S, D, H, V;
    };
    const Case cases[] = {
        {"100.4", "02-540", "1000", "100", 2540, 100.4, 1000, 100},   // the datum as typed, not rounded
        {"304.3", "02-540.5", "2000", "250", 2540.5, 304.3, 2000, 250}, // the start read as a chainage
        {" 99 ", "2-540", "0", "", 2540, 99, 1000, 100},              // 1:1000 for 0, a tenth of it for none
        {"99", "00-000", "2500", "0", 0, 99, 2500, 250},
        {"304.3 m", "02-540", "2000m", "250", 2540, 304.3, 2000, 250},   // the datum by its leading number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const PickFrame f = frame(c.datum, c.start, c.h, c.v);
        EXPECT_DOUBLE_EQ(f.start, c.S);
        EXPECT_DOUBLE_EQ(f.datum, c.D);
        EXPECT_DOUBLE_EQ(f.hScale, c.H);
        EXPECT_DOUBLE_EQ(f.vScale, c.V);
    }
    QString refusal;
    EXPECT_FALSE(frameOf({"100", "2540", "1000", "100"}, 2, refusal));
    EXPECT_FALSE(refusal.isEmpty());
    for (const char* datum : {"", "m", "-"}) {
        EXPECT_FALSE(frameOf({datum, "02-540", "1000", "100"}, 2, refusal)) << datum;
        EXPECT_EQ(refusal, "The datum must be a level (a number).");
    }
    EXPECT_FALSE(frameOf({"100,5", "02-540", "1000", "100"}, 2, refusal));
    EXPECT_EQ(refusal, "The datum: \"100,5\" is not a number: write decimals with a point (\".\"), not a comma.");
    EXPECT_FALSE(frameOf({"100", "02-540", "-1000", "100"}, 2, refusal));
    // A scale or datum beyond what a number or a level holds (a title "VER 1:1e999").
    for (const PickBoxes& b : {PickBoxes{"100", "02-540", "1000", "1e999"}, PickBoxes{"100", "02-540", "1e999", "100"}}) {
        refusal.clear();
        EXPECT_FALSE(frameOf(b, 2, refusal));
        EXPECT_EQ(refusal, "The scales must be numbers greater than 0.");
    }
    EXPECT_FALSE(frameOf({"1e308", "02-540", "1000", "100"}, 2, refusal));
    EXPECT_EQ(refusal, "The datum must be a level (a number).");
}

TEST(GradePick, VerticesBeyondWhatARoadHoldsAreRefusedBeforeTheGridChanges) {
    ui::GridModel g;
    layoutGradeGrid(g);
    writeGradePick(g, pickedPoints({0, 1.5, 2, 1.7}, frame("100", "02-540", "1000", "100")), 2);
    const int rows = g.rows();
    for (const std::vector<double>& xy : {std::vector<double>{0, 1.5, 1e30, 1.7}, std::vector<double>{0, 1e30},
                                          std::vector<double>{0, 1.5, -1e6, 1.7}}) {
        try {
            writeGradePick(g, pickedPoints(xy, frame("100", "02-540", "1000", "100")), 2);
            ADD_FAILURE() << "taken";
        } catch (const vb::Error& e) {
            EXPECT_TRUE(e.description().contains("of the picked line lies beyond what a road can hold"))
                << e.description().toStdString();
        }
        EXPECT_EQ(g.rows(), rows);
    }
}

TEST(GradePick, VerticesBecomeChangePoints) {
    ui::GridModel g;
    layoutGradeGrid(g);
    // Scale 1:1000 with the vertical scale a tenth of it; the repeated vertex gives no row.
    const std::vector<double> xy = {0, 1.5, 2, 1.7, 5, 1.4, 5, 1.4, 7.5, 1.4};
    const QStringList texts = writeGradePick(g, pickedPoints(xy, frame("100", "02-540", "1000", "100")), 2);
    EXPECT_EQ(texts, QStringList({"2.540, 101.500", "2.560, 101.700", "2.590, 101.400", "2.615, 101.400"}));
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(rowTexts(g, 1, gc::SNo, gc::Frl), QStringList({"1", "02-540", "", "", "101.500"}));
    EXPECT_EQ(rowTexts(g, 2, gc::Chn, gc::Frl), QStringList({"02-560", "20", "100.00", "101.700"}));
    EXPECT_EQ(rowTexts(g, 3, gc::Chn, gc::Frl), QStringList({"02-590", "30", "-100.00", "101.400"}));
    EXPECT_EQ(rowTexts(g, 4, gc::Chn, gc::Frl), QStringList({"02-615", "25", "0", "101.400"}));

    // Another sheet: 1:2000 across and 1:250 up, a datum between whole metres.
    writeGradePick(g, pickedPoints({0, 0.6, 1, 1.0}, frame("100.3", "02-540", "2000", "250")), 2);
    ASSERT_EQ(g.rows(), 3);   // the grid starts afresh
    EXPECT_EQ(rowTexts(g, 1, gc::Chn, gc::Frl), QStringList({"02-540", "", "", "101.800"}));
    EXPECT_EQ(rowTexts(g, 2, gc::Chn, gc::Frl), QStringList({"02-560", "20", "20.00", "102.800"}));
}

TEST(GradePick, SlopeColours) {
    const std::pair<double, uint32_t> cases[] = {
        {9.5, vb::RGB(255, 0, 0)}, {-9.5, vb::RGB(255, 0, 0)}, {11, vb::RGB(255, 0, 255)},
        {14, vb::RGB(0, 0, 255)},  {15, 0},                    {0, 0}};
    for (const auto& [n, colour] : cases) EXPECT_EQ(slopeColour(n), colour) << n;
    ui::GridModel g;
    layoutGradeGrid(g);
    g.setRows(4);
    g.setText(1, gc::Slope, QStringLiteral("5"));
    g.setText(2, gc::Slope, QStringLiteral("-11.00"));
    g.setText(3, gc::Slope, QStringLiteral("--"));
    g.setForeColour(3, gc::Slope, vb::RGB(1, 2, 3));
    const uint32_t first = g.foreColour(1, gc::Slope);
    colourSlopes(g);
    EXPECT_EQ(g.foreColour(1, gc::Slope), first);   // row 1 is not coloured
    EXPECT_EQ(g.foreColour(2, gc::Slope), vb::RGB(255, 0, 255));
    EXPECT_EQ(g.foreColour(3, gc::Slope), vb::RGB(1, 2, 3));
}

TEST(DrainPick, VerticesBecomeARowEachWithTheFirstRowsOtherCellsKept) {
    ui::GridModel g;
    layoutDrainGrid(g);
    g.setRows(4);
    g.setText(1, dc::Dist, QStringLiteral("7"));
    g.setText(1, dc::Remark, QStringLiteral("CDWork"));
    g.setText(3, dc::Chn, QStringLiteral("09-000"));
    const std::vector<double> xy = {0, 0, 2, 2, 4, 1};
    writeDrainPick(g, pickedPoints(xy, frame("100", "01-500", "2000", "")), 2);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(rowTexts(g, 1, dc::SNo, dc::Remark), QStringList({"1", "01-500", "7", "", "100.000", "CDWork"}));
    EXPECT_EQ(rowTexts(g, 2, dc::Chn, dc::Remark), QStringList({"01-540", "40", "10.00", "104.000", ""}));
    EXPECT_EQ(rowTexts(g, 3, dc::Chn, dc::Irl), QStringList({"01-580", "40", "-20.00", "102.000"}));

    // Drawn from right to left: falling chainages, nothing sorted.
    writeDrainPick(g, pickedPoints({4, 1, 0, 1}, frame("100", "00-000", "1000", "100")), 2);
    EXPECT_EQ(rowTexts(g, 2, dc::Chn, dc::Irl), QStringList({"00-000", "-40", "0", "101.000"}));
}

class SheetDrawing : public ::testing::Test {
protected:
    cad::Document d;
    cad::Text* text(const QString& s, double x, double y, const QString& layer) {
        cad::Text* t = d.ModelSpace().AddText(s, {x, y, 0}, 0.2);
        t->setLayer(layer);
        return t;
    }
};

TEST_F(SheetDrawing, TheMessageForAnotherEntityShowsItsMyAppData) {
    cad::Text* label = text("304", -1, 0, "0");
    label->SetXData({1001, 1000}, {QStringLiteral("MY_APP"), QStringLiteral("01-000")});
    EXPECT_EQ(xdataMessage(*label), "MY_APP xdata on AcDbText:\n\n1001: MY_APP\n1000: 01-000");
    cad::LWPolyline* line = d.ModelSpace().AddLightWeightPolyline({0, 0, 1, 1});
    EXPECT_TRUE(isPickablePolyline(*line));
    EXPECT_FALSE(isPickablePolyline(*label));
    EXPECT_EQ(xdataMessage(*text("305", -1, 1, "0")), "MY_APP xdata on AcDbText:\n\nNONE");
}

TEST_F(SheetDrawing, DefaultsComeFromTheSheetThenTheWindow) {
    d.Layers().Add(QStringLiteral("G-01-000-01-500"));
    d.Layers().Add(QStringLiteral("Other"));
    text("SCALE HOR 1:2000", 5, -9, "G-01-000-01-500");
    text("VER 1:250", 6, -9.4, "G-01-000-01-500");
    text("VER 1:50", 6, -9.4, "Other");
    text("304", -1, 0, "G-01-000-01-500")->SetXData({1001, 1000}, {QStringLiteral("MY_APP"), QStringLiteral("01-005")});

    const SheetHints hints = sheetHints(d, QStringLiteral("g-01-000-01-500"));
    EXPECT_EQ(hints.hScale, "2000");
    EXPECT_EQ(hints.vScale, "250");
    EXPECT_EQ(hints.datum, "304");
    EXPECT_EQ(hints.from, "01-005");
    // Without the window: the sheet's start from its From chainage (to 10 m).
    EXPECT_EQ(pickDefaults(hints, nullptr, "00-000", 2), (PickBoxes{"304", "01-000", "2000", "250"}));

    // The window's sheet fills what the drawing does not show; it does not
    // move the start the sheet shows.
    LSectLink link;
    link.boxes = [] { return PickBoxes{"303.7", "01-010", "1000", "125"}; };
    EXPECT_EQ(pickDefaults(sheetHints(d, "Other"), &link, "00-000", 2), (PickBoxes{"303.7", "01-010", "1000", "50"}));
    EXPECT_EQ(pickDefaults(hints, &link, "00-000", 2), (PickBoxes{"304", "01-000", "2000", "250"}));

    // A sheet that keeps its datum and start: the lowest label need not
    // stand at the datum, and the From text need not be the sheet's start.
    d.Layers().Add(QStringLiteral("G-01-950-03-050"));
    text("101", -1, 0.1, "G-01-950-03-050")
        ->SetXData({1001, 1000, 1040, 1040}, {QStringLiteral("MY_APP"), QStringLiteral("01-950"), 100.5, 1960.0});
    const SheetHints kept = sheetHints(d, QStringLiteral("G-01-950-03-050"));
    EXPECT_EQ(kept.datum, "100.5");
    EXPECT_EQ(pickDefaults(kept, &link, "00-000", 2), (PickBoxes{"100.5", "01-960", "1000", "125"}));
    // Neither: the first section rounded to 10 m, 1:1000 and a tenth of it.
    EXPECT_EQ(pickDefaults({}, nullptr, "00-235", 2), (PickBoxes{"", "00-240", "1000", "100"}));
}

} // namespace
} // namespace levelstest

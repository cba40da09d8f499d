// "Draw L-Section": the boxes it refuses, the parts of a part-wise run with
// their layers, one save per run, and what it reports.
#include "LSectTestSupport.h"

#include <QFileInfo>

namespace lsecttest {
namespace {

TEST(PartWise, PartsStartALapBeforeAndRunALapBeyond) {
    using Parts = std::vector<PartRange>;
    // With part 1000, lap 50 and two kilometre digits, part k starts at From plus k parts (the
    // first also a lap before) and ends a part and a lap later: 02-000 gives 01-950 to 03-050,
    // then 03-000 to 04-050, and a part still starts at the To chainage 04-000.
    EXPECT_EQ(planParts("02-000", "04-000", 1000, 50, 2, "10-000"),
              (Parts{{"01-950", "03-050"}, {"03-000", "04-050"}, {"04-000", "05-050"}}));
    // Never before 0; never beyond the last chainage; a From text not written
    // as chainages are starts at its own chainage.
    EXPECT_EQ(planParts("00-000", "00-900", 500, 50, 2, "00-900"), (Parts{{"00-000", "00-550"}, {"00-500", "00-900"}}));
    EXPECT_EQ(planParts("2-000", "2-400", 500, 50, 2, "10-000"), (Parts{{"02-000", "02-550"}}));
    EXPECT_EQ(planParts("001-000", "001-000", 1000, 0, 3, "009-000"), (Parts{{"001-000", "002-000"}}));
    // A part length of 0 plans no parts at all.
    EXPECT_TRUE(planParts("00-000", "01-000", 0, 0, 2, "01-000").empty());
}

// Sections every 100 m from 00-000 to 03-000, both levels rising 1 m per kilometre, with the whole
// range shown at 1:1000.
class Drawing : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        for (int m = 0; m <= 3000; m += 100) project.add(chn(m), 100 + m / 1000.0, 100.5 + m / 1000.0);
        useRange("00-000", "03-000", "1000");
        show();
        // The document's full name points into the temporary folder, so a save writes the file
        // that written() looks for.
        doc.setFullName(dir.filePath("LRod.dxf"));
    }
    // The hooks hand over this fixture's document and rerun Show through the project for each
    // range the drawing asks for.
    DrawOutcome draw() { return drawLSection(table, boxes, refs, data, hooksInto(doc)); }
    bool written() const { return QFileInfo::exists(dir.filePath("LRod.dxf")); }

    cad::Document doc;
};

// Each case starts again from the plain boxes; the refusal must come before the drawing is
// reached, so nothing is drawn or written.
TEST_F(Drawing, RefusedBoxesDrawNothing) {
    struct Case {
        const char* name;
        std::function<void(LSectBoxes&)> set;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"vertical scale 0", [](LSectBoxes& b) { b.txtVScale = "0"; }, "The vertical scale must be a number greater than 0."},
        {"vertical scale empty", [](LSectBoxes& b) { b.txtVScale = ""; }, "The vertical scale must be a number greater than 0."},
        {"part 0", [](LSectBoxes& b) { b.chkKmwise = true; b.cboPart = "0"; }, "The part length must be a number greater than 0."},
        {"part negative", [](LSectBoxes& b) { b.chkKmwise = true; b.cboPart = "-500"; }, "The part length must be a number greater than 0."},
        {"lap negative", [](LSectBoxes& b) { b.chkKmwise = true; b.txtLap = "-1"; }, "The lap must be 0 or more and less than the part length."},
        {"lap of a part", [](LSectBoxes& b) { b.chkKmwise = true; b.cboPart = "500"; b.txtLap = "500"; },
         "The lap must be 0 or more and less than the part length."},
    };
    const LSectBoxes plain = boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes = plain;
        c.set(boxes);
        bool connected = false;
        DrawHooks hooks = hooksInto(doc);
        // The flag proves that the refusal comes before the drawing is even asked for.
        hooks.connect = [&] { connected = true; return &doc; };
        const DrawOutcome out = drawLSection(table, boxes, refs, data, hooks);
        EXPECT_EQ(out.messages, QStringList({c.message}));
        EXPECT_FALSE(connected);
        EXPECT_EQ(doc.ModelSpace().Count(), 0);
        EXPECT_FALSE(written());
    }
}

// An empty horizontal scale and a stray vertical 7 are both put back to 1000 and 100; the 3000 m
// range then runs 300 units long, from x 0 to x 300.
TEST_F(Drawing, HorizontalScaleOfZeroDrawsAtTheWindowsDefaults) {
    boxes.cboHScale = "";
    boxes.txtVScale = "7";
    const DrawOutcome out = draw();
    EXPECT_EQ(out.sheets, 1);
    EXPECT_EQ(boxes.cboHScale, "1000");
    EXPECT_EQ(boxes.txtVScale, "100");
    EXPECT_EQ(textsOf(doc, "SCALE HOR 1:1000").size(), 1u);
    EXPECT_TRUE(segment(doc, 0, -1.2, 300, -1.2));
}

TEST_F(Drawing, AToChainageFarBeyondTheTableIsRefused) {
    // A To beyond every section selects all 31 rows, but the sheet check still reports the asked
    // range from 0 to 9999000.
    boxes.cboToChn = "9999-000";   // sorts after the last section: the table is the whole range
    const DrawOutcome out = draw();
    EXPECT_EQ(out.sheets, 0);
    EXPECT_EQ(out.messages, QStringList({sheetTooLong(0, 9999000)}));
    EXPECT_FALSE(written());
}

// Default part and lap: 01-000 to 02-000 becomes 00-950 to 02-050 and 02-000 to 03-000, the second
// capped at the last chainage.
TEST_F(Drawing, PartWiseEachPartOnItsOwnLayerAndOneSave) {
    boxes.chkKmwise = true;
    boxes.cboFrChn = "01-000";
    boxes.cboToChn = "02-000";
    const DrawOutcome out = draw();
    EXPECT_EQ(out.messages, QStringList());
    EXPECT_EQ(out.sheets, 2);
    EXPECT_TRUE(out.saved);
    // Parts 00-950 to 02-050 and 02-000 to 03-000 (the last chainage); the
    // boxes keep the last part's range.
    EXPECT_EQ(boxes.cboFrChn, "02-000");
    EXPECT_EQ(boxes.cboToChn, "03-000");
    EXPECT_EQ(boxes.txtPLName, "G-02-000-03-000");
    ASSERT_TRUE(doc.Layers().find("G-00-950-02-050"));
    // Only the last part's layer is left on.
    EXPECT_FALSE(doc.Layers().find("G-00-950-02-050")->LayerOn());
    EXPECT_TRUE(doc.Layers().find("G-02-000-03-000")->LayerOn());
    // Each part starts at x 0 on its own layer, with its own title block.
    std::map<QString, int> titles;
    for (const cad::Text* t : textsOf(doc, "L-SECTION")) ++titles[t->Layer()];
    EXPECT_EQ(titles, (std::map<QString, int>{{"G-00-950-02-050", 1}, {"G-02-000-03-000", 1}}));
    // Reading the saved file back gives as many entities as the document holds, so the single save
    // comes after every part.
    const auto read = cad::Document::open(dir.filePath("LRod.dxf"));
    EXPECT_EQ(read->ModelSpace().Count(), doc.ModelSpace().Count());
    EXPECT_TRUE(doc.Saved());
}

// Part 500 and lap 0 over 00-000 to 01-500 plan four parts; the fourth, 01-500 to 02-000, holds
// only zero levels and is the one reported.
TEST_F(Drawing, PartsThatCannotBeShownAreReportedOnce) {
    // A project whose second kilometre has no levels yet.
    for (store::LSectRow& s : project.sections)
        if (s.chn >= "01-100") s.Grl = s.FRL = 0;
    boxes.chkKmwise = true;
    boxes.cboPart = "500";
    boxes.txtLap = "0";
    boxes.cboFrChn = "00-000";
    boxes.cboToChn = "01-500";
    const DrawOutcome out = draw();
    EXPECT_EQ(out.sheets, 3); // 00-000..00-500, 00-500..01-000, 01-000..01-500 (one row with levels)
    EXPECT_TRUE(out.saved);
    EXPECT_EQ(out.messages, QStringList({"These parts were not drawn:\n01-500 to 02-000: " + kAllLevelsZero}));
}

// When the drawing cannot be reached, the run ends without a message or a file.
TEST_F(Drawing, NothingWithoutTheDrawingAndOneTableRowIsNoSheet) {
    DrawHooks hooks = hooksInto(doc);
    hooks.connect = [] { return nullptr; };
    EXPECT_EQ(drawLSection(table, boxes, refs, data, hooks).messages, QStringList());
    EXPECT_FALSE(written());

    // A range of one chainage gives a table of one row, which draws no sheet and asks for Show
    // again.
    useRange("00-100", "00-100", "1000");
    show();
    const DrawOutcome out = draw();
    EXPECT_EQ(out.messages, QStringList({kFirstPressShow}));
    EXPECT_EQ(out.sheets, 0);
    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(written());
    // the layer was made before the table was looked at
    EXPECT_TRUE(doc.Layers().find("G-00-100-00-100"));
}

TEST_F(Drawing, AFailedSaveIsReportedOncePerRun) {
    // The folder in the save path does not exist, so the save fails after all three parts are
    // drawn, and it is reported in a single message.
    doc.setFullName(dir.filePath("missing/LRod.dxf"));
    boxes.chkKmwise = true;
    boxes.cboToChn = "02-500";
    const DrawOutcome out = draw();
    EXPECT_EQ(out.sheets, 3);
    EXPECT_FALSE(out.saved);
    ASSERT_EQ(out.messages.size(), 1);
    EXPECT_TRUE(out.messages[0].startsWith("The L-section drawing could not be saved: ")) << out.messages[0].toStdString();
}

} // namespace
} // namespace lsecttest

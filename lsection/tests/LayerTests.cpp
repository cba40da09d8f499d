// The layers of a sheet: its own layer made unique, the other layers
// switched off, and the side-line sub-layers.
#include "LSectTestSupport.h"

#include <QJsonArray>

namespace lsecttest {
namespace {

// Collects layer names in the drawing's own order, so a slice taken after the earlier count holds
// exactly the layers added since, in the order they were added.
QStringList layerNames(const cad::Document& d) {
    QStringList out;
    for (const auto& l : d.Layers()) out << l->Name();
    return out;
}

// Unnamed sides stay false because the array is value-initialised; an empty list gives all false,
// and naming a side twice just sets it true again.
std::array<bool, kSideCount> only(std::initializer_list<Side> sides) {
    std::array<bool, kSideCount> out{};
    for (Side s : sides) out[size_t(s)] = true;
    return out;
}

// Each ticked side adds a left and a right layer named after the sheet layer plus the side's
// letter and L or R; X is appended while the name is already taken, with names compared without
// regard to letter case.
TEST(SideLayers, NamedAfterTheSheetLayerWithSuffixesUntilUnique) {
    struct Case {
        const char* name;
        QStringList existing;
        QString layerName;
        std::array<bool, kSideCount> ticked;
        QStringList added;
    };
    // For example, "taken twice" already holds TL and TLX, so the toe's left layer becomes TLXX
    // while TR is still free. In "typed name" the leading L of "LSect" is expected to become G.
    const std::vector<Case> cases = {
        {"toe only", {}, "G-00-000-01-500", only({Side::Toe}), {"G-00-000-01-500TL", "G-00-000-01-500TR"}},
        {"taken", {"G-00-000-01-500TL"}, "G-00-000-01-500", only({Side::Toe}),
         {"G-00-000-01-500TLX", "G-00-000-01-500TR"}},
        {"taken twice", {"G-00-000-01-500TL", "G-00-000-01-500TLX"}, "G-00-000-01-500", only({Side::Toe}),
         {"G-00-000-01-500TLXX", "G-00-000-01-500TR"}},
        // a longer name passed earlier in the drawing's order is still taken
        {"taken in any order", {"G-00-000-01-500TLX", "G-00-000-01-500TL"}, "G-00-000-01-500", only({Side::Toe}),
         {"G-00-000-01-500TLXX", "G-00-000-01-500TR"}},
        {"letter case", {"g-00-000-01-500tl"}, "G-00-000-01-500", only({Side::Toe}),
         {"G-00-000-01-500TLX", "G-00-000-01-500TR"}},
        {"typed name", {}, "LSect", only({Side::PropGut}), {"GSectPL", "GSectPR"}},
        {"every option", {}, "G-1", only({Side::PropGut, Side::Gut, Side::Carg, Side::Toe, Side::Berm}),
         {"G-1PL", "G-1PR", "G-1GL", "G-1GR", "G-1CL", "G-1CR", "G-1TL", "G-1TR", "G-1BL", "G-1BR"}},
        {"none", {}, "G-1", only({}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad::Document d;
        for (const QString& name : c.existing) d.Layers().Add(name)->setLayerOn(false);
        const QStringList before = layerNames(d);
        SideLayers refs;
        // Preset so that a side left unticked can be seen to keep its earlier reference.
        refs.left[size_t(Side::Carg)] = "kept";
        addSideLayers(d, c.layerName, c.ticked, refs);
        // Besides checking the names, this shows that nothing else was added and that the new
        // layers come after the ones already there.
        EXPECT_EQ(layerNames(d).mid(before.size()), c.added);
        for (const QString& name : c.added) EXPECT_TRUE(d.Layers().find(name)->LayerOn()) << name.toStdString();
        // the references of the ticked options name the new layers; the
        // others keep what they held
        QStringList kept;
        // Walking kLayerOrder with left before right must reproduce the added list, which ties the
        // order of adding to kLayerOrder.
        for (Side side : kLayerOrder)
            if (c.ticked[size_t(side)]) kept << refs.of(side, false) << refs.of(side, true);
        EXPECT_EQ(kept, c.added);
        if (!c.ticked[size_t(Side::Carg)]) {
            EXPECT_EQ(refs.of(Side::Carg, false), "kept");
        }
    }
}

// Eleven chainages from 0 to 1000 every 100, shown for the range 00-000 to 01-000 at 1000.
class SheetLayers : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        for (int m = 0; m <= 1000; m += 100) project.add(chn(m), 100, 100.5);
        useRange("00-000", "01-000", "1000");
        show();
    }
};

TEST_F(SheetLayers, TheSheetTakesAFreeLayerAndSwitchesTheOthersOff) {
    cad::Document d;
    // Both "g-00-000-01-000" and the X name take the base name, since case is ignored, so the
    // sheet is expected on the XX name.
    for (const char* name : {"Notes", "NOTICE", "g-00-000-01-000", "G-00-000-01-000X", "Plan"}) d.Layers().Add(name);
    d.Layers().find("NOTICE")->setLayerOn(false);
    boxes.setSide(Side::Toe, true);
    QStringList failures;
    ASSERT_TRUE(drawSheet(d, table, boxes, refs, data, failures).drawn);
    EXPECT_EQ(failures, QStringList());
    // The box shows the name the sheet went to; the sheet is on it.
    EXPECT_EQ(boxes.txtPLName, "G-00-000-01-000XX");
    EXPECT_EQ(d.ActiveLayer()->Name(), "G-00-000-01-000XX");
    for (const auto& e : d.ModelSpace())
        EXPECT_TRUE(e->Layer() == "G-00-000-01-000XX" || e->Layer().startsWith("G-00-000-01-000XXT"));
    // Only "0", "Notes" and the new layers are expected on; "NOTICE" was off before the draw.
    const std::map<QString, bool> expected = {{"0", true},          {"Notes", true},
                                              {"NOTICE", false},     {"g-00-000-01-000", false},
                                              {"G-00-000-01-000X", false}, {"Plan", false},
                                              {"G-00-000-01-000XX", true}, {"G-00-000-01-000XXTL", true},
                                              {"G-00-000-01-000XXTR", true}};
    std::map<QString, bool> on;
    // "Defpoints" is left out, so its state is not checked.
    for (const auto& l : d.Layers())
        if (l->Name() != "Defpoints") on[l->Name()] = l->LayerOn();
    EXPECT_EQ(on, expected);
}

TEST_F(SheetLayers, TypedTextsCannotBreakTheDrawingFile) {
    // Each of <, >, /, the newline, : and the quotes becomes _, giving "A_b__c_d__e_"; the berm's
    // left layer takes G in place of the leading A, plus BL.
    boxes.txtPLName = "A<b>/c\nd:\"e\"";
    boxes.cboFrChn = "  00-000\r\n\"x\"" + QString(300, u'9') + "  ";
    boxes.setSide(Side::Berm, true);
    boxes.txtDtm = "100";
    data.nameOfWork = "Road {A}\\B\nline two";
    const auto d = drawn();
    EXPECT_EQ(boxes.txtPLName, "A_b__c_d__e_");
    const auto read = savedAndRead(*d, dir.filePath("LRod.dxf"));
    EXPECT_TRUE(read->Layers().find("A_b__c_d__e_"));
    EXPECT_TRUE(read->Layers().find("G_b__c_d__e_BL"));
    EXPECT_EQ(entities<cad::MText>(*read, cad::EntityKind::MText)[0]->TextString(), "Name of Work : Road {A}\\B\nline two");
    const QJsonObject ez = ezdxfReport(dir.filePath("LRod.dxf"));
    // After the skip, the file is expected to pass ezdxf's audit with no findings and to carry
    // exactly one xdata entry.
    if (ez.isEmpty()) GTEST_SKIP() << "python3 with ezdxf is not installed";
    EXPECT_EQ(ez["audit"].toArray().size(), 0) << QJsonDocument(ez["audit"].toArray()).toJson().toStdString();
    ASSERT_EQ(ez["xdata"].toArray().size(), 1);
}

} // namespace
} // namespace lsecttest

// The drawing templates and the roadside symbol library shipped in resources/.
#include "platform/cad/Document.h"
#include "platform/cad/Geometry.h"
#include "platform/files/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace cad;

namespace {
// Resources are read from the source tree given at build time by ORVANE_SOURCE_DIR, not from an
// installed copy.
QString resource(const QString& name) { return QDir(QStringLiteral(ORVANE_SOURCE_DIR "/resources")).filePath(name); }
} // namespace

TEST(DrawingResources, TemplatesHoldTheLayersAndLineTypesTheDrawingsRelyOn) {
    for (const char* name : {"rod.dxf", "rod1.dxf"}) {
        SCOPED_TRACE(name);
        const auto d = Document::open(resource(name));
        // Layer "0" must come first in the layer table of both templates.
        EXPECT_EQ(d->Layers().Item(0)->Name(), "0");
        EXPECT_NE(d->Layers().find("Notplot"), nullptr);
        EXPECT_NE(d->Linetypes().find("DASHED"), nullptr);
        EXPECT_NE(d->Linetypes().find("CENTER"), nullptr);
    }
    // The cross-section sheet: the row labels of the data table on layer "0".
    const auto rod = Document::open(resource("rod.dxf"));
    QStringList labels;
    // Only texts on layer "0" are collected; the kind is checked before the cast to Text.
    for (const auto& e : rod->ModelSpace())
        if (e->kind() == EntityKind::Text && e->Layer() == "0") labels << static_cast<Text&>(*e).TextString();
    for (const char* label : {"DEPTH OF CUTTING", "HEIGHT OF BANK", "FORMATION LEVEL", "GROUND OR ROAD SURFACE LEVEL",
                              "DISTANCE IN M."})
        EXPECT_TRUE(labels.contains(label)) << label;
}

TEST(DrawingResources, EverySymbolInsertsWithItsThreeAttributes) {
    const QStringList structures = {"CD-Work", "Brdg", "Cs-Rd", "Sl-Rd", "Sr-Rd", "Oth-Cntr"};
    const QStringList features = {"Ele-Pole", "Tel-Pole", "Tree", "Struct", "Wel", "E-Tr", "T-St", "Km-Stone", "I-Sign",
                                  "Warn-Sign", "Mand-Sign", "OFC", "Temple", "Jal-Kumbh", "Ele-Tw", "Bus-Stop", "Other"};
    Document plan;
    const QString folder = QDir::toNativeSeparators(QStringLiteral(ORVANE_SOURCE_DIR "/resources"));
    for (const QString& name : structures + features) {
        SCOPED_TRACE(name.toStdString());
        // As the plan drawing names them: the folder, a backslash and ".dwg".
        BlockReference* ref = plan.ModelSpace().InsertBlock({0, 0, 0}, folder + "\\" + name + ".dwg", 1, 1, 1, 0);
        const auto atts = ref->GetAttributes();
        ASSERT_EQ(atts.size(), 3u);
        EXPECT_EQ(atts[0]->TagString(), "CHN");
        EXPECT_EQ(atts[1]->TagString(), "SIDE");
        EXPECT_EQ(atts[2]->TagString(), "REM");
    }
    // 6 structures plus 17 features: each insertion adds exactly one block definition and nothing
    // else.
    EXPECT_EQ(plan.Blocks().Count(), 23);
    // Structures are one unit long along X and one unit wide along Y, centred
    // on the insertion point, so that their scales give length and width.
    for (const QString& name : structures) {
        SCOPED_TRACE(name.toStdString());
        Bounds b;
        // Attribute definitions are left out of the bounds, so only the symbol's drawn geometry
        // sets its size.
        for (const auto& e : *plan.Blocks().Item(name))
            if (e->kind() != EntityKind::AttributeDefinition) b.add(entityBounds(*e));
        // minX + maxX near zero means the symbol is centred on X; CD-Work and Brdg run 1.3 along
        // X, the others 1.0.
        EXPECT_NEAR(b.minX + b.maxX, 0, 1e-9);
        EXPECT_NEAR(b.maxX - b.minX, name == "CD-Work" || name == "Brdg" ? 1.3 : 1.0, 1e-9);
        EXPECT_LE(b.maxY - b.minY, 1.3 + 1e-9);
    }
    const auto north = Document::open(resource("North.dxf"));
    const Bounds nb = listBounds(north->ModelSpace());
    EXPECT_GT(nb.maxY, 1.5); // points to +Y
}

TEST(DrawingResources, TheProgramFolderHoldsTemplatesAndSymbols) {
    for (const char* name : {"rod.dxf", "rod1.dxf", "North.dxf", "CD-Work.dxf", "Other.dxf", "Bus-Stop.dxf"})
        EXPECT_TRUE(QFileInfo::exists(files::programFile(name))) << name;
    Document plan;
    // A rotation of -30 degrees, turned into radians.
    BlockReference* north = plan.ModelSpace().InsertBlock({5, 45, 0}, files::programFolder() + "\\North.dwg", 1, 1, 1,
                                                          -30 * Pi / 180);
    EXPECT_EQ(north->Name(), "North");
    EXPECT_FALSE(north->HasAttributes());
}

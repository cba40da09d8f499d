// The drawing model as the drawing commands use it: tables, entities,
// extended data, block insertion, system variables and picks.
#include "platform/cad/Application.h"
#include "platform/cad/ScriptedPicks.h"
#include "platform/vb/VbError.h"
#include "tests/support/ErrorOf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cad;
using testsupport::errorOf;

// Item(0) is layer "0", which the Document already holds, so the two additions make a count of 3.
// Add("PLAN") returns the existing pointer and makes nothing.
TEST(CadLayers, AddFindsExistingIgnoringCaseAndKeepsCreationOrder) {
    Document d;
    Layer* plan = d.Layers().Add("Plan");
    Layer* planX = d.Layers().Add("PlanX");
    EXPECT_EQ(d.Layers().Add("PLAN"), plan);
    EXPECT_EQ(d.Layers().Item("planx"), planX);
    ASSERT_EQ(d.Layers().Count(), 3);
    EXPECT_EQ(d.Layers().Item(0)->Name(), "0");
    EXPECT_EQ(d.Layers().Item(1)->Name(), "Plan");
    EXPECT_EQ(d.Layers().Item(2)->Name(), "PlanX");
    // Item by name raises for a missing name, whereas find returns nullptr.
    EXPECT_EQ(errorOf([&] { d.Layers().Item("Missing"); }), err::KeyNotFound);
}

TEST(CadLayers, InvalidNamesAreRefused) {
    Document d;
    // One name per forbidden character, plus the empty name, a newline as a control character, and
    // 256 characters, one past the limit.
    const QStringList bad = {"", "a<b", "a>b", "a/b", "a\\b", "a\"b", "a:b", "a;b", "a?b", "a*b",
                             "a|b", "a,b", "a=b", "a`b", "a\nb", QString(256, 'x')};
    for (const QString& name : bad) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(errorOf([&] { d.Layers().Add(name); }), err::InvalidInput);
    }
    // Only layer "0" remains, so no refused Add left a record behind.
    EXPECT_EQ(d.Layers().Count(), 1);
    // Spaces, hyphens, dots and parentheses are all allowed in a name.
    EXPECT_NO_THROW(d.Layers().Add("G-00-000-01-000 X.y (L)"));
}

TEST(CadLayers, UniqueNamesAppendXUntilFree) {
    Document doc;
    // While the base is free, n = 0 returns it unchanged.
    EXPECT_EQ(doc.Layers().uniqueName("00-020"), "00-020");
    doc.Layers().Add("00-020");
    doc.Layers().Add("00-020x");
    // Tried in turn: "00-020" is taken; "00-020X" matches "00-020x" once case is folded;
    // "00-020XX" is free.
    EXPECT_EQ(doc.Layers().uniqueName("00-020"), "00-020XX");   // "00-020X" is taken, case ignored
    EXPECT_EQ(doc.Layers().uniqueName("a/b:c"), "a_b_c");
    EXPECT_EQ(doc.Layers().uniqueName(""), "_");
    // The 300 characters are cut to 255 before any suffix.
    EXPECT_TRUE(isValidSymbolName(doc.Layers().uniqueName(QString(300, u'x'))));
    // Names at full length still find a free one.
    const QString full(255, u'X');
    // The first call returns the 255 "X"s. After that, n = 1..64 all give that same taken string,
    // so each call ends on a counted suffix such as "X65" or "X66". The count is layer "0", the
    // two added above and these 70.
    for (int i = 0; i < 70; ++i) doc.Layers().Add(doc.Layers().uniqueName(full));
    EXPECT_EQ(doc.Layers().Count(), 1 + 2 + 70);
}

TEST(CadLayers, StateAndCurrentLayer) {
    Document d;
    Layer* l = d.Layers().Add("Chn");
    l->setLayerOn(false);
    l->setLock(true);
    l->setColor(3);
    EXPECT_FALSE(l->LayerOn());
    EXPECT_TRUE(l->Lock());
    EXPECT_EQ(l->Color(), 3);
    // The range is 1 to 255, so 0 is refused and the colour stays 3.
    EXPECT_EQ(errorOf([&] { l->setColor(0); }), err::InvalidArgument);
    // A new text takes the active layer, and CLAYER reports its name.
    d.setActiveLayer(l);
    EXPECT_EQ(d.GetVariable("CLayer").toString(), "Chn");
    Text* t = d.ModelSpace().AddText("x", {0, 0, 0}, 1);
    EXPECT_EQ(t->Layer(), "Chn");
    // Setting CLAYER moves the active layer as well.
    d.SetVariable("CLAYER", "0");
    EXPECT_EQ(d.ActiveLayer()->Name(), "0");
    // A failed setLayer leaves the entity on its old layer.
    EXPECT_EQ(errorOf([&] { t->setLayer("Nowhere"); }), err::KeyNotFound);
    EXPECT_EQ(t->Layer(), "Chn");
}

TEST(CadLinetypes, LoadingTwiceIsToldApart) {
    Document d;
    // A default line type exists and is found in upper case.
    EXPECT_NE(d.Linetypes().find("CONTINUOUS"), nullptr);
    d.Linetypes().Load("CENTER", "acad.lin");
    try {
        // The second load differs only in case and still counts as a duplicate.
        d.Linetypes().Load("center", "acad.lin");
        FAIL() << "second load accepted";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), err::DuplicateRecord);
        EXPECT_EQ(e.description(), "Duplicate record name");
    }
    d.Linetypes().Load("DASHED", "acad.lin");
    // A name the library lacks is InvalidInput, not DuplicateRecord.
    EXPECT_EQ(errorOf([&] { d.Linetypes().Load("NOSUCH", "acad.lin"); }), err::InvalidInput);
    LWPolyline* p = d.ModelSpace().AddLightWeightPolyline({0, 0, 1, 1});
    p->setLinetype("dashed");
    // The entity stores the record's spelling, not the one it was given.
    EXPECT_EQ(p->Linetype(), "DASHED");
    // HIDDEN is in the library but not loaded into this drawing.
    EXPECT_EQ(errorOf([&] { p->setLinetype("HIDDEN"); }), err::KeyNotFound);
}

TEST(CadStyles, DimensionAndTextStylesAdd) {
    Document d;
    DimStyle* s = d.DimStyles().Add("TovrikPelmun");
    EXPECT_EQ(d.DimStyles().Add("tovrikpelmun"), s);
    // A count of 2 means one dimension style already existed; the second Add differs only in case
    // and makes nothing.
    EXPECT_EQ(d.DimStyles().Count(), 2);
    EXPECT_NE(d.TextStyles().find("standard"), nullptr);
}

TEST(CadEntities, KindsNamesAndCoordinates) {
    Document d;
    ModelSpace& ms = d.ModelSpace();
    LWPolyline* lw = ms.AddLightWeightPolyline({0, 0, 10, 0, 10, 5});
    Polyline3D* p3 = ms.Add3DPoly({0, 0, 1, 5, 5, 2});
    Text* t = ms.AddText("100", {-1, 0, 0}, 0.2);
    struct Case { Entity* e; const char* name; };
    // Each entity is paired with the name both EntityName and ObjectName must give.
    const Case cases[] = {{ms.AddLine({0, 0, 0}, {1, 1, 0}), "AcDbLine"}, {lw, "AcDbPolyline"},
                          {p3, "AcDb3dPolyline"}, {t, "AcDbText"},
                          {ms.AddMText({0, 0, 0}, 5, "m"), "AcDbMText"}, {ms.AddPoint({1, 2, 3}), "AcDbPoint"},
                          {ms.AddCircle({0, 0, 0}, 2), "AcDbCircle"}, {ms.AddArc({0, 0, 0}, 2, 0, Pi), "AcDbArc"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.e->EntityName(), c.name);
        EXPECT_EQ(c.e->ObjectName(), c.name);
    }
    EXPECT_EQ(lw->Coordinates(), (std::vector<double>{0, 0, 10, 0, 10, 5}));
    EXPECT_EQ(p3->Coordinates(), (std::vector<double>{0, 0, 1, 5, 5, 2}));
    // A text has no vertex list, so Coordinates is not supported for it.
    EXPECT_EQ(errorOf([&] { t->Coordinates(); }), err::NotSupported);
    // A polyline needs two vertices.
    EXPECT_EQ(errorOf([&] { ms.AddLightWeightPolyline({0, 0}); }), err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { ms.AddLightWeightPolyline({0, 0, 1}); }), err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { ms.Add3DPoly({0, 0, 0}); }), err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { ms.AddText("x", {0, 0, 0}, 0); }), err::InvalidArgument);
    // An entity's colour range is 0 to 256, wider than a layer's 1 to 255.
    EXPECT_EQ(errorOf([&] { lw->setColor(257); }), err::InvalidArgument);
    lw->setColor(256);
    lw->setColor(0);
    EXPECT_EQ(lw->Color(), 0);
}

TEST(CadEntities, TextPropertiesAndAlignment) {
    Document d;
    Text* t = d.ModelSpace().AddText("FORMATION LEVEL", {0, 0, 0}, 0.25);
    t->setScaleFactor(0.81);
    t->setRotation(Pi / 2);
    t->setObliqueAngle(0.14);
    t->setVerticalAlignment(AlignVMiddle);
    t->setHorizontalAlignment(AlignRight);
    t->setTextAlignmentPoint({-0.4, -3.0, 0});
    // With alignments set, anchor() gives the alignment point rather than the insertion point.
    EXPECT_TRUE(t->isAligned());
    EXPECT_EQ(t->anchor(), (Point3{-0.4, -3.0, 0}));
    // 6 is past the highest horizontal alignment the setter accepts.
    EXPECT_EQ(errorOf([&] { t->setHorizontalAlignment(6); }), err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { t->setScaleFactor(0); }), err::InvalidArgument);
    MText* m = d.ModelSpace().AddMText({0, 0, 0}, 50, "Name of Work : X");
    EXPECT_DOUBLE_EQ(m->Height(), 2.5); // the drawing's default text size
    EXPECT_EQ(m->AttachmentPoint(), int(AttachTopLeft));
}

TEST(CadEntities, ArcAnglesAreKeptWithinOneTurn) {
    Document d;
    // Angles are reduced into one turn: -Pi/2 + 2Pi = 1.5Pi, and 2Pi + Pi/4 = Pi/4.
    Arc* a = d.ModelSpace().AddArc({0, 0, 0}, 1, -Pi / 2, 2 * Pi + Pi / 4);
    EXPECT_NEAR(a->StartAngle(), 1.5 * Pi, 1e-12);
    EXPECT_NEAR(a->EndAngle(), Pi / 4, 1e-12);
}

TEST(CadXData, SetAndGetByApplication) {
    Document d;
    Text* t = d.ModelSpace().AddText("100", {-1, 0, 0}, 0.2);
    // Code 1001 opens a group with the application name, and setting the data registers the
    // application.
    t->SetXData({1001, 1000}, {"MY_APP", "02-540"});
    EXPECT_NE(d.RegisteredApplications().find("MY_APP"), nullptr);
    QList<int16_t> codes;
    QVariantList values;
    t->GetXData("MY_APP", codes, values);
    EXPECT_EQ(codes, (QList<int16_t>{1001, 1000}));
    EXPECT_EQ(values, (QVariantList{"MY_APP", "02-540"}));
    // A second application keeps the first; setting an application again replaces its group.
    t->SetXData({1001, 1070, 1040, 1010}, {"OTHER", 7, 2.5, QVariantList{1, 2, 3}});
    // "my_app" replaces the MY_APP group because case is ignored, and the name reads back in its
    // registered spelling.
    t->SetXData({1001, 1000}, {"my_app", "03-000"});
    t->GetXData("MY_APP", codes, values);
    EXPECT_EQ(values, (QVariantList{"MY_APP", "03-000"}));
    // An empty name returns every group; the replaced MY_APP group now follows OTHER.
    t->GetXData("", codes, values);
    EXPECT_EQ(codes, (QList<int16_t>{1001, 1070, 1040, 1010, 1001, 1000}));
    Text* other = d.ModelSpace().AddText("101", {-1, 1, 0}, 0.2);
    other->GetXData("MY_APP", codes, values);
    // A lookup with no match empties lists that were filled by the earlier call.
    EXPECT_TRUE(codes.isEmpty());
    // Lists that do not start with an application name are refused.
    EXPECT_EQ(errorOf([&] { other->SetXData({1000}, {"x"}); }), err::InvalidInput);
    EXPECT_EQ(errorOf([&] { other->SetXData({1001, 1000}, {"A"}); }), err::InvalidInput);
    EXPECT_EQ(errorOf([&] { other->SetXData({1001, 1070}, {"A", 70000}); }), err::InvalidInput);
}

TEST(CadVariables, SetAndGet) {
    Document d;
    d.SetVariable("PDMODE", 35);
    d.SetVariable("pdsize", 0.25);
    d.SetVariable("SDI", 1);
    EXPECT_EQ(d.GetVariable("PDMODE").toInt(), 35);
    EXPECT_DOUBLE_EQ(d.GetVariable("PDSIZE").toDouble(), 0.25);
    // The errors are a text for an integer variable, an unknown variable, and a layer that does
    // not exist.
    EXPECT_EQ(errorOf([&] { d.SetVariable("PDMODE", "two"); }), err::InvalidInput);
    EXPECT_EQ(errorOf([&] { d.SetVariable("NOSUCHVAR", 1); }), err::InvalidInput);
    EXPECT_EQ(errorOf([&] { d.SetVariable("CLAYER", "Missing"); }), err::KeyNotFound);
}

class CadFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QTemporaryDir dir_;
};

TEST_F(CadFiles, InsertBlockFromFileWithAttributesInDefinitionOrder) {
    {
        Document sym;
        sym.ModelSpace().AddLightWeightPolyline({-0.5, -0.5, 0.5, -0.5, 0.5, 0.5, -0.5, 0.5})->setClosed(true);
        sym.ModelSpace().AddAttribute(0.2, 0, "Chainage", {0, 1, 0}, "CHN", "00-000");
        sym.ModelSpace().AddAttribute(0.2, 0, "Side", {0, 1.3, 0}, "SIDE", "");
        sym.ModelSpace().AddAttribute(0.2, 0, "Remark", {0, 1.6, 0}, "REM", "--");
        sym.SaveAs(path("CD-Work.dxf"));
    }
    Document d;
    d.Layers().Add("Plan");
    d.setActiveLayer(d.Layers().Item("Plan"));
    // The legacy path form: a backslash and the ".dwg" extension.
    BlockReference* ref = d.ModelSpace().InsertBlock({4, 40, 0}, dir_.path() + "\\CD-Work.dwg", 0.8, 1, 1, 0);
    EXPECT_EQ(ref->Name(), "CD-Work");
    const auto atts = ref->GetAttributes();
    ASSERT_EQ(atts.size(), 3u);
    EXPECT_EQ(atts[0]->TagString(), "CHN");
    EXPECT_EQ(atts[1]->TagString(), "SIDE");
    EXPECT_EQ(atts[2]->TextString(), "--");
    // The definition's (0, 1, 0) is moved by the insertion point (4, 40, 0).
    EXPECT_EQ(atts[0]->InsertionPoint(), (Point3{4, 41, 0}));
    // Attributes take the active layer, not the one they had in the symbol file.
    EXPECT_EQ(atts[0]->Layer(), "Plan");
    atts[0]->setTextString("00-040");
    atts[1]->setTextString("Right - 8");
    ref->Update();
    // A second insertion reuses the block; a name alone finds it too.
    d.ModelSpace().InsertBlock({0, 0, 0}, dir_.path() + "/cd-work.dxf", 1, 1, 1, 0);
    d.ModelSpace().InsertBlock({0, 0, 0}, "CD-WORK", 1, 1, 1, 0);
    EXPECT_EQ(d.Blocks().Count(), 1);
    try {
        d.ModelSpace().InsertBlock({0, 0, 0}, dir_.path() + "\\Brdg.dwg", 1, 1, 1, 0);
        FAIL() << "missing block file inserted";
    } catch (const vb::Error& e) {
        // The number is compared both as the unsigned 32-bit pattern and as the signed int it
        // becomes.
        EXPECT_EQ(e.number(), int(0x8020004Au));
        EXPECT_EQ(e.number(), -2145386422);
    }
    EXPECT_EQ(errorOf([&] { d.ModelSpace().InsertBlock({0, 0, 0}, "NoSuchBlock", 1, 1, 1, 0); }), err::KeyNotFound);
}

TEST_F(CadFiles, DocumentsStayOpenAndSaveReplacesTheFile) {
    Application& app = Application::instance();
    // The Application is one instance shared by all tests, so the open documents are cleared
    // before and after.
    app.Documents().CloseAll();
    {
        Document d;
        d.ModelSpace().AddPoint({1, 1, 0});
        d.SaveAs(path("Road.dwg")); // written as Road.dxf
    }
    ASSERT_TRUE(QFile::exists(path("Road.dxf")));
    Document* a = app.Documents().Open(path("Road.dxf"));
    a->ModelSpace().AddPoint({2, 2, 0});
    EXPECT_FALSE(a->Saved());
    // Opening the path again in other case returns the already open document with its unsaved
    // point.
    Document* b = app.Documents().Open(path("ROAD.DXF"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->ModelSpace().Count(), 2); // the unsaved point is still there
    b->Save();
    EXPECT_TRUE(b->Saved());
    // Save replaced Road.dxf and left no second file.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"Road.dxf"});
    EXPECT_EQ(Document::open(path("Road.dxf"))->ModelSpace().Count(), 2);
    EXPECT_EQ(errorOf([&] { app.Documents().Open(path("LRod.dxf")); }), err::FilerError);
    // A failed open leaves the active document as it was.
    EXPECT_EQ(app.Documents().active(), a);
    app.Documents().CloseAll();
    // With nothing open, the application supplies a new drawing. It has no file, so Save raises
    // FilerError.
    EXPECT_NE(app.ActiveDocument(), nullptr); // an empty drawing when none is open
    EXPECT_EQ(app.ActiveDocument()->Name(), "Drawing1.dxf");
    EXPECT_EQ(errorOf([&] { app.ActiveDocument()->Save(); }), err::FilerError);
    app.Documents().CloseAll();
}

class CadPicks : public ::testing::Test {
protected:
    void SetUp() override {
        // setPicks returns the service it replaces. The raw pointer stays valid while the service
        // owns the ScriptedPicks, and TearDown puts the previous service back.
        auto s = std::make_unique<ScriptedPicks>();
        picks_ = s.get();
        previous_ = setPicks(std::move(s));
    }
    void TearDown() override {
        // Every queued answer must have been used by the test's picks.
        EXPECT_EQ(picks_->pending(), 0);
        setPicks(std::move(previous_));
    }
    ScriptedPicks* picks_ = nullptr;
    std::unique_ptr<PickService> previous_;
};

TEST_F(CadPicks, PointAndPolylineAreReturned) {
    Document d;
    d.ModelSpace().AddCircle({0, 0, 0}, 1);
    LWPolyline* pl = d.ModelSpace().AddLightWeightPolyline({0, 0, 100, 0, 100, 250});
    // Answers are used in queue order, so they match the order of the calls below: point,
    // selection, entity.
    picks_->queuePoint({123.45678, 40, 0});
    picks_->queueSelection(ScriptedPicks::allOf(EntityKind::LWPolyline));
    picks_->queueEntity(ScriptedPicks::last(EntityKind::LWPolyline), {50, 0, 0});

    EXPECT_EQ(d.Utility().GetPoint("Enter/Pick start point for Plan : "), (Point3{123.45678, 40, 0}));
    SelectionSet* ss = d.SelectionSets().Add("SS1");
    // allOf(LWPolyline) leaves out the circle.
    EXPECT_TRUE(ss->SelectOnScreen());
    ASSERT_EQ(ss->Count(), 1);
    EXPECT_EQ(ss->Item(0), pl);
    EXPECT_EQ(ss->Item(0)->EntityName().toLower(), "acdbpolyline");
    Point3 at;
    // The point queued with the entity answer is written to `at`.
    EXPECT_EQ(d.Utility().GetEntity("Select", &at), pl);
    EXPECT_EQ(at, (Point3{50, 0, 0}));
    EXPECT_EQ(picks_->prompts().front(), "Enter/Pick start point for Plan : ");
    // Selection-set names are taken once per drawing.
    EXPECT_EQ(errorOf([&] { d.SelectionSets().Add("ss1"); }), err::DuplicateRecord);
}

TEST_F(CadPicks, CancelledPicksAreToldApart) {
    Document d;
    // One cancel per pick. The point and entity picks raise, while a screen selection returns
    // false and marks itself cancelled.
    picks_->queueCancel();
    picks_->queueCancel();
    picks_->queueCancel();
    EXPECT_EQ(errorOf([&] { d.Utility().GetPoint("Pick"); }), err::PickCancelled);
    SelectionSet* ss = d.SelectionSets().Add("SS1");
    EXPECT_FALSE(ss->SelectOnScreen());
    EXPECT_TRUE(ss->cancelled());
    EXPECT_EQ(ss->Count(), 0);
    EXPECT_EQ(errorOf([&] { d.Utility().GetEntity("Pick"); }), err::PickCancelled);
}

TEST_F(CadPicks, ScreenSelectionUsesAFreeNameAndGivesItBack) {
    Document d;
    LWPolyline* pl = d.ModelSpace().AddLightWeightPolyline({0, 0, 100, 0});
    // Taking "ss1" makes the selectOnScreen calls use some other name.
    d.SelectionSets().Add("ss1");   // a name a command keeps
    picks_->queueSelection(ScriptedPicks::allOf(EntityKind::LWPolyline));
    picks_->queueCancel();
    EXPECT_EQ(selectOnScreen(d), (std::vector<Entity*>{pl}));
    // A cancelled selection gives an empty list, not an error.
    EXPECT_TRUE(selectOnScreen(d).empty());
    // Only the kept set is left: the names taken for the picks are free again.
    EXPECT_EQ(d.SelectionSets().Count(), 1);
    EXPECT_NE(d.SelectionSets().Item("SS1"), nullptr);
    EXPECT_EQ(errorOf([&] { d.SelectionSets().Item("SS2"); }), err::KeyNotFound);
}

TEST_F(CadPicks, UnexpectedPickRaises) {
    Document d;
    picks_->queuePoint({1, 1, 0});
    // A point was queued, an entity is asked for.
    EXPECT_EQ(errorOf([&] { d.Utility().GetEntity("Pick"); }), err::InvalidInput);
    EXPECT_EQ(errorOf([&] { d.Utility().GetPoint("Pick"); }), err::InvalidInput); // nothing left
}

// A drawing with every entity kind, layers, line types, a block with
// attributes and extended data is saved as DXF and read back by our reader
// and by an independent one (python3 with ezdxf).
#include "platform/cad/Document.h"
#include "platform/cad/DxfReader.h"
#include "platform/cad/DxfWriter.h"
#include "platform/vb/VbError.h"
#include "tests/support/DxfChecks.h"
#include "tests/support/FullDisk.h"
#include "tests/support/PeerReaders.h"
#include "tests/support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cad;

namespace {

// Python script for the peer reader. Its only argument is the DXF path. It prints one JSON object
// with entity counts per type, layer states, table names, MY_APP extended data keyed by handle,
// insert attributes, text, MText and lightweight polyline properties, the point display mode, the
// file version and any audit errors. Tests read fields of that object by key.
const char* kEzdxfReport = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
counts = {}
for e in msp:
    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
layers = {l.dxf.name: {"on": l.is_on(), "locked": l.is_locked(), "color": l.color, "linetype": l.dxf.linetype} for l in doc.layers}
xdata = {}
for e in msp:
    if e.has_xdata("MY_APP"):
        xdata[e.dxf.handle] = [[c, v] for c, v in e.get_xdata("MY_APP")]
inserts = []
for e in msp.query("INSERT"):
    inserts.append({"name": e.dxf.name, "attribs": [[a.dxf.tag, a.dxf.text] for a in e.attribs]})
texts = [[t.dxf.text, t.dxf.rotation, t.dxf.halign, t.dxf.valign, t.dxf.layer] for t in msp.query("TEXT")]
mtexts = [m.plain_text() for m in msp.query("MTEXT")]
lw = [[list(map(list, p.get_points("xy"))), p.closed, p.dxf.color, p.dxf.linetype] for p in msp.query("LWPOLYLINE")]
auditor = doc.audit()
print(json.dumps({"counts": counts, "layers": layers, "linetypes": sorted(lt.dxf.name for lt in doc.linetypes),
                  "appids": sorted(a.dxf.name for a in doc.appids),
                  "dimstyles": sorted(d.dxf.name for d in doc.dimstyles),
                  "xdata": xdata, "inserts": inserts, "texts": texts, "mtexts": mtexts, "lw": lw,
                  "pdmode": doc.header.get("$PDMODE", 0), "version": doc.dxfversion,
                  "audit_errors": [str(e.message) for e in auditor.errors]}))
)PY";

// Fixture: each test starts from a freshly built drawing in doc_ and its own temporary directory,
// so files written by one test never reach another.
class DxfRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        // If the temporary directory failed, every path() would point somewhere unusable, so the
        // test stops here rather than failing later on file errors.
        ASSERT_TRUE(dir_.isValid());
        build();
    }
    // Joins a file name onto the temporary directory; a test that saves and reopens must pass the
    // same name to both calls.
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // Every kind the drawing commands make, with the properties they set.
    void build() {
        // The order of additions matters because the reader test takes model space entities by
        // index: 0 is the line, 1 the ground polyline, 2 the frame, 3 the 3D polyline, 4 to 7 the
        // four texts, 8 the MText, 9 the point, 10 the circle, 11 the arc and 12 the block
        // reference.
        Document& d = doc_;
        // Line types are loaded before any entity names them; the reader test compares the CENTER
        // pattern with four dash lengths.
        d.Linetypes().Load("DASHED", "acad.lin");
        d.Linetypes().Load("CENTER", "acad.lin");
        // With layer 0 already first, Notplot becomes index 1, which the reader test checks to
        // confirm creation order survives; 0, Notplot, 01-250 and Hidden make the four layers.
        d.Layers().Add("Notplot");
        Layer* chn = d.Layers().Add("01-250");
        chn->setColor(3);
        chn->setLock(true);
        d.Layers().Add("Hidden")->setLayerOn(false);
        d.DimStyles().Add("TovrikPelmun");
        // Header variables; both PDMODE checks expect 35, one through our reader and one through
        // ezdxf's header.
        d.SetVariable("PDMODE", 35);
        d.SetVariable("PDSIZE", 0.25);
        // Until the last line of build(), each entity that sets no layer of its own goes onto
        // 01-250; only the frame sets another.
        d.setActiveLayer(chn);
        ModelSpace& ms = d.ModelSpace();
        ms.AddLine({0, 0, 0}, {10, 5, 0});
        // Lightweight polyline coordinates are flat x,y pairs: these six numbers give three
        // vertices, (-5.5,1.25), (0,2) and (6.125,1.5).
        LWPolyline* ground = ms.AddLightWeightPolyline({-5.5, 1.25, 0, 2, 6.125, 1.5});
        ground->setLinetype("CENTER");
        ground->setLinetypeGeneration(true);
        ground->setColor(2);
        // Eight numbers give four vertices; the reader test checks only the closed flag of this
        // entity.
        LWPolyline* frame = ms.AddLightWeightPolyline({-5, -10, 30, -10, 30, 8, -5, 8});
        frame->setClosed(true);
        frame->setLayer("Notplot");
        // Nine numbers give three x,y,z vertices; this comes back with object name AcDb3dPolyline
        // and ezdxf counts it as POLYLINE, not LWPOLYLINE.
        ms.Add3DPoly({100.5, 200.25, 10.125, 110, 205, 11, 120, 210, 12.5});
        // Rotation, width factor, oblique angle and color are all set, so a reader that drops any
        // one of them fails a comparison; angles are in radians.
        Text* level = ms.AddText("101.500", {0.1, -4.32, 0}, 0.2);
        level->setRotation(Pi / 2);
        level->setScaleFactor(0.81);
        level->setObliqueAngle(0.14);
        level->setColor(5);
        // The reader test compares the alignment point set here, not the insertion point given to
        // AddText, along with both alignment values.
        Text* caption = ms.AddText("FORMATION LEVEL", {0, 0, 0}, 0.25);
        caption->setVerticalAlignment(AlignVMiddle);
        caption->setHorizontalAlignment(AlignRight);
        caption->setTextAlignmentPoint({-0.4, -3.0, 0});
        Text* label = ms.AddText("100", {-1, 0, 0}, 0.2);
        // Extended data as parallel lists of group codes and values: 1001 holds the application
        // name and 1000 a string. The ezdxf test also expects MY_APP among the file's application
        // IDs.
        label->SetXData({1001, 1000}, {"MY_APP", "02-540"});
        // The handle is kept so the reader test can find this text in the reopened drawing by
        // handle instead of by index.
        labelHandle_ = label->handle();
        // User text with control characters and characters outside Windows-1252.
        ms.AddText(QString::fromUtf8("Tab\there\r\nand € Ω"), {0, 20, 0}, 1);
        // Braces, a backslash and a newline; both tests expect this exact string back, from our
        // reader and from ezdxf's plain_text().
        MText* work = ms.AddMText({0, -12, 0}, 50, QString::fromUtf8("Name of Work : Road {A}\\B\nSecond line"));
        work->setAttachmentPoint(AttachMiddleCenter);
        ms.AddPoint({5, 5, 1.5});
        ms.AddCircle({1, 1, 0}, 0.5);
        ms.AddArc({2, 2, 0}, 1.5, 0, Pi / 2);
        // The block holds a circle and three attribute definitions, tagged CHN, SIDE and REM; the
        // reference inserted below gets its attributes in this order.
        Block* block = d.Blocks().Add({0, 0, 0}, "Tree");
        block->AddCircle({0, 0, 0}, 0.3);
        block->AddAttribute(0.2, 0, "Chainage", {0.5, 0.4, 0}, "CHN", "00-000");
        // SIDE starts empty and REM with "--"; only the first two are overwritten after insertion,
        // so REM checks that an untouched default reaches the reference.
        block->AddAttribute(0.2, 0, "Side", {0.5, 0.1, 0}, "SIDE", "");
        block->AddAttribute(0.2, 0, "Remark", {0.5, -0.2, 0}, "REM", "--");
        // Scale 1, 1, 1 and rotation 0; atts[0] is CHN and atts[1] is SIDE, following definition
        // order.
        BlockReference* tree = ms.InsertBlock({6, 40.5, 0}, "Tree", 1, 1, 1, 0);
        const auto atts = tree->GetAttributes();
        atts[0]->setTextString("00-060");
        atts[1]->setTextString("Left - 5");
        // The current layer is reset to 0 last, so the reader test expects CLAYER to read "0".
        d.setActiveLayer(d.Layers().Item("0"));
    }

    QTemporaryDir dir_;
    Document doc_;
    // Handle of the label text carrying MY_APP data, set by build().
    uint64_t labelHandle_ = 0;
};

} // namespace

// Saves the fixture drawing, reopens it with our reader and compares tables, header variables and
// each model space entity by index with the drawing in memory.
TEST_F(DxfRoundTrip, OurReaderGetsEverythingBack) {
    doc_.SaveAs(path("LRod.dxf"));
    // The file is checked for duplicate handles before reopening, so a duplicate is reported even
    // if the reader would accept it.
    EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(path("LRod.dxf")));
    const std::unique_ptr<Document> back = Document::open(path("LRod.dxf"));
    const Document& d = *back;

    // Layers in creation order with their state.
    ASSERT_EQ(d.Layers().Count(), 4);
    EXPECT_EQ(d.Layers().Item(1)->Name(), "Notplot");
    const Layer* chn = d.Layers().Item("01-250");
    EXPECT_EQ(chn->Color(), 3);
    EXPECT_TRUE(chn->Lock());
    EXPECT_TRUE(chn->LayerOn());
    EXPECT_FALSE(d.Layers().Item("Hidden")->LayerOn());
    EXPECT_NE(d.Linetypes().find("DASHED"), nullptr);
    EXPECT_EQ(d.Linetypes().find("CENTER")->pattern(), (std::vector<double>{1.25, -0.25, 0.25, -0.25}));
    EXPECT_NE(d.DimStyles().find("TovrikPelmun"), nullptr);
    EXPECT_EQ(d.GetVariable("PDMODE").toInt(), 35);
    EXPECT_DOUBLE_EQ(d.GetVariable("PDSIZE").toDouble(), 0.25);
    EXPECT_EQ(d.GetVariable("CLAYER").toString(), "0");

    // The same entities in the same order, with their handles.
    ASSERT_EQ(d.ModelSpace().Count(), doc_.ModelSpace().Count());
    // Kind, handle and layer must match at each index, so entity order and handles are preserved
    // rather than renumbered.
    for (int i = 0; i < d.ModelSpace().Count(); ++i) {
        EXPECT_EQ(d.ModelSpace().Item(i)->kind(), doc_.ModelSpace().Item(i)->kind()) << i;
        EXPECT_EQ(d.ModelSpace().Item(i)->handle(), doc_.ModelSpace().Item(i)->handle()) << i;
        EXPECT_EQ(d.ModelSpace().Item(i)->Layer(), doc_.ModelSpace().Item(i)->Layer()) << i;
    }
    auto at = [&](int i) { return d.ModelSpace().Item(i); };
    // These static_casts rely on the kinds already matched in the loop above and on the order of
    // additions in build().
    auto& ground = static_cast<const LWPolyline&>(*at(1));
    EXPECT_EQ(ground.Coordinates(), (std::vector<double>{-5.5, 1.25, 0, 2, 6.125, 1.5}));
    EXPECT_EQ(ground.Linetype(), "CENTER");
    EXPECT_TRUE(ground.LinetypeGeneration());
    EXPECT_EQ(ground.Color(), 2);
    EXPECT_TRUE(static_cast<const LWPolyline&>(*at(2)).Closed());
    EXPECT_EQ(at(3)->Coordinates(), (std::vector<double>{100.5, 200.25, 10.125, 110, 205, 11, 120, 210, 12.5}));
    EXPECT_EQ(at(3)->ObjectName(), "AcDb3dPolyline");
    auto& level = static_cast<const Text&>(*at(4));
    EXPECT_EQ(level.TextString(), "101.500");
    EXPECT_NEAR(level.Rotation(), Pi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(level.ScaleFactor(), 0.81);
    EXPECT_NEAR(level.ObliqueAngle(), 0.14, 1e-12);
    EXPECT_EQ(level.Color(), 5);
    auto& caption = static_cast<const Text&>(*at(5));
    EXPECT_EQ(caption.HorizontalAlignment(), int(AlignRight));
    EXPECT_EQ(caption.VerticalAlignment(), int(AlignVMiddle));
    EXPECT_EQ(caption.TextAlignmentPoint(), (Point3{-0.4, -3.0, 0}));
    QList<int16_t> codes;
    QVariantList values;
    // GetXData fills the code and value lists for MY_APP, including the 1001 item that names the
    // application.
    d.entityByHandle(labelHandle_)->GetXData("MY_APP", codes, values);
    EXPECT_EQ(codes, (QList<int16_t>{1001, 1000}));
    EXPECT_EQ(values, (QVariantList{"MY_APP", "02-540"}));
    // Control characters became blanks; other characters came back.
    EXPECT_EQ(static_cast<const Text&>(*at(7)).TextString(), QString::fromUtf8("Tab here  and € Ω"));
    auto& work = static_cast<const MText&>(*at(8));
    // Unlike single-line text, the MText keeps its newline, braces and backslash exactly.
    EXPECT_EQ(work.TextString(), QString::fromUtf8("Name of Work : Road {A}\\B\nSecond line"));
    EXPECT_EQ(work.AttachmentPoint(), int(AttachMiddleCenter));
    EXPECT_DOUBLE_EQ(work.Width(), 50);
    EXPECT_EQ(static_cast<const Point&>(*at(9)).Coordinates3(), (Point3{5, 5, 1.5}));
    EXPECT_DOUBLE_EQ(static_cast<const Circle&>(*at(10)).Radius(), 0.5);
    EXPECT_NEAR(static_cast<const Arc&>(*at(11)).EndAngle(), Pi / 2, 1e-12);
    auto& tree = static_cast<const BlockReference&>(*at(12));
    EXPECT_EQ(tree.Name(), "Tree");
    const auto atts = tree.GetAttributes();
    ASSERT_EQ(atts.size(), 3u);
    EXPECT_EQ(atts[0]->TagString(), "CHN");
    EXPECT_EQ(atts[0]->TextString(), "00-060");
    EXPECT_EQ(atts[1]->TextString(), "Left - 5");
    EXPECT_EQ(atts[2]->TextString(), "--");
    // The attributes on the reference and the three definitions in the block are both expected
    // back.
    EXPECT_EQ(d.Blocks().Item("Tree")->attributeDefinitions().size(), 3u);

    // New entities get handles not used in the file.
    Document& writable = const_cast<Document&>(d);
    uint64_t fresh = writable.ModelSpace().AddPoint({0, 0, 0})->handle();
    // A handle created after reading must be at least the saved document's handle seed.
    EXPECT_GE(fresh, doc_.handseed());
}

// The same file is read by ezdxf; the test is skipped when python3 with ezdxf is not available.
TEST_F(DxfRoundTrip, EzdxfFindsTheSameDrawing) {
    if (!testsupport::havePeer("ezdxf")) GTEST_SKIP() << testsupport::missingPeer("ezdxf");
    doc_.SaveAs(path("LRod.dxf"));
    const QJsonObject r = testsupport::peerJson(QString::fromLatin1(kEzdxfReport), {path("LRod.dxf")});
    EXPECT_EQ(r["version"].toString(), "AC1015");
    const QJsonObject counts = r["counts"].toObject();
    EXPECT_EQ(counts["LINE"].toInt(), 1);
    EXPECT_EQ(counts["LWPOLYLINE"].toInt(), 2);
    EXPECT_EQ(counts["POLYLINE"].toInt(), 1);
    // Four TEXT entities: the level, the caption, the label and the special-character text. The 3D
    // polyline counts as POLYLINE, apart from the two lightweight ones.
    EXPECT_EQ(counts["TEXT"].toInt(), 4);
    EXPECT_EQ(counts["MTEXT"].toInt(), 1);
    EXPECT_EQ(counts["POINT"].toInt(), 1);
    EXPECT_EQ(counts["CIRCLE"].toInt(), 1);
    EXPECT_EQ(counts["ARC"].toInt(), 1);
    EXPECT_EQ(counts["INSERT"].toInt(), 1);
    QJsonObject layers = r["layers"].toObject();
    layers.remove("Defpoints"); // ezdxf adds it when it reads a file
    // QJsonObject keys come back sorted, so this compares the set of layer names, not their order.
    EXPECT_EQ(layers.keys(), (QStringList{"0", "01-250", "Hidden", "Notplot"}));
    EXPECT_TRUE(layers["01-250"].toObject()["locked"].toBool());
    EXPECT_EQ(layers["01-250"].toObject()["color"].toInt(), 3);
    EXPECT_FALSE(layers["Hidden"].toObject()["on"].toBool());
    EXPECT_TRUE(r["linetypes"].toArray().contains("DASHED"));
    EXPECT_TRUE(r["linetypes"].toArray().contains("CENTER"));
    EXPECT_TRUE(r["appids"].toArray().contains("MY_APP"));
    EXPECT_TRUE(r["dimstyles"].toArray().contains("TovrikPelmun"));
    const QJsonObject xdata = r["xdata"].toObject();
    ASSERT_EQ(xdata.size(), 1);
    // Only one entity carries MY_APP data and its handle is not predicted, so the single value is
    // taken whatever its key.
    const QJsonArray items = xdata.begin().value().toArray();
    EXPECT_EQ(items, QJsonArray({QJsonArray{1000, "02-540"}})); // ezdxf leaves out the 1001 item
    const QJsonArray inserts = r["inserts"].toArray();
    ASSERT_EQ(inserts.size(), 1);
    EXPECT_EQ(inserts[0].toObject()["name"].toString(), "Tree");
    EXPECT_EQ(inserts[0].toObject()["attribs"].toArray(),
              QJsonArray({QJsonArray{"CHN", "00-060"}, QJsonArray{"SIDE", "Left - 5"}, QJsonArray{"REM", "--"}}));
    EXPECT_EQ(r["mtexts"].toArray(), QJsonArray{QString::fromUtf8("Name of Work : Road {A}\\B\nSecond line")});
    // Characters outside Windows-1252 are written as \U+XXXX, which ezdxf 0.18
    // shows undecoded in single-line texts.
    bool foundSpecial = false;
    // Either the decoded text or the escaped omega is accepted; in both forms the control
    // characters must already be blanks.
    for (const QJsonValue& t : r["texts"].toArray()) {
        const QString s = t.toArray()[0].toString();
        if (s == QString::fromUtf8("Tab here  and € Ω") || s == QString::fromUtf8("Tab here  and € \\U+03A9"))
            foundSpecial = true;
    }
    EXPECT_TRUE(foundSpecial);
    EXPECT_EQ(r["pdmode"].toInt(), 35);
    // ezdxf's audit must report nothing; on failure its messages are printed as JSON.
    EXPECT_TRUE(r["audit_errors"].toArray().isEmpty()) << QJsonDocument(r["audit_errors"].toArray()).toJson().toStdString();
}

// ezdxf writes a file with entity kinds our model has no class for; the file is read, a circle is
// added, it is saved again, and ezdxf counts the result.
TEST_F(DxfRoundTrip, ForeignEntitiesSurviveReadingAndSaving) {
    if (!testsupport::havePeer("ezdxf")) GTEST_SKIP() << testsupport::missingPeer("ezdxf");
    const char* make = R"PY(
import sys, ezdxf
doc = ezdxf.new("R2000")
msp = doc.modelspace()
doc.layers.new("Survey", dxfattribs={"color": 4})
msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], dxfattribs={"layer": "Survey"})
h = msp.add_hatch(color=2)
h.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)], is_closed=True)
msp.add_spline([(0, 0), (1, 2), (3, 1), (5, 4)])
p = msp.add_polyline2d([(0, 0), (1, 1), (2, 0)])
f = msp.add_polyface()
f.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
t = msp.add_text("x", dxfattribs={"height": 0.5})
doc.appids.new("MY_APP")
t.set_xdata("MY_APP", [(1000, "kept")])
doc.saveas(sys.argv[1])
print("{}")
)PY";
    // The script prints an empty JSON object; only the file it writes is used.
    testsupport::peerJson(QString::fromLatin1(make), {path("foreign.dxf")});
    const std::unique_ptr<Document> d = Document::open(path("foreign.dxf"));
    EXPECT_EQ(d->Layers().Item("Survey")->Color(), 4);
    int lw = 0;
    QStringList raw;
    for (const auto& e : d->ModelSpace()) {
        // Entities without a class of their own come back as Raw and keep their object name;
        // lightweight polylines are counted apart, to show that only the real one has that kind.
        if (e->kind() == EntityKind::Raw) raw << e->ObjectName();
        if (e->kind() == EntityKind::LWPolyline) ++lw;
    }
    EXPECT_EQ(lw, 1);
    // The hatch, the spline, the 2D polyline and the mesh are kept as read,
    // and none of them passes for a lightweight polyline.
    EXPECT_EQ(raw, (QStringList{"AcDbHatch", "AcDbSpline", "AcDb2dPolyline", "AcDbPolyFaceMesh"}));
    // The added circle needs a new handle among those read from the file; the duplicate handle
    // check below would catch a clash.
    d->ModelSpace().AddCircle({0, 0, 0}, 1);
    d->SaveAs(path("again.dxf"));
    EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(path("again.dxf")));
    const QJsonObject r = testsupport::peerJson(QString::fromLatin1(kEzdxfReport), {path("again.dxf")});
    const QJsonObject counts = r["counts"].toObject();
    EXPECT_EQ(counts["HATCH"].toInt(), 1);
    EXPECT_EQ(counts["SPLINE"].toInt(), 1);
    // ezdxf counts both the 2D polyline and the polyface mesh as POLYLINE, so two are expected.
    EXPECT_EQ(counts["POLYLINE"].toInt(), 2);
    EXPECT_EQ(counts["CIRCLE"].toInt(), 1);
    // The foreign text's extended data is still there after our reader and writer.
    EXPECT_EQ(r["xdata"].toObject().size(), 1);
    EXPECT_TRUE(r["audit_errors"].toArray().isEmpty()) << QJsonDocument(r["audit_errors"].toArray()).toJson().toStdString();
}

// The drawing as a program that writes every insertion as a 1 x 1 grid with a
// Z scale of 0, and degree and plus-minus signs as text codes, saves it.
QByteArray otherProgramsStyle(const QByteArray& dxf) {
    // Copies each group code and value pair, rewriting some text values and adding groups to
    // insertions; every pair goes out with CRLF line ends.
    QByteArray out;
    QByteArray type;
    for (auto [code, value] : testsupport::dxfPairs(dxf)) {
        // Code 0 starts each new object, so type holds the type of the object the current pair
        // belongs to.
        if (code == 0) type = value;
        if (code == 1 && (type == "TEXT" || type == "ATTRIB"))
            value.replace("\xB0", "%%D").replace("\xB1", "%%p");
        out += QByteArray::number(code) + "\r\n" + value + "\r\n";
        // After an INSERT's group 30, the Z of its insertion point, it appends scale groups 41 and
        // 42 set to 1 and 43 set to 0. Then come 70 and 71, one column and one row, and 44 and 45,
        // zero spacing.
        if (type == "INSERT" && code == 30) out += "41\r\n1\r\n42\r\n1\r\n43\r\n0\r\n70\r\n1\r\n71\r\n1\r\n44\r\n0\r\n45\r\n0\r\n";
    }
    return out;
}

// Our bytes are rewritten in the other program's style and read back. The result is compared with
// our own bytes read by the same reader: layers, entity kinds and order, texts and insert
// attributes.
TEST_F(DxfRoundTrip, SavedByAnotherProgramTheDrawingKeepsItsInsertsTextsAndLayers) {
    doc_.ModelSpace().AddText(QString::fromUtf8("45° ± 0.5"), {0, 30, 0}, 1);
    const QByteArray ours = dxfBytes(doc_);
    const QByteArray other = otherProgramsStyle(ours);
    // This guards the premise: if the signs were not written as those bytes, the rewrite did
    // nothing and the test would prove nothing.
    ASSERT_TRUE(other.contains("45%%D %%p 0.5"));
    QFile f(path("Road.dxf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(other);
    f.close();
    const std::unique_ptr<Document> back = Document::open(path("Road.dxf"));
    // The same as our own file reads.
    Document mine;
    // The comparison drawing goes through the same reader from our unaltered bytes, so only the
    // rewrite differs between the two sides.
    readDxfBytes(ours, mine);
    QStringList layers, layersBack;
    for (const auto& l : mine.Layers()) layers << l->Name();
    for (const auto& l : back->Layers()) layersBack << l->Name();
    EXPECT_EQ(layersBack, layers);
    ASSERT_EQ(back->ModelSpace().Count(), mine.ModelSpace().Count());
    // The text added at the start of this test is last; the %%D and %%p codes must come back as
    // the degree and plus-minus signs.
    EXPECT_EQ(static_cast<const Text&>(*back->ModelSpace().Item(mine.ModelSpace().Count() - 1)).TextString(),
              QString::fromUtf8("45° ± 0.5"));
    for (int i = 0; i < mine.ModelSpace().Count(); ++i) {
        SCOPED_TRACE(i);
        const Entity& a = *mine.ModelSpace().Item(i);
        const Entity& b = *back->ModelSpace().Item(i);
        ASSERT_EQ(b.kind(), a.kind());
        EXPECT_EQ(b.Layer(), a.Layer());
        if (a.kind() == EntityKind::Text)
            EXPECT_EQ(static_cast<const Text&>(b).TextString(), static_cast<const Text&>(a).TextString());
        if (a.kind() == EntityKind::BlockReference) {
            auto& ra = static_cast<const BlockReference&>(a);
            auto& rb = static_cast<const BlockReference&>(b);
            EXPECT_EQ(rb.Name(), ra.Name());
            // The added one-column, one-row grid must not turn the reference into an array.
            EXPECT_FALSE(rb.isArray());
            ASSERT_EQ(rb.GetAttributes().size(), ra.GetAttributes().size());
            for (size_t k = 0; k < ra.GetAttributes().size(); ++k) {
                EXPECT_EQ(rb.GetAttributes()[k]->TagString(), ra.GetAttributes()[k]->TagString());
                EXPECT_EQ(rb.GetAttributes()[k]->TextString(), ra.GetAttributes()[k]->TextString());
            }
        }
    }
}

TEST_F(DxfRoundTrip, EzdxfReadsAGridOfInsertionsAsItsCopies) {
    if (!testsupport::havePeer("ezdxf")) GTEST_SKIP() << testsupport::missingPeer("ezdxf");
    // Three columns, two rows, spacings 10 and 20: ezdxf should report these values and 3 x 2 = 6
    // copies from multi_insert.
    doc_.ModelSpace().InsertBlock({0, 0, 0}, "Tree", 1, 1, 1, 0)->setArray(3, 2, 10, 20);
    doc_.SaveAs(path("Grid.dxf"));
    const char* script = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
grids = [[e.dxf.column_count, e.dxf.row_count, e.dxf.column_spacing, e.dxf.row_spacing, len(list(e.multi_insert()))]
         for e in doc.modelspace().query("INSERT") if e.mcount > 1]
print(json.dumps({"grids": grids, "audit_errors": [str(e.message) for e in doc.audit().errors]}))
)PY";
    // The script keeps only inserts with mcount above 1, so the fixture's single Tree reference is
    // left out and exactly one grid is expected.
    const QJsonObject r = testsupport::peerJson(QString::fromLatin1(script), {path("Grid.dxf")});
    EXPECT_EQ(r["grids"].toArray(), QJsonArray({QJsonArray{3, 2, 10.0, 20.0, 6}}));
    EXPECT_TRUE(r["audit_errors"].toArray().isEmpty()) << QJsonDocument(r["audit_errors"].toArray()).toJson().toStdString();
}

TEST(DxfReading, DamagedFilesRaiseFilerError) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("bad.dxf");
    // Three damaged inputs: an empty file, plain text and a binary DXF sentinel; each must raise
    // rather than return a document.
    for (const QByteArray& content : {QByteArray(""), QByteArray("not a drawing\nat all\n"),
                                      QByteArray("AutoCAD Binary DXF\r\n\x1a")}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        try {
            Document::open(file);
            // Reached only if open returned; the content is printed to show which input was
            // accepted.
            ADD_FAILURE() << "read: " << content.toStdString();
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), err::FilerError);
            EXPECT_TRUE(e.description().startsWith("'bad.dxf' cannot be read: line 1, ")) << e.description().toStdString();
        }
    }
}

// A drawing saved on a full disk leaves the earlier drawing whole and says
// which file and why (not "Permission denied").
TEST(DxfSave, AFullDiskKeepsTheEarlierDrawingAndSaysSo) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Road.dxf");
    Document small;
    // The small drawing is written first so there is an earlier file that the failed save must
    // leave alone.
    small.SaveAs(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The lambda runs under onFullDisk with a limit of the earlier file's size plus 4096 bytes.
    // The asserts below require that saving 3000 lines raises DiskFull there, without a crash.
    const auto out = testsupport::onFullDisk(before.size() + 4096, [&] {
        Document big;
        for (int i = 0; i < 3000; ++i) big.ModelSpace().AddLine({double(i), 0, 0}, {double(i), 10, 0});
        big.SaveAs(file);
    });
    ASSERT_FALSE(out.crashed);
    ASSERT_TRUE(out.raised);
    EXPECT_EQ(out.number, vb::err::DiskFull);
    EXPECT_EQ(out.description, "The file '" + file + "' could not be written: the disk is full.");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The earlier bytes must be unchanged, so the failed save may not truncate or overwrite the
    // file.
    EXPECT_EQ(f.readAll(), before);
    // Hidden files are listed too, so a temporary or partial file left beside the drawing would
    // fail this check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Road.dxf"});
}

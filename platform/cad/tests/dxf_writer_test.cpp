// The writer's exact output for each kind of entity, and the handle check any
// test can run over a file it wrote.
#include "platform/cad/Document.h"
#include "platform/cad/DxfWriter.h"
#include "tests/support/DxfChecks.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace cad;

namespace {

using Pairs = std::vector<std::pair<int, QByteArray>>;

// "code value" lines of the pairs from `from` up to the pair (0, `end`).
QByteArray linesUntil(const Pairs& pairs, size_t from, const char* end) {
    // Each pair becomes one line "code value" with the code as a plain decimal number, so a pair
    // read as (8, "0") gives "8 0"; the expected texts below are written in this form.
    QByteArray text;
    // Stops at the first pair with code 0 and value `end`; when no such pair follows, every pair
    // to the end of the file is taken.
    for (size_t i = from; i < pairs.size() && !(pairs[i].first == 0 && pairs[i].second == end); ++i)
        text += QByteArray::number(pairs[i].first) + ' ' + pairs[i].second + '\n';
    return text;
}

// The contents of the ENTITIES section.
QByteArray entitiesOf(const QByteArray& dxf) {
    // The ENTITIES section is found as a (0, SECTION) pair followed at once by (2, ENTITIES); its
    // text starts after that name pair, and a file with no such section gives an empty text.
    const Pairs pairs = testsupport::dxfPairs(dxf);
    for (size_t i = 0; i + 1 < pairs.size(); ++i)
        if (pairs[i] == Pairs::value_type{0, "SECTION"} && pairs[i + 1] == Pairs::value_type{2, "ENTITIES"})
            return linesUntil(pairs, i + 2, "ENDSEC");
    return {};
}

// The entities of a block definition of the BLOCKS section.
QByteArray blockBodyOf(const QByteArray& dxf, const char* name) {
    const Pairs pairs = testsupport::dxfPairs(dxf);
    // Each BLOCK is tried in turn, and only its header is searched for the name: the header runs
    // from the BLOCK pair up to the next pair with code 0.
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] != Pairs::value_type{0, "BLOCK"}) continue;
        size_t j = i + 1;
        while (j < pairs.size() && pairs[j].first != 0 && pairs[j] != Pairs::value_type{2, name}) ++j;
        // The header ended, or the file did, without (2, name): this block is another one.
        if (j == pairs.size() || pairs[j].first == 0) continue;
        while (j < pairs.size() && pairs[j].first != 0) ++j;
        return linesUntil(pairs, j, "ENDBLK");
    }
    return {};
}

// The handle of a block record of the TABLES section ("*Model_Space").
QByteArray blockRecordOf(const QByteArray& dxf, const char* name) {
    const Pairs pairs = testsupport::dxfPairs(dxf);
    // The handle of the BLOCK_RECORD being read; it is set only from a code 5 pair that comes
    // right after (0, BLOCK_RECORD).
    QByteArray handle;
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i] == Pairs::value_type{0, "BLOCK_RECORD"} && pairs[i + 1].first == 5) handle = pairs[i + 1].second;
        // A (2, name) pair counts only while a record's handle is held, so the same name in some
        // other object does not match.
        if (pairs[i] == Pairs::value_type{2, name} && !handle.isEmpty()) return handle;
        // Any other object type drops the held handle before its own pairs are read.
        if (pairs[i].first == 0 && pairs[i].second != "BLOCK_RECORD") handle.clear();
    }
    return {};
}

// The expected text with its names put in; a line "5 {new}" takes the
// handle the file has in that place when it is one the writer allocated
// (at or above the drawing's handle seed).
QByteArray resolve(QByteArray expected, const std::map<QByteArray, QByteArray>& names, const QByteArray& actual,
                   uint64_t seed) {
    // The names are replaced as plain substrings wherever they appear, so "{h}" fills both the
    // entity's own "5" line and the "330" owner lines of its vertices or attributes.
    for (const auto& [name, value] : names) expected.replace(name, value);
    QList<QByteArray> lines = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    // Lines are compared by position, and only positions present in both texts are looked at; a
    // difference in length still fails the comparison at the end.
    for (qsizetype i = 0; i < lines.size() && i < got.size(); ++i) {
        if (lines[i] != "5 {new}" || !got[i].startsWith("5 ")) continue;
        bool ok = false;
        // A value that is not hex, or that lies below the seed, leaves "5 {new}" in place and
        // makes the comparison fail. With a seed of 0x2A, "5 2B" is taken and "5 1F" is not.
        if (got[i].mid(2).toULongLong(&ok, 16) >= seed && ok) lines[i] = got[i];
    }
    return lines.join('\n');
}

// Upper-case hex with no leading zeros, so handle 42 becomes "2A".
QByteArray hex(uint64_t h) { return QByteArray::number(qulonglong(h), 16).toUpper(); }

// One entity kind: a label for the trace, how to build it in a fresh document, the exact text
// expected for it, and optionally the block whose body holds it.
struct Case {
    const char* name;
    // Adds the entity; the names its expected text uses besides {ms} and {ps}.
    std::function<std::map<QByteArray, QByteArray>(Document&)> build;
    const char* expected;
    const char* block = nullptr;   // the text is the body of this block, not the ENTITIES section
};

// The usual map: only the built entity's own handle, as "{h}".
std::map<QByteArray, QByteArray> own(const Entity* e) { return {{"{h}", hex(e->handle())}}; }

const Case kCases[] = {
    {"line with its own line type and colour",
     [](Document& d) {
         // The line type is loaded into the drawing before the line names it; the line's "6
         // DASHED" and "62 1" sit between the layer and AcDbLine.
         d.Linetypes().Load("DASHED", "acad.lin");
         Line* l = d.ModelSpace().AddLine({1, 2, 0}, {3.5, -4, 0.25});
         l->setLinetype("DASHED");
         l->setColor(1);
         return own(l);
     },
     R"(0 LINE
5 {h}
330 {ms}
100 AcDbEntity
8 0
6 DASHED
62 1
100 AcDbLine
10 1.0
20 2.0
30 0.0
11 3.5
21 -4.0
31 0.25
)"},
    {"closed lightweight polyline, line type run on, at an elevation",
     [](Document& d) {
         // The vertices are given as flat x, y pairs: (0, 0), (10, 0.25) and (10, 5), which makes
         // the count "90 3".
         LWPolyline* p = d.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0.25, 10, 5});
         p->setClosed(true);
         // Flag 70 is 129: 1 for closed plus 128 for the line type pattern running on through the
         // vertices.
         p->setLinetypeGeneration(true);
         p->setElevation(1.5);
         return own(p);
     },
     R"(0 LWPOLYLINE
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDbPolyline
90 3
70 129
43 0.0
38 1.5
10 0.0
20 0.0
10 10.0
20 0.25
10 10.0
20 5.0
)"},
    {"3D polyline with extended data, its vertices and its end",
     [](Document& d) {
         // Flat x, y, z triples, two vertices; each vertex is written as its own VERTEX record
         // with flag 32 after the polyline's own flag 8, and the polyline's own point stays at
         // zero.
         Polyline3D* p = d.ModelSpace().Add3DPoly({0, 0, 1, 2, 0, 1.5});
         // Each group code goes with the value at the same position; the 1010 point is written as
         // three pairs, 1010, 1020 and 1030.
         p->SetXData({1001, 1000, 1070, 1040, 1010}, {"MY_APP", "note", 7, 2.5, QVariantList{1.0, 2.0, 3.0}});
         return own(p);
     },
     R"(0 POLYLINE
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDb3dPolyline
66 1
10 0.0
20 0.0
30 0.0
70 8
1001 MY_APP
1000 note
1070 7
1040 2.5
1010 1.0
1020 2.0
1030 3.0
0 VERTEX
5 {new}
330 {h}
100 AcDbEntity
8 0
100 AcDbVertex
100 AcDb3dPolylineVertex
10 0.0
20 0.0
30 1.0
70 32
0 VERTEX
5 {new}
330 {h}
100 AcDbEntity
8 0
100 AcDbVertex
100 AcDb3dPolylineVertex
10 2.0
20 0.0
30 1.5
70 32
0 SEQEND
5 {new}
330 {h}
100 AcDbEntity
8 0
)"},
    {"text placed by its alignment point, turned, narrowed and slanted",
     [](Document& d) {
         // The angles go in as radians and come out as degrees: Pi / 2 gives "50 90.0" and Pi / 4
         // gives "51 45.0". Right and middle alignment give "72 2" and "73 2", and the alignment
         // point is written as 11/21/31.
         Text* t = d.ModelSpace().AddText("101.500", {1, 2, 0}, 0.2);
         t->setRotation(Pi / 2);
         t->setScaleFactor(0.8);
         t->setObliqueAngle(Pi / 4);
         t->setHorizontalAlignment(AlignRight);
         t->setVerticalAlignment(AlignVMiddle);
         t->setTextAlignmentPoint({3, 4, 0});
         return own(t);
     },
     R"(0 TEXT
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDbText
10 1.0
20 2.0
30 0.0
40 0.2
1 101.500
50 90.0
41 0.8
51 45.0
7 Standard
72 2
11 3.0
21 4.0
31 0.0
100 AcDbText
73 2
)"},
    {"plain text in Windows-1252 with a character outside it",
     [](Document& d) {
         // The euro sign is written as its single Windows-1252 byte, while the omega, which that
         // code page does not have, is written as the escape \U+03A9.
         return own(d.ModelSpace().AddText(QString::fromUtf8("Road \u20ac \u03a9"), {-1, 0, 0}, 0.25));
     },
     "0 TEXT\n5 {h}\n330 {ms}\n100 AcDbEntity\n8 0\n100 AcDbText\n10 -1.0\n20 0.0\n30 0.0\n40 0.25\n"
     "1 Road \x80 \\U+03A9\n7 Standard\n100 AcDbText\n"},
    {"multiline text with braces, a backslash and a line break",
     [](Document& d) {
         // Braces and the backslash come out escaped as \{, \} and \\, and the line break as \P.
         // Middle-centre attachment gives "71 5", and a rotation of Pi gives "50 180.0".
         MText* m = d.ModelSpace().AddMText({0, -12, 0}, 50, "Name {A}\\B\nSecond");
         m->setAttachmentPoint(AttachMiddleCenter);
         m->setHeight(0.3);
         m->setRotation(Pi);
         return own(m);
     },
     R"(0 MTEXT
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDbMText
10 0.0
20 -12.0
30 0.0
40 0.3
41 50.0
71 5
72 1
1 Name \{A\}\\B\PSecond
7 Standard
50 180.0
)"},
    {"point", [](Document& d) { return own(d.ModelSpace().AddPoint({5, 5, 1.5})); },
     R"(0 POINT
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDbPoint
10 5.0
20 5.0
30 1.5
)"},
    {"circle", [](Document& d) { return own(d.ModelSpace().AddCircle({1, 1, 0}, 0.5)); },
     R"(0 CIRCLE
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDbCircle
10 1.0
20 1.0
30 0.0
40 0.5
)"},
    {"arc with its angles in degrees", [](Document& d) { return own(d.ModelSpace().AddArc({2, 2, 0}, 1.5, 0, Pi / 2)); },
     R"(0 ARC
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDbCircle
10 2.0
20 2.0
30 0.0
40 1.5
100 AcDbArc
50 0.0
51 90.0
)"},
    {"attribute definition in its block",
     [](Document& d) {
         Block* b = d.Blocks().Add({0, 0, 0}, "Tree");
         // The attribute definition is written in the block's body, so the case gives the block
         // name and the expected text reads that body, with the block's handle as owner.
         AttributeDefinition* a = b->AddAttribute(0.2, 0, "Chainage", {0.5, 0.25, 0}, "CHN", "00-000");
         return std::map<QByteArray, QByteArray>{{"{h}", hex(a->handle())}, {"{block}", hex(b->handle())}};
     },
     R"(0 ATTDEF
5 {h}
330 {block}
100 AcDbEntity
8 0
100 AcDbText
10 0.5
20 0.25
30 0.0
40 0.2
1 00-000
7 Standard
100 AcDbAttributeDefinition
3 Chainage
2 CHN
70 0
)",
     "Tree"},
    {"block reference with an attribute and the end of its sequence",
     [](Document& d) {
         Block* b = d.Blocks().Add({0, 0, 0}, "Tree");
         b->AddAttribute(0.2, 0, "Chainage", {0.5, 0.25, 0}, "CHN", "00-000");
         // Scales 2, 2 and 1, no rotation: the attribute moves from (0.5, 0.25) to 6 + 2 × 0.5 = 7
         // and 40.5 + 2 × 0.25 = 41, its height goes from 0.2 to 0.4, and the Z scale of 1 and the
         // zero angle are left out.
         BlockReference* r = d.ModelSpace().InsertBlock({6, 40.5, 0}, "Tree", 2, 2, 1, 0);
         r->GetAttributes()[0]->setTextString("00-060");
         return std::map<QByteArray, QByteArray>{{"{h}", hex(r->handle())},
                                                 {"{a}", hex(r->GetAttributes()[0]->handle())}};
     },
     R"(0 INSERT
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDbBlockReference
66 1
2 Tree
10 6.0
20 40.5
30 0.0
41 2.0
42 2.0
0 ATTRIB
5 {a}
330 {h}
100 AcDbEntity
8 0
100 AcDbText
10 7.0
20 41.0
30 0.0
40 0.4
1 00-060
7 Standard
100 AcDbAttribute
2 CHN
70 0
0 SEQEND
5 {new}
330 {h}
100 AcDbEntity
8 0
)"},
    {"block reference scaled and turned, without attributes",
     [](Document& d) {
         // The block is given a circle so that it has a body; with no attributes the insert
         // carries no "66 1" and no SEQEND.
         d.Blocks().Add({0, 0, 0}, "Tree")->AddCircle({0, 0, 0}, 0.3);
         // Every scale differs from 1 and the angle is not zero, so 41, 42, 43 and 50 are all
         // written.
         return own(d.ModelSpace().InsertBlock({1, 2, 0}, "Tree", 0.5, 2, 3, Pi / 2));
     },
     R"(0 INSERT
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDbBlockReference
2 Tree
10 1.0
20 2.0
30 0.0
41 0.5
42 2.0
43 3.0
50 90.0
)"},
    {"entity of a kind not modelled: its codes as read, new handles for its sequence",
     [](Document& d) {
         // The tags hold the polyline's own codes followed by a VERTEX and a SEQEND, none of them
         // with a handle; the writer adds the polyline's handle, and for each record that follows
         // it adds a new handle and an owner line pointing at the polyline.
         std::vector<RawEntity::Tag> tags{{100, "AcDbEntity"}, {8, "0"},        {100, "AcDb2dPolyline"},
                                          {66, "1"},           {70, "0"},       {0, "VERTEX"},
                                          {100, "AcDbEntity"}, {8, "0"},        {100, "AcDbVertex"},
                                          {10, "1.0"},         {20, "2.0"},     {0, "SEQEND"},
                                          {100, "AcDbEntity"}, {8, "0"}};
         return own(&d.ModelSpace().append(std::make_unique<RawEntity>(d, "POLYLINE", tags, false)));
     },
     R"(0 POLYLINE
5 {h}
330 {ms}
100 AcDbEntity
8 0
100 AcDb2dPolyline
66 1
70 0
0 VERTEX
5 {new}
330 {h}
100 AcDbEntity
8 0
100 AcDbVertex
10 1.0
20 2.0
0 SEQEND
5 {new}
330 {h}
100 AcDbEntity
8 0
)"},
    {"paper-space entity",
     [](Document& d) {
         // The circle is built and placed by hand, and takes a handle from newHandle so that it
         // does not clash with another one; its output carries "67 1" and names the paper-space
         // record as owner.
         auto c = std::make_unique<Circle>(d, Point3{3, 4, 0}, 2);
         c->setLayer("0");
         c->setHandle(d.newHandle());
         d.paperSpace().push_back(std::move(c));
         return own(d.paperSpace().back().get());
     },
     R"(0 CIRCLE
5 {h}
330 {ps}
100 AcDbEntity
67 1
8 0
100 AcDbCircle
10 3.0
20 4.0
30 0.0
40 2.0
)"},
};

} // namespace

TEST(DxfWriter, EachKindOfEntityIsWrittenExactly) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, so the handles and block names of one case never reach
        // another.
        Document d;
        std::map<QByteArray, QByteArray> names = c.build(d);
        const QByteArray dxf = dxfBytes(d);
        // The handle seed is read after the file is written, so handles the writer allocated while
        // writing fall at or above it.
        EXPECT_TRUE(testsupport::uniqueDxfHandles(dxf));
        names["{ms}"] = blockRecordOf(dxf, "*Model_Space");
        // Only the paper-space case uses "{ps}"; it may be empty elsewhere, but the model-space
        // record must be found.
        names["{ps}"] = blockRecordOf(dxf, "*Paper_Space");
        ASSERT_FALSE(names["{ms}"].isEmpty());
        const QByteArray actual = c.block ? blockBodyOf(dxf, c.block) : entitiesOf(dxf);
        // Compared as standard strings so that a mismatch prints both texts in full.
        EXPECT_EQ(resolve(c.expected, names, actual, d.handseed()).toStdString(), actual.toStdString());
    }
}

TEST(DxfWriter, MultilineTextOver250BytesGoesInChunksThatKeepEscapesWhole) {
    const QByteArray a248(248, 'a'), a249(249, 'a'), b300(300, 'b');
    struct Chunked {
        QString text;
        // In order: the 3 chunks, then the closing 1.
        QList<QByteArray> values;   // the 3 chunks and the closing 1
    } cases[] = {
        // "\U+03A9" would start 2 bytes before the cut: the chunk ends before it.
        {QString::fromLatin1(a248) + QChar(0x03A9) + QString::fromLatin1(b300),
         {"3 " + a248, "3 \\U+03A9" + QByteArray(243, 'b'), "1 " + QByteArray(57, 'b')}},
        // "\{" would be cut after its backslash.
        {QString::fromLatin1(a249) + "{" + QString(10, 'c'), {"3 " + a249, "1 \\{" + QByteArray(10, 'c')}},
        {QString(250, 'x'), {"1 " + QByteArray(250, 'x')}},
    };
    for (const Chunked& c : cases) {
        Document d;
        d.ModelSpace().AddMText({0, 0, 0}, 10, c.text);
        QList<QByteArray> values;
        // Only the text's own 3 and 1 lines start this way in an MText written with no other
        // string codes.
        for (const QByteArray& line : entitiesOf(dxfBytes(d)).split('\n'))
            if (line.startsWith("3 ") || line.startsWith("1 ")) values << line;
        EXPECT_EQ(values, c.values);
    }
}

// The handle check finds a handle given twice and one at or above the seed in
// a file the writer made.
TEST(DxfHandles, DuplicatesAndHandlesAboveTheSeedAreFound) {
    Document d;
    const QByteArray line = hex(d.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0})->handle());
    const QByteArray circle = hex(d.ModelSpace().AddCircle({0, 0, 0}, 1)->handle());
    // The file itself uses CRLF line ends and right-aligns each group code in three columns, as in
    // "  5".
    const QByteArray dxf = dxfBytes(d);
    ASSERT_TRUE(testsupport::uniqueDxfHandles(dxf));

    QByteArray twice = dxf;
    // The match includes the CIRCLE line and its code 5, so only the circle's own handle changes;
    // it becomes the line's handle, and owner references that use the same value are left as they
    // are.
    twice.replace("CIRCLE\r\n  5\r\n" + circle + "\r\n", "CIRCLE\r\n  5\r\n" + line + "\r\n");
    EXPECT_EQ(testsupport::dxfHandleFaults(twice), QStringList{"handle " + line + " appears more than once"});

    QByteArray high = dxf;
    // The circle's handle is replaced by FFFFF, which the check reports as not below the file's
    // $HANDSEED.
    high.replace("CIRCLE\r\n  5\r\n" + circle + "\r\n", "CIRCLE\r\n  5\r\nFFFFF\r\n");
    EXPECT_EQ(testsupport::dxfHandleFaults(high), QStringList{"handle FFFFF is not below $HANDSEED"});
}

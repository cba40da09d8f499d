// Drawings that come from elsewhere: damaged files refused with their line,
// handles and block nesting that cannot hurt the program, and what other
// programs write (grids of insertions, a Z scale of 0, text codes and
// multiline-text escapes).
#include "platform/cad/Document.h"
#include "platform/cad/DxfReader.h"
#include "platform/cad/DxfText.h"
#include "platform/cad/DxfWriter.h"
#include "platform/cad/Geometry.h"
#include "platform/vb/VbError.h"
#include "tests/support/DxfChecks.h"
#include "tests/support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace cad;

namespace {

// A DXF text from "code value" lines (the value may be empty).
QByteArray fromPairs(const QByteArray& pairs) {
    QByteArray out;
    for (const QByteArray& line : pairs.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const qsizetype space = line.indexOf(' ');
        out += (space < 0 ? line : line.left(space)) + '\n' + (space < 0 ? QByteArray() : line.mid(space + 1)) + '\n';
    }
    return out;
}

// The description of the error reading raised; empty when it read.
QString readError(const QByteArray& bytes, Document& doc) {
    try {
        readDxfBytes(bytes, doc);
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), err::FilerError);
        return e.description();
    }
    return {};
}

// Reading succeeds; else the error is the message.
::testing::AssertionResult reads(const QByteArray& bytes, Document& doc) {
    const QString error = readError(bytes, doc);
    if (error.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error.toStdString();
}

QByteArray entities(const QByteArray& body) {
    return fromPairs("0 SECTION\n2 ENTITIES\n" + body + "0 ENDSEC\n0 EOF\n");
}

// A block definition "name" holding the entities of body.
QByteArray block(const QByteArray& name, const QByteArray& body) {
    return "0 BLOCK\n2 " + name + "\n70 0\n10 0\n20 0\n30 0\n" + body + "0 ENDBLK\n";
}

} // namespace

TEST(DxfReading, DamagedFilesAreRefusedWithTheLineAtFault) {
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    QByteArray chain = "0 SECTION\n2 BLOCKS\n" + block("B0", "0 POINT\n10 0\n20 0\n");
    for (int i = 1; i <= 70; ++i)
        chain += block("B" + QByteArray::number(i), "0 INSERT\n2 B" + QByteArray::number(i - 1) + "\n10 0\n20 0\n");
    chain += "0 ENDSEC\n0 EOF\n";
    const Case cases[] = {
        {"empty", QByteArray(), "line 1, the file holds no drawing"},
        {"text", "not a drawing\nat all\n", "line 1, the group code \"not a drawing\" is not a number"},
        {"binary", "AutoCAD Binary DXF\r\n\x1a", "line 1, a binary drawing file is not read"},
        {"section without name", fromPairs("0 SECTION\n0 EOF\n"), "line 1, a section without its name"},
        {"flags 1e300", entities("0 LWPOLYLINE\n70 1e300\n10 0\n20 0\n10 1\n20 1\n"),
         "line 7, the value \"1e300\" of group code 70 is out of range"},
        {"23 digits", entities("0 LINE\n62 12345678901234567890123\n10 0\n20 0\n11 1\n21 1\n"),
         "line 7, the value \"12345678901234567890123\" of group code 62 is out of range"},
        {"fraction as flags", entities("0 POLYLINE\n70 8.5\n"), "line 7, the value \"8.5\" of group code 70 is not a whole"},
        {"layer colour minimum",
         fromPairs("0 SECTION\n2 TABLES\n0 TABLE\n2 LAYER\n0 LAYER\n2 Survey\n62 -9223372036854775808\n0 ENDTAB\n0 ENDSEC\n0 EOF\n"),
         "line 13, the value \"-9223372036854775808\" of group code 62 is out of range"},
        {"coordinate 1e999", entities("0 POINT\n10 1e999\n20 0\n"), "line 7, the number \"1e999\" is out of range"},
        {"coordinate text", entities("0 CIRCLE\n10 abc\n20 0\n40 1\n"),
         "line 7, the value \"abc\" of group code 10 is not a number"},
        {"coordinate nan", entities("0 LINE\n10 nan\n20 0\n11 1\n21 1\n"), "the value \"nan\" of group code 10 is not"},
        {"extended data", entities("0 POINT\n10 0\n20 0\n1001 MY_APP\n1040 1e400\n"), "line 13, the number \"1e400\""},
        {"self insertion", fromPairs("0 SECTION\n2 BLOCKS\n" + block("Loop", "0 INSERT\n2 loop\n10 0\n20 0\n") +
                                     "0 ENDSEC\n0 EOF\n"),
         "line 17, the block \"Loop\" inserts itself"},
        {"deep chain", fromPairs(chain), "the block \"B65\" nests blocks more than 64 deep"},
        {"cut short", fromPairs("0 SECTION\n2 ENTITIES\n0 LINE\n8 0\n10 0\n"), "line 10, the file ends before its EOF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        const QString message = readError(c.bytes, doc);
        EXPECT_TRUE(message.startsWith("The drawing cannot be read: line ")) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.message))) << message.toStdString();
    }
}

TEST(DxfReading, TheFileIsNamedAndAMissingFileStaysAFilerError) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("Road.dxf");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(entities("0 POINT\n10 x\n20 0\n"));
    f.close();
    try {
        Document::open(file);
        ADD_FAILURE() << "read";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), err::FilerError);
        EXPECT_EQ(e.description(), "'Road.dxf' cannot be read: line 7, the value \"x\" of group code 10 is not a number.");
    }
    try {
        Document::open(QDir(dir.path()).filePath("LRod.dxf"));
        ADD_FAILURE() << "read";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), err::FilerError);
        EXPECT_EQ(e.description(), "Filer error");
    }
}

TEST(DxfReading, OddButHarmlessInputReads) {
    // An entity without a type in paper space, a value too small for a
    // double and flags written as a real.
    Document doc;
    EXPECT_TRUE(reads(fromPairs("0 SECTION\n2 ENTITIES\n0 \n67 1\n0 ENDSEC\n0 EOF\n"), doc));
    EXPECT_TRUE(doc.paperSpace().empty());
    EXPECT_TRUE(reads(entities("0 POINT\n10 1e-400\n20 +2.5\n0 LWPOLYLINE\n70 1.0\n10 0\n20 0\n10 1\n20 1\n"), doc));
    ASSERT_EQ(doc.ModelSpace().Count(), 2);
    EXPECT_EQ(static_cast<Point*>(doc.ModelSpace().Item(0))->Coordinates3(), (Point3{0, 2.5, 0}));
    EXPECT_TRUE(static_cast<LWPolyline*>(doc.ModelSpace().Item(1))->Closed());
    EXPECT_TRUE(testsupport::uniqueDxfHandles(dxfBytes(doc)));
    // A section without its end: the EOF ends it, and is no entity.
    Document open;
    EXPECT_TRUE(reads(fromPairs("0 SECTION\n2 ENTITIES\n0 POINT\n10 1\n20 1\n0 EOF\n"), open));
    ASSERT_EQ(open.ModelSpace().Count(), 1);
    EXPECT_EQ(open.ModelSpace().Item(0)->kind(), EntityKind::Point);
}

TEST(DxfHandles, HandlesStayUniqueAndNonZeroWhateverTheFileSaid) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"seed 0", fromPairs("0 SECTION\n2 HEADER\n9 $HANDSEED\n5 0\n0 ENDSEC\n") + entities("0 POINT\n5 21\n10 0\n20 0\n")},
        {"largest handle", entities("0 POINT\n5 FFFFFFFFFFFFFFFF\n10 0\n20 0\n0 POINT\n5 30\n10 1\n20 1\n")},
        {"handle too long", entities("0 POINT\n5 123456789ABCDEF012\n10 0\n20 0\n")},
        {"duplicates", entities("0 POINT\n5 2A\n10 0\n20 0\n0 LINE\n5 2A\n10 0\n20 0\n11 1\n21 1\n0 HATCH\n5 2A\n8 0\n")},
        {"a default's handle", entities("0 POINT\n5 20\n10 0\n20 0\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        ASSERT_TRUE(reads(c.bytes, doc));
        for (const auto& e : doc.ModelSpace()) {
            EXPECT_NE(e->handle(), 0u);
            EXPECT_LT(e->handle(), doc.handseed());
        }
        const uint64_t fresh = doc.ModelSpace().AddPoint({0, 0, 0})->handle();
        EXPECT_NE(fresh, 0u);
        EXPECT_TRUE(testsupport::uniqueDxfHandles(dxfBytes(doc)));
    }
    // A handle the file gave once is kept.
    Document doc;
    readDxfBytes(entities("0 POINT\n5 2A\n10 0\n20 0\n0 POINT\n5 2A\n10 0\n20 0\n"), doc);
    EXPECT_EQ(doc.ModelSpace().Item(0)->handle(), 0x2Au);
    EXPECT_NE(doc.ModelSpace().Item(1)->handle(), 0x2Au);
}

TEST(DxfBlocks, ABlockThatInsertsItselfThroughTheModelStopsAtTheNestingDepth) {
    Document doc;
    Block* loop = doc.Blocks().Add({0, 0, 0}, "Loop");
    loop->AddLine({0, 0, 0}, {1, 1, 0});
    loop->InsertBlock({5, 0, 0}, "Loop", 1, 1, 1, 0);
    doc.ModelSpace().InsertBlock({0, 0, 0}, "Loop", 1, 1, 1, 0);
    const Bounds b = listBounds(doc.ModelSpace());
    ASSERT_TRUE(b.valid());
    EXPECT_DOUBLE_EQ(b.minX, 0);
    EXPECT_DOUBLE_EQ(b.maxX, 5.0 * kMaxBlockNesting);
    const QByteArray bytes = dxfBytes(doc);
    EXPECT_TRUE(testsupport::uniqueDxfHandles(bytes));
    // Read back, the self-insertion is refused with the block's name.
    Document back;
    EXPECT_TRUE(readError(bytes, back).contains("the block \"Loop\" inserts itself"));
}

TEST(DxfBlocks, InsertionsAsOtherProgramsWriteThemReadWithNameAndAttributes) {
    // A plain insertion written as a 1 x 1 grid with a Z scale of 0 (each on
    // its own and together), and a real grid of 3 columns by 2 rows.
    const QByteArray blocks = "0 SECTION\n2 BLOCKS\n" +
                              block("Tree", "0 CIRCLE\n10 0\n20 0\n40 0.5\n"
                                            "0 ATTDEF\n10 0.5\n20 0.4\n40 0.2\n1 00-000\n3 Chainage\n2 CHN\n70 0\n") +
                              "0 ENDSEC\n";
    auto insert = [](const QByteArray& codes) {
        return "0 INSERT\n8 Symbols\n66 1\n2 Tree\n10 6\n20 40.5\n30 0\n" + codes +
               "0 ATTRIB\n8 Symbols\n10 6.5\n20 40.9\n40 0.2\n1 00-060\n2 CHN\n70 0\n0 SEQEND\n";
    };
    const QByteArray body = insert("41 1\n42 1\n43 0\n50 0\n70 1\n71 1\n44 0\n45 0\n") + insert("70 1\n71 1\n") +
                            insert("43 0\n") + insert("70 3\n71 2\n44 10\n45 20\n") + insert("70 0\n71 0\n");
    Document doc;
    ASSERT_TRUE(reads(fromPairs(blocks + "0 SECTION\n2 ENTITIES\n" + body + "0 ENDSEC\n0 EOF\n"), doc));
    ASSERT_EQ(doc.ModelSpace().Count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(doc.ModelSpace().Item(i)->kind(), EntityKind::BlockReference);
        auto& ref = static_cast<BlockReference&>(*doc.ModelSpace().Item(i));
        EXPECT_EQ(ref.Name(), "Tree");
        EXPECT_EQ(ref.Layer(), "Symbols");
        EXPECT_DOUBLE_EQ(ref.ZScaleFactor(), 1);
        ASSERT_EQ(ref.GetAttributes().size(), 1u);
        EXPECT_EQ(ref.GetAttributes()[0]->TextString(), "00-060");
        EXPECT_EQ(ref.isArray(), i == 3);
    }
    auto& grid = static_cast<BlockReference&>(*doc.ModelSpace().Item(3));
    EXPECT_EQ(grid.Columns(), 3);
    EXPECT_EQ(grid.Rows(), 2);
    // The extents take in every copy: the circle at (6, 40.5) to (26, 60.5).
    const Bounds b = entityBounds(grid);
    EXPECT_DOUBLE_EQ(b.minX, 5.5);
    EXPECT_DOUBLE_EQ(b.maxX, 26.5);
    EXPECT_DOUBLE_EQ(b.maxY, 61);
    // Saved and read again, the grid is a grid and the plain ones stay plain.
    const QByteArray saved = dxfBytes(doc);
    EXPECT_TRUE(testsupport::uniqueDxfHandles(saved));
    Document again;
    ASSERT_TRUE(reads(saved, again));
    auto& grid2 = static_cast<BlockReference&>(*again.ModelSpace().Item(3));
    EXPECT_EQ(grid2.Columns(), 3);
    EXPECT_EQ(grid2.Rows(), 2);
    EXPECT_DOUBLE_EQ(grid2.RowSpacing(), 20);
    EXPECT_FALSE(static_cast<BlockReference&>(*again.ModelSpace().Item(0)).isArray());
}

TEST(DxfText, TextCodesOfSingleLineTexts) {
    struct Case {
        const char* coded;
        const char* plain;
    };
    const Case cases[] = {
        {"45%%D %%P 0.5", "45° ± 0.5"}, {"%%c600", "Ø600"}, {"100%%%", "100%"}, {"%%uUnder%%u and %%oover", "Under and over"},
        {"50% cut", "50% cut"},         {"%%x kept", "%%x kept"}, {"end %%", "end %%"}, {"%%%%%", "%%%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dxf::decodeTextCodes(QString::fromUtf8(c.coded)), QString::fromUtf8(c.plain)) << c.coded;
    }
    // The program's own codes reach the file as they stand; only a percent
    // sign that would start a code with the next one is escaped.
    const Case written[] = {
        {"45%%d30'", "45%%d30'"}, {"%%P0.5 %%c600 %%uA%%U %%O", "%%P0.5 %%c600 %%uA%%U %%O"},
        {"Rate 5%% off", "Rate 5%%%% off"}, {"50% cut", "50% cut"}, {"end %%", "end %%%%"},
        {"%%%d", "%%%%%d"}, {"%%x", "%%%%x"},
    };
    for (const Case& c : written) {
        EXPECT_EQ(dxf::encodeTextCodes(QString::fromUtf8(c.coded)), QString::fromUtf8(c.plain)) << c.coded;
    }
    // A text without codes reads back as it was; one with codes reads with
    // the codes' characters.
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral("%%%dpcuo x");
    const QRegularExpression code(QStringLiteral("%%[dpcuoDPCUO]"));
    for (int n = 0; n < 2000; ++n) {
        QString text;
        const int length = int(random() % 9);
        for (int i = 0; i < length; ++i) text += alphabet[qsizetype(random() % alphabet.size())];
        if (text.contains(code)) continue;
        ASSERT_EQ(dxf::decodeTextCodes(dxf::encodeTextCodes(text)), text) << text.toStdString();
    }
    EXPECT_EQ(dxf::decodeTextCodes(dxf::encodeTextCodes("45%%d30' 5%")), QString::fromUtf8("45°30' 5%"));
    // Through a file: a text typed with codes, and one the program wrote.
    Document doc;
    ASSERT_TRUE(reads(entities("0 TEXT\n10 0\n20 0\n40 1\n1 45%%D %%P 0.5\n"), doc));
    auto* t = static_cast<Text*>(doc.ModelSpace().Item(0));
    EXPECT_EQ(t->TextString(), QString::fromUtf8("45° ± 0.5"));
    t->setTextString("Rate 5%% off");
    Document back;
    ASSERT_TRUE(reads(dxfBytes(doc), back));
    EXPECT_EQ(static_cast<Text*>(back.ModelSpace().Item(0))->TextString(), "Rate 5%% off");
}

// Drawings older than release 2007 are read in the code page their header
// names; the program's own (ANSI_1252) and those naming none in Windows-1252.
TEST(DxfText, TextsOfOlderReleasesAreReadInTheirCodePage) {
    struct Case {
        QByteArray version, codePage, text, mtext;
        const char* read;
    };
    const Case cases[] = {
        {"AC1015", "ANSI_1251", "\xCE\xF2\xEC.", "\xCE\xF2\xEC.\\P2", "Отм."},
        {"AC1015", "ANSI_1250", "Zele\xF2", "Zele\xF2\\P2", "Zeleň"},
        {"AC1009", "ANSI_1253", "\xD7\xE8", "\xD7\xE8\\P2", "Χθ"},
        {"AC1015", "ANSI_932", "\x8D\x82\x82\xB3", "\x8D\x82\x82\xB3\\P2", "高さ"},
        {"AC1015", "DOS866", "\x8E\xE2\xAC.", "\x8E\xE2\xAC.\\P2", "Отм."},
        {"AC1015", "ANSI_1252", "Zele\xF2", "Zele\xF2\\P2", "Zeleò"},
        {"AC1015", "", "Zele\xF2", "Zele\xF2\\P2", "Zeleò"},
        {"AC1015", "NO_SUCH_PAGE", "Zele\xF2", "Zele\xF2\\P2", "Zeleò"},
        {"AC1021", "ANSI_1251", "Zele\xC5\x88", "Zele\xC5\x88\\P2", "Zeleň"}, // 2007: UTF-8 whatever the page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage.toStdString());
        QByteArray header = "0 SECTION\n2 HEADER\n9 $ACADVER\n1 " + c.version + "\n";
        if (!c.codePage.isEmpty()) header += "9 $DWGCODEPAGE\n3 " + c.codePage + "\n";
        header += "0 ENDSEC\n";
        Document doc;
        ASSERT_TRUE(reads(fromPairs(header + "0 SECTION\n2 ENTITIES\n0 TEXT\n8 " + c.text + "\n10 0\n20 0\n40 1\n1 " + c.text +
                                    "\n0 MTEXT\n10 0\n20 0\n40 1\n1 " + c.mtext + "\n0 HATCH\n8 0\n1 " + c.text +
                                    "\n0 ENDSEC\n0 EOF\n"),
                          doc));
        const QString want = QString::fromUtf8(c.read);
        EXPECT_EQ(static_cast<Text*>(doc.ModelSpace().Item(0))->TextString(), want);
        EXPECT_EQ(doc.ModelSpace().Item(0)->Layer(), want);
        EXPECT_EQ(static_cast<MText*>(doc.ModelSpace().Item(1))->TextString(), want + "\n2");
        // What the program writes is Windows-1252 as always: the kept entity's
        // text too, with the characters outside it escaped.
        Document back;
        ASSERT_TRUE(reads(dxfBytes(doc), back));
        EXPECT_EQ(static_cast<Text*>(back.ModelSpace().Item(0))->TextString(), want);
        EXPECT_TRUE(dxfBytes(doc).contains("ANSI_1252"));
        EXPECT_TRUE(dxfBytes(doc).contains("  1\r\n" + dxf::encode(want) + "\r\n  0\r\nENDSEC"));
    }
}

TEST(DxfText, MultilineEscapesAReaderDoesNotKnowAreKeptAndTheTextGoesOn) {
    struct Case {
        const char* coded;
        const char* plain;
    };
    const Case cases[] = {
        {"A\\X B C", "A\\X B C"},          {"A\\U+03A9 B C", "AΩ B C"},     {"A\\\\U+03A9 B C", "A\\U+03A9 B C"},
        {"\\U+00D8 \\U+00b2", "Ø ²"},       {"A\\U+03 B", "A\\U+03 B"},      {"\\H2.5x;Big\\PLine", "Big\nLine"},
        {"\\fArial|b1;{Bold} text", "Bold text"}, {"\\H2.5 no end", "\\H2.5 no end"}, {"\\S1^2;", "1/2"},
        {"\\S1^2 no end", "\\S1^2 no end"}, {"a\\~b\\\\c\\{d\\}", "a b\\c{d}"}, {"end \\", "end \\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dxf::mtextPlain(QString::fromUtf8(c.coded)), QString::fromUtf8(c.plain)) << c.coded;
    }
    Document doc;
    ASSERT_TRUE(reads(entities("0 MTEXT\n10 0\n20 0\n40 1\n41 10\n1 Ohm \\U+03A9\\Pnext \\Q1 line\n"), doc));
    EXPECT_EQ(static_cast<MText*>(doc.ModelSpace().Item(0))->TextString(), QString::fromUtf8("Ohm Ω\nnext \\Q1 line"));
}

// The coded text of every MTEXT of a written drawing: its chunks (code 3)
// and its last part (code 1) joined, as the file holds them.
std::vector<std::string> writtenMTexts(const QByteArray& dxf) {
    std::vector<std::string> out;
    bool in = false;
    for (const auto& [code, value] : testsupport::dxfPairs(dxf)) {
        if (code == 0) {
            in = value == "MTEXT";
            if (in) out.emplace_back();
        } else if (in && (code == 3 || code == 1)) {
            out.back() += value.toStdString();
        }
    }
    return out;
}

// A multiline text read from a file is written back with its codes as read,
// in chunks where long, the characters of its code page that Windows-1252
// lacks escaped; once its text is set to another, from the plain text. A
// drawing file inserted as a block keeps its texts' codes too.
TEST(DxfText, MultilineTextsReadAreWrittenWithTheirCodesUntilTheTextChanges) {
    const QByteArray filler = QByteArray("{\\fArial|b1;Deck}\\~").repeated(20);
    struct Case {
        QByteArray header;        // the file header's variables
        QByteArray pairs;         // the text's chunks and last part as the file holds them
        std::string written;      // the text written back, chunks joined
        QString plain;            // as the drawing shows it
    };
    const Case cases[] = {
        {"", "3 " + filler + "\n3 {\\C1;red}\\P\n1 \\S1^2;\\U+03A9\n",
         filler.toStdString() + "{\\C1;red}\\P\\S1^2;\\U+03A9",
         QString("Deck ").repeated(20) + QString::fromUtf8("red\n1/2Ω")},
        {"9 $ACADVER\n1 AC1021\n", "1 {\\fArial|b1;Zele\xC5\x88}\\~%%d\n", "{\\fArial|b1;Zele\\U+0148}\\~%%d",
         QString::fromUtf8("Zeleň °")},
        {"9 $ACADVER\n1 AC1015\n9 $DWGCODEPAGE\n3 ANSI_1251\n", "1 \\H2x;\xCE\xF2\xEC.\n",
         "\\H2x;\\U+041E\\U+0442\\U+043C.", QString::fromUtf8("Отм.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.substr(0, 40));
        const QByteArray file = fromPairs("0 SECTION\n2 HEADER\n" + c.header + "0 ENDSEC\n0 SECTION\n2 ENTITIES\n" +
                                          "0 MTEXT\n10 0\n20 0\n40 1\n41 10\n" + c.pairs + "0 ENDSEC\n0 EOF\n");
        Document doc;
        ASSERT_TRUE(reads(file, doc));
        auto* m = static_cast<MText*>(doc.ModelSpace().Item(0));
        EXPECT_EQ(m->TextString(), c.plain);
        EXPECT_EQ(writtenMTexts(dxfBytes(doc)), std::vector{c.written});
        // Written back and read again, the codes stay as they were.
        Document back;
        ASSERT_TRUE(reads(dxfBytes(doc), back));
        EXPECT_EQ(writtenMTexts(dxfBytes(back)), std::vector{c.written});
        // Inserted as a block from its file, the texts keep their codes.
        QTemporaryDir dir;
        QFile f(dir.filePath("Note.dxf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        Document target;
        target.ModelSpace().InsertBlock({0, 0, 0}, f.fileName(), 1, 1, 1, 0);
        EXPECT_EQ(writtenMTexts(dxfBytes(target)), std::vector{c.written});
        // The same text set again changes nothing; another is written from its plain text.
        m->setTextString(m->TextString());
        EXPECT_EQ(writtenMTexts(dxfBytes(doc)), std::vector{c.written});
        m->setTextString(QString::fromUtf8("New {x}\nΩ"));
        EXPECT_EQ(writtenMTexts(dxfBytes(doc)), std::vector<std::string>{"New \\{x\\}\\P\\U+03A9"});
    }
}

// A backslash that stands before a character the program writes \U+XXXX
// reads back as it was read: a lone one (no code) is written doubled, so that
// it is not taken with the escape's backslash for an escaped one; an escaped
// one needs nothing more. In a stacked text, whose backslashes are read as they
// stand, every one is written as it is, and the doubling goes on after its ";";
// an escaped backslash before "S" or an "\S" without ";" starts no stacked
// text. A single-line text has no backslash codes and goes as it stands.
// Wherever the chunks of a long text are cut, no escape is split.
TEST(DxfText, BackslashesBeforeEscapedCharactersReadBackAsRead) {
    struct Case {
        const char* coded;   // as the UTF-8 file holds it
        std::string written; // the multiline text written back
        const char* plain;
    };
    const Case cases[] = {
        {"D:\\Юг", "D:\\\\\\U+042E\\U+0433", "D:\\Юг"},
        {"D:\\\\Юг", "D:\\\\\\U+042E\\U+0433", "D:\\Юг"},
        {"D:\\\\\\Юг", "D:\\\\\\\\\\U+042E\\U+0433", "D:\\\\Юг"},
        {"\\Ω\\P\\Ω", "\\\\\\U+03A9\\P\\\\\\U+03A9", "\\Ω\n\\Ω"},
        {"\\é \\{Ω", "\\\xE9 \\{\\U+03A9", "\\é {Ω"},
        {"\\S1Ю^2;\\SΩ#Я;", "\\S1\\U+042E^2;\\S\\U+03A9#\\U+042F;", "1Ю/2Ω/Я"},
        {"\\S1\\Ю^2;\\Ю", "\\S1\\\\U+042E^2;\\\\\\U+042E", "1\\Ю/2\\Ю"},
        {"\\S1\\\\Ю^2;", "\\S1\\\\\\U+042E^2;", "1\\\\Ю/2"},
        {"\\S1\\\\\\Ю#2;", "\\S1\\\\\\\\U+042E#2;", "1\\\\\\Ю/2"},
        {"\\\\S\\Ю;", "\\\\S\\\\\\U+042E;", "\\S\\Ю;"},
        {"\\S\\Ю", "\\S\\\\\\U+042E", "\\S\\Ю"},
    };
    auto file = [](const QByteArray& text) {
        return fromPairs("0 SECTION\n2 HEADER\n9 $ACADVER\n1 AC1021\n0 ENDSEC\n0 SECTION\n2 ENTITIES\n"
                         "0 MTEXT\n10 0\n20 0\n40 1\n41 10\n1 " + text + "\n0 TEXT\n10 0\n20 0\n40 1\n1 " + text +
                         "\n0 ENDSEC\n0 EOF\n");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coded);
        Document doc;
        ASSERT_TRUE(reads(file(c.coded), doc));
        EXPECT_EQ(static_cast<MText*>(doc.ModelSpace().Item(0))->TextString(), QString::fromUtf8(c.plain));
        EXPECT_EQ(writtenMTexts(dxfBytes(doc)), std::vector{c.written});
        Document back;
        ASSERT_TRUE(reads(dxfBytes(doc), back));
        EXPECT_EQ(static_cast<MText*>(back.ModelSpace().Item(0))->TextString(), QString::fromUtf8(c.plain));
        EXPECT_EQ(static_cast<Text*>(back.ModelSpace().Item(1))->TextString(), QString::fromUtf8(c.coded));
    }
    // "x..xD:\\\U+042E" and "x..x\S1\\U+042E^2;": the first chunk cut at each
    // byte around the backslashes ends with its last escape whole.
    auto endsInAnEscape = [](const QByteArray& chunk) {
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            if (chunk[i] != '\\') continue;
            const qsizetype length = chunk.mid(i + 1, 2) == "U+" ? 7 : 2;
            if (i + length > chunk.size()) return true;
            i += length - 1;
        }
        return false;
    };
    const Case tails[] = {{"D:\\Юг", "", "D:\\Юг"}, {"\\S1\\Ю^2;", "", "1\\Ю/2"}};
    for (const Case& tail : tails) {
        SCOPED_TRACE(tail.coded);
        for (int pad = 236; pad <= 250; ++pad) {
            SCOPED_TRACE(pad);
            Document doc;
            ASSERT_TRUE(reads(file(QByteArray(pad, 'x') + tail.coded), doc));
            const QByteArray dxf = dxfBytes(doc);
            for (const auto& [code, value] : testsupport::dxfPairs(dxf))
                EXPECT_FALSE(code == 3 && endsInAnEscape(value)) << value.toStdString();
            Document back;
            ASSERT_TRUE(reads(dxf, back));
            EXPECT_EQ(static_cast<MText*>(back.ModelSpace().Item(0))->TextString(), QString(pad, 'x') + QString::fromUtf8(tail.plain));
        }
    }
}

// Multiline texts made by another program (ezdxf) with the codes of
// single-line texts, the long ones split into continuation chunks between the
// two percent signs and the letter: each shows as ezdxf's own plain text of
// it has it, the three signs as characters, the other codes as written.
TEST(DxfText, MultilineTextsShowTheTextCodesAsTheirMakerReadsThem) {
    struct Case {
        QString coded;
        QString shown;
    };
    const QString filler(248, u'x');
    const Case cases[] = {
        {"45%%d30' %%p0.5 %%c600", QString::fromUtf8("45°30' ±0.5 Ø600")},
        {"45%%D30' %%P0.5 %%C600", QString::fromUtf8("45°30' ±0.5 Ø600")},
        {"Level\\P%%d\\P{\\H2;%%c}300", QString::fromUtf8("Level\n°\nØ300")},
        {"100%%% done, %%%d", "100%%% done, %%%d"},
        {"%%uUnder%%u 50% %%x", "%%uUnder%%u 50% %%x"},
        {filler + "%%d30' and " + filler + "%%p0.5", filler + QString::fromUtf8("°30' and ") + filler + QString::fromUtf8("±0.5")},
        {filler + "x%%C600", filler + QString::fromUtf8("xØ600")},
    };
    QJsonArray coded;
    for (const Case& c : cases) coded.append(c.coded);
    QTemporaryDir dir;
    const QString file = dir.filePath("Texts.dxf");
    const QString script = QStringLiteral(R"PY(
import sys, json, ezdxf
doc = ezdxf.new("R2000")
for text in %1:
    doc.modelspace().add_mtext(text)
doc.saveas(sys.argv[1])
back = ezdxf.readfile(sys.argv[1])
print(json.dumps({"plain": [m.plain_text() for m in back.modelspace().query("MTEXT")]}))
)PY").arg(QString::fromUtf8(QJsonDocument(coded).toJson(QJsonDocument::Compact)));
    const QJsonObject made = testsupport::ezdxfJson(file, script);
    if (made.isEmpty()) GTEST_SKIP() << "no python3 with ezdxf";
    const QJsonArray plain = made["plain"].toArray();
    ASSERT_EQ(plain.size(), std::size(cases));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The long texts are in chunks, one chunk ending between a code's signs and its letter.
    bool split = false;
    for (const auto& [code, value] : testsupport::dxfPairs(bytes)) split = split || (code == 3 && value.endsWith("%%"));
    EXPECT_TRUE(split);
    Document doc;
    ASSERT_TRUE(reads(bytes, doc));
    ASSERT_EQ(doc.ModelSpace().Count(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].coded.left(40).toStdString());
        const QString shown = static_cast<MText*>(doc.ModelSpace().Item(i))->TextString();
        EXPECT_EQ(shown, cases[i].shown);
        EXPECT_EQ(shown, plain[i].toString());
    }
}

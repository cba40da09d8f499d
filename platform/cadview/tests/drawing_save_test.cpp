// Saving a drawing opened in the drawing window: what the drawing model does
// not know (other layouts, images and their definitions, the classes, the
// formatting codes of multiline texts) is written back as it was read, checked
// with ezdxf; where a part cannot be kept, Save asks for another file instead
// of overwriting.
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/cad/DxfReader.h"
#include "platform/cadview/DrawingWindow.h"
#include "tests/support/DxfChecks.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "tests/support/UserKeys.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace cad;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class DrawingSave : public testsupport::ScriptedDialogsFixture {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Opens the file in the shared drawing window and saves it.
    void openAndSave(const QString& file) {
        DrawingWindow::shared().showDocument(Application::instance().Documents().Open(file));
        save();
    }
    // Presses the space bar on the window's Save button (its Alt+S clicks
    // it a moment later, as a click shown on the button).
    static void save() {
        DrawingWindow& w = DrawingWindow::shared();
        QToolButton* button = nullptr;
        for (QToolButton* b : w.findChildren<QToolButton*>())
            if (b->text() == "&Save") button = b;
        ASSERT_TRUE(button);
        testsupport::UserKeys keys(&w);
        keys.press(button, Qt::Key_Space);
    }
    void TearDown() override {
        DrawingWindow::shared().showDocument(nullptr);
        DrawingWindow::shared().hide();
        ScriptedDialogsFixture::TearDown();
    }

    QTemporaryDir dir_;
};

const char* kMake = R"PY(
import sys, json, ezdxf
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0))
doc.layouts.get("Layout1").add_circle((1, 1), 2)
doc.layouts.new("Sheet 2").add_text("On sheet two")
image = doc.add_image_def(filename="photo.png", size_in_pixel=(640, 480))
msp.add_image(insert=(0, 0), size_in_units=(6.4, 4.8), image_def=image)
doc.saveas(sys.argv[1])
print(json.dumps({"made": True}))
)PY";

const char* kReport = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
layouts = {l.name: sorted(e.dxftype() for e in l) for l in doc.layouts}
texts = [t.dxf.text for t in doc.layouts.get("Sheet 2").query("TEXT")] if "Sheet 2" in doc.layouts else []
images = [i.image_def.dxf.filename if i.image_def else None for i in doc.modelspace().query("IMAGE")]
classes = sorted(c.dxf.name for c in doc.classes)
print(json.dumps({"layouts": layouts, "texts": texts, "images": images, "classes": classes}))
)PY";

TEST_F(DrawingSave, OtherLayoutsAndImagesAreWrittenBackAsRead) {
    const QString file = path("Sheets.dxf");
    if (testsupport::ezdxfJson(file, QString::fromLatin1(kMake)).isEmpty()) GTEST_SKIP() << "no python3 with ezdxf";
    const QJsonObject before = testsupport::ezdxfJson(file, QString::fromLatin1(kReport));
    openAndSave(file);
    EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(file));
    const QJsonObject after = testsupport::ezdxfJson(file, QString::fromLatin1(kReport));
    EXPECT_EQ(after["layouts"], before["layouts"]) << QJsonDocument(after).toJson().toStdString();
    EXPECT_EQ(after["texts"], QJsonArray{"On sheet two"});
    EXPECT_EQ(after["images"], QJsonArray{"photo.png"});
    EXPECT_EQ(after["classes"], before["classes"]);
    // Saved again after a change, the drawing keeps them.
    Document* d = DrawingWindow::shared().view().document();
    d->ModelSpace().AddCircle({5, 5, 0}, 1);
    save();
    const QJsonObject again = testsupport::ezdxfJson(file, QString::fromLatin1(kReport));
    EXPECT_EQ(again["texts"], QJsonArray{"On sheet two"});
    EXPECT_EQ(again["images"], QJsonArray{"photo.png"});
    EXPECT_EQ(again["layouts"].toObject()["Model"], (QJsonArray{"CIRCLE", "IMAGE", "LINE"}));
}

// Multiline texts made elsewhere keep their formatting codes when the drawing
// is saved, as ezdxf reads their coded text; a text the user changes is
// written from its plain text, the others still as read.
TEST_F(DrawingSave, MultilineTextsKeepTheirCodesUntilTheirTextChanges) {
    const QString longText = QString("{\\fArial|b1;Bridge}\\~deck\\P").repeated(24) + "\\S3^4; end";
    const QStringList coded{"{\\fArial|b1;bold} and plain", "Ch.\\~100\\~m", "Level\\PDatum",
                            "\\S1^2; slope",                 "{\\C1;red} line", QString::fromUtf8("Ohm Ω \\H2.5x;big"),
                            longText};
    const QString file = path("Notes.dxf");
    const QString make = QStringLiteral(R"PY(
import sys, json, ezdxf
doc = ezdxf.new("R2000")
for text in %1:
    doc.modelspace().add_mtext(text)
doc.saveas(sys.argv[1])
print(json.dumps({"made": True}))
)PY").arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(coded)).toJson(QJsonDocument::Compact)));
    if (testsupport::ezdxfJson(file, make).isEmpty()) GTEST_SKIP() << "no python3 with ezdxf";
    int chunks = 0;
    for (const auto& [code, value] : testsupport::dxfPairs(bytesOf(file))) chunks += code == 3 && value.contains("Bridge");
    ASSERT_GE(chunks, 2) << "the long text comes in several chunks";
    const QString report = QStringLiteral(R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(json.dumps({"texts": [m.text for m in doc.modelspace().query("MTEXT")]}))
)PY");
    auto texts = [&] { return testsupport::ezdxfJson(file, report)["texts"].toVariant().toStringList(); };
    const QStringList before = texts();
    ASSERT_EQ(before.size(), coded.size());

    openAndSave(file);
    EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(file));
    EXPECT_EQ(texts(), before);

    // The user changes the second text; the model shows it plain, and so it is written.
    Document* d = DrawingWindow::shared().view().document();
    ASSERT_TRUE(d);
    auto* changed = static_cast<MText*>(d->ModelSpace().Item(1));
    EXPECT_EQ(changed->TextString(), "Ch. 100 m");
    changed->setTextString("Ch. 120 m {new}\nsecond line");
    save();
    QStringList after = before;
    after[1] = "Ch. 120 m \\{new\\}\\Psecond line";
    EXPECT_EQ(texts(), after);
}

// Multiline texts of a drawing in another code page, and of one in UTF-8,
// whose codes hold a backslash before a letter Windows-1252 lacks (a path, an
// escaped backslash, a long text whose first chunk as saved ends at the
// backslash, stacked texts with one and three): saved, each reads back as it
// was read, in this program and in ezdxf reading the escapes of the whole
// value first. (The two read a stacked text's backslashes and "^" apart.)
TEST_F(DrawingSave, MultilineTextsKeepTheirBackslashesBeforeLettersOutsideWindows1252) {
    const QStringList coded{QString::fromUtf8("Файл: D:\\Юг\\План.dxf"), QString::fromUtf8("D:\\\\Юг, \\\\\\Юг"),
                            QString(246, 'x') + QString::fromUtf8("D:\\Юг\\План"), QString::fromUtf8("\\S1\\Ю^2;"),
                            QString::fromUtf8("\\S1\\\\\\Ю^2;")};
    const QString texts = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(coded)).toJson(QJsonDocument::Compact));
    const QString report = QStringLiteral(R"PY(
import sys, json, ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode
from ezdxf.tools.text import plain_mtext
doc = ezdxf.readfile(sys.argv[1])
print(json.dumps({"plain": [plain_mtext(decode_dxf_unicode(m.text)) for m in doc.modelspace().query("MTEXT")]}))
)PY");
    auto ours = [](const QString& file) {
        Document doc;
        readDxf(file, doc);
        QStringList out;
        for (int i = 0; i < doc.ModelSpace().Count(); ++i) out << static_cast<MText*>(doc.ModelSpace().Item(i))->TextString();
        return out;
    };
    for (const char* version : {"R2000", "R2010"}) {
        SCOPED_TRACE(version);
        const QString file = path(QString::fromLatin1(version) + ".dxf");
        const QString make = QStringLiteral(R"PY(
import sys, json, ezdxf
doc = ezdxf.new("%1")
if doc.dxfversion < "AC1021":
    doc.encoding = "cp1251"
for text in %2:
    doc.modelspace().add_mtext(text)
doc.saveas(sys.argv[1])
print(json.dumps({"page": doc.header["$DWGCODEPAGE"]}))
)PY").arg(QString::fromLatin1(version), texts);
        const QJsonObject made = testsupport::ezdxfJson(file, make);
        if (made.isEmpty()) GTEST_SKIP() << "no python3 with ezdxf";
        if (QByteArray(version) == "R2000") {
            ASSERT_EQ(made["page"], "ANSI_1251");
        }
        ASSERT_FALSE(bytesOf(file).contains("\\U+")) << "the letters are in the file's own characters";
        const QStringList read = ours(file);
        const QStringList plain = testsupport::ezdxfJson(file, report)["plain"].toVariant().toStringList();
        ASSERT_EQ(read.mid(0, 3), plain.mid(0, 3)) << "both read the drawing alike";
        EXPECT_EQ(read[0], QString::fromUtf8("Файл: D:\\Юг\\План.dxf"));
        EXPECT_EQ(read.mid(3), QStringList({QString::fromUtf8("1\\Ю/2"), QString::fromUtf8("1\\\\\\Ю/2")}));

        openAndSave(file);
        bool cutAtTheBackslash = false;
        for (const auto& [code, value] : testsupport::dxfPairs(bytesOf(file)))
            cutAtTheBackslash |= code == 3 && value.startsWith("xxx") && value.endsWith("D:");
        EXPECT_TRUE(cutAtTheBackslash);
        EXPECT_EQ(ours(file), read);
        EXPECT_EQ(testsupport::ezdxfJson(file, report)["plain"].toVariant().toStringList(), plain);
    }
}

// Objects whose layouts the file's block records do not name cannot be
// written back: Save tells so and saves under another name only.
TEST_F(DrawingSave, WhatCannotBeKeptIsNotSavedOverTheFile) {
    const QString file = path("Loose.dxf");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n20\n8\n0\n10\n0\n20\n0\n11\n5\n21\n0\n0\nENDSEC\n"
            "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nA\n330\n0\n100\nAcDbDictionary\n3\nACAD_IMAGE_DICT\n350\nB\n"
            "0\nENDSEC\n0\nEOF\n");
    f.close();
    const QByteArray original = bytesOf(file);
    const QString message = "Loose.dxf cannot be saved over: the program cannot write back the drawing's objects "
                            "(layouts, image definitions, dictionaries), whose layouts have no block records. Save the "
                            "drawing under another name.";
    dialogs().expectMessage(message).expectSaveFile(file);
    dialogs().expectMessage("Loose.dxf is the file the drawing was read from: it is not saved over.");
    openAndSave(file);
    EXPECT_EQ(bytesOf(file), original);
    dialogs().expectMessage(message).expectSaveFile(path("Loose copy"));
    save();
    EXPECT_EQ(bytesOf(file), original);
    EXPECT_TRUE(QFile::exists(path("Loose copy.dxf")));
    EXPECT_EQ(DrawingWindow::shared().view().document()->Name(), "Loose copy.dxf");
    // The copy holds all the drawing holds: saving it again overwrites it.
    QFile::remove(path("Loose copy.dxf"));
    save();
    EXPECT_TRUE(QFile::exists(path("Loose copy.dxf")));
}

} // namespace

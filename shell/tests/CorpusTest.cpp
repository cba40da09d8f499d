// The corpus of damaged drawings, workbooks and project databases
// (tests/corpus: what broke the readers once, and what the fuzz targets under
// tools/fuzz start from). Each file is read the way the program reads it: a
// drawing is opened, every sheet of a workbook read whole and row by row, a
// project opened through the chooser, a total-station point file and a drain
// file read as their imports read them. Each gives a clear error naming the file
// (or reads, where the damage is harmless) and changes nothing.
#include "ShellFixture.h"

#include "core/ProjectGenerator.h"
#include "layers/LayingOffsets.h"
#include "levelbook/BookGrid.h"
#include "levelbook/BookSettings.h"
#include "levelbook/LevelFile.h"
#include "levelbook/SheetImport.h"
#include "statements/RateAbstract.h"
#include "platform/cad/Document.h"
#include "platform/vb/VbError.h"
#include "platform/sheet/XlsxReader.h"
#include "shell/DrainFiles.h"
#include "shell/ProjectFiles.h"
#include "survey/PointFile.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>

namespace {

using CorpusTest = shelltest::ShellFixture;

// The corpus folder is found in the source tree through the compile-time macro, so these tests
// read the corpus in place; kind may carry a trailing slash for joining file names.
QString corpus(const QString& kind) { return QStringLiteral(ORVANE_SOURCE_DIR "/tests/corpus/") + kind; }

// Every file of a folder with a digest of its bytes.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    // Hidden files and subfolders are included, so a lock, temporary or dot file left by a reader
    // changes the snapshot.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        // Keys are relative paths and values SHA-256 digests; since std::map keeps its keys
        // sorted, two snapshots are equal only with the same names and the same contents.
        files[QDir(folder).relativeFilePath(path)] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return files;
}

struct Expected {
    const char* file;
    // The expected text is matched as a part of the message; an empty string means the file must
    // read without error.
    const char* error; // part of the message; empty: the file reads
};

// Every file of the corpus folder has its row, and every row its file.
void coversTheFolder(const QString& folder, const std::vector<Expected>& table) {
    QStringList listed;
    for (const Expected& e : table) listed << e.file;
    listed.sort();
    QStringList present = QDir(folder).entryList(QDir::Files);
    present.sort();
    // Both lists are sorted before comparing, so a corpus file with no row, a row with no file, or
    // a row listed twice fails the test.
    EXPECT_EQ(present, listed);
}

} // namespace

TEST_F(CorpusTest, DamagedDrawingsGiveTheirLineOrReadAndChangeNothing) {
    const std::vector<Expected> table = {
        {"paper-space-entity-without-type.dxf", ""},
        {"handseed-zero.dxf", ""},
        {"largest-handle.dxf", ""},
        {"block-inserting-itself.dxf", "cannot be read: line 17, the block \"Loop\" inserts itself"},
        {"blocks-nested-80-deep.dxf", "nests blocks more than 64 deep"},
        {"flags-1e300.dxf", "the value \"1e300\" of group code 70 is out of range"},
        {"colour-23-digits.dxf", "of group code 62 is out of range"},
        {"layer-colour-least-integer.dxf", "the value \"-9223372036854775808\" of group code 62 is out of range"},
        {"coordinate-1e999.dxf", "the number \"1e999\" is out of range"},
        {"group-code-not-a-number.dxf", "line 5, the group code \"zero\" is not a number"},
        {"binary.dxf", "a binary drawing file is not read"},
        {"empty.dxf", "the file holds no drawing"},
        {"section-without-name.dxf", "a section without its name"},
        {"truncated.dxf", "the file ends before its EOF"},
    };
    coversTheFolder(corpus("dxf"), table);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.file);
        const QString file = tempPath(e.file);
        // Each file is copied into the temporary folder so the snapshot can show the reader wrote
        // nothing next to it.
        ASSERT_TRUE(QFile::copy(corpus("dxf/") + e.file, file));
        const auto before = snapshot(tempPath());
        try {
            const std::unique_ptr<cad::Document> doc = cad::Document::open(file);
            // Reaching here means the file read, which is right only for rows whose error is
            // empty.
            EXPECT_STREQ(e.error, "") << "read";
        } catch (const vb::Error& error) {
            // Every refusal is a filer error whose text opens with the quoted file name and the
            // line.
            EXPECT_EQ(error.number(), cad::err::FilerError);
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("'%1' cannot be read: line ").arg(e.file)))
                << error.description().toStdString();
            // The first part of the test fails when a row expected to read throws, since an empty
            // error makes the whole condition false.
            EXPECT_TRUE(*e.error && error.description().contains(QString::fromUtf8(e.error)))
                << error.description().toStdString();
        }
        // Read or refused, the folder must be left byte for byte as it was.
        EXPECT_EQ(snapshot(tempPath()), before);
    }
}

TEST_F(CorpusTest, DamagedWorkbooksAreRefusedNamingTheFile) {
    const std::vector<Expected> table = {
        {"row-least-integer.xlsx", "the row number \"-2147483648\" is out of range"},
        {"row-beyond-an-integer.xlsx", "the row number \"99999999999\" is out of range"},
        {"cell-reference-out-of-range.xlsx", "the cell reference \"A99999999999\" is out of range"},
        {"number-1e999.xlsx", "the cell B2 holds the number \"1e999\", which is out of range"},
        {"shared-string-8-MB.xlsx", "a text holds more than 32767 characters"},
        {"a-million-cells.xlsx", "it holds more than 1000000 cells"},
        {"bad-xml.xlsx", "is not a workbook that can be read"},
        {"no-workbook-part.xlsx", "is not a workbook that can be read"},
        {"not-a-zip.xlsx", "is not a workbook that can be read"},
        {"empty.xlsx", "is not a workbook that can be read"},
        {"truncated.xlsx", "is not a workbook that can be read"},
    };
    coversTheFolder(corpus("xlsx"), table);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.file);
        const QString file = tempPath(e.file);
        ASSERT_TRUE(QFile::copy(corpus("xlsx/") + e.file, file));
        const auto before = snapshot(tempPath());
        try {
            sheet::XlsxReader reader(file);
            for (const QString& name : reader.sheetNames()) {
                // Each sheet is read both whole and row by row, so damage found on either path
                // throws.
                reader.readSheet(name);
                // The callback returns true for every row.
                reader.forEachRow(name, [](int, const std::vector<sheet::CellValue>&) { return true; });
            }
            // Every workbook in this corpus is damaged, so getting through all its sheets is
            // itself a failure.
            ADD_FAILURE() << "read";
        } catch (const vb::Error& error) {
            // Workbook refusals carry error number 1004 and open with the quoted file name.
            EXPECT_EQ(error.number(), 1004);
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("'%1' ").arg(e.file))) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(e.error))) << error.description().toStdString();
        }
        EXPECT_EQ(snapshot(tempPath()), before);
    }
}

TEST_F(CorpusTest, DamagedPointFilesAreRefusedByLine) {
    const std::vector<Expected> table = {
        {"quoted-remarks.csv", ""},
        {"decimal-comma.csv", "Lines whose coordinates or level are not numbers: 1, 2"},
        {"decimal-comma-semicolon.csv", "Lines whose coordinates or level are not numbers: 1, 2"},
        {"garbage-line.csv", "Lines whose coordinates or level are not numbers: 2"},
        {"nan-inf.csv", "Lines whose coordinates or level are not numbers: 2"},
        {"unclosed-quote.csv", "Lines with a quote that does not close a field: 1"},
        {"line-of-70000-characters.csv", "Line 1 is longer than 65536 characters: the file is not a point file."},
    };
    coversTheFolder(corpus("points"), table);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.file);
        // Point files report through the result rather than by throwing, and are read straight
        // from the corpus since nothing is written.
        const survey::PointFile f = survey::readPointFile(corpus("points/") + e.file);
        // ok() must be true exactly when the row expects no error.
        EXPECT_EQ(f.ok(), !*e.error) << f.message().toStdString();
        if (*e.error) {
            EXPECT_TRUE(f.message().contains(QString::fromUtf8(e.error))) << f.message().toStdString();
        }
    }
}

TEST_F(CorpusTest, DamagedDrainFilesAreRefusedNamingTheLine) {
    const std::vector<Expected> table = {
        {"quoted-chainage.txt", ""},
        {"decimal-commas.txt", "line 1, the line holds 6 values, not the four of a drain point"},
        {"ten-values.txt", "line 2, the line holds 10 values, not the four of a drain point"},
        {"unbalanced-quote.txt", "line 1, a quote does not close its field."},
        {"quoted-decimal-comma.txt", "line 1, the formation level \"100,25\" is not a number."},
        {"line-of-70000-characters.txt", "line 2, the line is longer than 65536 characters."},
    };
    coversTheFolder(corpus("drains"), table);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.file);
        try {
            // A file that reads must also yield at least one drain point.
            EXPECT_FALSE(shell::readDrainFile(corpus("drains/") + e.file).isEmpty());
            EXPECT_STREQ(e.error, "") << "read";
        } catch (const vb::Error& error) {
            // Drain refusals open with the bare file name followed by the words was not imported.
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("%1 was not imported: ").arg(e.file)))
                << error.description().toStdString();
            EXPECT_TRUE(*e.error && error.description().contains(QString::fromUtf8(e.error)))
                << error.description().toStdString();
        }
    }
}

TEST_F(CorpusTest, DamagedProjectDatabasesAreNamedAndLeaveTheFolderAsItWas) {
    // Every database here gets the same damage message, so the rows' error field is left empty and
    // only their file names are used.
    const std::vector<Expected> table = {
        {"text.mdb", ""}, {"empty.mdb", ""}, {"random-pages.mdb", ""}, {"plain-sqlite.mdb", ""}, {"truncated.mdb", ""},
    };
    coversTheFolder(corpus("project"), table);
    // A current project elsewhere is recorded first, so the check below can show a refused open
    // never replaced it.
    shell::writeCurrentProject(folder("Elsewhere"));
    const QByteArray current = files::readText(files::programFile("Tovrik.tmp")).toUtf8();
    for (const Expected& e : table) {
        SCOPED_TRACE(e.file);
        // Each database goes into its own folder named after the file without its extension, so
        // random-pages.mdb lands in the folder random-pages.
        const QString project = folder(QFileInfo(e.file).completeBaseName());
        QDir().mkpath(project);
        ASSERT_TRUE(QFile::copy(corpus("project/") + e.file, project + "Road.mdb"));
        const auto before = snapshot(project);
        shell::showChooser();
        shell::chooserWindow()->txtPath->setText(project);
        dialogs().expectMessage("OrvaneOpen-4, " + MdlRoad::DamagedMessage(project + "Road.mdb"));
        shell::chooserWindow()->cmdOK_Click();
        EXPECT_EQ(shell::mainWindow(), nullptr);
        EXPECT_FALSE(MdlRoad::PrjOpen());
        // The project folder must be byte for byte as before: no drawings, lock or repaired
        // database left behind.
        EXPECT_EQ(snapshot(project), before);
        EXPECT_EQ(files::readText(files::programFile("Tovrik.tmp")).toUtf8(), current);
    }
}

// Level files: refused naming the file (and the line and field) before the
// book is touched; the file itself is only read.
TEST_F(CorpusTest, DamagedLevelFilesAreRefusedAndLeaveTheBook) {
    const std::vector<Expected> table = {
        {"level-infinite.grl", "'level-infinite.grl' cannot be read: line 2, rL: \"inf\" is out of range"},
        {"offset-1e308.grl", "'offset-1e308.grl' cannot be read: line 1, oft: \"1e+308\" is out of range"},
        {"table-without-fields.grl", "'table-without-fields.grl' is not a level file: its table Grl has no field oft."},
        {"text.grl", "Your Selected file is not a grl database file"},
    };
    coversTheFolder(corpus("grl"), table);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.file);
        const QString file = tempPath(e.file);
        ASSERT_TRUE(QFile::copy(corpus("grl/") + e.file, file));
        const auto before = snapshot(tempPath());
        ui::GridModel book;
        levelbook::setupBook(book);
        // The text kept in row 1 marks the book so the check can show a refused import did not
        // touch it.
        book.setText(1, levelbook::col::Chn, "kept");
        float hi = 0;
        // hi is passed by reference and starts at 0.
        const levelbook::LevelFileOutcome out = levelbook::importLevelFile(file, book, hi);
        EXPECT_FALSE(out.loaded);
        // The message must begin with the expected text, which names the file, then the line and
        // field.
        EXPECT_TRUE(out.message.startsWith(QString::fromUtf8(e.error))) << out.message.toStdString();
        EXPECT_EQ(book.text(1, levelbook::col::Chn), "kept");
        EXPECT_EQ(snapshot(tempPath()), before);
    }
}

// Level books kept in workbooks: a value no book line holds refuses the
// import naming its cell, and the book stays as it was.
TEST_F(CorpusTest, WorkbooksOfLevelBooksWithValuesOutOfRangeAreRefusedNamingTheCell) {
    const std::vector<Expected> table = {
        {"level-1e20.xlsx", "The cell I3: \"1E+20\" is out of range (-9999.999 to 9999.999)."},
        {"chainage-1e308.xlsx", "The cell A3: \"1E+308\" is out of range (0.000 to 9999999.999)."},
        {"offset-text-1e999.xlsx", "The cell C3: \"1e999\" is out of range (-9999.999 to 9999.999)."},
        {"sight-16-digits.xlsx", "The cell F3: \"1.23456789012346E+15\" is out of range (-9999.999 to 9999.999)."},
    };
    coversTheFolder(corpus("book-xlsx"), table);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.file);
        ui::GridModel book;
        levelbook::setupBook(book);
        book.setText(1, levelbook::col::Chn, "kept");
        try {
            // The reader is opened on the corpus file in place, and only the first sheet is
            // imported, with the default choices.
            const sheet::XlsxReader reader(corpus("book-xlsx/") + e.file);
            levelbook::importSheet(book, reader, reader.sheetNames().front(), levelbook::SheetImportChoices{});
            ADD_FAILURE() << "read";
        } catch (const vb::Error& error) {
            EXPECT_TRUE(error.description().startsWith(QString::fromUtf8(e.error))) << error.description().toStdString();
        }
        // The book must keep its two rows and its marked text after the refusal.
        EXPECT_EQ(book.rows(), 2);
        EXPECT_EQ(book.text(1, levelbook::col::Chn), "kept");
    }
}

// Settings files of the windows, read line by line: each bad line keeps its
// default and is named with its file.
TEST_F(CorpusTest, DamagedSettingsFilesNameEachBadLine) {
    const std::vector<Expected> table = {
        {"rates-nan-and-1e999.qz1", "line 2 of Rate.qz1: \"1e999\" is out of range (0.00 to 99999999.99).\n"
                                    "line 3 of Rate.qz1: \"-5\" is out of range (0.00 to 99999999.99).\n"
                                    "Those rates are left as they were."},
        {"laying-offsets-infinite.QJX", "line 1 of AGRL.QJX: \"Linf\" is not an offset (L or R and a distance above 0 "
                                        "up to 9999.999)\n"
                                        "line 2 of AGRL.QJX: \"R1e308\" is not an offset (L or R and a distance above "
                                        "0 up to 9999.999)\n"
                                        "line 4 of AGRL.QJX: \"R0\" is not an offset (L or R and a distance above 0 up "
                                        "to 9999.999)\n"
                                        "Those lines are left out."},
        {"book-settings-garbage.QJX", "These settings lines are not read; their settings keep their defaults:\n"
                                      "line 1 of OrvaneGRL.QJX: \"01inf\"\nline 2 of OrvaneGRL.QJX: \"02x\"\n"
                                      "line 3 of OrvaneGRL.QJX: \"511e308\"\nline 4 of OrvaneGRL.QJX: \"61Lnan\"\n"
                                      "line 5 of OrvaneGRL.QJX: \"99\""},
    };
    coversTheFolder(corpus("settings"), table);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.file);
        const QString source = corpus("settings/") + e.file;
        QString message;
        // The file name chooses the reader: .qz1 files are rates, names starting with laying are
        // laying offsets, and the rest are book settings.
        if (QString(e.file).endsWith(".qz1")) {
            const QString folder = tempPath("rates/");
            QDir().mkpath(folder);
            // The rates file is read from a folder, so it is copied under the rates file name into
            // a fresh one.
            ASSERT_TRUE(QFile::copy(source, folder + stmt::kRatesFile));
            stmt::RateAbstract a;
            message = stmt::readRates(a, folder);
            EXPECT_EQ(a.rate(0), "nan");   // no number: a rate of 0
            // The rate whose value was out of range is left empty, as it was.
            EXPECT_EQ(a.rate(1), "");      // out of range: left as it was
        } else if (QString(e.file).startsWith("laying")) {
            ASSERT_TRUE(QFile::copy(source, files::programFile("AGRL.QJX")));
            const QStringList offsets = layers::loadOffsets(layers::defaultOffsets(), &message);
            // Only the one valid offset, L2, survives from the damaged file.
            EXPECT_EQ(offsets, QStringList({"L2"}));
            // The copied offsets file is removed so later tests do not load it from the program
            // folder.
            QFile::remove(files::programFile("AGRL.QJX"));
        } else {
            const QString file = tempPath("OrvaneGRL.QJX");
            ASSERT_TRUE(QFile::copy(source, file));
            const levelbook::BookSettings s = levelbook::readSettings(file, &message);
            EXPECT_EQ(s.cboIncr, levelbook::BookSettings{}.cboIncr);
            // A bad increment line keeps the default, and the list of offsets stays empty.
            EXPECT_TRUE(s.lstOft.isEmpty());
        }
        // The whole message must match exactly, each bad line in file order and separated by
        // newlines.
        EXPECT_EQ(message, QString::fromUtf8(e.error));
    }
}

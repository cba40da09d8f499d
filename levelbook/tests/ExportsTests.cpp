/*
 * Checks the level book's CSV exports: the field book with headings, the readings in metres, the
 * change-point (TBM) list, and the field book review, which compares each reading with the cross
 * sections. Each test writes into a fresh temporary folder, and bytes() reads a file back raw, or
 * "missing" when it was never made. Every export returns an ExportOutcome whose written flag and
 * message are what the user sees. Missing data, a folder that cannot be written and a full disk
 * are all checked through that outcome.
 */
#include "levelbook/BookExports.h"
#include "levelbook/ChangePointList.h"
#include "levelbook/FieldBookReview.h"

#include "BookFixture.h"

#include "core/ProjectSchema.h"
#include "platform/ui/KeyCodes.h"
#include "tests/support/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using namespace booktest;
using namespace levelbook;

namespace {

class Exports : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir dir;
    QString folder = dir.path() + "/";
    QByteArray bytes(const QString& name) {
        QFile f(dir.filePath(name));
        // The "missing" marker lets a test check that an export made no file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
};

} // namespace

TEST_F(Exports, FieldBookWithHeadings) {
    ui::GridModel g = book({{"01-540", "", "0", "", "", "1.250", "", "", "100.275", "km, stone"}, {}});
    // Fields holding a comma or a quote are quoted, with inner quotes doubled. Every row ends with
    // a comma before CR LF, and the empty second line still writes its ten empty fields.
    ExportOutcome out = exportFieldBook(g, Book::Ground, folder, "Road \"A\", km 1");
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.message, dir.filePath("FB_Grl.csv") + " File is Created");
    EXPECT_EQ(bytes("FB_Grl.csv"), "\"Road \"\"A\"\", km 1\"\r\n"
                                   "GRL Field Book\r\n"
                                   "Chainage,Left,Center,Right,B.S.,I.S.,F.S.,Hgt.Inst,R.Level.,Remark,\r\n"
                                   "01-540,,0,,,1.250,,,100.275,\"km, stone\",\r\n"
                                   ",,,,,,,,,,\r\n");
    out = exportFieldBook(g, Book::Formation, folder, "W");
    EXPECT_TRUE(bytes("FB_Frl.csv").startsWith("W\r\nFRL Field Book\r\n"));
}

TEST_F(Exports, ReadingsInMetres) {
    // Trace: "01-540" becomes 1540 and "00-540.5" 540.5. A left offset is written negative and a
    // right one positive. "CP" lines in either case and a line with no chainage are left out, and
    // "01-560", with no level, writes its chainage alone.
    ui::GridModel g = book({
        {"CP", "", "", "", "0.8", "", "1.2", "", "100", ""},
        {"01-540", "", "0", "", "", "", "", "", "100.275", ""},
        {"01-540", "2.5", "", "", "", "", "", "", "100.1", ""},
        {"00-540.5", "", "", "3", "", "", "", "", "99.5", ""},
        {"01-560"},
        {"cp", "", "", "", "", "", "", "", "98", ""},
        {"", "1", "", "", "", "", "", "", "97", ""},
    });
    ASSERT_TRUE(exportReadings(g, folder).written);
    EXPECT_EQ(bytes("FbOrg.csv"), "1540,0,100.275,\r\n1540,-2.5,100.1,\r\n540.5,3,99.5,\r\n1560,\r\n");
}

TEST_F(Exports, NoDataOnlyForABookWithoutAnything) {
    // One empty line counts as no data and makes no file; one line with a chainage is enough.
    ui::GridModel empty = book({{}});
    EXPECT_EQ(exportFieldBook(empty, Book::Ground, folder, "W").message, "There is no data to export....");
    EXPECT_EQ(exportReadings(empty, folder).message, "There is no data to export....");
    EXPECT_EQ(bytes("FB_Grl.csv"), "missing");

    ui::GridModel one = book({{"00-000", "", "0", "", "", "", "", "", "100", ""}});
    EXPECT_TRUE(exportReadings(one, folder).written);
    EXPECT_EQ(bytes("FbOrg.csv"), "0,0,100,\r\n");
}

TEST_F(Exports, AFileThatCannotBeWritten) {
    // The superuser ignores the read-only folder, so the test is skipped for it. Permissions are
    // restored before the checks so the temporary folder can be removed; the refusal uses the same
    // message as a file already open.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const ExportOutcome out = exportFieldBook(book({{"00-000"}}), Book::Ground, folder, "W");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.message, dir.filePath("FB_Grl.csv") + " file is allready Open, Please Close this file 1st...");
}

TEST_F(Exports, ChangePointListAndItsBenchMarks) {
    ui::GridModel b = book({
        {"00-000", "", "0", "", "1.5", "", "", "101.5", "100", "BM"},
        {"02-540", "", "0", "", "", "1.2", "", "", "100.3", ""},
        {" CP ", "", "", "", "0.8", "", "1.2", "100.9", "100.1", ""},
        {"02-560", "", "", "3", "", "1.0", "", "", "99.9", "TBM"},
        {"cp", "", "", "", "0.5", "", "1", "", "99.5", ""},
        {"02-580", "", "0", "", "", "1.1", "", "", "99.8", "  "},
    });
    // The list has the book's ten columns plus a line-number column, and a heading row plus four
    // listed rows.
    ui::GridModel list = buildChangePointList(b);
    EXPECT_EQ(list.cols(), 11);
    EXPECT_EQ(list.rows(), 5);
    EXPECT_EQ(list.text(1, cpcol::Line), "");
    EXPECT_EQ(list.text(1, Remark), "BM");
    // Each listed row takes the chainage of the line above it.
    EXPECT_EQ(column(list, Chn), QStringList({"00-000", "02-540", " CP ", "cp"}));
    EXPECT_EQ(column(list, cpcol::Line), QStringList({"", "3", "4", "6"}));
    EXPECT_EQ(list.text(2, FS), "1.2");

    // The jump: a listed line, nothing on the first row or a row without a number.
    list.setCurrent(3, IS);
    EXPECT_EQ(jumpTarget(list, b.rows()), 4);
    list.setCurrent(1, IS);
    EXPECT_FALSE(jumpTarget(list, b.rows()));
    list.setText(2, cpcol::Line, "99");
    list.setCurrent(2, IS);
    EXPECT_FALSE(jumpTarget(list, b.rows()));

    // "t" marks a row as a bench mark, typing in the line column does nothing.
    list.setCurrent(2, IS);
    // In the line column a digit, Backspace (8) and Delete all leave "4" unchanged. Keys typed in
    // the remark append to it with their case kept.
    changePointKeyPress(list, 't');
    list.setCurrent(3, cpcol::Line);
    changePointKeyPress(list, '5');
    changePointKeyPress(list, 8);
    changePointKeyDown(list, ui::key::Delete);
    EXPECT_EQ(list.text(3, cpcol::Line), "4");
    list.setCurrent(3, Remark);
    for (int k : {'K', 'm', '.', '5', '.', '5'}) changePointKeyPress(list, k);
    EXPECT_EQ(list.text(3, Remark), "TBMKm.5.5");

    // Texts with leading or trailing blanks, such as " CP " and "  ", are quoted.
    ExportOutcome out = exportTbmList(list, folder, "W");
    EXPECT_EQ(out.message, dir.filePath("TBMList.csv") + " File is Created");
    EXPECT_EQ(bytes("TBMList.csv"), "W\r\nTBM. List\r\nSNo.,Chn,RL,Rem\r\n1,00-000,100,BM\r\n2,02-540,100.1,TBM\r\n"
                                    "3,\" CP \",99.9,TBMKm.5.5\r\n4,cp,99.8,\"  \"\r\n");

    // Only the first line listed: the headings and no data.
    ui::GridModel alone = buildChangePointList(book({{"00-000", "", "", "", "", "", "", "", "", "BM"}, {"00-010"}}));
    EXPECT_EQ(alone.rows(), 2);
    // With only the first line listed the message says no data, yet the file is still written with
    // its headings.
    out = exportTbmList(alone, folder, "W");
    EXPECT_EQ(out.message, "There is no data to export....");
    EXPECT_EQ(bytes("TBMList.csv"), "W\r\nTBM. List\r\nSNo.,Chn,RL,Rem\r\n");
}

TEST_F(Exports, ReviewAgainstTheSections) {
    db::Database d = ProjectSchema::createProjectFile(dir.filePath("Road.mdb"));
    ui::GridModel g;
    setupReview(g);
    g.setText(1, 0, "shown before");
    // With no stored lines the build returns a message and leaves the grid unchanged, and
    // exporting writes that grid as it stands.
    EXPECT_EQ(buildReview(d, g), "There is no record in Field Book File..");
    EXPECT_EQ(g.text(1, 0), "shown before");
    ExportOutcome before = exportReview(g, folder);
    EXPECT_EQ(bytes("FBook.csv"), "shown before,,,,,,,,,,,,,\r\n");
    EXPECT_EQ(before.message, dir.filePath("FBook.csv") + " file Is generated");

    d.Execute("INSERT INTO Grl (Ln, chn, oft, b, i, f, hI, rL, Rem) VALUES "
              "(1, '02-540', -2.5, NULL, 1.25, NULL, NULL, 100, 'a'),"
              "(2, '02-540', 3, NULL, 1.25, NULL, NULL, 100, NULL),"
              "(3, '02-540', 0, NULL, 1.25, NULL, NULL, 100, NULL),"
              "(4, '02-540', 4, 1.5, NULL, NULL, 101.5, 100, NULL),"
              "(5, 'CP', 0, NULL, NULL, 0.8, 100.9, 100.1, 'cp line'),"
              "(6, '02-560', 1, NULL, 2, NULL, NULL, 99, NULL)");
    d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL, Calc, Area, Rmk) VALUES "
              "('02-540', 'L', 2.5, 100.125, 0, 0, 0, ''), ('02-540', 'R', 3, 99.9, 0, 0, 0, ''),"
              "('02-540', 'C', 0, 100, 0, 0, 0, ''), ('02-540', 'R', 4, 100.125, 0, 0, 0, '')");
    // The progress runs over the book's lines, then again over the grid's rows.
    std::vector<int> steps;
    // Progress first counts the six book lines, 100*k/6 truncated (16 to 100). It then counts the
    // grid rows with the heading included, 100*k/7 for k = 1 to 6 (14 to 85).
    EXPECT_EQ(buildReview(d, g, [&](int percent) { steps.push_back(percent); }), "");
    ASSERT_EQ(g.rows(), 7);
    EXPECT_EQ(steps, (std::vector<int>{16, 33, 50, 66, 83, 100, 14, 28, 42, 57, 71, 85}));
    auto row = [&](int r) {
        QStringList out;
        for (int c = 0; c < fbcol::Count; ++c) out << g.text(r, c);
        return out.join(u'|');
    };
    EXPECT_EQ(row(1), "02-540|2.5||||1.25|||100.000|100.125|0.125|1.125|a");
    EXPECT_EQ(row(2), "02-540|||3||1.25|||100.000|99.9|-0.10|1.35|");
    EXPECT_EQ(row(3), "02-540||0|||1.25|||100.000|100|0.00|1.25|");
    EXPECT_EQ(row(4), "02-540|||4|1.5||0|101.500|100.000|100.125|0.125|-0.125|");
    // Lines with no section, the CP line and 02-560, keep only their own readings.
    EXPECT_EQ(row(5), "CP||||0||0.8|100.900|100.100||||cp line");
    EXPECT_EQ(row(6), "02-560|||1||2|||99.000||||");
    EXPECT_EQ(g.backColour(1, fbcol::NewRL), kChangedLevel);
    EXPECT_EQ(g.backColour(3, fbcol::NewRL), g.gridBackColour());
    ASSERT_TRUE(exportReview(g, folder).written);
    EXPECT_TRUE(bytes("FBook.csv").startsWith("02-540,2.5,,,,1.25,,,100.000,100.125,0.125,1.125,a,\r\n"));
}

// Export readings on a full disk: the earlier FbOrg.csv stays whole and the
// message names the file and the cause, never "File is Created".
TEST_F(Exports, ReadingsOnAFullDiskKeepTheEarlierFile) {
    const QByteArray earlier(3000, '1');
    {
        QFile f(dir.filePath("FbOrg.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    ui::GridModel g = book({{"00-000", "", "0", "", "", "", "", "", "100.275", ""}});
    g.setRows(301);
    for (int r = 1; r <= 300; ++r) {
        // Chainages come from r/50 and r%50*20, so r = 51 gives "01-020"; 300 such lines make the
        // file far larger than the 4096 passed to onFullDisk.
        g.setText(r, Chn, QString("%1-%2").arg(r / 50, 2, 10, QChar('0')).arg(r % 50 * 20, 3, 10, QChar('0')));
        g.setText(r, Center, "0");
        g.setText(r, RL, "100.275");
    }
    const auto out = testsupport::onFullDisk(4096, [&] {
        const ExportOutcome o = exportReadings(g, folder);
        // The outcome is thrown as a vb::Error, number 1 when nothing was written, so the test
        // reads it from what onFullDisk returns.
        throw vb::Error(o.written ? 0 : 1, o.message);   // the message back to the test
    });
    ASSERT_TRUE(out.raised);
    EXPECT_EQ(out.number, 1);
    EXPECT_EQ(out.description, "The file '" + dir.filePath("FbOrg.csv") + "' could not be written: the disk is full.");
    EXPECT_EQ(bytes("FbOrg.csv"), earlier);
}

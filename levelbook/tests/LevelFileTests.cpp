/*
 * These tests cover two things: importing a level file into the level-book grid, and copying
 * formation levels into another project file. The first fixture builds a Grl table in a temporary
 * file from SQL value rows. It then calls importLevelFile on a two-line book with a height of
 * instrument of 7 and checks the outcome, the grid lines and hi. Every refusal must leave the
 * book's chainage column as it was. The second fixture generates a project file and reads its
 * section rows back to check what copyFormationLevels wrote.
 */
#include "levelbook/LevelFile.h"
#include "levelbook/OtherProject.h"

#include "BookFixture.h"

#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"
#include "core/Records.h"
#include "core/ProjectSchema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace booktest;
using namespace levelbook;

namespace {

class LevelFiles : public testsupport::ScriptedDialogsFixture {
protected:
    // Each test gets a fresh temporary directory, and path lies inside it, so files made by one
    // test never reach another.
    QTemporaryDir dir;
    QString path = dir.filePath("book.grl");
    ui::GridModel g = book({{"kept", "1"}, {"kept too"}});
    // Starts at 7 so a load that yields no height of instrument can be seen leaving it alone.
    float hi = 7;

    // An empty inserts string skips the INSERT and leaves an empty Grl table behind.
    void make(const QString& inserts) {
        db::Database d = ProjectSchema::createLevelFile(path);
        if (!inserts.isEmpty()) d.Execute("INSERT INTO Grl (Ln, chn, oft, b, i, f, hI, rL, Rem) VALUES " + inserts);
    }
};

} // namespace

TEST_F(LevelFiles, LinesAsTheBookShowsThem) {
    make("(1, 'AB02-540', -3.5, 1.5, NULL, NULL, 101.5, 100, 'BM'),"
         "(2, 'CP', 0, 0.8, NULL, 1.2, 100.9, 100.1, NULL),"
         "(3, '02-540', 0, 9, 1.25, 9, 99, 101.2, NULL),"
         "(4, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL),"
         "(5, 'cp', NULL, NULL, 2, NULL, 5, NULL, 'x'),"
         "(6, ' 02-560', 3, NULL, NULL, NULL, NULL, NULL, ''),"
         "(7, '02-580', 0, '', NULL, NULL, NULL, ' ', NULL)");   // a blank number: no value, as a Null
    // Seven data rows come back as 8 grid rows, so the import ends the book with one empty line.
    const LevelFileOutcome out = importLevelFile(path, g, hi);
    ASSERT_TRUE(out.loaded) << out.message.toStdString();
    EXPECT_EQ(out.caption, "OrvaneGrl-" + path);
    EXPECT_EQ(g.rows(), 8);
    // Columns are Chn|Left|Center|Right|BS|IS|FS|HI|RL|Remark. Here 'AB02-540' loses its letters,
    // oft -3.5 becomes Left 3.5, and levels show three decimals.
    EXPECT_EQ(line(g, 1), "02-540|3.5|||1.5|||101.500|100.000|BM");
    EXPECT_EQ(line(g, 2), "CP||||0.8||1.2|100.900|100.100|");
    // When i is given, the stored b, f and hI are not shown: only the I.S. and RL remain.
    EXPECT_EQ(line(g, 3), "02-540||0|||1.25|||101.200|");
    EXPECT_EQ(line(g, 4), "|||||||||");   // a Null chainage: no centre
    EXPECT_EQ(line(g, 5), "CP|||||2||||x");
    EXPECT_EQ(line(g, 6), "02-560|||3||||||");
    EXPECT_EQ(line(g, 7), "02-580||0|||||||");
    EXPECT_FLOAT_EQ(hi, 100.9f);
    EXPECT_TRUE(g.isVisible());
}

// A project file opened as a level file is refused with a fixed message. A missing file gets some
// non-empty message, and the book keeps its 3 rows.
TEST_F(LevelFiles, AFileThatIsNoLevelFileLeavesTheBook) {
    ProjectSchema::createProjectFile(path);
    LevelFileOutcome out = importLevelFile(path, g, hi);
    EXPECT_FALSE(out.loaded);
    EXPECT_EQ(out.message, "Your Selected file is not a grl database file");
    EXPECT_EQ(column(g, Chn), QStringList({"kept", "kept too"}));

    out = importLevelFile(dir.filePath("missing.grl"), g, hi);
    EXPECT_FALSE(out.loaded);
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_EQ(g.rows(), 3);
}

// The file is only read: its bytes and journal mode stay, and nothing is
// made beside it, also when it is refused.
TEST_F(LevelFiles, ReadingChangesNothingOfTheFile) {
    // 9e999 is stored as infinity, so this file is refused; the test thus also checks that a
    // refusal writes nothing.
    make("(1, '02-540', 0, 1.5, NULL, NULL, 101.5, 100, NULL), (2, '02-560', 0, NULL, NULL, NULL, NULL, 9e999, NULL)");
    {
        // A file kept with a rollback journal, as another copy of the program may keep it.
        db::Database d = db::Database::Open(path, ProjectKeys::levelFileKey());
        // Done in its own block so the handle is closed before the bytes are read.
        d.Execute("PRAGMA journal_mode = DELETE");
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The file listing is taken first, so any journal or lock file left beside the book would show
    // up.
    const QStringList beside = QDir(dir.path()).entryList(QDir::Files);
    importLevelFile(path, g, hi);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), beside);
}

// A line whose number is none or out of range, a table without its fields, a
// file that may not be read: refused naming the file, the book as it was.
TEST_F(LevelFiles, RefusalsNameTheFileAndLine) {
    // Each message gives the file name, the line, the field and the value as read, e.g. 9e999
    // reads back as "inf" and 1e308 as "1e+308", against a range of ±9999.999.
    const struct {
        const char* inserts;
        const char* message;
    } cases[] = {
        {"(1, '02-540', 0, 1.5, NULL, NULL, 101.5, 100, NULL), (2, '02-560', 0, NULL, NULL, NULL, NULL, 9e999, NULL)",
         "'book.grl' cannot be read: line 2, rL: \"inf\" is out of range (-9999.999 to 9999.999)."},
        {"(1, '02-540', 1e308, NULL, NULL, NULL, NULL, 100, NULL)",
         "'book.grl' cannot be read: line 1, oft: \"1e+308\" is out of range (-9999.999 to 9999.999)."},
        // Words where numbers belong, once read as 0.
        {"(1, '02-540', 'left', NULL, NULL, NULL, NULL, 100, NULL)",
         "'book.grl' cannot be read: line 1, oft: \"left\" is not a number."},
        {"(1, '02-540', 0, 1.5, NULL, NULL, 101.5, 100, NULL), (2, '02-560', 0, NULL, '1.2m', NULL, NULL, 99, NULL)",
         "'book.grl' cannot be read: line 2, i: \"1.2m\" is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inserts);
        // Removed first so make creates a new file instead of adding rows to the last case's
        // table.
        QFile::remove(path);
        make(QString::fromLatin1(c.inserts));
        const LevelFileOutcome out = importLevelFile(path, g, hi);
        EXPECT_FALSE(out.loaded);
        EXPECT_EQ(out.message, QString::fromUtf8(c.message));
        EXPECT_EQ(column(g, Chn), QStringList({"kept", "kept too"}));
    }
    QFile::remove(path);
    {
        db::Database d = db::Database::Create(path, ProjectKeys::levelFileKey());
        // A Grl table that has Ln and chn but lacks the other fields.
        d.Execute("CREATE TABLE Grl (Ln INTEGER, chn TEXT)");
    }
    LevelFileOutcome out = importLevelFile(path, g, hi);
    EXPECT_EQ(out.message, "'book.grl' is not a level file: its table Grl has no field oft.");
    EXPECT_EQ(column(g, Chn), QStringList({"kept", "kept too"}));
}

TEST_F(LevelFiles, AFileThatMayNotBeReadIsNamed) {
    make({});
    // Clearing every permission bit; a superuser can still open the file, hence the probe and
    // skip.
    QFile::setPermissions(path, QFileDevice::Permissions());
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "the file stays readable (run as the superuser)";
    const LevelFileOutcome out = importLevelFile(path, g, hi);
    EXPECT_EQ(out.message, "'book.grl' cannot be read: you have no permission to read it.");
}

TEST_F(LevelFiles, AnEmptyFileGivesOneEmptyLine) {
    // An empty table still loads and gives one empty line after the header row, with hi kept at 7.
    make({});
    const LevelFileOutcome out = importLevelFile(path, g, hi);
    EXPECT_TRUE(out.loaded);
    EXPECT_EQ(out.message, "");
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(line(g, 1), "|||||||||");
    EXPECT_FLOAT_EQ(hi, 7.0f);
}

// The limit is given small here so that the file is.
TEST_F(LevelFiles, AFileBeyondItsLimitLeavesTheBook) {
    make("(1, '00-000', 0, 1, NULL, NULL, 101, 100, NULL), (2, '00-010', 0, NULL, NULL, 1, NULL, 100, NULL),"
         "(3, '00-020', 0, NULL, NULL, 1, NULL, 100, NULL)");
    LevelFileLimits limits;
    limits.maxLines = 3;
    // maxLines equal to the three stored rows is still accepted.
    EXPECT_TRUE(importLevelFile(path, g, hi, limits).loaded);
    // The accepted load replaced the book, so it is rebuilt before the refused case is checked.
    g = book({{"kept", "1"}, {"kept too"}});
    limits.maxLines = 2;
    const LevelFileOutcome out = importLevelFile(path, g, hi, limits);
    EXPECT_FALSE(out.loaded);
    EXPECT_EQ(out.message, "The level file holds more than 2 lines, more than the level book of a road of 100 km: it is not read.");
    EXPECT_EQ(column(g, Chn), QStringList({"kept", "kept too"}));
}

TEST(ChainageCleanUp, LeadingCharactersThatAreNoDigits) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Leading non-digits and spaces are stripped, and "cp" is upper-cased to "CP". "TBM" becomes
    // "" because nothing is left, while "CP" is kept whole.
    const Case cases[] = {{"AB02-540", "02-540"}, {"ABCD1", "1"},  {"02-540", "02-540"}, {"CP", "CP"},
                          {"cp", "CP"},           {" Cp ", "CP"}, {"", ""},                {"TBM", ""},
                          {" ch 1-540 ", "1-540"}};
    for (const Case& c : cases) EXPECT_EQ(tTm(c.in), c.out) << c.in;
}

TEST_F(LevelFiles, SaveQuestionBeforeTheBookIsReplaced) {
    bool changed = false;
    int saves = 0;
    // With changed false no dialog is scripted, so the call must return true without asking.
    EXPECT_TRUE(askToSaveChanges(changed, [&] { return ++saves, true; }));

    changed = true;
    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::Cancel);
    // Cancel returns false, runs no save and keeps changed set.
    EXPECT_FALSE(askToSaveChanges(changed, [&] { return ++saves, true; }));
    EXPECT_TRUE(changed);
    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::Yes);
    // Yes with a failing save also returns false and keeps changed set; this is the first of the
    // two saves counted.
    EXPECT_FALSE(askToSaveChanges(changed, [&] { return ++saves, false; }));   // the save failed
    EXPECT_TRUE(changed);
    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::Yes);
    EXPECT_TRUE(askToSaveChanges(changed, [&] { return ++saves, true; }));
    EXPECT_FALSE(changed);
    changed = true;
    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::No);
    // No returns true and clears changed without saving, so saves stays at 2 (one failed, one
    // succeeded).
    EXPECT_TRUE(askToSaveChanges(changed, [&] { return ++saves, true; }));
    EXPECT_FALSE(changed);
    EXPECT_EQ(saves, 2);
}

namespace {

class OtherProjectTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath("Other.mdb");
    void SetUp() override {
        ProjectGenerator::Options o;
        o.chainages = 3;
        o.readings = 5;
        // Three chainages with five readings each; the tests read the generated values back
        // instead of assuming them.
        ProjectGenerator::makeFile(file, o);
    }
    // The stored values joined by "|", a Null as "".
    static QString text(const std::optional<double>& v) { return v ? QVariant(*v).toString() : QString(); }
    // "FRL|Rmk" of a stored point, "missing" when there is none.
    QString point(const char* chn, const char* side, double oft) {
        namespace cs = fld::CSect;
        // Opened anew on each call so it sees what copyFormationLevels committed.
        db::Database d = db::Database::Open(file, ProjectKeys::projectKey());
        for (const store::CSectRow& r : store::readRows<store::CSectRow>(d, cs::chn, QString::fromLatin1(chn),
                                                                         {cs::Side, cs::oft, cs::FRL, cs::Rmk}))
            if (r.Side == QLatin1String(side) && r.oft == float(oft)) return text(r.FRL) + u'|' + r.Rmk;
        // Also returned when the chainage has rows but none matches this side and offset.
        return "missing";
    }
    // "Grl|FRL" of a chainage row.
    QString chainage(const char* chn) {
        namespace ls = fld::LSect;
        db::Database d = db::Database::Open(file, ProjectKeys::projectKey());
        const std::optional<store::LSectRow> r =
            store::readFirst<store::LSectRow>(d, ls::chn, QString::fromLatin1(chn), {ls::Grl, ls::FRL});
        if (!r) return "missing";
        return text(r->Grl) + u'|' + text(r->FRL);
    }
};

} // namespace

TEST_F(OtherProjectTest, FormationLevelsGoInUnderTheCleanedChainage) {
    const QString untouched = chainage("00-040");
    // Only the ground level is kept; the copy replaces FRL alone.
    const QString grl020 = chainage("00-020").section(u'|', 0, 0);
    ui::GridModel b = book({
        {"00-020", "", "0", "", "", "", "", "", "105", ""},
        {"X00-020", "1.5", "", "", "", "", "", "", "104", ""},
        {"00-020", "", "", "9", "", "", "", "", "103", ""},
        {"00-100", "2", "", "", "", "", "", "", "90", ""},
        {"CP", "", "", "", "", "", "", "", "80", ""},
        {"00-040", "", "", "", "", "", "", "", "1", ""},
        {"00-040", "", "0", "", "", "", "", "", "", ""},
    });
    CopyOutcome out = copyFormationLevels(file, b);
    ASSERT_TRUE(out.done) << out.message.toStdString();
    // The chainage row takes its FRL from the centre reading, 105.
    EXPECT_EQ(chainage("00-020"), grl020 + "|105");
    EXPECT_EQ(point("00-020", "C", 0), "105|GF");
    EXPECT_EQ(point("00-020", "L", 1.5), "104|GF");
    EXPECT_EQ(point("00-020", "R", 9), "103|FF");
    // 00-100 is added with ground and formation both 90, and its new reading is marked FF.
    EXPECT_EQ(chainage("00-100"), "90|90");
    EXPECT_EQ(point("00-100", "L", 2), "90|FF");
    EXPECT_EQ(chainage("00-040"), untouched);
    // The "X00-020" line was written under its cleaned chainage 00-020, so no row has the raw
    // text.
    EXPECT_EQ(chainage("X00-020"), "missing");

    // Written again, an added reading is edited.
    ASSERT_TRUE(copyFormationLevels(file, b).done);
    // The second run finds the reading the first run added and edits it, so its remark becomes GF.
    EXPECT_EQ(point("00-020", "R", 9), "103|GF");
}

TEST_F(OtherProjectTest, AFailureLeavesTheOtherProjectAsItWas) {
    ui::GridModel b = book({{"00-200", "", "0", "", "", "", "", "", "105", ""}, {"00-020", "1.5", "", "", "", "", "", "", "9x", ""}});
    const CopyOutcome out = copyFormationLevels(file, b);
    EXPECT_FALSE(out.done);
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_EQ(chainage("00-200"), "missing");
    // A missing project file is refused as well.
    EXPECT_FALSE(copyFormationLevels(dir.filePath("none.mdb"), b).done);
}

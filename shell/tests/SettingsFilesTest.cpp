// setup.ini and tSet.ini: what the main window's load reads and its unload writes.
#include "shell/SettingsFiles.h"

#include "platform/files/TextFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary directory, and file() only builds a path inside it, so a test
// starts with neither settings file present unless it writes one.
struct SettingsFilesTest : ::testing::Test {
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

// Each line is a tag and its value: "c03-ByBlock" puts the text after "-" into txtCol[3],
// "GSlp1.5" sets hasGutterSlope and gutterSlope "1.5". The unknown tag "Zzzzkept" changes none of
// the settings checked, and cboDigit keeps its default because no line sets it.
TEST_F(SettingsFilesTest, SetupIniTagsFillTheSettings) {
    files::writeLines(file("setup.ini"), {"c007", "c03-ByBlock", "c06-12", "Area2", "GRLD", "GSlp1.5",
                                          "Incr50", "NilQ0", "SmeG0", "Zzzzkept"});
    MainSettings s;
    ASSERT_TRUE(shell::loadSetupIni(file("setup.ini"), s));
    EXPECT_EQ(s.txtCol[0], "ByLayer");   // "c007" has no "-": not a colour line
    EXPECT_EQ(s.txtCol[3], "ByBlock");
    EXPECT_EQ(s.txtCol[6], "12");
    EXPECT_EQ(s.optArea, 2);
    EXPECT_TRUE(s.chkGLD);
    EXPECT_FALSE(s.chkFLD);              // ticking the ground line unticks the formation line
    EXPECT_TRUE(s.hasGutterSlope);
    EXPECT_EQ(s.gutterSlope, "1.5");
    EXPECT_EQ(s.cboCIncr, "50");
    EXPECT_FALSE(s.chkNilQty);
    EXPECT_FALSE(s.chkSameGrl);
    EXPECT_EQ(s.cboDigit, "2");
}

// A missing file makes each load return false and leaves every field the MainSettings constructor
// gave.
TEST_F(SettingsFilesTest, MissingFilesKeepTheDefaults) {
    MainSettings s;
    EXPECT_FALSE(shell::loadSetupIni(file("setup.ini"), s));
    EXPECT_FALSE(shell::loadTSetIni(file("tSet.ini"), s));
    EXPECT_EQ(s.cboDigit, "2");   // areas have two decimals from the first start on
    EXPECT_TRUE(s.chkFLD);
    EXPECT_FALSE(s.chkGLD);
    EXPECT_EQ(s.txtTmpl, "12");
    EXPECT_EQ(s.cboCIncr, "25");
}

TEST_F(SettingsFilesTest, BothFilesRoundTrip) {
    MainSettings s;
    s.txtCol = {"1", "2", "ByLayer", "256", "0", "ByBlock", "7"};
    s.optArea = 3;
    s.chkGLD = true;
    s.chkFLD = false;
    s.cboCIncr = "100";
    s.chkNilQty = false;
    s.chkSameGrl = true;
    s.hasGutterSlope = true;
    s.gutterSlope = "2";
    s.txtTmpl = "14.5";
    s.kmDigits = "3";
    // projectLines[9] is written out and read back with the rest of the fields.
    s.projectLines[9] = "kept";
    shell::saveSetupIni(file("setup.ini"), s);
    shell::saveTSetIni(file("tSet.ini"), s);

    MainSettings r;
    ASSERT_TRUE(shell::loadSetupIni(file("setup.ini"), r));
    ASSERT_TRUE(shell::loadTSetIni(file("tSet.ini"), r));
    EXPECT_EQ(r.txtCol, s.txtCol);
    EXPECT_EQ(r.optArea, 3);
    EXPECT_TRUE(r.chkGLD);
    EXPECT_FALSE(r.chkFLD);
    EXPECT_EQ(r.cboCIncr, "100");
    EXPECT_FALSE(r.chkNilQty);
    EXPECT_TRUE(r.chkSameGrl);
    EXPECT_EQ(r.gutterSlope, "2");
    EXPECT_EQ(r.txtTmpl, "14.5");
    EXPECT_EQ(r.kmDigits, "3");
    EXPECT_EQ(r.projectLines[9], "kept");

    const QStringList t = files::readLines(file("tSet.ini"));
    ASSERT_EQ(t.size(), 20);
    EXPECT_EQ(t[0], "00001-");
    EXPECT_EQ(t[1], "00002-3");
    EXPECT_EQ(t[2], "00003-14.5");
    EXPECT_EQ(t[3], "00004-3");
    EXPECT_EQ(t[19], "00020-");
}

// tSet.ini is loaded second, so its "00002-2" replaces the Area1 read from setup.ini. The
// unnumbered "junk" and "00021-x" change none of the fields checked.
TEST_F(SettingsFilesTest, TSetIniOverridesTheAreaOptionOfSetupIni) {
    files::writeLines(file("setup.ini"), {"Area1"});
    files::writeLines(file("tSet.ini"), {"00002-2", "00003-", "00004-7", "junk", "00021-x"});
    MainSettings s;
    shell::loadSetupIni(file("setup.ini"), s);
    shell::loadTSetIni(file("tSet.ini"), s);
    EXPECT_EQ(s.optArea, 2);
    EXPECT_EQ(s.txtTmpl, "12");   // an empty "00003-" keeps the default
    EXPECT_EQ(s.kmDigits, "2");   // and kilometre digits no project has
}

// The save rewrites only its own tags: "Prnt1" stays first, and "c00-5" and "FRLD" appear once
// each, not duplicated. Because FRLD left chkFLD ticked, no GRLD line is written.
TEST_F(SettingsFilesTest, SavingSetupIniKeepsLinesOfOtherUses) {
    files::writeLines(file("setup.ini"), {"Prnt1", "c00-5", "FRLD"});
    MainSettings s;
    shell::loadSetupIni(file("setup.ini"), s);
    shell::saveSetupIni(file("setup.ini"), s);
    const QStringList lines = files::readLines(file("setup.ini"));
    EXPECT_EQ(lines.first(), "Prnt1");
    EXPECT_EQ(lines.count("c00-5"), 1);
    EXPECT_EQ(lines.count("FRLD"), 1);
    EXPECT_EQ(lines.count("GRLD"), 0);
}

} // namespace

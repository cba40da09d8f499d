/*
 * Checks the level book's settings: the fixed-offset list held as texts such as "L01.50", the
 * per-side tables built from it, and the settings file read back line by line. The fixture gives
 * each test a fresh temporary folder, so no settings file exists until a test writes one. Scripted
 * dialogs expect each warning that refused input raises. Reading never fails outright: each line
 * it cannot use is reported and its setting keeps its default.
 */
#include "levelbook/BookSettings.h"

#include "BookFixture.h"

#include "platform/files/TextFile.h"

#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace levelbook;

namespace {
class Settings : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir dir;
    QString file(const QString& name = "OrvaneGRL.QJX") const { return dir.filePath(name); }
};
} // namespace

TEST_F(Settings, AddingFixedOffsets) {
    QStringList list;
    EXPECT_TRUE(addFixedOffset(list, "1.5", OffsetSide::Both));
    EXPECT_EQ(list, QStringList({"L01.50", "R01.50"}));
    // Adding an offset already listed still returns true but adds no second entry.
    EXPECT_TRUE(addFixedOffset(list, "1.5", OffsetSide::Both));
    EXPECT_EQ(list.size(), 2);

    list = {"L01.50"};
    // With Both, an existing left entry stops the whole add, so the missing right entry is not
    // made either.
    addFixedOffset(list, "1.5", OffsetSide::Both);   // the left entry exists: nothing, not even the right one
    EXPECT_EQ(list, QStringList({"L01.50"}));

    // Trace: 12.3456 rounds to three decimals as "L12.346", 0.75 pads to "L00.75" and 100 gives
    // "L100.00". As text "L100.00" would sort before "L12.346", so the order below shows a numeric
    // sort, with left entries before right.
    addFixedOffset(list, "12.3456", OffsetSide::Left);
    addFixedOffset(list, "0.75", OffsetSide::Left);
    addFixedOffset(list, "100", OffsetSide::Left);
    addFixedOffset(list, "3", OffsetSide::Right);
    // In order of the offsets, not of the texts.
    EXPECT_EQ(list, QStringList({"L00.75", "L01.50", "L12.346", "L100.00", "R03.00"}));

    // Empty, zero, negative and non-numeric distances each raise the same warning and return
    // false, leaving the five entries as they are.
    for (const char* refused : {"", "0", "-1.5", "abc"}) {
        dialogs().expectMessage("Enter Offset Distance 1st...");
        EXPECT_FALSE(addFixedOffset(list, refused, OffsetSide::Left)) << refused;
    }
    EXPECT_EQ(list.size(), 5);
}

TEST_F(Settings, ListKeysAndTables) {
    QStringList list = {"L01.50", "L03.00", "R01.50"};
    OffsetTables t = offsetTables(list);
    // Slot 0 holds the side's count and the slots after it the distances, so two left entries give
    // 2, 1.5, 3.0.
    EXPECT_EQ(t.LOft[0], 2);
    EXPECT_EQ(t.LOft[1], 1.5f);
    EXPECT_EQ(t.LOft[2], 3.0f);
    EXPECT_EQ(t.ROft[0], 1);
    EXPECT_EQ(t.ROft[1], 1.5f);
    EXPECT_EQ(offsetTables({}).LOft[0], 0);

    // The flipped entry is placed among the right entries even where it duplicates one; index -1
    // changes nothing.
    switchFixedOffsetSide(list, 0);   // L01.50 joins R01.50
    EXPECT_EQ(list, QStringList({"L03.00", "R01.50", "R01.50"}));
    switchFixedOffsetSide(list, -1);
    EXPECT_EQ(list.size(), 3);
    deleteFixedOffset(list, 1);
    EXPECT_EQ(list, QStringList({"L03.00", "R01.50"}));
    dialogs().expectMessage("Select Reading from list 1st...");
    deleteFixedOffset(list, -1);

    QStringList many;
    for (int k = 1; k <= 201; ++k) many << offsetEntry(u'L', k);
    // 201 entries on one side are one more than the tables take, so building them raises error 9.
    EXPECT_EQ(testsupport::errorOf([&] { offsetTables(many); }), 9);
}

TEST_F(Settings, FileRoundTripAndDefaults) {
    const BookSettings defaults = readSettings(file());
    EXPECT_EQ(defaults.cboIncr, "10");
    EXPECT_EQ(defaults.sideText(), "Left");
    EXPECT_TRUE(defaults.chk005);
    EXPECT_FALSE(defaults.chkOft);

    BookSettings s;
    s.cboIncr = "20";
    s.chkOft = true;
    s.lstOft = {"L01.50", "L03.00", "R01.50"};
    writeSettings(file(), s);
    // Each line is a two-digit key and its value ending in CR LF: key 01 carries cboIncr, 51 the
    // empty txtAdd, and there is one 61 line per offset.
    EXPECT_EQ(files::readText(file()),
              "0120\r\n020\r\n031\r\n040\r\n050\r\n51\r\n061\r\n61L01.50\r\n61L03.00\r\n61R01.50\r\n");
    const BookSettings back = readSettings(file());
    EXPECT_EQ(back.cboIncr, "20");
    EXPECT_TRUE(back.chkOft);
    EXPECT_EQ(back.lstOft, s.lstOft);
}

TEST_F(Settings, FileLinesThatDoNotMakeSenseArePassedOver) {
    // Reported line numbers count from 1 and include the empty sixth line, which is passed over
    // silently. Lines after a bad one are still read, so "0125" and "021" take effect and both 61
    // offsets arrive sorted.
    files::writeLines(file(), {"0125", "021", "03x", "04", "7", "", "0510", "51 2.5", "61L100.00", "61L12.00",
                               "61L-01.50", "61Lxx", "61Q01.00", "99zz"});
    QString message;
    const BookSettings s = readSettings(file(), &message);
    EXPECT_EQ(message, "These settings lines are not read; their settings keep their defaults:\n"
                       "line 3 of " + QFileInfo(file()).fileName() + ": \"03x\"\n"
                       "line 4 of " + QFileInfo(file()).fileName() + ": \"04\"\n"
                       "line 5 of " + QFileInfo(file()).fileName() + ": \"7\"\n"
                       "line 7 of " + QFileInfo(file()).fileName() + ": \"0510\"\n"
                       "line 11 of " + QFileInfo(file()).fileName() + ": \"61L-01.50\"\n"
                       "line 12 of " + QFileInfo(file()).fileName() + ": \"61Lxx\"\n"
                       "line 13 of " + QFileInfo(file()).fileName() + ": \"61Q01.00\"\n"
                       "line 14 of " + QFileInfo(file()).fileName() + ": \"99zz\"");
    EXPECT_EQ(s.cboIncr, "25");
    EXPECT_EQ(s.sideText(), "Right");
    EXPECT_TRUE(s.chk005);
    EXPECT_FALSE(s.chkFinal);
    EXPECT_FALSE(s.chkAdd);
    EXPECT_EQ(s.txtAdd, " 2.5");
    EXPECT_EQ(s.lstOft, QStringList({"L12.00", "L100.00"}));

    // A side of -1 means no side, so sideText is empty.
    files::writeLines(file(), {"02-1"});
    const BookSettings none = readSettings(file());
    EXPECT_EQ(none.cboSide, -1);
    EXPECT_EQ(none.sideText(), "");
}

// Values a book cannot hold keep their defaults, and the offsets stop at 200 a side.
TEST_F(Settings, ValuesOutOfRangeKeepTheirDefaults) {
    // Six values too large, infinite or not numbers, plus 50 left offsets past the 200 kept, make
    // 56 refused lines.
    QStringList lines = {"01" + QString(10000, u'9'), "01inf", "51nan", "511e308", "61Linf", "61R1e999"};
    for (int i = 1; i <= 250; ++i) lines << "61L" + QString::number(i);
    files::writeLines(file(), lines);
    QString message;
    const BookSettings s = readSettings(file(), &message);
    EXPECT_EQ(s.cboIncr, "10");
    EXPECT_EQ(s.txtAdd, BookSettings{}.txtAdd);
    EXPECT_EQ(s.lstOft.size(), 200);
    EXPECT_TRUE(message.endsWith("... (56 lines)")) << message.toStdString();
    EXPECT_NO_THROW(offsetTables(s.lstOft));
}

TEST_F(Settings, DigitCounts) {
    // With the flag set the count is the whole part of the text, so "4.5" gives 4; without it, 0.
    EXPECT_EQ(digitCount(true, "3"), 3);
    EXPECT_EQ(digitCount(true, "4.5"), 4);
    EXPECT_EQ(digitCount(false, "3"), 0);
}

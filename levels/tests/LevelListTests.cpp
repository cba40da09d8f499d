// The level list of sections and its workbook.
#include "LevelsTestSupport.h"

#include "levels/LevelList.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/vb/VbError.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QTemporaryDir>

namespace levelstest {
namespace {

using namespace levels;
namespace lc = levels::listcol;

// Four sections: 00-000 with a computed reading on its left, 00-020 without a
// centre reading, 01-200 stored twice (plain and repeated), and 01-220.
class LevelListTest : public testsupport::ScriptedDialogsFixture {
protected:
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        layoutLevelList(g);
        readings["00-000"] = {
            {"R", 5, 99.5, 100.2, false},
            {"L", 3.5, 99.8, 100.1, true},    // inserted by the design
            {"C", 0, 100, 100.25, false},
            {"L", 0, 100, 100, false},        // a side reading at offset 0
            {"L", 2, 100.1, 0, false},        // no formation level
            {"R", 7, 0, 0, false},            // no ground level
        };
        readings["00-020"] = {{"L", 2, 101, 101, false}};
        readings["01-200"] = {{"C", 0, 110, 110, false}};
        readings["01-200X"] = {{"C", 0, 111, 111, false}, {"R", 1.5, 111.2, 0, false}};
        readings["01-220"] = {{"C", 0, 112, 112.5, false}};
    }
    QString show(const QString& from, const QString& to, ListLevel level) {
        return showLevelList(g, sections, [&](const QString& chn) { return readings[chn]; }, from, to, level);
    }
    ui::GridModel g;
    QStringList sections = {"00-000", "00-020", "01-200", "01-200X", "01-220"};
    std::map<QString, std::vector<ListReading>> readings;
};

TEST_F(LevelListTest, GroundListing) {
    EXPECT_EQ(show("00-000", "01-220", ListLevel::Ground), "");
    EXPECT_TRUE(g.isVisible());
    ASSERT_EQ(g.rows(), 8);
    // The centre first, then the left side outward, then the right; the
    // computed reading and the side reading at offset 0 are left out.
    EXPECT_EQ(rowTexts(g, 1, 0, 6), QStringList({"1", "00-000", "", "0", "", "100.000", "100.250"}));
    EXPECT_EQ(rowTexts(g, 2, 0, 6), QStringList({"2", "00-000", "2", "", "", "100.100", "100.100"}));
    EXPECT_EQ(rowTexts(g, 3, 0, 6), QStringList({"3", "00-000", "", "", "5", "99.500", "100.200"}));
    EXPECT_EQ(rowTexts(g, 4, 0, 6), QStringList({"4", "00-000", "", "", "7", "", ""}));
    // 00-020 has no centre reading; of 01-200 and 01-200X only the latter.
    EXPECT_EQ(rowTexts(g, 5, 1, 6), QStringList({"01-200X", "", "0", "", "111.000", "111.000"}));
    EXPECT_EQ(rowTexts(g, 6, 1, 6), QStringList({"01-200X", "", "", "1.5", "111.200", "111.200"}));
    EXPECT_EQ(rowTexts(g, 7, 0, 6), QStringList({"7", "01-220", "", "0", "", "112.000", "112.500"}));
    EXPECT_EQ(g.backColour(2, lc::Left), g.gridBackColour());
}

TEST_F(LevelListTest, FormationListingMarksComputedReadings) {
    show("00-000", "00-000", ListLevel::Formation);
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(rowTexts(g, 2, 1, 6), QStringList({"00-000", "2", "", "", "100.100", "100.100"}));
    EXPECT_EQ(rowTexts(g, 3, 1, 6), QStringList({"00-000", "3.5", "", "", "99.800", "100.100"}));
    for (int c : {lc::Left, lc::Grl, lc::Frl}) EXPECT_EQ(g.backColour(3, c), kComputedColour);
    EXPECT_EQ(g.backColour(3, lc::Chn), g.gridBackColour());
    EXPECT_EQ(g.backColour(2, lc::Frl), g.gridBackColour());
    // A later Show starts from a clean grid.
    show("01-220", "01-220", ListLevel::Ground);
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.backColour(1, lc::Frl), g.gridBackColour());
}

TEST_F(LevelListTest, Range) {
    show("00-000", "01-220", ListLevel::Ground);
    // A From that names no section leaves the grid as it was.
    EXPECT_EQ(show("00-010", "01-220", ListLevel::Ground), "No Records or wrong from chainage...");
    EXPECT_EQ(g.rows(), 8);
    // From after To lists From alone; To ends the list by text order.
    show("01-220", "00-000", ListLevel::Ground);
    EXPECT_EQ(g.rows(), 2);
    // 00-020 adds nothing; the run 01-200, 01-200X is listed under its last
    // text, whichever of the two ends the range; 01-220 lies beyond it.
    for (const char* to : {"01-200", "01-200X"}) {
        show("00-020", to, ListLevel::Ground);
        EXPECT_EQ(g.rows(), 3);
        EXPECT_EQ(g.text(1, lc::Chn), "01-200X");
    }
}

TEST_F(LevelListTest, AFailedShowLeavesTheGridShown) {
    const ReadingsOf failing = [](const QString&) -> std::vector<ListReading> {
        throw vb::Error(3021, "No current record.");
    };
    EXPECT_THROW(showLevelList(g, sections, failing, "00-000", "01-220", ListLevel::Ground), vb::Error);
    EXPECT_TRUE(g.isVisible());
}

TEST_F(LevelListTest, Workbook) {
    QTemporaryDir dir;
    // Before any Show: the headings and one empty row.
    const sheet::SheetCells empty =
        sheet::XlsxReader(writeLevelList(g, dir.path(), "00-000", "00-000")).readSheet("Sheet1");
    EXPECT_EQ(empty.rowCount, 1);
    show("00-000", "01-220", ListLevel::Ground);
    // Named after the statement's range, keeping only chainage characters.
    const QString path = writeLevelList(g, dir.path(), "00-000", "../01-220");
    EXPECT_EQ(path, dir.filePath("AllRl00-000TO01-220.xlsx"));
    const sheet::SheetCells s = sheet::XlsxReader(path).readSheet("Sheet1");
    QStringList head;
    for (int c = 0; c < 6; ++c) head << s.at(0, c).toString();
    EXPECT_EQ(head, QStringList({"Chn", "Left", "Cen", "Right", "GRL", "FRL"}));
    EXPECT_EQ(s.at("A2").toString(), "00-000");
    EXPECT_EQ(s.at("C2").number, 0);
    EXPECT_EQ(s.at("F2").number, 100.25);
    EXPECT_TRUE(s.at("B2").isEmpty());
    EXPECT_EQ(s.at("D4").number, 5);
    EXPECT_TRUE(s.at("E5").isEmpty());
    EXPECT_EQ(s.rowCount, 8);
}

} // namespace
} // namespace levelstest

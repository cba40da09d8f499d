// Datum of the section drawing.
#include "SectionFixture.h"

namespace designtest {
namespace {

using DatumTest = SectionFixture;

TEST_F(DatumTest, TableOfLevelSets) {
    struct Case {
        const char* name;
        QStringList levels;   // G.R.L. of the centre, then of readings
        QString datum;
    };
    const Case cases[] = {
        {"range under 5", {"100.25", "104.90"}, "99"},
        {"range of 5 or more", {"100.25", "105.30"}, "100"},
        {"whole lowest, range under 5", {"101.00", "103"}, "100"},
        {"negative levels", {"-3.2", "-1"}, "-5"},           // highest stays 0: range 3.2
        {"lowest between 1 and 2", {"1.5", "3"}, "0"},
        {"dashes and zeros ignored", {"--", "0", "100.5"}, "99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        initReadingGrid(grid);
        grid.setText(1, gc::Grl, c.levels[0]);
        for (int i = 1; i < c.levels.size(); ++i) left(QString::number(i), c.levels[i]);
        d.FndDtm();
        EXPECT_EQ(tpl.txtDtm, c.datum);
        EXPECT_TRUE(grid.isVisible());
    }
}

TEST_F(DatumTest, ResultTellsWhetherThereIsAReading) {
    // Header and a centre without levels: lowest taken as 2, datum 1, false.
    EXPECT_FALSE(d.FndDtm());
    EXPECT_EQ(tpl.txtDtm, "1");
    // Only the centre's F.R.L. counts: datum from it.
    grid.setText(1, gc::Frl, "100.2");
    EXPECT_FALSE(d.FndDtm());
    EXPECT_EQ(tpl.txtDtm, "99");
    left("2", "100");
    EXPECT_TRUE(d.FndDtm());
}

TEST_F(DatumTest, DatumChangeIsNotified) {
    QStringList seen;
    tpl.changed = [&](const char* control, int) { seen << control; };
    grid.setText(1, gc::Grl, "100.25");
    d.FndDtm();
    EXPECT_TRUE(seen.contains("txtDtm"));
}

TEST_F(DatumTest, LevelOutOfSingleRangeIsReportedNotWritten) {
    grid.setText(1, gc::Grl, "1E+300");
    tpl.txtDtm = "7";
    dialogs().expectMessage("OrvaneMain-FindDatum-0, Overflow");
    EXPECT_FALSE(d.FndDtm());
    EXPECT_EQ(tpl.txtDtm, "7");
    EXPECT_TRUE(grid.isVisible());
}

} // namespace
} // namespace designtest

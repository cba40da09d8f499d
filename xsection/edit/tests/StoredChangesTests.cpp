// A section kept on screen with corrections, and the same section as another
// window stored it meanwhile: what the grid takes and what a save replaces.
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/SectionRecord.h"
#include "xsection/edit/StoredChanges.h"

#include <gtest/gtest.h>

namespace edittest {
namespace {

namespace ls = fld::LSect;
namespace cs = fld::CSect;
namespace gc = design::gc;

store::Row reading(const char* side, double oft, double grl, double frl = 0) {
    store::Row r(cs::def);
    r.set(cs::Side, QString::fromLatin1(side));
    r.set(cs::oft, oft);
    r.set(cs::Grl, grl);
    if (frl != 0) r.set(cs::FRL, frl);
    return r;
}

store::Section section(double centreFrl, std::vector<store::Row> sides) {
    store::Section s;
    s.row = store::Row(ls::def);
    s.row.set(ls::chn, QStringLiteral("00-100"));
    s.row.set(ls::Grl, 100.1);
    s.row.set(ls::FRL, centreFrl);
    s.readings.push_back(reading("C", 0, 100.1, centreFrl));
    for (store::Row& r : sides) s.readings.push_back(std::move(r));
    return s;
}

ui::GridModel shown(const store::Section& s) {
    ui::GridModel g;
    design::initReadingGrid(g);
    edit::showReadings(g, s.readings, false);
    return g;
}

std::vector<QString> lines(const std::vector<edit::KeptValue>& kept) {
    std::vector<QString> out;
    for (const edit::KeptValue& k : kept) out.push_back(k.what + " | " + k.shown + " | " + k.stored);
    return out;
}

// Loaded with 00-100 at F.R.L. 100.5, Left 3 at 99.9 and Left 6 at 99.7; the
// project now holds F.R.L. 101, Left 3 at 99.8, no Left 6 and a new Right 6.
class Kept : public ::testing::Test {
protected:
    const store::Section before = section(100.5, {reading("L", 3, 99.9), reading("L", 6, 99.7)});
    const store::Section now = section(101, {reading("L", 3, 99.8), reading("R", 6, 100.3)});
    ui::GridModel grid = shown(before);
};

TEST_F(Kept, CellsNotCorrectedTakeTheStoredValuesAndCorrectionsStay) {
    grid.setText(2, gc::Grl, "99.75");   // Left 3 corrected here
    EXPECT_EQ(edit::takeStoredChanges(grid, before, now), 1);
    EXPECT_EQ(grid.text(1, gc::Frl), "101.00");
    EXPECT_EQ(grid.text(1, gc::Filing), "0.90");   // worked out again from the levels
    EXPECT_EQ(grid.text(2, gc::Grl), "99.75");
    EXPECT_EQ(grid.text(3, gc::Grl), "99.70");   // removed in the project: kept and named
    EXPECT_EQ(grid.rows(), 4);                   // an added reading is named, not put in

    // Taken once, the same change again takes nothing.
    EXPECT_EQ(edit::takeStoredChanges(grid, now, now), 0);
}

TEST_F(Kept, WhatASaveWouldReplaceIsNamed) {
    grid.setText(2, gc::Grl, "99.75");
    edit::takeStoredChanges(grid, before, now);
    const edit::GridReadings on = edit::gridReadings(grid);
    store::Row row(ls::def);
    row.set(ls::Grl, 100.1);
    row.set(ls::FRL, 101.0);
    EXPECT_EQ(lines(edit::replacedChanges(before, now, row, on.rows)),
              (std::vector<QString>{"Left 3.00 G.R.L. | 99.75 | 99.80", "Right 6.00 |  | G.R.L. 100.30",
                                    "Left 6.00 | G.R.L. 99.70 | "}));

    // Nothing changed in the project: a correction replaces nothing of another's.
    EXPECT_TRUE(edit::replacedChanges(before, before, row, on.rows).empty());
}

} // namespace
} // namespace edittest

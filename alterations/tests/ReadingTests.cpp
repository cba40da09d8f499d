// Deleting, clearing and inserting readings, and the berm distances.
#include "AlterFixture.h"
#include "alterations/ReadingDeletion.h"
#include "alterations/ReadingInsertion.h"
#include "alterations/Prompts.h"

namespace altertest {
namespace {

// Writes each reading as its side followed by its offset, e.g. "L3.7", so kept readings compare as
// a short list.
QStringList readingsOf(const Section& s) {
    QStringList out;
    for (const store::CSectRow& r : s.readings) out << r.Side + QString::number(double(r.oft));
    return out;
}

// The readings sit just at and just past the limits: L3.7 against L3.701, and R4 against R4.001. A
// width of 3.7 or 4 then keeps the first of each pair and deletes the second. Both camber widths
// default to 2.
Section widths(const QString& chn, std::optional<double> lrw, std::optional<double> rrw,
               std::optional<double> lcamw = 2, std::optional<double> rcamw = 2) {
    Section s = sec(chn, {rd("C", 0, 100), rd("L", 2, 100), rd("L", 3.7f, 100), rd("L", 3.701f, 100),
                          rd("L", 6, 100), rd("R", 2.5f, 100), rd("R", 4, 100), rd("R", 4.001f, 100)});
    s.row.LRW = lrw;
    s.row.RRW = rrw;
    s.row.LCamW = lcamw;
    s.row.RCamW = rcamw;
    return s;
}

TEST(ReadingDeletion, LimitsTable) {
    struct Case {
        const char* name;
        DeletionLimit limit;
        const char* offset;
        QStringList kept;
    };
    // With LRW 3.7 and RRW 4 each side keeps up to its own width. The carriageway widths of 2 keep
    // L2 and R2. The single offset 2.5 applies to both sides. An offset of "0" keeps only the
    // centre.
    const Case cases[] = {
        // 3.7 is stored as a Single: the reading exactly at the limit stays
        {"formation widths", DeletionLimit::FormationWidth, "", {"C0", "L2", "L3.7", "R2.5", "R4"}},
        {"carriageway widths", DeletionLimit::CarriagewayWidth, "", {"C0", "L2", "R2"}},
        {"one offset for both", DeletionLimit::Offset, " 2.5", {"C0", "L2", "R2.5"}},
        {"offset 0 typed", DeletionLimit::Offset, "0", {"C0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Section> p = {widths("00-000", 3.7, 4)};
        // readings[5] is R2.5. Moving it to 2 puts a right reading exactly at the right
        // carriageway width, and the case expects it kept.
        if (c.limit == DeletionLimit::CarriagewayWidth) p[0].readings[5].oft = 2;   // R2.5 -> R2
        const Outcome o = deleteReadings(p, all(), c.limit, c.offset);
        EXPECT_EQ(o.message, "Deletion Completed");
        EXPECT_EQ(readingsOf(after(p, o)[0]), c.kept);
    }
}

TEST(ReadingDeletion, SectionsLeftAloneAndRefusals) {
    // Only 00-000 has widths that remove something. 00-020 is locked, and 00-040 has no left
    // formation width.
    std::vector<Section> p = {widths("00-000", 5, 5), widths("00-020", 1, 1), widths("00-040", std::nullopt, 1),
                              sec("00-060", {rd("L", 9, 100)})};
    p[1].row.Lok = true;
    const Outcome o = deleteReadings(p, all(), DeletionLimit::FormationWidth, {});
    // Only the section without a width is reported in the notes and the message. The locked
    // section is passed over without a word.
    EXPECT_EQ(o.notes, QStringList{"00-040"});
    EXPECT_EQ(o.message, "Deletion Completed\n\nPassed over, no Formation Width given: 00-040");
    const std::vector<Section> a = after(p, o);
    // LRW 5 deletes only L6, leaving 7 of the 8 readings; RRW 5 keeps R4.001.
    EXPECT_EQ(a[0].readings.size(), 7u);   // L6 gone
    for (int i : {1, 2, 3}) EXPECT_EQ(a[size_t(i)].readings, p[size_t(i)].readings) << i;

    // Empty text, letters, a negative value and two decimal points all give the same refusal.
    for (const char* bad : {"", "abc", "-1", "1.5.2"}) {
        const Outcome refused = deleteReadings(p, all(), DeletionLimit::Offset, bad);
        EXPECT_TRUE(refused.refused) << bad;
        EXPECT_EQ(refused.message, "Offset is not valid");
    }
    // A decimal comma is no limit of 1: it would delete the readings beyond 1 m.
    const Outcome comma = deleteReadings(p, all(), DeletionLimit::Offset, "1,5");
    EXPECT_TRUE(comma.refused);
    EXPECT_EQ(comma.message, "Offset: \"1,5\" is not a number: write decimals with a point (\".\"), not a comma.");
    // A limit typed with its unit reads as its number.
    const Outcome unit = deleteReadings(p, all(), DeletionLimit::Offset, "4.5 m");
    EXPECT_FALSE(unit.refused);
    EXPECT_EQ(after(p, unit)[0].readings.size(), 7u);   // L6 gone
}

TEST(ClearFormationLevels, AllOrComputedReadings) {
    // The arguments of rd are side, offset, ground level, formation level and the computed flag,
    // as the insertion test below shows. L2 and R3 are computed.
    std::vector<Section> p = {sec("00-000", {rd("C", 0, 100, 101), rd("L", 2, 100, 100.9, true),
                                             rd("L", 4, 99, 100.8), rd("R", 3, 99, 100.8, true)})};
    // With false every formation level is set to 0 and every reading stays.
    const Outcome cleared = clearFormationLevels(p, all(), false);
    EXPECT_EQ(cleared.message, "Frl Clear Completed");
    const std::vector<Section> a = after(p, cleared);
    for (const store::CSectRow& r : a[0].readings) EXPECT_EQ(r.FRL, 0.0);
    // With true the computed readings L2 and R3 are deleted, leaving C0 and L4.
    EXPECT_EQ(readingsOf(after(p, clearFormationLevels(p, all(), true))[0]), (QStringList{"C0", "L4"}));
    // The window asks first, naming what goes.
    EXPECT_EQ(prompt::clearFormationLevels(all(), true),
              "The computed (inserted) readings of all chainages will be deleted. Continue?");
    // Once no reading is computed, clearing the computed ones plans nothing.
    p[0].readings[1].Calc = p[0].readings[3].Calc = false;
    EXPECT_TRUE(clearFormationLevels(p, all(), true).plan.empty());
}

TEST(ReadingInsertion, SidesAndExistingReadings) {
    // 00-000 has only a centre reading. 00-020 already has readings at 4.5 on both sides, the left
    // one entered and the right one computed. 00-040 is locked.
    std::vector<Section> p = {
        sec("00-000", {rd("C", 0, 100)}),
        sec("00-020", {rd("C", 0, 100), rd("L", 4.5f, 99.1, 100.2), rd("R", 4.5f, 99.2, 100.3, true)}),
        sec("00-040", {rd("C", 0, 100)}),
    };
    p[2].row.Lok = true;
    InsertChoice c;
    c.offsetText = QStringLiteral("4.5");
    c.withGrl = true;   // an empty level box gives 0
    c.withFrl = true;
    c.frlText = QStringLiteral("101.25");
    const Outcome o = insertReadings(p, all(), c);
    EXPECT_EQ(o.message, "Completed, but AutoCAL all sections to get GRL FRL");
    const std::vector<Section> a = after(p, o);
    EXPECT_EQ(readingsOf(a[0]), (QStringList{"C0", "L4.5", "R4.5"}));
    // The ground level box is ticked but grlText is empty, so the new reading gets 0.
    EXPECT_EQ(reading(a[0], "L", 4.5f)->Grl, 0);
    EXPECT_EQ(reading(a[0], "R", 4.5f)->FRL, 101.25);
    // The entered reading at that offset is left exactly as it was, levels included.
    EXPECT_EQ(*reading(a[1], "L", 4.5f), p[1].readings[1]);   // an entered reading is left
    const store::CSectRow* computed = reading(a[1], "R", 4.5f);
    EXPECT_FALSE(computed->Calc);                              // a computed one becomes entered
    EXPECT_EQ(computed->FRL, 100.3);
    EXPECT_EQ(a[2].readings, p[2].readings);

    // Left only: 00-000 gets no R4.5.
    c.sides = InsertSides::Left;
    EXPECT_EQ(readingsOf(after(p, insertReadings(p, all(), c))[0]), (QStringList{"C0", "L4.5"}));
    // Unlike the deletion offset, "4.5m" is refused here, and so are zero and negatives.
    for (const char* bad : {"0", "", "x", "-2", "4.5m"}) {
        c.offsetText = QString::fromLatin1(bad);
        EXPECT_EQ(insertReadings(p, all(), c).message, "Offset is not valid or Zero") << bad;
    }
    // the offset is checked before the table is found empty
    EXPECT_EQ(insertReadings({}, all(), c).message, "Offset is not valid or Zero");
    // Values beyond what a reading holds are refused naming the box.
    c.offsetText = "1e999";
    // The box is named with its label text, colon included, followed by the range a reading can
    // hold.
    EXPECT_EQ(insertReadings(p, all(), c).message, "\"Offset:\": \"1e999\" is out of range (-9999.999 to 9999.999).");
    c.offsetText = "4.5";
    c.withGrl = true;
    // 1e308 is a finite double but lies far outside ±9999.999, so it is refused like the
    // overflowing offset.
    c.grlText = "1e308";
    EXPECT_EQ(insertReadings(p, all(), c).message, "\"GRL\": \"1e308\" is out of range (-9999.999 to 9999.999).");
    c.grlText = "abc";
    // The level text is checked because withGrl is true.
    EXPECT_EQ(insertReadings(p, all(), c).message, "\"GRL\": \"abc\" is not a number.");
}

TEST(BermDistances, WrittenToUnlockedSections) {
    // Three sections, the middle one locked with a left distance of 7 that must survive.
    std::vector<Section> p = project({"00-000", "00-020", "00-040"});
    p[1].row.Lok = true;
    p[1].row.LGDst = 7;
    // The left distance is "1.5" and the right is empty. The empty right is written as 0, as
    // a[0].row.RGDst shows.
    const Outcome o = setBermDistances(p, range("00-000", "00-040"), "1.5", "");
    EXPECT_EQ(o.message, "Completed");
    const std::vector<Section> a = after(p, o);
    EXPECT_EQ(a[0].row.LGDst, 1.5);
    EXPECT_EQ(a[0].row.RGDst, 0);
    EXPECT_EQ(a[1].row.LGDst, 7);
    EXPECT_EQ(a[2].row.LGDst, 1.5);
}

} // namespace
} // namespace altertest

// The offset list: adding by distance or interval, refusals, removal, recount.
#include "SurveyTestSupport.h"
#include "survey/OffsetList.h"

namespace survey {
namespace {

TEST(OffsetList, Adding) {
    const struct {
        const char* name;
        QStringList before;
        const char *value, *count;
        OffsetMode mode;
        OffsetSide side;
        QStringList after;
        bool clearValue;
    } cases[] = {
        {"distance both", {}, "2", "3", OffsetMode::Distance, OffsetSide::Both, {"L2.00", "R2.00"}, true},
        // a single entry keeps the value box's text
        {"distance left", {}, "2", "3", OffsetMode::Distance, OffsetSide::Left, {"L2.00"}, false},
        {"distance left again", {"L2.00"}, "2", "3", OffsetMode::Distance, OffsetSide::Left, {"L2.00"}, true},
        {"interval both", {}, "2", "3", OffsetMode::Interval, OffsetSide::Both,
         {"L2.00", "L4.00", "L6.00", "R2.00", "R4.00", "R6.00"}, true},
        // 2.5 rounds to 2; text order puts R10.00 before R5.00
        {"interval right", {}, "5", "2.5", OffsetMode::Interval, OffsetSide::Right, {"R10.00", "R5.00"}, true},
        {"interval count 0", {}, "2", "0", OffsetMode::Interval, OffsetSide::Both, {}, false},
        {"interval count empty", {}, "2", "", OffsetMode::Interval, OffsetSide::Both, {}, false},
        {"nothing new", {"L2.00", "L4.00", "R2.00", "R4.00"}, "2", "", OffsetMode::Distance, OffsetSide::Both,
         {"L2.00", "L4.00", "R2.00", "R4.00"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetList list;
        for (const QString& e : c.before)
            list.add(e.mid(1), "", OffsetMode::Distance, e.startsWith('L') ? OffsetSide::Left : OffsetSide::Right);
        ASSERT_EQ(list.entries(), c.before);
        const auto out = list.add(QString::fromLatin1(c.value), QString::fromLatin1(c.count), c.mode, c.side);
        EXPECT_EQ(out.message, "");
        EXPECT_EQ(list.entries(), c.after);
        EXPECT_EQ(out.clearValue, c.clearValue);
    }
}

TEST(OffsetList, RefusedOffsets) {
    // empty, zero, no number, negative, one that shows as 0.00, one cut short by a second point
    for (const char* value : {"", "0", "abc", "-2", "0.004", "-2 m", "1.5.2"}) {
        SCOPED_TRACE(value);
        OffsetList list;
        const auto out = list.add(QString::fromLatin1(value), "3", OffsetMode::Interval, OffsetSide::Both);
        EXPECT_EQ(out.message, kEnterOffset);
        EXPECT_EQ(list.count(), 0);
    }
}

// The offset is the leading number of its box: "12.5m" adds L12.50 and
// R12.50; a decimal comma is refused naming the box.
TEST(OffsetList, AnOffsetTypedWithItsUnit) {
    OffsetList list;
    EXPECT_EQ(list.add("12.5m", "3", OffsetMode::Distance, OffsetSide::Both).message, "");
    EXPECT_EQ(list.add("2 m", "2 nos", OffsetMode::Interval, OffsetSide::Left).message, "");
    EXPECT_EQ(list.entries(), (QStringList{"L12.50", "L2.00", "L4.00", "R12.50"}));
    EXPECT_EQ(list.add("2,5m", "3", OffsetMode::Distance, OffsetSide::Both).message,
              "\"Offset\": \"2,5m\" is not a number: write decimals with a point (\".\"), not a comma.");
    EXPECT_EQ(list.count(), 4);
}

TEST(OffsetList, OffsetsBeyondWhatARoadHoldsAreRefusedNamingTheBox) {
    OffsetList list;
    EXPECT_EQ(list.add("1e308", "3", OffsetMode::Distance, OffsetSide::Both).message,
              "\"Offset\": \"1e308\" is out of range (-9999.999 to 9999.999).");
    EXPECT_EQ(list.add("5000", "3", OffsetMode::Interval, OffsetSide::Both).message,
              "\"Offset\": \"5000 x 3\" is out of range (-9999.999 to 9999.999).");
    EXPECT_EQ(list.add("1e999", "3", OffsetMode::Interval, OffsetSide::Both).message,
              "\"Offset\": \"1e999 x 3\" is out of range (-9999.999 to 9999.999).");
    EXPECT_EQ(list.count(), 0);
}

TEST(OffsetList, RemovingRecountingAndReading) {
    OffsetList list;
    list.add("2", "3", OffsetMode::Interval, OffsetSide::Both);
    list.removeAt(0);
    list.removeAt(-1); // nothing selected
    EXPECT_EQ(list.entries(), (QStringList{"L4.00", "L6.00", "R2.00", "R4.00", "R6.00"}));
    const auto parsed = list.parsed();
    ASSERT_EQ(parsed.size(), 5u);
    EXPECT_EQ(parsed[2].side, u'R');
    EXPECT_EQ(parsed[2].offset, 2);
    // a new count changes nothing while several entries are listed
    EXPECT_FALSE(list.recount("4"));
    list.clear();
    EXPECT_EQ(list.count(), 0);

    // with exactly one entry the count refills the list with its multiples
    list.add("2.5", "", OffsetMode::Distance, OffsetSide::Left);
    EXPECT_FALSE(list.recount("")); // an emptied count box keeps the entry
    EXPECT_TRUE(list.recount("3"));
    EXPECT_EQ(list.entries(), (QStringList{"L2.50", "L5.00", "L7.50"}));
}

} // namespace
} // namespace survey

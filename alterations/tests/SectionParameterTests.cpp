// Template parameters written over a range.
#include "AlterFixture.h"
#include "alterations/SectionParameters.h"

namespace altertest {
namespace {

// Each section gets a different super-elevation mark, Null, N, L or R, and the same TKper 0,
// CamPer 2, Rem1 "T" and Lg true. A test can then see which fields a choice writes.
class SectionParameterTest : public ::testing::Test {
protected:
    void SetUp() override {
        p = project({"00-000", "00-020", "00-040", "00-060"});
        named(p, "00-000").row.SElev = std::nullopt;
        named(p, "00-020").row.SElev = QStringLiteral("N");
        named(p, "00-040").row.SElev = QStringLiteral("L");
        named(p, "00-060").row.SElev = QStringLiteral("R");
        for (Section& s : p) {
            s.row.TKper = 0;
            s.row.CamPer = 2;
            s.row.Rem1 = QStringLiteral("T");
            s.row.Lg = true;
        }
    }
    std::vector<Section> p;
};

TEST_F(SectionParameterTest, NothingTickedWritesTheFlagsOnly) {
    named(p, "00-040").row.Lok = true;
    const std::vector<Section> before = p;
    // Even an empty choice writes TKper 1 and Rem1 " " into every unlocked section, and turns a
    // Null SElev into "N". CamPer and Lg are left alone.
    const Outcome o = applyParameters(p, range("00-000", "00-060"), ParameterChoice{});
    // The message is matched as the window shows it, spelling included.
    EXPECT_EQ(o.message, "00-000 to 00-060 above Changes is now Apply sucessffully");
    const std::vector<Section> a = after(p, o);
    for (const char* c : {"00-000", "00-020", "00-060"}) {
        SCOPED_TRACE(c);
        const store::LSectRow& r = named(a, c).row;
        EXPECT_EQ(r.TKper, 1);
        EXPECT_EQ(r.Rem1, " ");
        EXPECT_EQ(r.CamPer, 2);
        EXPECT_EQ(r.Lg, true);
    }
    EXPECT_EQ(a[0].row.SElev, "N");
    EXPECT_EQ(a[3].row.SElev, "R");
    // The locked section's whole row stays as it was, not just the ticked fields.
    EXPECT_EQ(a[2].row, before[2].row);   // locked: TKper, Rem1 and SElev too
}

TEST_F(SectionParameterTest, TickedValuesAndTheirRules) {
    ParameterChoice c;
    c.camber = false;                    // TKper left alone
    c.existingCarriageway = true;
    // The ticked indices map to fields as the checks below show: 20 is CamPer, 4 the left gutter,
    // 2 LRW, 3 RRW, 24 RFSlp and 16 LCamH.
    c.ticked[20] = true;
    c.value[20] = QStringLiteral("2.5");
    c.ticked[4] = true;
    c.leftGutterOn = false;
    c.ticked[2] = true;
    c.value[2] = QStringLiteral("1/2");  // the leading number
    c.ticked[3] = true;                  // empty value writes 0
    c.ticked[24] = true;
    c.value[24] = QStringLiteral("1.5");
    c.ticked[16] = true;                 // hidden in the window but still ticked: written
    c.value[16] = QStringLiteral("0.075");
    const std::vector<Section> a = after(p, applyParameters(p, all(), c));
    // CamPer is written only where SElev is N or Null. Sections marked L or R keep 2.
    EXPECT_EQ(a[0].row.CamPer, 2.5);     // mark was empty: now "N"
    EXPECT_EQ(a[1].row.CamPer, 2.5);
    EXPECT_EQ(a[2].row.CamPer, 2);       // super-elevated sections keep theirs
    EXPECT_EQ(a[3].row.CamPer, 2);
    for (const Section& s : a) {
        EXPECT_EQ(s.row.Lg, false);
        EXPECT_EQ(s.row.LRW, 1);
        EXPECT_EQ(s.row.RRW, 0);
        EXPECT_EQ(s.row.RFSlp, 1.5);
        EXPECT_EQ(s.row.LCamH, 0.075);
        EXPECT_EQ(s.row.TKper, 0);
        EXPECT_EQ(s.row.Rem1, "T");
    }
}

TEST(SectionParameterHelpers, HalfWidthAndKeyFilter) {
    // Halves a total formation width read by its leading number: "7" gives 3.5 and " 7.5 m" gives
    // 3.75. Zero, negative, empty and non-numeric text give nothing.
    EXPECT_EQ(halfWidthText("7"), "3.5");
    EXPECT_EQ(halfWidthText(" 7.5 m"), "3.75");
    for (const char* none : {"0", "-7", "", "abc"}) EXPECT_FALSE(halfWidthText(none)) << none;

    // Feeds each key to parameterKey with the text typed so far. A non-zero result is the
    // character to add, and 0 drops the key.
    auto type = [](const char* keys) {
        QString t;
        for (const char* k = keys; *k; ++k)
            if (const int code = parameterKey(*k, t)) t += QChar(code);
        return t;
    };
    // A second point is dropped, a minus sign is dropped, a slash and a colon are kept, and a
    // letter is dropped.
    EXPECT_EQ(type("2..5"), "2.5");
    EXPECT_EQ(type("-1"), "1");
    EXPECT_EQ(type("1/2:a"), "1/2:");
    // Key code 8 passes through whatever the text.
    EXPECT_EQ(parameterKey(8, "12"), 8);
}

TEST_F(SectionParameterTest, RangeProblemsChangeNothing) {
    // A reversed range and an empty project are both refused.
    EXPECT_TRUE(applyParameters(p, range("00-060", "00-000"), {}).refused);
    EXPECT_TRUE(applyParameters({}, all(), {}).refused);
}

} // namespace
} // namespace altertest

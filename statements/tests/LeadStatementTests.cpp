// The lead (haulage) statement: stretches, lead passes, borrow pit, totals,
// lead distances, editing keys and exports.
#include "StatementFixture.h"
#include "platform/sheet/XlsxReader.h"
#include "statements/LeadExport.h"
#include "statements/LeadStatement.h"
#include "statements/StatementGrid.h"
#include "tests/support/ErrorOf.h"

#include <QJsonArray>

using namespace stmt;
using namespace stmttest;

namespace {

struct Stretch {
    const char* dist;
    const char* ctMean;
    const char* flMean;
    const char* useable = "";
};

// A haulage grid as the statement hands it over: row 1 the first chainage,
// then one row per stretch.
ui::GridModel haulage(const LeadDistances& leads, std::initializer_list<Stretch> stretches) {
    ui::GridModel g;
    layLeadGrid(g, leads);
    g.setRows(int(stretches.size()) + 2);
    g.setText(1, lc::Chan, "0.000");
    for (int c : {lc::Dist, lc::CtArea, lc::CtMean, lc::CtQty, lc::FlArea, lc::FlMean, lc::FlQty}) g.setText(1, c, "--");
    int r = 2;
    double km = 0;
    for (const Stretch& s : stretches) {
        km += vb::Val(s.dist) / 1000;
        g.setText(r, lc::SrNo, vb::CStr(r));
        g.setText(r, lc::Chan, vb::Format(km, u"#0.000#"));
        g.setText(r, lc::Dist, s.dist);
        g.setText(r, lc::CtMean, s.ctMean);
        g.setText(r, lc::FlMean, s.flMean);
        g.setText(r, lc::Useable, s.useable);
        ++r;
    }
    return g;
}

// Three stretches through every pass to the borrow pit (soft 80 %, useable 90 %).
//   row 2: 40 m, cut 40 × 10 = 400: hard 80, soft 320, useable 288; fill 40 × 1 = 40; balance +248
//   row 3: 40 m, no cut; fill 40 × 5 = 200; balance −200
//   row 4: 200 m, no cut; fill 200 × 1 = 200; balance −200
// 50 m:  row 3 takes 200 of row 2's 248 from 40 m behind (48 left there);
//        row 4 finds nothing within 50 m.
// After it: the 50 m column adds each row's own use: row 2 40, row 3 200 + 0.
// 300 m: row 4 reaches rows 3 and 2 (240 m) and takes row 2's 48: 152 left.
// 500 m and 1000 m: nothing left to take; the borrow pit of row 4 is 152.
// Fill 440 = own 40 + 200 within 50 m + 48 within 300 m + 152 borrowed.
TEST(LeadStatement, ThreeStretchesThroughEveryPass) {
    const LeadDistances leads;
    ui::GridModel g = haulage(leads, {{"40", "10", "1"}, {"40", "0", "5"}, {"200", "0", "1"}});
    const LeadOutcome out = calculateLead(g, leads, {});
    ASSERT_EQ(g.cols(), 22);
    ASSERT_EQ(g.rows(), 6);
    //                  CtQty     HardSt    SoftSt     Useable    FlArea FlMean FlQty     Dif
    EXPECT_EQ(rowTexts(g, 2, lc::CtQty, lc::Dif),
              (QStringList{"400.00", "80.000", "320.000", "288.000", "", "1", "40.00", "0"}));
    EXPECT_EQ(rowTexts(g, 3, lc::CtQty, lc::Dif),
              (QStringList{"0.00", "0.000", "0.000", "0.000", "", "5", "200.00", "0"}));
    //                                 Req.  50m        Req.     300m  Req.       500m Req.       1000m BarrowPit
    EXPECT_EQ(rowTexts(g, 2, lc::FirstReq, 21),
              (QStringList{"", "40.000", "0.000", "0", "0.000", "0", "0.000", "0", "0.000"}));
    EXPECT_EQ(rowTexts(g, 3, lc::FirstReq, 21),
              (QStringList{"200.000", "200.000", "0.000", "0", "0.000", "0", "0.000", "0", "0.000"}));
    EXPECT_EQ(rowTexts(g, 4, lc::Dif, 21),
              (QStringList{"-152", "200.000", "0.000", "200.000", "48", "152.000", "0", "152.000", "0", "152.000"}));
    EXPECT_EQ(g.backColour(2, lc::Dif), leadcolour::SourceBehind);
    EXPECT_EQ(g.backColour(3, lc::FirstReq + 1), leadcolour::CoveredBehind);
    // Total row: the sums of the summed columns, "0" under the others.
    EXPECT_EQ(rowTexts(g, 5, lc::Chan, 21),
              (QStringList{"Total", "280", "", "", "400.00", "80.00", "320.00", "288.00", "0", "0", "440.00", "0", "0",
                           "240.00", "0", "48.00", "0", "0", "0", "0", "152.00"}));
    EXPECT_EQ(out.txtBrw, "152");

    // A second calculation drops the Total row and takes the useable volumes
    // of the first as caps: the same result.
    calculateLead(g, leads, {});
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(g.text(5, 21), "152.00");
    EXPECT_EQ(g.text(2, lc::Useable), "288.000");
}

TEST(LeadStatement, ShortfallsServedAheadNearestFirst) {
    LeadDistances one;
    for (int i = one.count() - 1; i > 0; --i) one.remove(i);
    // Row 2 short by 100; rows 3 and 4 have 72 each at 20 and 40 m ahead:
    // both used, the nearest first; 44 left at row 4.
    ui::GridModel g = haulage(one, {{"20", "0", "5"}, {"20", "5", "0"}, {"20", "5", "0"}});
    calculateLead(g, one, {});
    EXPECT_EQ(g.text(2, lc::FirstReq + 1), "100.000");
    EXPECT_EQ(g.backColour(2, lc::FirstReq + 1), leadcolour::CoveredAhead);
    EXPECT_EQ(g.text(3, lc::Dif), "0");
    EXPECT_EQ(g.text(4, lc::Dif), "44");
    EXPECT_EQ(g.backColour(4, lc::Dif), leadcolour::SourceAhead);

    // Row 4 now lies 60 m ahead: only row 3's 72 within 50 m, 28 still short.
    g = haulage(one, {{"20", "0", "5"}, {"20", "5", "0"}, {"40", "5", "0"}});
    calculateLead(g, one, {});
    EXPECT_EQ(g.text(2, lc::Dif), "-28");
    EXPECT_EQ(g.text(2, lc::FirstReq + 1), "72.000");
    EXPECT_EQ(g.backColour(2, lc::FirstReq + 1), leadcolour::PartlyCovered);
    EXPECT_EQ(g.text(4, lc::Dif), "144.000"); // 40 m of cut 5: out of reach, untouched
}

// With 0.05 alone the borrow pit is the requirement left after the pass.
// 200 m of cut 1 and fill 1: useable 144, fill 200, 56 short; nothing within
// 50 m, so 56 from the borrow pit (not 56 − 144 by taking the own use again).
TEST(LeadStatement, BorrowPitWithOneLeadDistance) {
    LeadDistances one;
    for (int i = one.count() - 1; i > 0; --i) one.remove(i);
    ui::GridModel g = haulage(one, {{"200", "1", "1"}});
    const LeadOutcome out = calculateLead(g, one, {});
    ASSERT_EQ(g.cols(), 16);
    EXPECT_EQ(g.text(0, 15), "BarrowPit");
    EXPECT_EQ(rowTexts(g, 2, lc::Dif, 15), (QStringList{"-56", "56.000", "144.000", "56.000"}));
    EXPECT_EQ(out.txtBrw, "56");
}

TEST(LeadStatement, UseableVolumeFromTheCell) {
    const LeadDistances leads;
    // Soft strata 320 of a cut of 400.
    struct Case {
        const char* given;
        const char* useable;
    };
    const Case cases[] = {{"", "288.000"}, {"85%", "272.000"}, {"100", "100.000"}, {"500", "320.000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        ui::GridModel g = haulage(leads, {{"40", "10", "1", c.given}});
        calculateLead(g, leads, {});
        EXPECT_EQ(g.text(2, lc::Useable), c.useable);
    }
    ui::GridModel g = haulage(leads, {{"40", "10", "1"}, {"40", "10", "1", "abc"}});
    const ui::GridModel before = g;
    EXPECT_EQ(testsupport::errorOf([&] { calculateLead(g, leads, {}); }), vb::err::TypeMismatch);
    EXPECT_EQ(rowTexts(g, 2, 0, 12), rowTexts(before, 2, 0, 12));
}

TEST(LeadDistanceList, AddAndDelete) {
    LeadDistances d;
    struct Case {
        const char* text;
        LeadDistances::Added result;
    };
    const Case cases[] = {
        {"", LeadDistances::Added::NotANumber},  {".", LeadDistances::Added::NotANumber},
        {"1km", LeadDistances::Added::NotANumber}, {"0.05", LeadDistances::Added::TooShort},
        {"0.01", LeadDistances::Added::TooShort},  {"0.3", LeadDistances::Added::Duplicate},
        {"10", LeadDistances::Added::Yes},        {"2", LeadDistances::Added::Yes},
        {"0.125", LeadDistances::Added::Yes},
    };
    for (const Case& c : cases) EXPECT_EQ(d.add(c.text), c.result) << c.text;
    EXPECT_EQ(d.texts(), (QStringList{"0.05", "0.125", "0.30", "0.50", "1.00", "2.00", "10.00"}));
    EXPECT_EQ(d.metres(), (std::vector<int>{50, 125, 300, 500, 1000, 2000, 10000}));
    for (const char* more : {"3", "4", "5"}) EXPECT_EQ(d.add(more), LeadDistances::Added::Yes);
    EXPECT_EQ(d.add("6"), LeadDistances::Added::Full);
    EXPECT_FALSE(LeadDistances::refusal(LeadDistances::Added::Full).isEmpty());
    EXPECT_FALSE(d.remove(0));
    EXPECT_TRUE(d.remove(1));
    EXPECT_EQ(d.count(), 9);
    ui::GridModel g;
    layLeadGrid(g, d);
    EXPECT_EQ(g.cols(), 32);
    EXPECT_EQ(g.text(0, 14), "50m");
    EXPECT_EQ(g.text(0, 28), "5000m");
    EXPECT_EQ(g.text(0, 30), "10000m");
    EXPECT_EQ(g.text(0, 31), "BarrowPit");
}

TEST(LeadStatement, EditingKeys) {
    ui::GridModel g = haulage(LeadDistances{}, {{"40", "10", "1", "8"}});
    auto type = [&](int col, std::initializer_list<int> keys) {
        g.setCurrent(2, col);
        for (int k : keys) leadKeyPress(g, k);
        return g.text(2, col);
    };
    EXPECT_EQ(type(lc::Useable, {'5', 'p', 'x', '/'}), "85%");
    EXPECT_EQ(type(lc::Useable, {8, 8, 8, 8}), "");
    EXPECT_EQ(type(lc::Dist, {'.', '5', '.', 'P'}), "40.5P");
    EXPECT_EQ(type(lc::CtMean, {'1', 8, 8}), "10");   // not an input column
    g.setText(2, lc::Dist, ".5");
    EXPECT_EQ(type(lc::Dist, {13}), "0.5");
    g.setText(2, lc::FlMean, ".25");
    g.setCurrent(2, lc::FlMean);
    leadSelChange(g);
    EXPECT_EQ(g.text(2, lc::FlMean), "0.25");
}

TEST(LeadStatement, SettingsFromTheStatementTotals) {
    EarthworkStatement s;
    ui::GridModel h;
    layLeadGrid(h, LeadDistances{});
    EXPECT_FALSE(leadTotals(h, s, false));
    StoredSection a = section("00-000", 100, 99, 60, 40), b = section("00-010", 100, 99, 60, 40);
    a.row.LgA = b.row.LgA = 5;
    ASSERT_EQ(s.show({"00-000", "00-010"}, {a, b}, {}, QString()).result, StatementOutcome::Result::Done);
    const auto t = leadTotals(h, s, true);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->lblC, "650.00");
    EXPECT_EQ(t->lblF, "400.00");
    EXPECT_EQ(t->lblSS, "650");
    EXPECT_EQ(leadTotals(h, s, false)->lblC, "600.00");
    EXPECT_EQ(softQuantity("80", t->lblC), "520.00");
    EXPECT_EQ(useableQuantity("90", "520.00"), "468.00");
    EXPECT_FALSE(softQuantity("", t->lblC));
}

using LeadExportTest = FolderFixture;

TEST_F(LeadExportTest, CsvFile) {
    const LeadDistances leads;
    ui::GridModel g = haulage(leads, {{"40", "10", "1"}, {"40", "0", "5"}});
    const QString file = leadCsvPath(folder(), {"02-000", "05-200"}, {});
    EXPECT_EQ(file, path("Lead02-000TO05-200_80_90.csv"));
    // Before a calculation the computed columns are empty.
    QStringList lines = QString::fromLatin1(leadCsvText(g, "Road \"A\", km 2")).split("\r\n");
    EXPECT_EQ(lines[0], "\"Name of Work : Road \"\"A\"\", km 2\"");
    EXPECT_EQ(lines[1], "\"Lead Statement (Haulage)\"");
    EXPECT_EQ(lines[2], "Chan.,Dist.,CtArea,CtMean,CtQty.,HardSt,SoftSt,Useable,FlArea,FlMean,FlQty.,50m,300m,500m,"
                        "1000m,BarrowPit,");
    EXPECT_EQ(lines[4], "0.040,40,,10,,,,,,1,,,,,,,");
    calculateLead(g, leads, {});
    EXPECT_EQ(writeLeadCsv(file, g, "Road"),
              "File " + file + " is Generated. You can see this file in Excel by double clicking in window explorer");
    lines = QString::fromLatin1(bytes("Lead02-000TO05-200_80_90.csv")).split("\r\n");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[6], "Total,80,,,400.00,80.00,320.00,288.00,0,0,240.00,240.00,0,0,0,0,");
    EXPECT_EQ(lines[7], "");
}

TEST_F(LeadExportTest, WorkbookKeepsEveryRowAndColumn) {
    LeadDistances leads;
    for (const char* more : {"2", "3", "4"}) leads.add(more);
    ui::GridModel g = haulage(leads, {{"40", "10", "1"}, {"40", "0", "5"}});
    const QString file = leadWorkbookPath(folder(), {"02-000", "05-200"});
    EXPECT_EQ(file, path("Lead02-000TO05-200.xlsx"));
    // Before a calculation: every data row, then the label.
    ASSERT_TRUE(writeLeadWorkbook(file, g, "=Road"));
    sheet::SheetCells c = sheet::XlsxReader(file).readSheet("Sheet1");
    EXPECT_EQ(c.at("A1").text, "=Road");
    EXPECT_EQ(c.at("A1").formula, "");
    EXPECT_EQ(c.at("AA3").text, "BarrowPit"); // grid column 27
    EXPECT_EQ(c.at("A6").number, 0.08);
    EXPECT_EQ(c.at("A7").text, "Total");

    calculateLead(g, leads, {});
    dialogs().expectMessage("already exists", ui::Answer::Yes);
    ASSERT_TRUE(writeLeadWorkbook(file, g, "Road"));
    c = sheet::XlsxReader(file).readSheet("Sheet1");
    EXPECT_EQ(c.at("L3").text, "Dif.");
    EXPECT_EQ(c.at("M3").text, "Req.");
    EXPECT_TRUE(c.at("L6").isEmpty());
    EXPECT_TRUE(c.at("M6").isEmpty());
    EXPECT_EQ(c.at("N6").number, 200);  // the 50 m volume of the last row
    EXPECT_EQ(c.at("A7").text, "Total");
    EXPECT_TRUE(c.at("A7").bold);
    EXPECT_EQ(c.at("K7").number, 240);  // the grid's fill total
    EXPECT_EQ(c.rowCount, 7);

    if (!haveOpenpyxl()) GTEST_SKIP() << "python3 with openpyxl is not installed";
    const QJsonObject r = openpyxlRead(file);
    EXPECT_EQ(r["footer"].toString(), "&P/&N");
    EXPECT_EQ(r["titles"].toString(), "$3:$4");
    EXPECT_EQ(r["cells"].toObject()["AA3"].toArray()[0].toString(), "BarrowPit");
    EXPECT_TRUE(r["cells"].toObject()["A2"].toArray()[2].toBool());
}

} // namespace

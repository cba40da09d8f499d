// The laying chart: its header, bands, areas, quantities and colours, the
// export, the offsets of its settings and the formation raise.
#include "LayersTestSupport.h"

#include "core/StatementRange.h"
#include "layers/FormationRaise.h"
#include "layers/LayerWindows.h"
#include "layers/LayingChart.h"
#include "layers/LayingOffsets.h"
#include "layers/frmLaying.h"
#include "platform/widgets/GridView.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "tests/support/UserKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>

namespace layerstest {
namespace {

using namespace layers;

// A section with readings at the centre and 3 m left and right, each
// (ground, formation); the ground level is 100.
ChartSection section(const QString& chn, double tl, double tc, double tr) {
    // Each reading is side, offset, ground level and formation level; the chart's thickness is
    // formation minus ground, so tc = 0.5 puts the centre formation at 100.5 and its Thk cell at
    // 0.50.
    ChartSection s;
    s.chn = chn;
    s.readings = {{"C", 0, 100.0, 100.0 + tc}, {"L", 3, 100.0, 100.0 + tl}, {"R", 3, 100.0, 100.0 + tr}};
    return s;
}

// layOut builds the header row from the offsets; withLast adds the LOft/LHight and RHight/ROft
// columns around the offsets and centre.
LayingChart chart(const QStringList& offsets, bool withLast = false) {
    LayingChart c;
    c.layOut(offsets, withLast);
    return c;
}

// One offset 3 m to each side: the header gets L03.00, Center and R03.00 between R.L. and Area.
const QStringList kL3R3 = {"L03.00", "R03.00"};

// Each chainage takes three rows (GRL, FRL, Thk) under the header, and a Total row closes the
// grid: 1 + 3 × 2 + 1 = 8 rows for two chainages.
TEST(LayingChart, TwoChainagesWithAreasQuantitiesAndColours) {
    ChartSection s0 = section("00-000", 0.25, 0.5, 0.25);
    // SElev "N" shows as "None" in the GRL row; the camber 0.0875 over 3.5 m gives 0.0875 / 3.5 =
    // 0.025, shown as "L 2.50%" in the FRL row.
    s0.SElev = "N";
    s0.LCamW = 3.5;
    s0.LCamH = 0.0875;
    const std::vector<ChartSection> sections = {s0, section("00-020", 0.5, 0.5, 0.5)};
    LayingChart c = chart(kL3R3);
    // The first three columns and the last four are fixed; only the offset columns between them
    // come from the list.
    EXPECT_EQ(rowTexts(c.MSFG, 0), QStringList({"Chn", "SElv", "R.L.", "L03.00", "Center", "R03.00", "Area", "Mean", "Dist", "Qty."}));
    EXPECT_EQ(c.MSFG.colWidth(2), 1);

    // C/S area, strips of 3 m: 3 × (0.25 + 0.5) / 2 × 2 = 2.25 and 3 × 0.5 × 2 = 3.00;
    // mean 2.625 over 20 m gives 52.5.
    ASSERT_EQ(c.compute({"00-000", "00-020"}, sections, {false, "0.3"}), "");
    const ui::GridModel& g = c.MSFG;
    ASSERT_EQ(g.rows(), 8);
    // Ground and formation levels are shown without trailing zeros ("100", "100.25"), while
    // thicknesses and areas always carry two decimals.
    EXPECT_EQ(rowTexts(g, 1), QStringList({"00-000", "None", "GRL", "100", "100", "100", "", "", "", ""}));
    EXPECT_EQ(rowTexts(g, 2), QStringList({"00-000", "L 2.50%", "FRL", "100.25", "100.5", "100.25", "", "", "", ""}));
    // The first chainage of a range has an area but no mean, distance or quantity, since there is
    // no earlier chainage to average with.
    EXPECT_EQ(rowTexts(g, 3), QStringList({"00-000", "", "Thk", "0.25", "0.50", "0.25", "2.25", "", "", ""}));
    EXPECT_EQ(rowTexts(g, 6), QStringList({"00-020", "", "Thk", "0.50", "0.50", "0.50", "3.00", "2.625", "20.0", "52.5"}));
    // The row quantity shows one decimal (52.5), the total two (52.50), and only the total's
    // quantity cell is bold.
    EXPECT_EQ(rowTexts(g, 7), QStringList({"Total", "", "", "", "", "", "", "", "", "52.50"}));
    EXPECT_TRUE(g.style(7, 9).bold);
    // With h = 0.3: 0.25 white, 0.5 green with black text.
    EXPECT_EQ(g.backColour(3, 3), vb::RGB(255, 255, 255));
    EXPECT_EQ(g.backColour(3, 4), vb::RGB(0, 255, 0));
    EXPECT_EQ(g.foreColour(3, 4), vb::vbBlack);
    EXPECT_EQ(g.backColour(6, 5), vb::RGB(0, 255, 0));
    // The chainage cell of a band spans its GRL, FRL and Thk rows, so the span starting at row 1
    // ends at row 3.
    EXPECT_EQ(g.spanAt(1, 0).row1, 3);   // the chainage shows once per band

    // Average area: 0.333 × 6 = 2.00 and 0.5 × 6 = 3.00, mean 2.5, quantity 50.0.
    ASSERT_EQ(c.compute({"00-000", "00-020"}, sections, {true, "0.3"}), "");
    EXPECT_EQ(rowTexts(g, 3, 6, 6), QStringList({"2.00"}));
    EXPECT_EQ(rowTexts(g, 6, 6, 9), QStringList({"3.00", "2.50", "20.0", "50.0"}));

    // A distance override of 10 m: 10 × 2.625 = 26.25.
    std::vector<ChartSection> over = sections;
    over[1].Rem2 = "10";
    ASSERT_EQ(c.compute({"00-000", "00-020"}, over, {false, "0.3"}), "");
    EXPECT_EQ(rowTexts(g, 6, 7, 9), QStringList({"2.625", "10.0", "26.25"}));
    // The Total follows the overridden quantity: 2.625 × 10 = 26.25.
    EXPECT_EQ(g.text(7, 9), "26.25");
}

TEST(LayingChart, ColourClassesOnSinglePrecisionThicknesses) {
    struct Case {
        float t, h;
        Depth d;
    } cases[] = {
        {100.15f - 100.0f, 0.15f, Depth::Green},   // 0.1500015 > 0.15f although both read 0.150
        {0.0004f, 0.15f, Depth::Magenta}, {0.0f, 0.15f, Depth::Magenta},  {-0.2f, 0.15f, Depth::Red},
        {-0.15f, 0.15f, Depth::Red},      {-0.1f, 0.15f, Depth::Yellow},  {1.2f, 0.15f, Depth::Cyan},
        {0.1f, 0.15f, Depth::White},      {0.15f, 0.15f, Depth::White},
    };
    // Against h = 0.15: 0 and 0.0004 are magenta, 0.1 and 0.15 white, 1.2 cyan, −0.1 yellow, −0.15
    // and −0.2 red; the first case is green only because the subtraction is done in single
    // precision.
    for (const Case& c : cases) EXPECT_EQ(depthClass(c.t, c.h), c.d) << c.t;

    // The same through the chart: levels 100.000 and 100.150 against "0.15".
    ChartSection s;
    s.chn = "00-000";
    s.readings = {{"C", 0, 100.0, 100.15}, {"L", 3, 100.0, 100.2}, {"R", 3, 100.0, 100.1}};
    LayingChart c = chart(kL3R3);
    ASSERT_EQ(c.compute({"00-000", "00-000"}, {s}, {}), "");
    EXPECT_EQ(c.MSFG.text(3, 4), "0.15");
    EXPECT_EQ(c.MSFG.backColour(3, 4), depthColour(Depth::Green));
}

// Rows of the three chainages: 00-000 at 1–3, 00-020 at 4–6, 00-040 at 7–9.
TEST(LayingChart, MissingReadingsAndZeroLevelsCountNothing) {
    ChartSection gap = section("00-020", 0.5, 0.5, 0.5);
    gap.readings.erase(gap.readings.begin() + 1);   // no reading at L 3
    ChartSection zero;
    zero.chn = "00-040";
    zero.readings = {{"C", 0, 0.0, 100.0}};         // a zero ground level only
    const std::vector<ChartSection> sections = {section("00-000", 0.5, 0.5, 0.5), gap, zero};
    // The same chart serves both area methods below; each compute redraws all rows.
    LayingChart c = chart(kL3R3);

    // The left strip of 00-020 is not worked with the thickness of 00-000: 3 × 0.5 = 1.50.
    ASSERT_EQ(c.compute({"00-000", "00-040"}, sections, {false, "0.15"}), "");
    const ui::GridModel& g = c.MSFG;
    // A missing reading leaves its GRL cell empty rather than carrying the level of the chainage
    // before.
    EXPECT_EQ(rowTexts(g, 4, 3, 3), QStringList({""}));
    // Only the right strip of 00-020 counts: 3 × (0.5 + 0.5) / 2 = 1.50, with no left strip.
    EXPECT_EQ(rowTexts(g, 6, 3, 6), QStringList({"", "0.50", "0.50", "1.50"}));
    EXPECT_EQ(rowTexts(g, 8, 4, 4), QStringList({"100"}));   // the zero level's formation cell is magenta
    // Ground 0 under formation 100 yields no thickness: the formation cell is marked magenta and
    // the Thk cell stays empty.
    EXPECT_EQ(g.backColour(8, 4), depthColour(Depth::Magenta));
    EXPECT_EQ(g.text(9, 4), "");
    // A chainage with no usable reading gets an area of 0.00 instead of an empty cell.
    EXPECT_EQ(g.text(9, 6), "0.00");

    // Average area with nothing counted is 0, not 0 ÷ 0; 00-020 averages its two readings
    // over the whole width: 0.5 × 6 = 3.00, then mean 1.50 and 30.0 to 00-040.
    ASSERT_EQ(c.compute({"00-000", "00-040"}, sections, {true, "0.15"}), "");
    // With average area, 00-020 averages only its two readings, 0.5, and still multiplies by the
    // whole 6 m width.
    EXPECT_EQ(g.text(6, 6), "3.00");
    // 00-040 averages no readings and gets 0 rather than a division by zero; the mean (3.00 + 0) /
    // 2 = 1.50 over 20 m gives 30.0.
    EXPECT_EQ(rowTexts(g, 9, 6, 9), QStringList({"0.00", "1.50", "20.0", "30.0"}));
}

TEST(LayingChart, LastReadingsBeyondTheOutermostOffsets) {
    // Left: the reading at 5 m lies beyond L 3; right: R 3 is the section's last reading.
    ChartSection s = section("00-000", 0.5, 0.5, 0.5);
    // Inserted after the L 3 reading, so the left side ends 5 m out, beyond the outermost chart
    // offset.
    s.readings.insert(s.readings.begin() + 2, {"L", 5, 100.0, 100.3});
    // The last-reading columns need withLast; the header below shows them to either side of the
    // offsets.
    LayingChart c = chart(kL3R3, true);
    EXPECT_EQ(rowTexts(c.MSFG, 0), QStringList({"Chn", "SElv", "R.L.", "LOft", "LHight", "L03.00", "Center", "R03.00",
                                                "RHight", "ROft", "Area", "Mean", "Dist", "Qty."}));
    ASSERT_EQ(c.compute({"00-000", "00-000"}, {s}, {false, "0.15"}), "");
    const ui::GridModel& g = c.MSFG;
    // LOft holds the offset of the outer reading in the GRL row and LHight its ground level; its
    // formation and thickness go in the next two rows.
    EXPECT_EQ(rowTexts(g, 1, 3, 4), QStringList({"5", "100"}));
    EXPECT_EQ(rowTexts(g, 2, 3, 4), QStringList({"", "100.3"}));
    EXPECT_EQ(rowTexts(g, 3, 3, 4), QStringList({"", "0.30"}));
    // On the right, R 3 is itself the last reading and already has a column, so RHight and ROft
    // stay empty.
    EXPECT_EQ(rowTexts(g, 1, 8, 9), QStringList({"", ""}));
    // Strips 2 × (0.3 + 0.5) / 2 + 3 × 0.5 + 3 × 0.5 = 3.80, not the thickness sum 1.80.
    EXPECT_EQ(g.text(3, 10), "3.80");
    // Average area: (1.8 / 4) × (5 + 3) = 3.60.
    ASSERT_EQ(c.compute({"00-000", "00-000"}, {s}, {true, "0.15"}), "");
    // Average over all four readings, (0.3 + 0.5 + 0.5 + 0.5) / 4 = 0.45, times the width 5 + 3 =
    // 8 gives 3.60.
    EXPECT_EQ(g.text(3, 10), "3.60");
}

// The section list repeats 00-020 as 00-020X, and 00-010 is no chainage of the list at all.
TEST(LayingChart, RangeEdges) {
    ChartSection repeat = section("00-020X", 0.5, 0.5, 0.5);
    const std::vector<ChartSection> sections = {section("00-000", 0.5, 0.5, 0.5), section("00-020", 0.5, 0.5, 0.5), repeat,
                                                section("00-040", 0.5, 0.5, 0.5)};
    LayingChart c = chart(kL3R3);
    const ui::GridModel& g = c.MSFG;
    // A From that matches no section is refused with kBadFromChainage; the grid stays at the rows
    // layOut gave it and shown() stays false.
    EXPECT_EQ(c.compute({"00-010", "00-040"}, sections, {}), kBadFromChainage);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_FALSE(c.shown());

    // With To before From, only the From section is charted: header, three rows and the Total make
    // 5.
    ASSERT_EQ(c.compute({"00-020", "00-000"}, sections, {}), "");   // To before From: From alone
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(rowTexts(g, 3, 6, 9), QStringList({"3.00", "", "", ""}));
    // One chainage has no quantity, so the Total is 0.00.
    EXPECT_EQ(g.text(4, 9), "0.00");

    // A repeated chainage follows its first occurrence at distance 0.
    ASSERT_EQ(c.compute({"00-020", "00-040"}, sections, {}), "");
    EXPECT_EQ(rowTexts(g, 6, 0, 0), QStringList({"00-020X"}));
    // The repeat gets "--" for mean, distance and quantity instead of a 0 m distance quantity.
    EXPECT_EQ(rowTexts(g, 6, 7, 9), QStringList({"--", "--", "--"}));
    // 00-040 is measured from 00-020: mean (3 + 3) / 2 = 3.00 over 20 m gives 60.0.
    EXPECT_EQ(rowTexts(g, 9, 7, 9), QStringList({"3.00", "20.0", "60.0"}));
}

TEST(LayingChart, ExportExactBytesAndName) {
    ChartSection s0 = section("00-000", 0.25, 0.5, 0.25);
    s0.SElev = "N";
    s0.LCamW = 3.5;
    s0.LCamH = 0.0875;
    LayingChart c = chart(kL3R3);
    ASSERT_EQ(c.compute({"00-000", "00-020"}, {s0, section("00-020", 0.5, 0.5, 0.5)}, {false, "0.3"}), "");
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // The last argument chooses the short export; the name comes from the range charted, 00-000 to
    // 00-020, not from the range boxes passed in.
    EXPECT_EQ(c.exportTo(folder, {"../05-000", "06-000"}, "Road A", false), "File " + folder + "LayChart00-000to00-020.csv is Generated");
    // In the full export the GRL and FRL rows stop after the Area column, Thk rows fill all
    // columns, and every row ends with a comma and CRLF.
    EXPECT_EQ(files::readText(folder + "LayChart00-000to00-020.csv"),
              "\"Name of Work : Road A\"\r\n"
              "Laying Chart\r\n"
              "Chn,SElv,R.L.,L03.00,Center,R03.00,Area,Mean,Dist,Qty.,\r\n"
              "00-000,None,GRL,100,100,100,,\r\n"
              ",L 2.50%,FRL,100.25,100.5,100.25,,\r\n"
              ",,Thk,0.25,0.50,0.25,2.25,,,,\r\n"
              "00-020,,GRL,100,100,100,,\r\n"
              ",,FRL,100.5,100.5,100.5,,\r\n"
              ",,Thk,0.50,0.50,0.50,3.00,2.625,20.0,52.5,\r\n"
              "Total,,,,,,,,,52.50,\r\n");
    // The short export keeps only chainage, offsets and the area columns, one row per chainage
    // from its Thk row; splitting on LF leaves each CR at a line end and an empty last item.
    EXPECT_EQ(layingChartCsv(c.MSFG, "Road A", true).split('\n').mid(2),
              QByteArrayList({"Chn,L03.00,Center,R03.00,Area,Mean,Dist,Qty.,\r", "00-000,0.25,0.50,0.25,2.25,,,,\r",
                              "00-020,0.50,0.50,0.50,3.00,2.625,20.0,52.5,\r", "Total,,,,,,,,,52.50,\r", ""}));
    // A chart never computed has no range of its own, so its export name comes from the boxes with
    // only chainage characters kept.
    const LayingChart fresh;
    EXPECT_EQ(fresh.exportPath(folder, {"../05-000", "06-000 "}), folder + "LayChart05-000to06-000.csv");
}

TEST(LayingOffsets, AddOrdersBySideAndDistanceAndRefusesRepeats) {
    // defaultOffsets is L0.75 and R0.75; new entries get a two-digit metre part and at least two
    // decimals, so 2 becomes L02.00 and 1.125 becomes R01.125.
    const QStringList start = defaultOffsets();
    struct Case {
        QStringList list;
        const char* txtOft;
        OffsetSide side;
        QStringList expected;
        QString message;
    } cases[] = {
        {start, "2", OffsetSide::Both, {"L0.75", "L02.00", "R0.75", "R02.00"}, ""},
        {{"L0.75", "L20.00", "R0.75"}, "100", OffsetSide::Left, {"L0.75", "L20.00", "L100.00", "R0.75"}, ""},
        {{"L02.00", "R0.75"}, "2", OffsetSide::Both, {"L02.00", "R0.75"}, "L02.00 is already in the List..."},
        {{"L0.75", "R02.00"}, "2", OffsetSide::Both, {"L0.75", "L02.00", "R02.00"}, ""},
        {start, "0.75", OffsetSide::Left, start, "L00.75 is already in the List..."},
        {start, "0.75", OffsetSide::Right, start, "R00.75 is already in the List..."},
        {start, "1.125", OffsetSide::Right, {"L0.75", "R0.75", "R01.125"}, ""},
        {start, "abc", OffsetSide::Both, start, kEnterOffset},
        {start, "0", OffsetSide::Both, start, kEnterOffset},
        {start, "-2", OffsetSide::Both, start, kEnterOffset},
        {start, "2m", OffsetSide::Both, {"L0.75", "L02.00", "R0.75", "R02.00"}, ""},
        {start, "2,5", OffsetSide::Both, start,
         "\"Offset\": \"2,5\" is not a number: write decimals with a point (\".\"), not a comma."},
        {start, "1e999", OffsetSide::Both, start, "\"Offset\": \"1e999\" is out of range (-9999.999 to 9999.999)."},
        {start, "10000", OffsetSide::Both, start, "\"Offset\": \"10000\" is out of range (-9999.999 to 9999.999)."},
    };
    // Each case starts from its own list; a refused add returns the list unchanged alongside the
    // message.
    for (const Case& c : cases) {
        const OffsetEdit e = addOffsets(c.list, c.txtOft, c.side);
        EXPECT_EQ(e.list, c.expected) << c.txtOft;
        EXPECT_EQ(e.message, c.message) << c.txtOft;
    }

    QStringList full;
    // Twelve distances on both sides give 24 entries; Both would add two and pass 25, while Left
    // adds one and reaches exactly 25.
    for (int i = 1; i <= 12; ++i) full << offsetText(u'L', i) << offsetText(u'R', i);   // 24 entries
    EXPECT_EQ(addOffsets(full, "13", OffsetSide::Both).message, "Maximum 25 Offsets can be taken...");
    EXPECT_EQ(addOffsets(full, "13", OffsetSide::Left).list.size(), 25);

    // Switching index 0 would turn L02.00 into the R02.00 already listed; index 1 moves L0.75 to
    // R0.75 in right-side order.
    const QStringList list = {"L02.00", "L0.75", "R02.00"};
    EXPECT_EQ(switchOffsetSide(list, 0).message, "R02.00 is already in the List...");
    EXPECT_EQ(switchOffsetSide(list, 1).list, QStringList({"L02.00", "R0.75", "R02.00"}));
    // Index −1 stands for no selected entry, which both switch and remove refuse with
    // kSelectOffset.
    EXPECT_EQ(switchOffsetSide(list, -1).message, kSelectOffset);
    EXPECT_EQ(removeOffset(list, -1).message, kSelectOffset);
    EXPECT_EQ(removeOffset(list, 2).list, QStringList({"L02.00", "L0.75"}));
    // Entries that cannot be laid out and repeats are dropped when a list is ordered.
    EXPECT_EQ(orderOffsets({"R3", "", "L", "X3", "L10", "l2", "R03.00"}), QStringList({"l2", "L10", "R3"}));
}

TEST(LayingOffsets, FileInTheProgramFolderAndTheHeaderItGives) {
    // The offsets file is one per program folder, so this test removes it whenever it is done with
    // it.
    const QString path = offsetsFile();
    // A single offset is refused with kTwoOffsets, and nothing is written, so no file can be read
    // yet.
    EXPECT_EQ(confirmOffsets({"L01.00"}), kTwoOffsets);
    EXPECT_FALSE(readOffsets(path));
    EXPECT_EQ(loadOffsets(defaultOffsets()), defaultOffsets());   // no file: the list stays
    // Confirming writes the list as given, one entry per CRLF line, without reordering.
    EXPECT_EQ(confirmOffsets({"L20.00", "L100.00", "R03.00"}), "");
    EXPECT_EQ(files::readText(path), "L20.00\r\nL100.00\r\nR03.00\r\n");
    files::writeText(path, "R03.00\r\nL100.00\r\nL20.00\r\nL\r\n");   // edited by hand
    // Loading orders the entries by side and distance and drops the bare "L".
    EXPECT_EQ(loadOffsets(defaultOffsets()), QStringList({"L20.00", "L100.00", "R03.00"}));
    // The name is found whatever its case.
    QFile::rename(path, QFileInfo(path).dir().filePath("agrl.qjx"));
    EXPECT_TRUE(offsetsFile().endsWith("agrl.qjx"));
    EXPECT_EQ(loadOffsets({}).size(), 3);
    QFile::remove(offsetsFile());

    // Line by line: what is no offset, a repeat or past the 25th is left out and named.
    QString lines = "Linf\r\nRnan\r\nL0\r\nR-5\r\nL02.00\r\nL2\r\n";
    for (int i = 1; i <= 30; ++i) lines += offsetText(u'R', i) + "\r\n";
    lines += QString(5000, u'\x01') + "\r\n";
    files::writeText(path, lines);
    QString message;
    const QStringList loaded = loadOffsets(defaultOffsets(), &message);
    // L02.00 plus the first 24 R entries make 25; R25 to R30 are left out.
    EXPECT_EQ(loaded.size(), 25);
    EXPECT_EQ(loaded.front(), "L02.00");
    EXPECT_TRUE(message.startsWith("line 1 of AGRL.QJX: \"Linf\" is not an offset (L or R and a distance above 0 up to "
                                   "9999.999)\nline 2 of AGRL.QJX: \"Rnan\" is not an offset"))
        << message.toStdString();
    EXPECT_TRUE(message.contains("line 6 of AGRL.QJX: \"L2\" is listed already")) << message.toStdString();
    // 4 bad values, 1 repeat, 6 over the limit and the long line make the 12 lines counted; the
    // message ends by saying they are left out.
    EXPECT_TRUE(message.endsWith("... (12 lines)\nThose lines are left out.")) << message.toStdString();
    QFile::remove(offsetsFile());

    // Left entries are laid out outermost first.
    const LayingChart c = chart({"L20.00", "L100.00", "R03.00"});
    EXPECT_EQ(rowTexts(c.MSFG, 0, 3, 6), QStringList({"L100.00", "L20.00", "Center", "R03.00"}));
}

TEST(FormationRaise, LiftsTheShallowChainagesOfTheRange) {
    auto sec = [](const QString& chn, std::vector<ChartReading> readings, bool locked = false) {
        ChartSection s;
        s.chn = chn;
        s.Lok = locked;
        s.readings = std::move(readings);
        return s;
    };
    // Only sections between From and To are looked at; a reading needs both a ground level above 0
    // and a formation above 0 to give a depth.
    const std::vector<ChartSection> sections = {
        sec("00-000", {{"C", 0, 100.0, 100.03}}),                           // before From
        sec("00-020", {{"C", 0, 100.0, 100.03},                             // least depth 0.030
                       {"L", 3, 100.1, 100.2},
                       {"L", 5, std::nullopt, 100.5},                       // no ground level: no depth
                       {"R", 3, 100.0, 0.0}}),                              // no formation: ignored, not raised
        sec("00-040", {{"C", 0, 100.0, 100.045}}),                          // exactly the minimum
        sec("00-050", {{"L", 3, 100.0, 100.01}}),                           // no centre reading
        sec("00-055", {{"C", 0, 100.0, 100.0}}, true),                      // locked
        sec("00-060", {{"C", 0, 98.0, 98.03}, {"R", 3, 0.0, 98.1}}),       // a zero ground level is ignored
        sec("00-080", {{"C", 0, 100.0, 100.0}}),                            // after To
    };
    // The minimum is the text "0.045"; a chainage is raised when its least depth is below it.
    const FormationRaise r = planFormationRaise({"00-020", "00-060"}, sections, "0.045");
    ASSERT_EQ(r.raised.size(), 2u);
    // 0.045 − 0.030 in single precision: a lift of 0.015.
    const float lift = 0.045f - float(100.03 - 100.0);
    EXPECT_NEAR(lift, 0.015, 1e-6);
    EXPECT_EQ(r.raised[0].chn, "00-020");
    EXPECT_EQ(r.raised[0].lift, lift);
    const std::vector<RaisedReading> expected = {
        {"C", 0, 100.03 + lift}, {"L", 3, 100.2 + lift}, {"L", 5, 100.5 + lift}};
    // Every reading with a formation is raised by the same lift, including L 5 that gave no depth;
    // R 3 with formation 0 is left out.
    EXPECT_EQ(r.raised[0].readings, expected);
    EXPECT_EQ(r.raised[1].chn, "00-060");
    EXPECT_NEAR(r.raised[1].lift, 0.015, 1e-5);
    // At 00-060 the zero ground level of R 3 keeps it out of the least depth, yet it is raised
    // with the centre: 98.03 − 98.0 = 0.03 again needs 0.015.
    EXPECT_EQ(r.raised[1].readings.size(), 2u);
    // 00-040 at exactly the minimum and 00-050 without a centre reading are neither raised nor
    // listed; only locked sections are named.
    EXPECT_EQ(r.locked, QStringList({"00-055"}));
    EXPECT_EQ(r.message(), "Formation Levels of 2 Chainages are raised.\n1 locked Chainages are left as they were.\n"
                           "Areas of the raised Chainages need recalculating (AutoCal).");
}

// ---- the window over a project ----------------------------------------------------------

class LayingWindow : public LayersProject {
protected:
    void TearDown() override {
        // The offsets file sits outside the project folder, so it must go after each test or the
        // next window would open with these offsets.
        QFile::remove(offsetsFile());
        LayersProject::TearDown();
    }
    void open(const std::function<void(layers::frmLaying&)>& drive) {
        // driveModal fails the test if openLayingChart never shows a frmLaying modal window.
        driveModal<layers::frmLaying>(dialogs(), "frmLaying", [&] { openLayingChart(nullptr, db(), main); }, drive);
    }
    // A section with readings at the centre and 3 m left and right, each with
    // the given thickness over its ground level.
    void addChartSection(const QString& chn, double grl, double tl, double tc, double tr) {
        // addSection stores a centre reading at ground grl and formation grl + tc; the left and
        // right formation levels are then set on their own.
        addSection(chn, grl, grl + tc, {"L 3 " + vb::CStr(grl), "R 3 " + vb::CStr(grl)});
        exec("UPDATE CSect SET FRL = ? WHERE chn = ? AND Side = 'L'", {grl + tl, chn});
        exec("UPDATE CSect SET FRL = ? WHERE chn = ? AND Side = 'R'", {grl + tr, chn});
    }
    // Ctrl+Enter on a button, as the user presses it.
    static void ctrlEnter(QWidget* w) { testsupport::UserKeys(w->window()).press(w, Qt::Key_Return, Qt::ControlModifier); }
};

TEST_F(LayingWindow, ChartOfTheStoredSectionsWithQuantitiesColoursAndExport) {
    addChartSection("00-000", 100, 0.25, 0.5, 0.25);
    addChartSection("00-020", 101, 0.5, 0.5, 0.5);
    addChartSection("00-040", 100, 0, 0.15, 0);
    // The statement range file gives the boxes their starting range, and the offsets file gives
    // the chart its columns when it opens.
    core::writeStatementRange(folder, {"00-000", "00-020"});
    files::writeText(offsetsFile(), "L03.00\r\nR03.00\r\n");

    open([&](layers::frmLaying& w) {
        EXPECT_EQ(w.cboFrChn->currentText(), "00-000");
        EXPECT_EQ(w.cboToChn->currentText(), "00-020");
        // The To box lists all three section chainages, not only those of the stored range.
        EXPECT_EQ(w.cboToChn->count(), 3);
        const ui::GridModel& g = w.chart.MSFG;
        EXPECT_EQ(rowTexts(g, 0, 3, 5), QStringList({"L03.00", "Center", "R03.00"}));

        // C/S area: 3 × (0.25 + 0.5) / 2 × 2 = 2.25 and 3 × 0.5 × 2 = 3.00;
        // mean 2.625 over 20 m gives 52.5. With h = 0.3, 0.25 is white and 0.5 green.
        w.txtHt->setText("0.3");
        w.cmdCorrect->click();
        ASSERT_EQ(g.rows(), 8);
        EXPECT_EQ(rowTexts(g, 3, 3, 6), QStringList({"0.25", "0.50", "0.25", "2.25"}));
        EXPECT_EQ(rowTexts(g, 6, 3, 9), QStringList({"0.50", "0.50", "0.50", "3.00", "2.625", "20.0", "52.5"}));
        EXPECT_EQ(g.text(7, 9), "52.50");
        EXPECT_EQ(g.backColour(3, 3), vb::RGB(255, 255, 255));
        EXPECT_EQ(g.backColour(3, 4), vb::RGB(0, 255, 0));
        // The progress bar is hidden again once the chart is drawn.
        EXPECT_FALSE(w.pbr1->isVisibleTo(&w));

        w.optAvg->setChecked(true);   // 1/3 × 6 = 2.00 and 3.00: mean 2.5, 50.0
        w.cmdCorrect->click();
        EXPECT_EQ(rowTexts(g, 6, 6, 9), QStringList({"3.00", "2.50", "20.0", "50.0"}));

        exec("UPDATE LSect SET Rem2 = '10' WHERE chn = '00-020'");   // each Correct reads the sections again
        w.optCS->setChecked(true);
        w.cmdCorrect->click();
        // The override of 10 m gives 2.625 × 10 = 26.25, which the export below carries.
        EXPECT_EQ(rowTexts(g, 6, 7, 9), QStringList({"2.625", "10.0", "26.25"}));

        w.cboToChn->setEditText("00-030");   // the export is named after the range charted
        dialogs().expectMessage("File " + folder + "LayChart00-000to00-020.csv is Generated");
        w.cmdExport->click();

        // 100.15 − 100 in single precision is above 0.15: green, though it shows 0.15.
        w.cboFrChn->setEditText("00-040");
        w.cboToChn->setEditText("00-040");
        w.txtHt->setText("0.15");
        w.cmdCorrect->click();
        EXPECT_EQ(g.text(3, 4), "0.15");
        // Green, against the shown 0.15, shows that the window compares in single precision like
        // depthClass.
        EXPECT_EQ(g.backColour(3, 4), vb::RGB(0, 255, 0));

        w.cboFrChn->setEditText("00-010");
        dialogs().expectMessage(kBadFromChainage);
        // A refused From shows kBadFromChainage and leaves the last chart in place.
        w.cmdCorrect->click();
        EXPECT_EQ(g.text(1, 0), "00-040");   // the grid keeps what it showed
    });
    const QStringList lines = files::readText(folder + "LayChart00-000to00-020.csv").split("\r\n");
    // Title, heading, column header, six band rows, the Total and the empty text after the last
    // CRLF make 11 parts.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "\"Name of Work : Road A\"");
    EXPECT_EQ(lines[5], ",,Thk,0.25,0.50,0.25,2.25,,,,");
    // The export writes what the last Correct drew, with the 10 m override.
    EXPECT_EQ(lines[8], ",,Thk,0.50,0.50,0.50,3.00,2.625,10.0,26.25,");
    EXPECT_EQ(lines[9], "Total,,,,,,,,,26.25,");
}

// The offset of a new entry is the leading number of the box: "1.5m" and
// "1.5 m" add L01.50 and R01.50. A box without a number reads 0 ("Enter Offset
// Distance 1st..."); a decimal comma is refused naming the box.
TEST_F(LayingWindow, AnOffsetTypedWithItsUnitIsAdded) {
    addChartSection("00-000", 100, 0.25, 0.5, 0.25);
    open([&](layers::frmLaying& w) {
        testsupport::UserKeys keys(&w);
        // The Set button opens the settings frame f1, where offsets are added.
        keys.press(w.cmdSet, Qt::Key_Space);
        ASSERT_TRUE(w.f1->isVisibleTo(&w));
        keys.type(w.txtOft, "1.5m");
        keys.press(w.cmdAdd, Qt::Key_Space);
        // Both sides are the default, and the box is cleared after a successful add.
        EXPECT_EQ(w.offsets(), QStringList({"L0.75", "L01.50", "R0.75", "R01.50"}));
        EXPECT_EQ(w.txtOft->text(), "");
        keys.press(w.optLeft, Qt::Key_Space);
        keys.type(w.txtOft, "2.25 m");
        keys.press(w.cmdAdd, Qt::Key_Space);
        EXPECT_EQ(w.offsets(), QStringList({"L0.75", "L01.50", "L02.25", "R0.75", "R01.50"}));
        keys.type(w.txtOft, "1.5 m");
        // "1.5 m" reads as 1.5 on the left, which L01.50 already holds, so nothing is added.
        dialogs().expectMessage("L01.50 is already in the List...");
        keys.press(w.cmdAdd, Qt::Key_Space);
        keys.type(w.txtOft, "abc");
        dialogs().expectMessage(kEnterOffset);
        keys.press(w.cmdAdd, Qt::Key_Space);
        keys.type(w.txtOft, "2,5m");
        dialogs().expectMessage("\"Offset\": \"2,5m\" is not a number: write decimals with a point (\".\"), not a "
                                "comma.");
        keys.press(w.cmdAdd, Qt::Key_Space);
        // None of the three refused adds changed the list.
        EXPECT_EQ(w.offsets(), QStringList({"L0.75", "L01.50", "L02.25", "R0.75", "R01.50"}));
    });
}

TEST_F(LayingWindow, SettingsKeepTheOffsetsAndCtrlEnterRaisesTheShallowChainages) {
    // Each section has depths 0.05, 0.03 and 0.05, so its least depth is the centre's 0.03, below
    // the minimum 0.045.
    for (const char* c : {"00-000", "00-020", "00-040", "00-060", "00-080", "00-100"}) addChartSection(c, 100, 0.05, 0.03, 0.05);
    // Below, 00-040 reaches the minimum exactly, 00-060 is locked and 00-080 loses its centre
    // reading; in the range only 00-020 remains to raise.
    exec("UPDATE CSect SET FRL = 0 WHERE chn = '00-020' AND Side = 'R'");   // off the formation: ignored
    exec("UPDATE CSect SET FRL = 100.045 WHERE chn = '00-040' AND Side = 'C'");
    exec("UPDATE LSect SET Lok = 1 WHERE chn = '00-060'");
    exec("DELETE FROM CSect WHERE chn = '00-080' AND Side = 'C'");
    core::writeStatementRange(folder, {"00-020", "00-080"});

    open([&](layers::frmLaying& w) {
        EXPECT_EQ(rowTexts(w.chart.MSFG, 0, 3, 5), QStringList({"L0.75", "Center", "R0.75"}));
        w.cmdSet->click();
        EXPECT_TRUE(w.f1->isVisibleTo(&w));
        // While the settings frame is open, Correct and Export are disabled.
        EXPECT_FALSE(w.cmdCorrect->isEnabled() || w.cmdExport->isEnabled());
        w.txtOft->setText("3");
        w.cmdAdd->click();
        EXPECT_EQ(w.offsets(), QStringList({"L0.75", "L03.00", "R0.75", "R03.00"}));
        // R0.75 at index 2 goes first, so that L0.75 is still at index 0 afterwards; deleting
        // index 0 first would move R03.00 to index 2.
        for (int i : {2, 0}) {   // Delete on R0.75, then on L0.75
            w.lstOft->setCurrentRow(i);
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(w.lstOft, &del);
        }
        EXPECT_EQ(w.offsets(), QStringList({"L03.00", "R03.00"}));
        w.chkLast->setChecked(true);
        // OK saves the offsets to the file, closes the frame, enables the buttons again and lays
        // out the header with the last-reading columns.
        w.cmdOK->click();
        EXPECT_FALSE(w.f1->isVisibleTo(&w));
        EXPECT_TRUE(w.cmdCorrect->isEnabled());
        EXPECT_EQ(rowTexts(w.chart.MSFG, 0, 3, 9), QStringList({"LOft", "LHight", "L03.00", "Center", "R03.00", "RHight", "ROft"}));

        // Only digits and one point go into the minimum height.
        w.txtHtm->setFocus();
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(w.txtHtm, &letter);
        // The letter is refused, and the box keeps its starting 0.045.
        EXPECT_EQ(w.txtHtm->text(), "0.045");

        main.editing = true;   // the raise waits while the main window edits a section
        dialogs().expectMessage("Current C/S is not saved, 1st save it");
        // Nothing is raised while editing is set; only the message appears.
        ctrlEnter(w.cmdCorrect);
        main.editing = false;
        const core::ChainageRange range{"00-020", "00-080"};
        // The raise asks first with the range and the minimum, and goes on only on Yes.
        dialogs().expectMessage(raiseQuestion(range, "0.045"), ui::Answer::Yes);
        dialogs().expectMessage("Formation Levels of 1 Chainages are raised.\n1 locked Chainages are left as they "
                                "were.\nAreas of the raised Chainages need recalculating (AutoCal).");
        ctrlEnter(w.cmdCorrect);
    });
    EXPECT_EQ(files::readText(offsetsFile()), "L03.00\r\nR03.00\r\n");

    // 00-020: least depth 0.030, lifted by 0.015; its reading off the formation stays 0.
    EXPECT_NEAR(readingFRL("00-020", "C", 0).toDouble(), 100.045, 1e-6);
    EXPECT_NEAR(readingFRL("00-020", "L", 3).toDouble(), 100.065, 1e-6);
    // The reading with formation 0 is left at 0, not lifted to 0.015.
    EXPECT_EQ(readingFRL("00-020", "R", 3).toDouble(), 0.0);
    // Only the CSect readings are lifted; the LSect row of the section keeps 100.03.
    EXPECT_DOUBLE_EQ(field(fld::LSect::FRL, "00-020").toDouble(), 100.03);   // the section row is not touched
    // At the minimum, locked, without a centre reading, outside the range: unchanged.
    EXPECT_DOUBLE_EQ(readingFRL("00-040", "C", 0).toDouble(), 100.045);
    for (const char* c : {"00-000", "00-060", "00-100"}) EXPECT_DOUBLE_EQ(readingFRL(c, "C", 0).toDouble(), 100.03) << c;
    EXPECT_DOUBLE_EQ(readingFRL("00-080", "L", 3).toDouble(), 100.05);
}

// Typed ends are read as chainages in the project's form: To "1-000" is
// 01-000, so the raise asks for and lifts 00-000 to 01-000, never 09-980. An
// end that is no chainage is refused naming its box before the question, and
// nothing is raised.
TEST_F(LayingWindow, ATypedRangeIsReadAsChainagesOrRefusedNamingItsBox) {
    for (const char* c : {"00-000", "00-980", "01-000", "09-980"}) addChartSection(c, 100, 0.05, 0.03, 0.05);
    open([&](layers::frmLaying& w) {
        testsupport::UserKeys keys(&w);
        // "0-0" is read as a chainage; "40" is not, and both Ctrl+Enter and a plain press of
        // Correct refuse it naming the To box.
        keys.retype(w.cboFrChn, "0-0");
        keys.retype(w.cboToChn, "40");
        const int rows = w.chart.MSFG.rows();
        dialogs().expectMessage("To Chn.: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)...");
        ctrlEnter(w.cmdCorrect);
        dialogs().expectMessage("To Chn.: \"40\" is not a Chainage");
        keys.press(w.cmdCorrect, Qt::Key_Space);
        // The refused press leaves the chart with the rows it had.
        EXPECT_EQ(w.chart.MSFG.rows(), rows);   // nothing charted

        keys.retype(w.cboToChn, "1-000");
        dialogs().expectMessage(raiseQuestion({"00-000", "01-000"}, "0.045"), ui::Answer::Yes);
        // From 00-000 to 01-000 the three sections 00-000, 00-980 and 01-000 are raised, each by
        // 0.045 − 0.03.
        dialogs().expectMessage("Formation Levels of 3 Chainages are raised.");
        ctrlEnter(w.cmdCorrect);
        // The box shows the typed end in the project's form.
        EXPECT_EQ(w.cboToChn->currentText(), "01-000");
    });
    for (const char* c : {"00-000", "00-980", "01-000"}) EXPECT_NEAR(readingFRL(c, "C", 0).toDouble(), 100.045, 1e-6) << c;
    // 09-980 lies after 01-000, so it keeps its centre formation of 100.03.
    EXPECT_DOUBLE_EQ(readingFRL("09-980", "C", 0).toDouble(), 100.03);
}

} // namespace
} // namespace layerstest

// The layer statement: its grid and totals, the exact export, the range file
// and the export name.
#include "LayersTestSupport.h"

#include "layers/LayerStatement.h"
#include "layers/LayerWindows.h"
#include "layers/frmStmtLyr.h"
#include "platform/widgets/GridView.h"
#include "platform/files/TextFile.h"
#include "tests/support/UserKeys.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace layerstest {
namespace {

using namespace layers;

store::LayerSlot ticked(const char* name, double area) { return {true, QString::fromLatin1(name), 0.02, 3.5, 3.5, area, 256.0}; }
store::LayerSlot unticked(std::optional<QString> name, double area) { return {false, name, 0.02, 3.5, 3.5, area, 256.0}; }

// Three chainages 20 m apart. B.T. (slot 0) is ticked throughout, WBM.1
// (slot 2) only at 00-020 but has an area stored at 00-040 too; slot 1 holds
// values behind a False flag and stays out.
std::vector<store::NLayRow> threeChainages() {
    store::NLayRow a, b, c;
    a.chn = "00-000";
    a.layer[0] = ticked("B.T.", 0.05);
    a.layer[1] = unticked(QStringLiteral("B.B.M."), 0.5);
    a.Remk = "1.5";
    b.chn = "00-020";
    b.layer[0] = ticked("B.T.", 0.0504);
    b.layer[2] = ticked("WBM.1", 0.45);
    b.Remk = "2";
    c.chn = "00-040";
    c.layer[0] = ticked("BT renamed", 0.05);   // the name of the first chainage stays
    c.layer[2] = unticked(std::nullopt, 0.3);
    return {a, b, c};
}

// The export of the three chainages over 00-000 to 00-040 for "Road A".
const char* const kThreeChainagesCsv =
    "\"Name of Work : Road A\"\r\n"
    "Layers Quantity\r\n"
    "SNo,Chn.,Dist.,B.T.,B.T.,B.T.,WBM.1,WBM.1,WBM.1,Shoulder,Shoulder,Shoulder,\r\n"
    ",,,Area,Mean,Qty.,Area,Mean,Qty.,Area,Mean,Qty.,\r\n"
    "1, 0 ,--,0.05,--,--,0.00,--,--,1.50,--,--,\r\n"
    "2, .02 ,20.0,0.05,0.05,1.00,0.45,0.23,4.50,2.00,1.75,35.00,\r\n"
    "3, .04 ,20.0,0.05,0.05,1.00,0.30,0.38,7.50,0.00,1.00,20.00,\r\n"
    ", 0 ,40,,,2.00,,,12.00,,,55.00,\r\n"
    "\r\n";

TEST(LayerStatement, ThreeChainagesWithTheirTotalsAndExactExport) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    LayerStatement st;
    ASSERT_EQ(st.show({"00-000", "00-040"}, threeChainages(), folder), LayerStatement::Result::Done);
    const ui::GridModel& g = st.MSFG;
    ASSERT_EQ(g.cols(), 12);   // 3 × 2 layers + 6
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(rowTexts(g, 0), QStringList({"SNo", "Chn.", "Dist.", "B.T.", "B.T.", "B.T.", "WBM.1", "WBM.1", "WBM.1",
                                           "Shoulder", "Shoulder", "Shoulder"}));
    EXPECT_EQ(rowTexts(g, 1), QStringList({"", "", "", "Area", "Mean", "Qty.", "Area", "Mean", "Qty.", "Area", "Mean", "Qty."}));
    EXPECT_EQ(rowTexts(g, 2), QStringList({"1", "00-000", "--", "0.05", "--", "--", "0.00", "--", "--", "1.50", "--", "--"}));
    // B.T.: mean (0.05 + 0.0504) / 2 = 0.0502, quantity 0.0502 × 20 = 1.004, shown 1.00.
    // WBM.1: mean (0 + 0.45) / 2 = 0.225, shown 0.23; quantity 4.5. Shoulder: mean 1.75, quantity 35.
    EXPECT_EQ(rowTexts(g, 3), QStringList({"2", "00-020", "20.0", "0.05", "0.05", "1.00", "0.45", "0.23", "4.50", "2.00", "1.75", "35.00"}));
    // WBM.1 is unticked here but its stored 0.3 counts: mean 0.375 (0.38), quantity 7.5.
    EXPECT_EQ(rowTexts(g, 4), QStringList({"3", "00-040", "20.0", "0.05", "0.05", "1.00", "0.30", "0.38", "7.50", "0.00", "1.00", "20.00"}));
    // Totals add the quantities as shown: 1.00 + 1.00 = 2.00, not 2.008 rounded to 2.01.
    EXPECT_EQ(rowTexts(g, 5), QStringList({"", "Total", "40", "", "", "2.00", "", "", "12.00", "", "", "55.00"}));
    EXPECT_EQ(g.row(), 5);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(files::readText(folder + "tm1.tmp"), "00-000\r\n00-040\r\n");

    // The export name comes from the range shown, whatever the boxes hold now.
    EXPECT_EQ(st.exportTo(folder, {"01-000", "02-000"}, "Road A"), "File " + folder + "LayersQty00-000to00-040.csv is Generated");
    EXPECT_EQ(files::readText(folder + "LayersQty00-000to00-040.csv"), kThreeChainagesCsv);
}

TEST(LayerStatement, RangesWithoutRowsOrLayersAndUnnamedLayers) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    LayerStatement st;
    EXPECT_EQ(st.show({"00-000", "00-040"}, {}, folder), LayerStatement::Result::NoRows);
    EXPECT_FALSE(files::exists(folder + "tm1.tmp"));

    ASSERT_EQ(st.show({"00-000", "00-040"}, threeChainages(), folder), LayerStatement::Result::Done);
    store::NLayRow sideOnly;
    sideOnly.chn = "00-060";
    sideOnly.layer[12] = ticked("Widening", 0.2);
    const ui::GridModel before = st.MSFG;
    EXPECT_EQ(st.show({"00-060", "00-060"}, {sideOnly}, folder), LayerStatement::Result::NoLayers);
    EXPECT_EQ(rowTexts(st.MSFG, 5), rowTexts(before, 5));
    EXPECT_EQ(st.shown(), (core::ChainageRange{"00-000", "00-040"}));
    EXPECT_EQ(files::readText(folder + "tm1.tmp"), "00-000\r\n00-040\r\n");

    // A ticked layer whose name was never stored heads its columns with "";
    // one chainage gives "--" and zero totals.
    store::NLayRow unnamed;
    unnamed.chn = "02-540";
    unnamed.layer[3] = {true, std::nullopt, 0.15, 3, 3, 0.9, std::nullopt};
    ASSERT_EQ(st.show({"02-540", "02-540"}, {unnamed}, folder), LayerStatement::Result::Done);
    EXPECT_EQ(rowTexts(st.MSFG, 0, 3, 6), QStringList({"", "", "", "Shoulder"}));
    EXPECT_EQ(rowTexts(st.MSFG, 3), QStringList({"", "Total", "0", "", "", "0.00", "", "", "0.00"}));
    EXPECT_EQ(layerStatementCsv(st.MSFG, "W").split('\n').at(4), "1, 2.54 ,--,0.90,--,--,0.00,--,--,\r");
}

TEST(LayerStatement, RangeFileAndExportName) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const core::ChainageRange defaults{"00-000", "05-500"};
    EXPECT_EQ(readLayerRange(folder, defaults), defaults);
    files::writeText(folder + "tm1.tmp", "01-000\r\n");   // a short file keeps the default To
    EXPECT_EQ(readLayerRange(folder, defaults), (core::ChainageRange{"01-000", "05-500"}));
    writeLayerRange(folder, {"01-000", "02-000"});
    EXPECT_EQ(readLayerRange(folder, defaults), (core::ChainageRange{"01-000", "02-000"}));

    // Before a statement is shown the name comes from the boxes, chainage characters only.
    const LayerStatement st;
    EXPECT_EQ(st.exportPath(folder, {"../00-000", "00-040/x:"}), folder + "LayersQty00-000to00-040X.csv");
}

// ---- the window over a project ----------------------------------------------------------

class StatementWindow : public LayersProject {
protected:
    void open(const std::function<void(layers::frmStmtLyr&)>& drive) {
        driveModal<layers::frmStmtLyr>(dialogs(), "frmStmtLyr", [&] { openLayerStatement(nullptr, db(), main); }, drive);
    }
    // The layer rows of threeChainages() and two outside the range.
    void storeLayers() {
        const char* sql = "INSERT INTO NLay (chn, L0, L0n, L0a, L1, L1n, L1a, L2, L2n, L2a, Remk) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const QVariant null;
        exec(sql, {"00-000", true, "B.T.", 0.05, false, "B.B.M.", 0.5, null, null, null, "1.5"});
        exec(sql, {"00-020", true, "B.T.", 0.0504, null, null, null, true, "WBM.1", 0.45, "2"});
        exec(sql, {"00-040", true, "BT renamed", 0.05, null, null, null, false, null, 0.3, null});
        exec(sql, {"00-060", true, "B.T.", 9.0, null, null, null, null, null, null, "9"});
        exec(sql, {"01-000", true, "B.T.", 9.0, null, null, null, null, null, null, "9"});
    }
};

TEST_F(StatementWindow, ThreeChainagesOfTheStoredRangeWithTheirTotalsAndExactExport) {
    // Sections only where the range file does not reach; the layer rows of
    // 00-020 and 00-040 have no section any more and are listed all the same.
    for (const char* c : {"00-000", "00-060", "01-000"}) addSection(c, 100, 100);
    storeLayers();
    files::writeText(folder + "tm1.tmp", "00-000\r\n00-040\r\n");

    open([&](layers::frmStmtLyr& w) {
        EXPECT_EQ(w.cboFrChn->currentText(), "00-000");
        EXPECT_EQ(w.cboToChn->currentText(), "00-040");
        EXPECT_EQ(w.cboFrChn->count(), 3);
        EXPECT_EQ(w.cboDigit->currentText(), "2");
        const ui::GridModel& g = w.statement.MSFG;
        ASSERT_EQ(g.rows(), 6);
        EXPECT_EQ(rowTexts(g, 4), QStringList({"3", "00-040", "20.0", "0.05", "0.05", "1.00", "0.30", "0.38", "7.50",
                                               "0.00", "1.00", "20.00"}));
        EXPECT_EQ(rowTexts(g, 5), QStringList({"", "Total", "40", "", "", "2.00", "", "", "12.00", "", "", "55.00"}));
        EXPECT_TRUE(w.MSFG->isVisibleTo(&w));

        w.cboToChn->setEditText("00-050");   // the export is named after the range shown
        dialogs().expectMessage("File " + folder + "LayersQty00-000to00-040.csv is Generated");
        w.cmdExp->click();
    });
    EXPECT_EQ(files::readText(folder + "LayersQty00-000to00-040.csv"), kThreeChainagesCsv);
}

TEST_F(StatementWindow, ARangeWithoutLayerRowsOpensWithTheGridHidden) {
    for (const char* c : {"00-000", "00-060", "01-000"}) addSection(c, 100, 100);
    storeLayers();
    files::writeText(folder + "tm1.tmp", "00-070\r\n00-090\r\n");   // texts that are no chainage of the list
    dialogs().expectMessage(kNoLayerRows);
    open([&](layers::frmStmtLyr& w) {
        EXPECT_FALSE(w.MSFG->isVisibleTo(&w));
        w.cboToChn->setEditText("01-000");
        w.cmdShow->click();
        EXPECT_TRUE(w.MSFG->isVisibleTo(&w));
        EXPECT_EQ(rowTexts(w.statement.MSFG, 2, 0, 3), QStringList({"1", "01-000", "--", "9.00"}));
        // From above To selects nothing.
        w.cboFrChn->setEditText("01-000");
        w.cboToChn->setEditText("00-000");
        dialogs().expectMessage(kNoLayerRows);
        w.cmdShow->click();
        EXPECT_EQ(w.statement.MSFG.rows(), 4);
    });
    EXPECT_EQ(files::readText(folder + "tm1.tmp"), "00-070\r\n01-000\r\n");
}

// Typed ends are read as chainages in the project's form: To "1-000" is
// 01-000, which lies before 09-980. An end that is no chainage is refused
// naming its box; the statement and tm1.tmp stay as they were.
TEST_F(StatementWindow, ATypedRangeIsReadAsChainagesOrRefusedNamingItsBox) {
    for (const char* c : {"00-000", "00-980", "01-000", "09-980"}) {
        addSection(c, 100, 100);
        exec("INSERT INTO NLay (chn, L0, L0n, L0a) VALUES (?, 1, 'B.T.', 0.05)", {QString::fromLatin1(c)});
    }
    open([&](layers::frmStmtLyr& w) {
        testsupport::UserKeys keys(&w);
        keys.retype(w.cboFrChn, "0-980");
        keys.retype(w.cboToChn, "1-000");
        keys.press(w.cmdShow, Qt::Key_Space);
        const ui::GridModel& g = w.statement.MSFG;
        ASSERT_EQ(g.rows(), 2 + 2 + 1);
        EXPECT_EQ(g.text(3, 1), "01-000");
        EXPECT_EQ(w.cboFrChn->currentText(), "00-980");
        EXPECT_EQ(files::readText(folder + "tm1.tmp"), "00-980\r\n01-000\r\n");

        keys.retype(w.cboToChn, "40");
        dialogs().expectMessage("To Chn.: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)...");
        keys.press(w.cmdShow, Qt::Key_Space);
        EXPECT_EQ(g.rows(), 2 + 2 + 1);
        EXPECT_EQ(g.text(3, 1), "01-000");
    });
    EXPECT_EQ(files::readText(folder + "tm1.tmp"), "00-980\r\n01-000\r\n");
}

} // namespace
} // namespace layerstest

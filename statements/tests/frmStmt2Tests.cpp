// The camber-correction window on a project: the range it opens on, the F2
// override in Rem2, its workbook and the area detail file from the stored
// readings.
#include "platform/files/TextFile.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"
#include "statements/CamberStatement.h"
#include "statements/StatementGrid.h"
#include "statements/frmStmt2.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/UserKeys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

using namespace stmt;

namespace {

// Three chainages whose formation stands h above the ground across a 2 m
// carriageway on each side: areas 2 × h a side, totals 2, 4 and 6 for h = 0.5,
// 1.0 and 1.5. Quantities 20 × (2 + 4) / 2 = 60 and 30 × (4 + 6) / 2 = 150.
struct CamberWindow : testsupport::ProjectFixture {
    int chainages() const override { return 0; }
    SimpleMainState main;

    void SetUp() override {
        ProjectFixture::SetUp();
        main.folder = folder;
        main.name = "Village road";
        for (const auto& [chn, h] : {std::pair{"00-000", 0.5}, std::pair{"00-020", 1.0}, std::pair{"00-050", 1.5},
                                     std::pair{"00-070", 2.0}}) {
            addSection(chn, 100, 100 + h);
            exec("UPDATE LSect SET LExCrW = 2, RExCrW = 2 WHERE chn = ?", {QString::fromLatin1(chn)});
            for (const char* side : {"L", "R"})
                exec("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?, ?, 2, 100, ?)",
                     {QString::fromLatin1(chn), QString::fromLatin1(side), 100 + h});
        }
        files::writeBytesAtomic(folder + "sst.zq1", "00-000\r\n00-050\r\n");
    }
    std::unique_ptr<stmt::frmStmt2> open() {
        auto w = std::make_unique<stmt::frmStmt2>(db(), main);
        w->Form_Load();
        return w;
    }
    QByteArray bytes(const QString& name) const {
        QFile f(folder + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(CamberWindow, OverrideStoredShownAgainAndExported) {
    auto w = open();
    ui::GridModel& g = w->MSFGS->model();
    EXPECT_EQ(w->range(), (core::ChainageRange{"00-000", "00-050"}));
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(2, ccol::Qnty), "60.00");
    EXPECT_EQ(g.text(4, ccol::Qnty), "210.00");
    EXPECT_EQ(bytes("tmp2.tmp"), "00-000\r\n00-050\r\n");

    g.setCurrent(3, ccol::Dist);
    dialogs().expectInput("Enter New Value for Distance between Chainage 00-020 & 00-050    ", "25");
    w->MSFGS->sendKey(ui::key::F2);
    EXPECT_EQ(lsect("00-050", fld::LSect::Rem2).toString(), "25");
    EXPECT_EQ(g.text(4, ccol::Qnty), "210.00");   // until the next Show
    w->cmdShow_Click();
    EXPECT_EQ(g.text(3, ccol::Dist), "25.00");
    EXPECT_EQ(g.backColour(3, ccol::Dist), kYellow);
    EXPECT_EQ(g.text(3, ccol::Qnty), "125.00");   // 25 × (4 + 6) / 2
    EXPECT_EQ(g.text(4, ccol::Qnty), "185.00");
    g.setCurrent(3, ccol::Dist);
    dialogs().expectInput("Enter New Value for Distance", std::nullopt);   // Cancel keeps it
    w->MSFGS->sendKey(ui::key::F2);
    EXPECT_EQ(lsect("00-050", fld::LSect::Rem2).toString(), "25");

    w->cmdExp_Click();
    dialogs().expectMessage("The file is saved as\n" + folder + "CamberCorraction00-000TO00-050.xlsx");
    w->cmdExport_Click();
    EXPECT_FALSE(w->Frame3->isVisibleTo(w.get()));
    const sheet::SheetCells c =
        sheet::XlsxReader(folder + "CamberCorraction00-000TO00-050.xlsx").readSheet("Sheet1");
    EXPECT_EQ(c.at("A1").text, "Village road");
    EXPECT_EQ(c.at("B5").formula, "=(A5-A4)*1000");
    EXPECT_DOUBLE_EQ(c.at("B5").number, 20);
    EXPECT_EQ(c.at("B6").formula, "");   // the override as its value
    EXPECT_EQ(c.at("B6").number, 25);
    EXPECT_EQ(c.at("G7").formula, "=Sum(G5:G6)");
    EXPECT_DOUBLE_EQ(c.at("G7").number, 185);
}

TEST_F(CamberWindow, WholeProjectWithoutTheLastRange) {
    files::writeBytesAtomic(folder + "sst.zq1", "00-020\r\n");   // short: not a range
    auto w = open();
    EXPECT_EQ(w->range(), (core::ChainageRange{"00-000", "00-070"}));
    EXPECT_EQ(w->MSFGS->model().rows(), 6);
    w->cboFrChn->setCurrentText("00-090");   // after the To: nothing changes, nothing said
    w->cmdShow_Click();
    EXPECT_EQ(w->MSFGS->model().rows(), 6);
}

// A five-reading section as stored, written reading by reading:
//   L 4.00  ground = formation: no zone yet, no width
//   L 2.00  fill 0.2 over 2 m from 4.00:       mean 0.1,  area 0.2
//   C 0.00  fill 0.5 over 2 m:                  mean 0.35, area 0.7
//   R 3.00  fill 0.4 from the centre line:      mean 0.45, area 1.35
//   R 6.00  cut 0.6 over 3 m, booked to cutting: mean 0.5, area 1.5
// closed by the stored areas 1.2 + 0.3 and 0 + 0.75.
// A typed To "0-50" is 00-050 (as a text it sorts after 00-070); an end that
// is no chainage is refused naming its box and the statement stays.
TEST_F(CamberWindow, ATypedRangeIsReadAsChainagesOrRefusedNamingItsBox) {
    files::writeBytesAtomic(folder + "sst.zq1", "00-000\r\n00-070\r\n");
    auto w = open();
    testsupport::UserKeys keys(w.get());
    keys.press(w->cboToChn, QKeySequence::SelectAll);
    keys.type(w->cboToChn, "0-50");
    keys.press(w->cmdShow, Qt::Key_Space);
    const ui::GridModel& g = w->MSFGS->model();
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(4, ccol::Qnty), "210.00");
    EXPECT_EQ(bytes("tmp2.tmp"), "00-000\r\n00-050\r\n");

    keys.press(w->cboToChn, QKeySequence::SelectAll);
    keys.type(w->cboToChn, "abc");
    dialogs().expectMessage("To Chn.: \"abc\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    keys.press(w->cmdShow, Qt::Key_Space);
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(bytes("tmp2.tmp"), "00-000\r\n00-050\r\n");
}

TEST_F(CamberWindow, AreaDetailOfTheStoredReadings) {
    addSection("00-100", 100.0, 100.5);
    exec("UPDATE LSect SET LfA = 1.2, RfA = 0.3, RcA = 0.75 WHERE chn = '00-100'");
    for (const auto& [side, oft, grl, frl] :
         {std::tuple{"L", 2.0, 100.2, 100.4}, std::tuple{"L", 4.0, 100.6, 100.6}, std::tuple{"R", 3.0, 100.1, 100.5},
          std::tuple{"R", 6.0, 100.9, 100.3}})
        exec("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES ('00-100', ?, ?, ?, ?)",
             {QString::fromLatin1(side), oft, grl, frl});
    auto w = open();
    w->cboFrChn->setCurrentText("00-100");
    w->cboToChn->setCurrentText("00-100");
    dialogs().expectMessage(folder + "AreaDetail00-100TO00-100.csv File is Created");
    w->cmdDetail_Click();
    EXPECT_EQ(bytes("AreaDetail00-100TO00-100.csv"),
              ",,,Chn : 00-100\r\n"
              "Side,Offset,Dist,GRL,FRL,Height,Mean,Filling,Depth,Mean,Cutting\r\n"
              "L, 4.00,0.00,100.600,100.600,\r\n"
              "L, 2.00,2.00,100.200,100.400,0.200,0.100,0.200\r\n"
              "C, 0.00,2.00,100.000,100.500,0.500,0.350,0.700\r\n"
              "R, 3.00,3.00,100.100,100.500,0.400,0.450,1.350\r\n"
              "R, 6.00,3.00,100.900,100.300,, , ,0.600,0.500,1.500\r\n"
              ",,Total:,,,,,1.50,,,0.75\r\n"
              "\r\n");
    // No chainage in the range: no file, no message.
    w->cboFrChn->setCurrentText("00-200");
    w->cmdDetail_Click();
    EXPECT_FALSE(QFile::exists(folder + "AreaDetail00-200TO00-100.csv"));
}

} // namespace

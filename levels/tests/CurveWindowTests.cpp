// The vertical-curve window: a curve of 40 m designed at an apex between +2 %
// and -1 %, stored in VCur and attached to the sections; the stored curves
// shown again, removed, exported; a failed attachment changes nothing.
#include "LevelsWindowFixture.h"

#include "levels/GradeLineGrid.h"
#include "levels/VerticalCurveDesign.h"
#include "levels/frmCurve.h"
#include "levels/frmFRL5.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/GridView.h"
#include "tests/support/UserKeys.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace levelstest {
namespace {

namespace ac = levels::apexcol;
namespace vc = levels::vccol;
using levels::PointType;

class CurveWindow : public LevelsWindow {
protected:
    void SetUp() override {
        LevelsWindow::SetUp();
        addSections(chainagesEvery(10, 0, 220));
        exec("INSERT INTO FRL (chn, sLp, FRL) VALUES ('00-000', 2, 100), ('00-100', -1, 102), ('00-200', 0, 101)");
        grade = std::make_unique<levels::frmFRL5>(db(), main);
    }
    std::unique_ptr<levels::frmCurve> open() {
        return std::make_unique<levels::frmCurve>(db(), main, grade->grid());
    }
    // A curve of 40 m at the second apex, designed every 5 m.
    void design(levels::frmCurve& w) {
        w.apexGrid().setCurrent(2, ac::Lvc);
        w.MSFG1->typeText(QStringLiteral("40"));
        dialogs().expectMessage("Design complete...");
        w.cmdDesign_Click();
    }
    std::unique_ptr<levels::frmFRL5> grade;
};

TEST_F(CurveWindow, ACurveAtAnApexIsDesignedStoredAndAttached) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Vertical Curve Design.");
    EXPECT_EQ(w->cboCI->currentText(), "5");
    const ui::GridModel& apex = w->apexGrid();
    EXPECT_EQ(rowTexts(apex, 2, ac::Chn, ac::Diff), QStringList({"00-100", "100", "102", "2.0000", "3.00"}));
    EXPECT_EQ(apex.text(3, ac::Grade), "-1.0000");

    design(*w);
    const ui::GridModel& d = w->designGrid();
    ASSERT_EQ(d.rows(), 12);   // a grade point, nine curve points every 5 m, a grade point
    // Chainage, Dist., Xn, F.R.L., G1, G2, Lvc., Yn, Final, C.No at the start, the apex and the end.
    EXPECT_EQ(rowTexts(d, 2, vc::Chn, vc::CNo),
              QStringList({"00-080", "80", "0", "101.600", "2", "-1", "40", "0.000", "101.6", "1"}));
    EXPECT_EQ(rowTexts(d, 6, vc::Chn, vc::Final),
              QStringList({"00-100", "5", "20", "102.000", "2", "-1", "40", "0.150", "101.85"}));
    EXPECT_EQ(rowTexts(d, 10, vc::Chn, vc::Final),
              QStringList({"00-120", "5", "40", "102.400", "2", "-1", "40", "0.600", "101.8"}));
    EXPECT_EQ(d.backColour(1, vc::Chn), levels::pointColour(PointType::Grade));
    EXPECT_EQ(d.backColour(2, vc::Chn), levels::pointColour(PointType::Start));
    EXPECT_EQ(d.backColour(6, vc::Chn), levels::pointColour(PointType::Apex));
    EXPECT_EQ(d.backColour(10, vc::Chn), levels::pointColour(PointType::End));

    w->cmdAttach_Click();
    EXPECT_EQ(column("VCur", "Remk"), QStringList({"G", "S", "C", "C", "C", "A", "C", "C", "C", "E", "G"}));
    EXPECT_EQ(column("VCur", "chn").mid(5, 1), QStringList({"00-100"}));
    // Sections on points take the point's final level rounded to 0.005, the
    // others the level between the two points around them.
    const std::pair<const char*, double> levelsAt[] = {
        {"00-050", 101.0}, {"00-080", 101.6}, {"00-090", 101.76}, {"00-100", 101.85},
        {"00-150", 101.5}, {"00-200", 101.0}, {"00-210", 0}};
    for (const auto& [chn, level] : levelsAt) {
        EXPECT_NEAR(frl(chn), level, 1e-4) << chn;
        EXPECT_NEAR(centreFrl(chn).toDouble(), level, 1e-4) << chn;
    }

    // Opened again: the stored points in their colours, the curve length at its apex.
    w = open();
    EXPECT_EQ(w->designGrid().rows(), 12);
    EXPECT_EQ(w->designGrid().backColour(6, vc::Final), levels::pointColour(PointType::Apex));
    EXPECT_EQ(w->apexGrid().text(2, ac::Lvc), "40");
}

TEST_F(CurveWindow, ClearedGridRemovesTheStoredCurvesAndChangesNoLevel) {
    auto w = open();
    design(*w);
    w->cmdAttach_Click();
    const double before = frl("00-090");
    w->cmdClear_Click();
    w->cmdAttach_Click();
    EXPECT_TRUE(column("VCur", "chn").isEmpty());
    EXPECT_EQ(frl("00-090"), before);
}

TEST_F(CurveWindow, AFailedAttachmentKeepsTheStoredCurvesAndLevels) {
    auto w = open();
    design(*w);
    w->cmdAttach_Click();
    const QStringList stored = column("VCur", "FFrl");
    const double before = frl("00-090");

    w->apexGrid().setText(2, ac::Lvc, QStringLiteral("60"));
    dialogs().expectMessage("Design complete...");
    w->cmdDesign_Click();
    refuse("UPDATE", "CSect");
    dialogs().expectMessage("The vertical curves were not saved: ");
    w->cmdAttach_Click();
    EXPECT_EQ(column("VCur", "FFrl"), stored);
    EXPECT_EQ(frl("00-090"), before);
}

TEST_F(CurveWindow, ExportWritesTheDesignGrid) {
    auto w = open();
    design(*w);
    dialogs().expectMessage("File " + folder + "VCurve.csv is Generated");
    w->cmdExport_Click();
    const QStringList lines = files::readLines(folder + "VCurve.csv");
    ASSERT_EQ(lines.size(), 11 + 4);   // two titles, the headings, 11 points, an empty line
    EXPECT_EQ(lines[0], "\"Name of Work : Road A to B\"");
    EXPECT_TRUE(lines[2].startsWith("SNo,Chainage,Dist.,"));
    EXPECT_EQ(lines.back(), "");
}

TEST_F(LevelsWindow, TheEmptyRowEnterOpensIsNoApex) {
    addSections(chainagesEvery(50, 0, 300));
    auto grade = std::make_unique<levels::frmFRL5>(db(), main);
    testsupport::UserKeys keys(grade.get());
    QTest::mouseClick(grade->cmdEdit, Qt::LeftButton);
    // Enter on the last column of the last row opens an empty row below it.
    keys.type(grade->MSFG, QStringLiteral("00-000\r\r2\r100\r\r00-200\r\r-0.5\r\r\r00-300\r\r\r\r"));
    keys.press(grade->MSFG, Qt::Key_Return);
    ASSERT_EQ(grade->grid().rows(), 5);
    EXPECT_EQ(grade->grid().text(4, levels::gradecol::Chn), "");
    QTest::mouseClick(grade->cmdSave, Qt::LeftButton);
    EXPECT_EQ(column("FRL", "chn"), QStringList({"00-000", "00-200", "00-300"}));

    // VCurve copies three apexes; Design finds them in order.
    dialogs().expectModal("frmCurve", [this](QWidget& window) {
        auto& c = static_cast<levels::frmCurve&>(window);
        EXPECT_EQ(c.apexGrid().rows(), 4);
        EXPECT_EQ(c.apexGrid().text(3, ac::Chn), "00-300");
        dialogs().expectMessage("Design complete...");
        QTest::mouseClick(c.cmdDesign, Qt::LeftButton);
        EXPECT_EQ(dialogs().lastMessage(), "Design complete...");
        EXPECT_EQ(c.designGrid().rows(), 4);   // three grade points
        return 0;
    });
    QTest::mouseClick(grade->cmdVCurve, Qt::LeftButton);
}

TEST_F(LevelsWindow, CurvesFarAlongKeepTheirPointsAndLengths) {
    // Apexes where a chainage in single precision is off by millimetres.
    addSections({"16-182", "32-101", "64-101"});
    exec("INSERT INTO FRL (chn, sLp, FRL) VALUES ('16-000', 0, 100), ('16-182', 0, 101), ('32-101', 0, 99), "
         "('64-101', 0, 100), ('64-300', 0, 100)");
    auto grade = std::make_unique<levels::frmFRL5>(db(), main);
    auto w = std::make_unique<levels::frmCurve>(db(), main, grade->grid());
    for (int r : {2, 3, 4}) {
        w->apexGrid().setCurrent(r, ac::Lvc);
        w->MSFG1->typeText(QStringLiteral("100"));
    }
    dialogs().expectMessage("Design complete...");
    w->cmdDesign_Click();
    QStringList points;
    for (int r = 1; r < w->designGrid().rows(); ++r)
        if (w->designGrid().text(r, vc::CNo) == "1") points << w->designGrid().text(r, vc::Chn);
    ASSERT_EQ(points.size(), 21);   // every 5 m over 100 m
    EXPECT_EQ(points.first(), "16-132");
    EXPECT_EQ(points[10], "16-182");
    EXPECT_EQ(points.last(), "16-232");
    const QStringList apexes = {"16-182", "32-101", "64-101"};
    for (int r = 1; r < w->designGrid().rows(); ++r)
        if (w->designGrid().backColour(r, vc::Chn) == levels::pointColour(PointType::Apex))
            EXPECT_TRUE(apexes.contains(w->designGrid().text(r, vc::Chn))) << w->designGrid().text(r, vc::Chn).toStdString();
    w->cmdAttach_Click();

    // Opened again, each apex shows its curve length and a new design lays
    // the curves out again.
    w = std::make_unique<levels::frmCurve>(db(), main, grade->grid());
    EXPECT_EQ(w->apexGrid().text(2, ac::Lvc), "100");
    EXPECT_EQ(w->apexGrid().text(3, ac::Lvc), "100");
    EXPECT_EQ(w->apexGrid().text(4, ac::Lvc), "100");
    dialogs().expectMessage("Design complete...");
    w->cmdDesign_Click();
    EXPECT_EQ(w->designGrid().rows(), 2 + 3 * 21 + 1);   // two grade points and three curves
}

} // namespace
} // namespace levelstest

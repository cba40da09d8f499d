// The grade-line window over a project: a line keyed in, saved and attached;
// the edit cycle and its keys; commands that fail leave every table as it was.
#include "LevelsWindowFixture.h"

#include "levels/GradeLineGrid.h"
#include "levels/LevelWindows.h"
#include "levels/frmFRL5.h"
#include "platform/cad/Document.h"
#include "platform/cad/ScriptedPicks.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"

#include <QPushButton>

namespace levelstest {
namespace {

namespace gc = levels::gradecol;

class GradeLineWindow : public LevelsWindow {
protected:
    std::unique_ptr<levels::frmFRL5> open() { return std::make_unique<levels::frmFRL5>(db(), main); }
    // The line 00-000 at 100 rising 2 %, 00-200 falling 0.5 %, 00-300, as keys.
    static void keyLine(levels::frmFRL5& w) {
        w.cmdEdit_Click();
        w.MSFG->typeText(QStringLiteral("00-000\r\r2\r100\r\r"));
        w.MSFG->typeText(QStringLiteral("00-200\r\r-0.5\r\r\r"));
        w.MSFG->typeText(QStringLiteral("00-300\r\r\r\r\r"));
    }
};

TEST_F(GradeLineWindow, AKeyedLineIsSavedAndAttachedToTheSectionsOnIt) {
    addSections(chainagesEvery(50, 0, 350));
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "FRL Calculations.");
    keyLine(*w);
    const ui::GridModel& g = w->grid();
    EXPECT_EQ(rowTexts(g, 2, gc::Chn, gc::Frl), QStringList({"00-200", "200", "-0.5", "104"}));
    EXPECT_EQ(rowTexts(g, 3, gc::Chn, gc::Frl), QStringList({"00-300", "100", "", "103.5"}));
    EXPECT_EQ(g.rows(), 5);   // Enter opened an empty row 4, which is not saved

    w->cmdSave_Click();
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(column("FRL", "chn"), QStringList({"00-000", "00-200", "00-300"}));
    EXPECT_EQ(column("FRL", "FRL"), QStringList({"100", "104", "103.5"}));
    EXPECT_EQ(column("FRL", "sLp"), QStringList({"2", "-0.5", "0"}));

    w->cmdAttach_Click();   // everything on the line attaches: no message
    const double expected[] = {100, 101, 102, 103, 104, 103.75, 103.5};
    for (int i = 0; i < 7; ++i) {
        const QString chn = chainagesEvery(50, 0, 350)[i];
        EXPECT_NEAR(frl(chn), expected[i], 1e-4) << chn.toStdString();
        EXPECT_NEAR(centreFrl(chn).toDouble(), expected[i], 1e-4) << chn.toStdString();
    }
    EXPECT_EQ(frl("00-350"), 0);   // beyond the line: unchanged

    // Reopened, the window shows the saved line.
    w = open();
    EXPECT_EQ(rowTexts(w->grid(), 2, gc::Chn, gc::Frl), QStringList({"00-200", "200", "-0.5", "104"}));
}

TEST_F(GradeLineWindow, EditCycleAndKeys) {
    auto w = open();
    EXPECT_TRUE(w->ff2->isVisibleTo(w.get()));
    EXPECT_FALSE(w->ff1->isVisibleTo(w.get()));
    w->MSFG->typeText(QStringLiteral("12"));   // view mode: typing changes nothing
    EXPECT_EQ(w->grid().text(1, gc::Chn), "");

    keyLine(*w);
    EXPECT_TRUE(w->ff1->isVisibleTo(w.get()));
    w->MSFG->typeText(QString(QChar(ui::key::Escape)));   // Esc cancels: the grid keeps what was typed
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(w->grid().text(3, gc::Frl), "103.5");
    EXPECT_EQ(open()->grid().text(1, gc::Chn), "");   // nothing was saved

    // F1 shows the grade-line help when the wiring offers it.
    int shown = 0;
    w->MSFG->sendKey(ui::key::F1);
    levels::hooks().openHelp = [&](int page, QWidget*) { shown = page; };
    w->MSFG->sendKey(ui::key::F1);
    levels::hooks().openHelp = nullptr;
    EXPECT_EQ(shown, 2);
}

TEST_F(GradeLineWindow, CtrlEnterOnCalReadsTheLSectDrawingIntoTheHiddenList) {
    cad::Document d;
    d.ModelSpace().AddLightWeightPolyline({0, 1.5, 2, 1.75});
    d.ModelSpace().AddText(QStringLiteral("not a line"), {0, 0, 0}, 0.2);
    d.SaveAs(folder + "LSect.dxf");
    cad::ScriptedPicks* picks = nullptr;
    auto previous = cad::setPicks([&] {
        auto p = std::make_unique<cad::ScriptedPicks>();
        picks = p.get();
        return p;
    }());
    picks->queueSelection(cad::ScriptedPicks::allOf(cad::EntityKind::LWPolyline));
    auto w = open();
    w->cmdEdit_Click();
    dialogs().expectInput("Enter Datum Value..", QStringLiteral("100.7"));   // taken down to 100
    dialogs().expectInput("Enter Starting Chainage...", QStringLiteral("02-540"));
    dialogs().expectMessage("OK");
    w->cmdCal_KeyPress(10);
    cad::setPicks(std::move(previous));
    ASSERT_EQ(w->lstPL.size(), 2);
    EXPECT_TRUE(w->lstPL[0].endsWith(", 101.500"));
    EXPECT_TRUE(w->lstPL[1].endsWith(", 101.750"));
    EXPECT_EQ(w->grid().text(1, gc::Chn), "");   // the grid is not touched
}

TEST_F(GradeLineWindow, AnAttachmentOutsideTheSectionsSaysSo) {
    addSections({"00-000", "00-020"});
    auto w = open();
    dialogs().expectMessage("There is no data Saved in above Grid.");
    w->cmdAttach_Click();

    exec("INSERT INTO FRL (chn, sLp, FRL) VALUES ('01-000', 0, 90), ('01-100', 0, 91)");
    dialogs().expectMessage("No section lies on the grade line: nothing was attached.");
    w->cmdAttach_Click();
    EXPECT_EQ(frl("00-000"), 0);
}

TEST_F(GradeLineWindow, AFailedSaveOrAttachLeavesEveryTableAsItWas) {
    addSections(chainagesEvery(50, 0, 300));
    auto w = open();
    keyLine(*w);
    w->cmdSave_Click();

    // Save: the new line is refused half way; the stored line stays whole.
    w->cmdEdit_Click();
    w->grid().setText(1, gc::Frl, QStringLiteral("90"));
    refuse("INSERT", "FRL");
    dialogs().expectMessage("The grade line was not saved: ");
    w->cmdSave_Click();
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(column("FRL", "FRL"), QStringList({"100", "104", "103.5"}));

    // Attach: the centre readings refuse; no section takes a level.
    refuse("UPDATE", "CSect");
    dialogs().expectMessage("The grade line was not attached: ");
    w->cmdAttach_Click();
    for (const QString& chn : chainagesEvery(50, 0, 300)) EXPECT_EQ(frl(chn), 0) << chn.toStdString();
}

} // namespace
} // namespace levelstest

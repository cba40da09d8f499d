// The statement windows' keys pressed as a user presses them: the earthwork
// statement's grid keys, Ctrl+Enter on Show, Enter that presses no button and
// Esc that closes; the haulage window opened from it; the camber statement.
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"
#include "statements/CamberStatement.h"
#include "statements/LeadStatement.h"
#include "statements/StatementGrid.h"
#include "statements/frmHollage.h"
#include "statements/frmStmt.h"
#include "statements/frmStmt2.h"
#include "tests/project/ProjectFixture.h"
#include "StatementWindowFixture.h"
#include "tests/support/UserKeys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace stmt;
using testsupport::UserKeys;

namespace {

struct StatementKeys : stmttest::StatementWindowFixture {};

TEST_F(StatementKeys, EarthworkStatementAndItsHaulage) {
    stmt::frmStmt w(db(), main);
    w.Form_Load();
    UserKeys keys(&w);
    ui::GridModel& g = w.statement.MSFGS;

    // Enter in the range boxes and on a button presses nothing: the window stays, no frame opens.
    for (QWidget* control : std::initializer_list<QWidget*>{w.cboFrChn, w.cboToChn, w.cmdHollage}) {
        SCOPED_TRACE(control->objectName().toStdString());
        keys.press(control, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.Frame3->isVisibleTo(&w));
    }
    // The grid: F2 on a distance asks for it and stores it; F7 opens the rate abstract; F12 the font.
    g.setCurrent(3, sc::Dist);
    dialogs().expectInput("Enter New Value for Distance between Chainage 00-020 & 00-040    ", "25");
    keys.press(w.MSFGS, Qt::Key_F2);
    EXPECT_EQ(lsect("00-040", fld::LSect::Rem2).toString(), "25");
    g.setCurrent(4, sc::Dist);
    keys.press(w.MSFGS, Qt::Key_S, Qt::ShiftModifier);   // S: the distance of the row above
    EXPECT_EQ(lsect("00-060", fld::LSect::Rem2).toString(), "25");
    keys.press(w.MSFGS, Qt::Key_F7);
    EXPECT_TRUE(w.fQty->isVisibleTo(&w));
    keys.press(w.MSFGS, Qt::Key_F12);
    EXPECT_FLOAT_EQ(g.fontSize(), 9.75f);

    // Haulage by its button, as the user goes on; in it Esc on "Set" hides the frame,
    // Esc in the grid closes the window.
    bool haulage = false;
    dialogs().expectModal("frmHollage", [&](QWidget& window) {
        auto& h = dynamic_cast<stmt::frmHollage&>(window);
        UserKeys hk(&h);
        haulage = true;
        hk.press(h.cmdSet, Qt::Key_Space);
        EXPECT_TRUE(h.f1->isVisibleTo(&h));
        hk.press(h.cmdSet, Qt::Key_Escape);
        EXPECT_FALSE(h.f1->isVisibleTo(&h));
        EXPECT_TRUE(h.isVisible());
        ui::GridModel& lead = h.MSFG->model();
        lead.setCurrent(2, lc::Dist);
        hk.press(h.MSFG, Qt::Key_Backspace);
        hk.type(h.MSFG, "5x");   // only digits are taken in "Dist."
        EXPECT_EQ(lead.text(2, lc::Dist), "20.05");
        hk.press(h.MSFG, Qt::Key_F12);
        EXPECT_FLOAT_EQ(lead.fontSize(), 9.75f);
        hk.press(h.MSFG, Qt::Key_Escape);
        EXPECT_FALSE(h.isVisible());
        return 0;
    });
    keys.press(w.cmdHollage, Qt::Key_Space);
    EXPECT_TRUE(haulage);

    // Ctrl+Enter on Show lays the grid out side by side.
    keys.press(w.cmdShow, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(g.cols(), 27);

    // Esc in the grid closes the window and posts its totals, as Exit does.
    keys.press(w.cmdShow, Qt::Key_Space);
    keys.press(w.MSFGS, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(main.quantityCaption(1), "Cut=550.00");   // 500 with the distance 25 to 00-040
}

TEST_F(StatementKeys, CamberStatement) {
    stmt::frmStmt2 w(db(), main);
    w.Form_Load();
    UserKeys keys(&w);
    ui::GridModel& g = w.MSFGS->model();
    keys.press(w.cboFrChn, Qt::Key_Return);   // no button is the default
    EXPECT_FALSE(w.Frame3->isVisibleTo(&w));
    g.setCurrent(3, ccol::Dist);
    dialogs().expectInput("Enter New Value for Distance between Chainage", "25");
    keys.press(w.MSFGS, Qt::Key_F2);
    EXPECT_EQ(lsect(g.text(3, ccol::Chn), fld::LSect::Rem2).toString(), "25");
    keys.press(w.MSFGS, Qt::Key_F12);
    EXPECT_FLOAT_EQ(g.fontSize(), 9.75f);
    keys.press(w.MSFGS, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

} // namespace

// The L-section window and its preview, keys pressed as a user presses them:
// Ctrl+Enter on Show and on "FRL Calculations", F12 in the table, Enter that
// presses no button, Esc that closes the table window and the preview.
#include "LSectWindowFixture.h"

#include "core/StatementRange.h"
#include "lsection/LSectPreviewView.h"
#include "lsection/LSectTable.h"
#include "lsection/frmLSect.h"
#include "lsection/frmPrvLSect.h"
#include "platform/widgets/GridView.h"
#include "tests/support/UserKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace lsecttest {
namespace {

using namespace lsection;
using testsupport::UserKeys;

class LSectKeys : public LSectWindow {};

TEST_F(LSectKeys, TheTableWindowAndItsPreview) {
    core::writeStatementRange(folder, {QStringLiteral("01-000"), QStringLiteral("01-500")});
    frmLSect w(db(), main);
    UserKeys keys(&w);
    // Enter in a range box, in the datum box and on a button opens and writes nothing.
    for (QWidget* control : std::initializer_list<QWidget*>{w.cboFrChn, w.txtDtm, w.cmdDrawLSect, w.cmdFRL}) {
        SCOPED_TRACE(control->objectName().toStdString());
        keys.press(control, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_FALSE(QFile::exists(folder + "DrainLSect01-000TO01-500.csv"));
    // Ctrl+Enter on Show exports the table; on "FRL Calculations" it opens the drain window.
    dialogs().expectMessage("DrainLSect01-000TO01-500.csv is Generated.");
    keys.press(w.cmdShow, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(folder + "DrainLSect01-000TO01-500.csv"));
    dialogs().expectModal("frmDrain");
    keys.press(w.cmdFRL, Qt::Key_Return, Qt::ControlModifier);
    keys.press(w.MSFGS, Qt::Key_F12);
    EXPECT_FLOAT_EQ(w.table().fontSize(), 9.75f);

    // The preview (the right button on the table) closes on Esc.
    bool previewClosed = false;
    dialogs().expectModal("frmPrvLSect", [&](QWidget& window) {
        UserKeys pk(&window);
        pk.press(static_cast<frmPrvLSect&>(window).pic, Qt::Key_Escape);
        previewClosed = !window.isVisible();
        return 0;
    });
    QTest::mouseClick(w.MSFGS->viewport(), Qt::RightButton, {}, QPoint(20, 40));
    EXPECT_TRUE(previewClosed);

    // The table holds nothing to save: Esc in it closes the window.
    keys.press(w.MSFGS, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
} // namespace lsecttest

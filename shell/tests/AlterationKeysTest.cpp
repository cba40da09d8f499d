// Keys as a user presses them from the main window through "Record
// Alternations" to the layer editor it opens for every chainage.
#include "ShellFixture.h"

#include "alterations/frmQuery.h"
#include "core/ProjectKeys.h"
#include "layers/frmLayerQry.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "tests/support/UserKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Opens a project that has three chainages and checks, through key presses alone, that the layer
// editor writes no layer row when Return is pressed.
class AlterationKeysTest : public shelltest::ShellFixture {
protected:
    QString project;

    void SetUp() override {
        ShellFixture::SetUp();
        project = makeProject("Road1", "Village road");
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        // Three chainages in LSect; the layer editor is expected to list each one.
        d.Execute("INSERT INTO LSect (chn) VALUES ('00-000'), ('00-020'), ('00-040')");
        d.Close();
    }
    frmMain* open() { return openThroughChooser(project); }
    // Counts the rows of NLay in the project database, reading through its own connection.
    long long layerRows() {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        db::Recordset rs = d.OpenQuery("SELECT COUNT(*) AS n FROM NLay");
        const long long n = rs.Value(u"n").toLongLong();
        rs.Close();
        d.Close();
        return n;
    }
};

TEST_F(AlterationKeysTest, EnterInTheLayerEditorOfEveryChainageWritesNothing) {
    frmMain* m = open();
    ASSERT_NE(m, nullptr);
    bool edited = false;
    // The handler for the query dialog sets up the layer editor's expectation before it presses
    // cmdLayer, so that expectation is in place when the editor opens.
    dialogs().expectModal("Record Alternations", [&](QWidget& w) {
        auto& q = static_cast<alter::frmQuery&>(w);
        testsupport::UserKeys keys(&q);
        dialogs().expectModal("frmLayerQry", [&](QWidget& lw) {
            auto& l = static_cast<layers::frmLayerQry&>(lw);
            testsupport::UserKeys layerKeys(&l);
            EXPECT_EQ(l.lstChn->count(), 3);
            // Space ticks the first layer, Tab must land on its height box, and Return after
            // typing 0.04 must leave the editor open.
            layerKeys.press(l.chkLayer[0], Qt::Key_Space);
            layerKeys.press(nullptr, Qt::Key_Tab);
            EXPECT_EQ(testsupport::UserKeys::focus(), l.txtLyrH[0]);
            layerKeys.type(l.txtLyrH[0], "0.04");
            layerKeys.press(nullptr, Qt::Key_Return);
            EXPECT_TRUE(l.isVisible());
            edited = true;
            return 0;
        });
        keys.press(q.cmdLayer, Qt::Key_Space);
        return 0;
    });
    // The menu action opens the query dialog, which runs the nested handlers above.
    m->mnuQry->trigger();
    EXPECT_TRUE(edited);
    // After Return in the editor, NLay must still hold no rows.
    EXPECT_EQ(layerRows(), 0);
}

} // namespace

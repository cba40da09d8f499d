// The batch frame's options, the progress window, the notes window and the
// chainage list's find.
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "xsection/edit/BatchFrame.h"
#include "xsection/edit/ChainageListKeys.h"
#include "platform/widgets/frmFront.h"
#include "xsection/edit/frmNotes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWindow>
#include <QTemporaryDir>

namespace edittest {
namespace {

using ui::Answer;

// folder() is absolute and ends in a slash, because file names are appended to it directly.
class BatchWindows : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir dir;
    QString folder() const { return QDir(dir.path()).absolutePath() + u'/'; }
};

TEST_F(BatchWindows, FrameModes) {
    ProjectGenerator::Options o;
    o.chainages = 4;
    o.readings = 3;
    // Four chainages at the generator's spacing give 00-000 to 00-060, which openAutoCal then
    // offers as From and To.
    ProjectGenerator::makeFile(folder() + MdlRoad::kProjectFile, o);
    MdlRoad::OpnPrj(folder());
    edit::BatchFrame f;
    // Ticks changed before openAutoCal show which boxes it resets and which it keeps as they were.
    f.chkSS[0]->setChecked(false);
    f.chkSS[3]->setChecked(true);
    f.openAutoCal();
    EXPECT_EQ(f.cboFrChn->currentText(), "00-000");
    EXPECT_EQ(f.cboToChn->currentText(), "00-060");
    edit::BatchOptions a = f.options();
    EXPECT_FALSE(a.drawMode);
    EXPECT_TRUE(a.save && a.useCheck && a.sameGrl);
    EXPECT_TRUE(a.useCal);   // kept as it was
    EXPECT_FALSE(a.draw);
    // Box 1 is not in the list; only these indices are required to be visible in AutoCal mode.
    for (int i : {0, 2, 3, 4, 5, 6}) EXPECT_TRUE(f.chkSS[size_t(i)]->isVisibleTo(&f)) << i;

    f.openAutoDraw();
    const edit::BatchOptions d = f.options();
    EXPECT_TRUE(d.drawMode);
    EXPECT_FALSE(d.save || d.useCal || d.useCheck);
    // Sections cannot be drawn yet: the box is disabled and unticked, so the
    // start rule refuses the run.
    EXPECT_FALSE(d.draw);
    // Box 1 stays disabled until drawing is made available; reopening AutoDraw after that ticks
    // Draw.
    EXPECT_FALSE(f.chkSS[1]->isEnabled());
    f.setDrawingAvailable(true);
    f.openAutoDraw();
    EXPECT_TRUE(f.options().draw);
    // Closes the project opened above, so it does not carry over into later tests.
    MdlRoad::ClsPrj();
}

// Counts the paints of a widget.
struct PaintCount : QObject {
    // Counts Paint events and returns false, so the label still paints as normal.
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(BatchWindows, ProgressWindow) {
    frmFront w;
    PaintCount painted;
    w.lblC->installEventFilter(&painted);
    // With a count of 3, the window shows the count label and the progress bar, at the short
    // height.
    w.start("00-000", "01-000", 3);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(dialogs().modelessShown().contains("frmFront"));
    // Shown and painted before the run takes the thread, not only mapped.
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_TRUE(w.windowHandle()->isExposed());
    EXPECT_EQ(w.lblF->text(), "00-000");
    EXPECT_EQ(w.lblT->text(), "01-000");
    EXPECT_EQ(w.height(), vb::twipsToPixels(frmFront::ShortHeight));
    // Reset, so the count measures only showChainage: the label must repaint inside that call,
    // before control goes back to the run.
    painted.paints = 0;
    w.showChainage("00-020", 2, 3);
    EXPECT_EQ(w.lblC->text(), "00-020");
    EXPECT_GT(painted.paints, 0);
    EXPECT_TRUE(w.lblN->isVisibleTo(&w));
    EXPECT_EQ(w.lblN->text(), "2 of 3");
    EXPECT_EQ(w.prgRun->value(), 2);
    EXPECT_EQ(w.prgRun->maximum(), 3);
    // Neither the title bar nor Esc ends it while the run works.
    w.close();
    w.reject();
    EXPECT_TRUE(w.isVisible());
    w.addNote("00-020 first");
    w.addNote("00-040 second");
    EXPECT_EQ(w.txtNotes->toPlainText(), "00-020 first\n00-040 second");
    w.showNotes();
    // showNotes switches the window to its tall height; finish hides it.
    EXPECT_EQ(w.height(), vb::twipsToPixels(frmFront::TallHeight));
    w.finish();
    EXPECT_FALSE(w.isVisible());
    // A second run starts short and empty, in the same place; without a
    // count (the survey import's steps) no count or bar shows.
    const QPoint at = w.pos();
    // No count is given, so the bar and the "n of total" label stay hidden.
    w.start("00-000", "00-100");
    EXPECT_TRUE(w.txtNotes->toPlainText().isEmpty());
    EXPECT_EQ(w.height(), vb::twipsToPixels(frmFront::ShortHeight));
    EXPECT_EQ(w.pos(), at);
    EXPECT_FALSE(w.prgRun->isVisibleTo(&w));
    EXPECT_FALSE(w.lblN->isVisibleTo(&w));
    w.finish();
}

// The scripted "no Corrections" message covers the loads made before Grr.grr has lines; a missing
// or an empty file leaves the text empty.
TEST_F(BatchWindows, NotesWindowListsTheLog) {
    frmNotes w;
    dialogs().expectMessage("There is no Corrections..");
    w.Form_Load(folder());
    EXPECT_TRUE(w.txtError->toPlainText().isEmpty());
    files::writeEmpty(folder() + "Grr.grr");
    w.Form_Load(folder());
    EXPECT_TRUE(w.txtError->toPlainText().isEmpty());
    files::writeLines(folder() + "Grr.grr", {"00-020 one", "00-040 two"});
    w.Form_Load(folder());
    EXPECT_EQ(w.txtError->toPlainText(), "00-020 one\n00-040 two");
    EXPECT_EQ(w.windowTitle(), "Chainage Notes");
    // showChainageNotes opens frmNotes as a modal window for the folder.
    dialogs().expectModal("frmNotes");
    showChainageNotes(folder());
}

// Digits are the project's kilometre digits. "2540" becomes 02-540 (index 1) with 2 digits and
// 002-540 (index 3) with 3. "5" becomes 00-005. Matching is case-sensitive, so "02-540x" is not
// found.
TEST_F(BatchWindows, FindAChainage) {
    const QStringList items{"00-100", "02-540", "02-540X", "002-540"};
    struct Case {
        const char* entry;
        int digits;
        int found;
        const char* message;
    };
    const Case cases[] = {
        {"2540", 2, 1, nullptr},
        {"02-540", 2, 1, nullptr},
        {"2540", 3, 3, nullptr},   // the project's kilometre digits
        {"02-540X", 2, 2, nullptr},
        {"02-540x", 2, -1, "02-540x Chainage not found.."},
        {"", 2, -1, " Chainage not found.."},
        {"5", 2, -1, "00-005 Chainage not found.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        dialogs().expectInput("Enter Chainage to FIND...", QString::fromLatin1(c.entry));
        if (c.message) dialogs().expectMessage(QString::fromLatin1(c.message));
        EXPECT_EQ(edit::findChainage(items, c.digits), c.found);
    }
    // A cancelled input is handled like an empty one: the same message with nothing before it.
    dialogs().expectInput("Enter Chainage to FIND...", std::nullopt);
    dialogs().expectMessage(" Chainage not found..");
    EXPECT_EQ(edit::findChainage(items, 2), -1);
    // The first dialog logged is the Find input box, with 00-000 as its detail.
    EXPECT_EQ(dialogs().log().front().title, "Find");
    EXPECT_EQ(dialogs().log().front().detail, "00-000");
}

// The sizes cycle 8.25, 9.75, 12 and back to 8.25; any size outside the cycle is returned
// unchanged.
TEST_F(BatchWindows, ListFontSizes) {
    EXPECT_EQ(edit::nextListFontSize(8.25f), 9.75f);
    EXPECT_EQ(edit::nextListFontSize(9.75f), 12.0f);
    EXPECT_EQ(edit::nextListFontSize(12.0f), 8.25f);
    EXPECT_EQ(edit::nextListFontSize(10.0f), 10.0f);
}

} // namespace
} // namespace edittest

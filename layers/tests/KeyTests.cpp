// Keys as a user presses them in the layer windows: Enter writes nothing that
// no rule gives it, Esc is the Cancel button where there is one and closes
// the window otherwise, and the grids' and lists' own keys.
#include "LayersTestSupport.h"

#include "layers/CrustCases.h"
#include "layers/LayerEditor.h"
#include "layers/LayerSave.h"
#include "layers/frmLayerQry.h"
#include "layers/frmLayers.h"
#include "layers/frmLaying.h"
#include "layers/frmOthers.h"
#include "layers/frmStmtLyr.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"
#include "tests/support/KeyCases.h"
#include "tests/support/UserKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace layerstest {
namespace {

using testsupport::closes;
using testsupport::KeyCase;
using testsupport::runKeyCases;
using testsupport::staysOpen;
using testsupport::UserKeys;

// Every test starts from three sections and one stored layer row, so a stray write shows up either
// as an extra NLay row or as a changed thickness at 00-000.
class LayerKeys : public LayersProject {
protected:
    void SetUp() override {
        LayersProject::SetUp();
        for (const char* c : {"00-000", "00-020", "00-040"}) addSection(c, 100, 100.5);
        // This single row turns slot 0 on at 00-000, with name B.T. and thickness 0.02. That makes
        // layerRows() start at 1 and storedThickness() read "0.02", the two values the Enter cases
        // expect to be left alone.
        exec("INSERT INTO NLay (chn, L0, L0n, L0h) VALUES ('00-000', 1, 'B.T.', 0.02)");
    }
    // Counts every NLay row, not just those at 00-000, so a write at any chainage raises it.
    long long layerRows() { return testsupport::rowCount(db(), "NLay"); }
    // Reads the stored slot 0 thickness at 00-000 as text; "0.02" means nothing overwrote it.
    QString storedThickness() { return field(fld::NLay::layerThickness(0), "00-000").toString(); }
};

// ---- the layer editor --------------------------------------------------------------------

TEST_F(LayerKeys, EnterInTheAllEditorWritesNoLayers) {
    // Opened without a chainage and then switched to the all-chainages list, so Apply would write
    // every listed chainage.
    layers::frmLayerQry w(db());
    w.setChainage(layers::kAllChainages);
    UserKeys keys(&w);
    ASSERT_EQ(w.lstChn->count(), 3);

    // Tick layer 1 (the focus goes to its name), Tab to the thickness, type, Enter.
    keys.press(w.chkLayer[0], Qt::Key_Space);
    ASSERT_TRUE(w.chkLayer[0]->isChecked());
    EXPECT_EQ(UserKeys::focus(), w.txtLay[0]);
    // A null target sends the key to whichever widget has the focus, here the name box that
    // ticking moved it to.
    keys.press(nullptr, Qt::Key_Tab);
    EXPECT_EQ(UserKeys::focus(), w.txtLyrH[0]);
    // Ctrl+A selects the text already in the thickness box, so the typed "0.04" replaces it
    // instead of being added to it.
    keys.press(nullptr, Qt::Key_A, Qt::ControlModifier);
    keys.type(w.txtLyrH[0], "0.04");
    // Return goes to the focused thickness box; the count staying at 1 and the thickness at 0.02
    // show that Enter applied nothing.
    keys.press(nullptr, Qt::Key_Return);
    EXPECT_EQ(layerRows(), 1);
    EXPECT_EQ(storedThickness(), "0.02");

    // A new range typed into From, then Enter: the list still shown is not written.
    keys.press(w.cboFrChn, Qt::Key_A, Qt::ControlModifier);
    keys.type(w.cboFrChn, "00-040");
    // Return in From, after a new start was typed, neither writes nor closes the window.
    keys.press(nullptr, Qt::Key_Return);
    EXPECT_EQ(layerRows(), 1);
    EXPECT_TRUE(w.isVisible());

    // "&Apply" pressed as a button is writes the list of the range typed, which
    // From rebuilt when it lost the focus.
    dialogs().expectMessage(layers::kApplied);
    // Alt+A reaches the "&Apply" button through its mnemonic. The focus leaving From rebuilds the
    // list to the typed start, 00-040, so only 00-040 gets a new row: the count goes from 1 to 2,
    // that row stores 0.04, and 00-000 keeps 0.02.
    keys.press(w.txtLyrH[0], Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(layerRows(), 2);
    EXPECT_EQ(field(fld::NLay::layerThickness(0), "00-040").toString(), "0.04");
    EXPECT_EQ(storedThickness(), "0.02");
}

TEST_F(LayerKeys, LayerEditorOfOneChainage) {
    // Builds a new window each time it is called, so the cases do not share what an earlier one
    // typed or closed.
    const auto open = [&] {
        auto w = std::make_unique<layers::frmLayerQry>(db());
        w->setChainage("00-000");
        return w;
    };
    using Case = KeyCase<layers::frmLayerQry>;
    // Shared check for the Enter cases: the window stays open, there is still one row, and its
    // thickness is still 0.02.
    const auto nothingWritten = [&](layers::frmLayerQry& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(layerRows(), 1);
        EXPECT_EQ(storedThickness(), "0.02");
    };
    // Puts a different thickness in slot 0 before the key, so any write it caused would show as a
    // changed stored thickness.
    const auto typed = [](layers::frmLayerQry& w) { w.txtLyrH[0]->setText("0.05"); };
    // Each case gives a name, an optional setup, the widget to press the key in, the key, its
    // modifiers and the check to run; the second case sends keypad Enter.
    runKeyCases<layers::frmLayerQry>(open, {
        Case{"Enter in a thickness", typed, [](layers::frmLayerQry& w) { return w.txtLyrH[0]; }, Qt::Key_Return, {}, nothingWritten},
        Case{"Enter in a name", typed, [](layers::frmLayerQry& w) { return w.txtLay[0]; }, Qt::Key_Enter, Qt::KeypadModifier, nothingWritten},
        Case{"Enter in a colour", typed, [](layers::frmLayerQry& w) { return w.txtLColor[0]; }, Qt::Key_Return, {}, nothingWritten},
        Case{"Esc is Close", typed, [](layers::frmLayerQry& w) { return w.txtLyrH[0]; }, Qt::Key_Escape, {},
             [&](layers::frmLayerQry& w) {
                 // Esc closes the window and drops the typed 0.05 without writing it.
                 EXPECT_FALSE(w.isVisible());
                 EXPECT_EQ(storedThickness(), "0.02");
             }},
        Case{"Tab from the name to the thickness", {}, [](layers::frmLayerQry& w) { return w.txtLay[0]; }, Qt::Key_Tab, {},
             [](layers::frmLayerQry& w) { EXPECT_EQ(UserKeys::focus(), w.txtLyrH[0]); }},
        Case{"Alt+C is Close", {}, [](layers::frmLayerQry& w) { return w.txtLay[0]; }, Qt::Key_C, Qt::AltModifier, closes<layers::frmLayerQry>()},
    });
}

// ---- crust cases -------------------------------------------------------------------------

TEST_F(LayerKeys, CrustCases) {
    // The crust case window; its Edit and Save buttons show which mode it is in.
    const auto open = [&] { return std::make_unique<layers::frmLayers>(db(), main); };
    using Case = KeyCase<layers::frmLayers>;
    const auto edit = [](layers::frmLayers& w) { w.cmdEdit_Click(); };
    // Tells view mode from edit mode by which button shows. isVisibleTo(&w) judges each button
    // against the window itself, whether or not the window is on screen.
    const auto viewMode = [](layers::frmLayers& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.cmdEdit->isVisibleTo(&w));
        EXPECT_FALSE(w.cmdSave->isVisibleTo(&w));
    };
    // Cast so this lambda returns the same widget pointer type as the other target lambdas.
    const auto grid = [](layers::frmLayers& w) { return static_cast<QWidget*>(w.MSFG); };
    runKeyCases<layers::frmLayers>(open, {
        Case{"Esc in view mode closes", {}, [](layers::frmLayers& w) { return w.cmdEdit; }, Qt::Key_Escape, {}, closes<layers::frmLayers>()},
        Case{"Esc in the grid in edit mode is Cancel", edit, grid, Qt::Key_Escape, {}, viewMode},
        Case{"Esc in a case box in edit mode is Cancel", edit, [](layers::frmLayers& w) { return w.txtG[0]; }, Qt::Key_Escape, {},
             viewMode},
        Case{"Enter in a case box saves nothing", edit, [](layers::frmLayers& w) { return w.txtG[0]; }, Qt::Key_Return, {},
             [&](layers::frmLayers& w) {
                 // Save still showing means the window is still in edit mode, and the empty Othr
                 // table means nothing was saved.
                 EXPECT_TRUE(w.cmdSave->isVisibleTo(&w));
                 EXPECT_EQ(testsupport::rowCount(db(), "Othr"), 0);
             }},
        Case{"Enter in the chainage moves to the code", edit, grid, Qt::Key_Return, {},
             [](layers::frmLayers& w) {
                 // Return in the chainage cell moves the cursor to column 2 and stays in edit
                 // mode.
                 EXPECT_EQ(w.grid.col(), 2);
                 EXPECT_TRUE(w.cmdSave->isVisibleTo(&w));
             }},
        Case{"F12 steps the font", edit, grid, Qt::Key_F12, {}, [](layers::frmLayers& w) { EXPECT_EQ(w.grid.fontSize(), 9.75f); }},
        Case{"Enter on a code gives its case",
             [](layers::frmLayers& w) {
                 // The code 2 is put into row 1 in edit mode, so the Return that follows handles
                 // it as an entered code.
                 w.cmdEdit_Click();
                 w.grid.setCurrent(1, layers::crustcol::Code);
                 w.grid.setText(QStringLiteral("2"));
             },
             grid, Qt::Key_Return, {},
             [](layers::frmLayers& w) {
                 // Code 2 fills the row: Perticular gets " Case - B" and Height gets 150, and the
                 // cursor moves on to the Height column.
                 EXPECT_EQ(w.grid.text(1, layers::crustcol::Perticular), " Case - B");
                 EXPECT_EQ(w.grid.text(1, layers::crustcol::Height), "150");
                 EXPECT_EQ(w.grid.col(), layers::crustcol::Height);
             }},
    });
}

// ---- road details register ---------------------------------------------------------------

TEST_F(LayerKeys, RoadDetailsRegister) {
    const auto open = [&] { return std::make_unique<layers::frmOthers>(db(), main); };
    using Case = KeyCase<layers::frmOthers>;
    const auto edit = [](layers::frmOthers& w) { w.cmdEdit_Click(); };
    // The keys go to the first of the window's grids, and the checks read grid[0] to match.
    const auto grid = [](layers::frmOthers& w) { return static_cast<QWidget*>(w.MSFG[0]); };
    runKeyCases<layers::frmOthers>(open, {
        Case{"Esc in the grid in view mode closes", {}, grid, Qt::Key_Escape, {}, closes<layers::frmOthers>()},
        Case{"Esc on a button in view mode closes", {}, [](layers::frmOthers& w) { return w.cmdEdit; }, Qt::Key_Escape, {},
             closes<layers::frmOthers>()},
        Case{"Esc in the grid in edit mode is Cancel", edit, grid, Qt::Key_Escape, {},
             [](layers::frmOthers& w) {
                 // In edit mode Esc cancels the edit; the window stays open and Edit shows again.
                 EXPECT_TRUE(w.isVisible());
                 EXPECT_TRUE(w.cmdEdit->isVisibleTo(&w));
             }},
        Case{"Enter in the chainage moves to the next column", edit, grid, Qt::Key_Return, {},
             [](layers::frmOthers& w) {
                 EXPECT_EQ(w.grid[0].col(), 2);
                 EXPECT_TRUE(w.cmdSave->isVisibleTo(&w));
             }},
        Case{"F12 steps the font", {}, grid, Qt::Key_F12, {}, [](layers::frmOthers& w) { EXPECT_EQ(w.grid[0].fontSize(), 9.75f); }},
        Case{"Ctrl+V in edit mode puts the copied text",
             [](layers::frmOthers& w) {
                 w.cmdEdit_Click();
                 // copied is the window's own copy buffer; Ctrl+V in the grid pastes it into the
                 // current cell of grid[0].
                 w.copied = QStringLiteral("Bridge");
             },
             grid, Qt::Key_V, Qt::ControlModifier, [](layers::frmOthers& w) { EXPECT_EQ(w.grid[0].text(), "Bridge"); }},
        Case{"Ctrl+C in edit mode copies the cell",
             [](layers::frmOthers& w) {
                 w.cmdEdit_Click();
                 // Ctrl+C copies the current cell's text into copied, overwriting whatever it
                 // held.
                 w.grid[0].setText(QStringLiteral("00-120"));
             },
             grid, Qt::Key_C, Qt::ControlModifier, [](layers::frmOthers& w) { EXPECT_EQ(w.copied, "00-120"); }},
    });
}

// ---- laying chart ------------------------------------------------------------------------

TEST_F(LayerKeys, LayingChart) {
    const auto open = [&] { return std::make_unique<layers::frmLaying>(db(), main); };
    using Case = KeyCase<layers::frmLaying>;
    // The settings panel f1 is hidden and the Correct and Export buttons are enabled, meaning the
    // settings are not open.
    const auto settingsHidden = [](layers::frmLaying& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.f1->isHidden());
        EXPECT_TRUE(w.cmdCorrect->isEnabled());
        EXPECT_TRUE(w.cmdExport->isEnabled());
    };
    const auto settings = [](layers::frmLaying& w) { w.cmdSet_Click(); };
    // Builds a check that the settings stay open and hold n offsets; the cases that remove none
    // expect 2, the number the panel opens with.
    const auto offsetsLeft = [](int n) {
        return [n](layers::frmLaying& w) {
            EXPECT_FALSE(w.f1->isHidden());
            EXPECT_EQ(w.lstOft->count(), n);
        };
    };
    // Opens the settings and selects the first offset, so Delete has a row to remove.
    const auto firstOffset = [](layers::frmLaying& w) {
        w.cmdSet_Click();
        w.lstOft->setCurrentRow(0);
    };
    runKeyCases<layers::frmLaying>(open, {
        Case{"Enter in From leaves the settings shut", {}, [](layers::frmLaying& w) { return w.cboFrChn; }, Qt::Key_Return, {},
             settingsHidden},
        Case{"Enter in To leaves the settings shut", {}, [](layers::frmLaying& w) { return w.cboToChn; }, Qt::Key_Return, {},
             settingsHidden},
        Case{"Enter in the height", {}, [](layers::frmLaying& w) { return w.txtHt; }, Qt::Key_Return, {}, settingsHidden},
        Case{"Tab from the height moves on", {}, [](layers::frmLaying& w) { return w.txtHt; }, Qt::Key_Tab, {},
             [](layers::frmLaying& w) { EXPECT_NE(UserKeys::focus(), w.txtHt); }},
        Case{"Esc in the height box closes", {}, [](layers::frmLaying& w) { return w.txtHt; }, Qt::Key_Escape, {}, closes<layers::frmLaying>()},
        Case{"Esc in From closes", {}, [](layers::frmLaying& w) { return w.cboFrChn; }, Qt::Key_Escape, {}, closes<layers::frmLaying>()},
        Case{"Esc in the grid closes", {}, [](layers::frmLaying& w) { return w.MSFG; }, Qt::Key_Escape, {}, closes<layers::frmLaying>()},
        Case{"Esc leaves the settings to their OK", settings, [](layers::frmLaying& w) { return w.txtOft; }, Qt::Key_Escape, {},
             offsetsLeft(2)},
        Case{"Enter in the offset adds nothing", settings, [](layers::frmLaying& w) { return w.txtOft; }, Qt::Key_Return, {},
             offsetsLeft(2)},
        Case{"Delete takes the offset out of the list", firstOffset, [](layers::frmLaying& w) { return w.lstOft; }, Qt::Key_Delete,
             {}, offsetsLeft(1)},
        Case{"Backspace turns the offset to the other side",
             [](layers::frmLaying& w) {
                 // The setup removes offset 1 through the window's own key handler, leaving a
                 // single offset. It then selects that offset so Backspace acts on it and turns it
                 // into "R0.75".
                 w.cmdSet_Click();
                 w.lstOft->setCurrentRow(1);
                 int del = ui::key::Delete;
                 w.lstOft_KeyDown(del, 0);
                 w.lstOft->setCurrentRow(0);
             },
             [](layers::frmLaying& w) { return w.lstOft; },
             Qt::Key_Backspace, {}, [](layers::frmLaying& w) { EXPECT_EQ(w.offsets(), QStringList({"R0.75"})); }},
        Case{"F12 steps the font", {}, [](layers::frmLaying& w) { return w.MSFG; }, Qt::Key_F12, {},
             [](layers::frmLaying& w) { EXPECT_EQ(w.chart.MSFG.fontSize(), 9.75f); }},
    });
}

// ---- layer statement ---------------------------------------------------------------------

TEST_F(LayerKeys, LayerStatement) {
    // The layer statement window; its grid is read through statement.MSFG.
    const auto open = [&] { return std::make_unique<layers::frmStmtLyr>(db(), main); };
    using Case = KeyCase<layers::frmStmtLyr>;
    // F9 must land on the last row, the one at index rows() − 1.
    runKeyCases<layers::frmStmtLyr>(open, {
        Case{"Esc in the grid closes", {}, [](layers::frmStmtLyr& w) { return w.MSFG; }, Qt::Key_Escape, {}, closes<layers::frmStmtLyr>()},
        Case{"Esc in From closes", {}, [](layers::frmStmtLyr& w) { return w.cboFrChn; }, Qt::Key_Escape, {}, closes<layers::frmStmtLyr>()},
        Case{"Enter in From", {}, [](layers::frmStmtLyr& w) { return w.cboFrChn; }, Qt::Key_Return, {}, staysOpen<layers::frmStmtLyr>()},
        Case{"F9 goes to the last row", {}, [](layers::frmStmtLyr& w) { return w.MSFG; }, Qt::Key_F9, {},
             [](layers::frmStmtLyr& w) { EXPECT_EQ(w.statement.MSFG.row(), w.statement.MSFG.rows() - 1); }},
    });
}

} // namespace
} // namespace layerstest

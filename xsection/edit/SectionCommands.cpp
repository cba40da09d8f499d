/*
 * Binds a section editor's widgets to handlers that mostly forward to free functions, such as the
 * grid key commands, the centre-line shift, the area correction, the meet-point input and the
 * batch run. These work on the editor's grid and template state through the shared EditorBridge.
 * The constructor builds the bridge, then the two key objects that share keyState with it, and
 * then bind wires the events. Event filters and frames made here are collected in made_ and
 * deleted with this object.
 */
#include "xsection/edit/SectionCommands.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "platform/ui/DialogService.h"
#include "platform/widgets/GridView.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/edit/AreaCorrection.h"
#include "xsection/edit/BatchFrame.h"
#include "xsection/edit/ChainageListKeys.h"
#include "xsection/edit/CentreLineShift.h"
#include "xsection/edit/MeetDatumInputs.h"
#include "xsection/edit/SectionEditor.h"
#include "xsection/edit/ShiftFrame.h"
#include "xsection/edit/TemplatePanelView.h"
#include "platform/widgets/WidgetEvents.h"
#include "platform/widgets/frmFront.h"
#include "xsection/edit/frmNotes.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>

namespace edit {

// keys and functionKeys are built from editor directly, because ed_ is declared last and is only
// bound after them.
SectionCommands::SectionCommands(SectionEditor& editor)
    : QObject(&editor),
      bridge(editor),
      keys(editor.grid, editor.tpl, bridge, keyState),
      functionKeys(editor.grid, bridge, keyState),
      ed_(editor) {
    // bind reads the editor's widgets, so the editor must have built them before making this
    // object.
    bind();
}

SectionCommands::~SectionCommands() {
    // An entry whose object Qt has already deleted reads as null, and deleting null does nothing.
    for (const QPointer<QObject>& o : made_) delete o.data();
}

ui::WidgetEvents* SectionCommands::events(QWidget* w) {
    ui::WidgetEvents* e = ui::WidgetEvents::on(w);
    // The filter hangs on an editor widget, so it is recorded here to go with this object rather
    // than with that widget.
    made_ << e;
    return e;
}

frmFront& SectionCommands::progress() {
    if (!front_) front_ = std::make_unique<frmFront>();
    return *front_;
}

void SectionCommands::bind() {
    // The reading grid.
    ui::GridView* g = ed_.MSFG;
    g->onKeyPress = [this](int& k) { keys.keyPress(k); };
    auto keyDown = g->onKeyDown;
    // The earlier handler runs first, and the function keys see the key only if that handler left
    // it nonzero.
    g->onKeyDown = [this, keyDown](int& k, int s) {
        if (keyDown) keyDown(k, s);
        if (k) functionKeys.keyDown(k, s);
    };
    // Esc puts back what Delete (or typing) took from the current cell while
    // there is something to put back; otherwise it is the Cancel button's.
    g->wantsKey = [this](int k, int shift) { return k == ui::key::Escape && shift == 0 && keys.escapeRestores(); };
    auto rowCol = g->onRowColChange;
    // The earlier row/column handler runs before the key commands learn of the new cell.
    g->onRowColChange = [this, rowCol] {
        if (rowCol) rowCol();
        keys.cellEntered();
    };

    // The chainage list and the chainage box.
    events(ed_.lstChn)->keyDown = [this](int& k, int s) { lstChn_KeyDown(k, s); };
    events(ed_.txtChn)->keyPress = [this](int& k) { txtChn_KeyPress(k); };

    // The area labels.
    events(ed_.lblCT)->click = [this] { lblCT_Click(); };
    events(ed_.lblFT)->click = [this] { lblFT_Click(); };
    ed_.lblCT->setToolTip(QStringLiteral("Click to give the total cutting area the section should have"));
    ed_.lblFT->setToolTip(QStringLiteral("Click to give the total filling area the section should have"));

    // The meet-point and datum boxes.
    events(ed_.panel->txtLOft)->keyPress = [this](int& k) { txtLOft_KeyPress(k); };
    events(ed_.panel->txtROft)->keyPress = [this](int& k) { txtROft_KeyPress(k); };
    events(ed_.panel->txtLrl)->keyPress = [this](int& k) { txtLrl_KeyPress(k); };
    events(ed_.panel->txtRrl)->keyPress = [this](int& k) { txtRrl_KeyPress(k); };
    events(ed_.txtDtm)->keyPress = [this](int& k) { txtDtm_KeyPress(k); };

    // The centre-line shift: its frame lies over the grid's place.
    fShift = new ShiftFrame(ed_.MSFG->parentWidget());
    // The frame goes just after the grid in a box layout. Without one it stays unplaced but
    // parented.
    if (auto* l = qobject_cast<QBoxLayout*>(ed_.MSFG->parentWidget()->layout()))
        l->insertWidget(l->indexOf(ed_.MSFG) + 1, fShift);
    fShift->shiftClicked = [this] { cmdShift_Click(); };
    connect(ed_.cmdShifting, &QPushButton::clicked, this, [this] { cmdShifting_Click(); });

    // The batch frame: its options above the Start and Cancel buttons.
    QWidget* buttons = ed_.cmdStart->parentWidget();
    QWidget* place = buttons->parentWidget();
    batchFrame = new BatchFrame(place);
    // The frame lives in a place that may belong to the main window, so it is tracked for deletion
    // here.
    made_ << batchFrame;
    if (auto* l = qobject_cast<QBoxLayout*>(place->layout())) l->insertWidget(l->indexOf(buttons), batchFrame);
    connect(ed_.cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
}

// ---- chainage list and chainage box --------------------------------------------------------------

void SectionCommands::lstChn_KeyDown(int& keyCode, int) {
    try {
        if (keyCode == ui::key::F3) {
            keyCode = 0;
            int digits = ed_.main().kmDigits();
            // A project without kilometre digits searches with 2.
            if (digits < 1) digits = 2;
            // findChainage answers a negative position when nothing matches. On a hit, the match
            // becomes the current and only selected entry and is loaded.
            const int at = findChainage(ed_.list.items(), digits);
            if (at < 0) return;
            ed_.list.setCurrent(at);
            ed_.list.setSelection({at});
            ed_.DoubleClick();
        } else if (keyCode == ui::key::F12) {
            keyCode = 0;
            QFont f = ed_.lstChn->font();
            // The current size goes in and the next size in nextListFontSize's sequence comes out.
            f.setPointSizeF(nextListFontSize(float(f.pointSizeF())));
            ed_.lstChn->setFont(f);
            ed_.lstChn->update();
        }
    } catch (const vb::Error& e) {
        // The message is prefixed with MdlRoad::ErrLoc, as in "OrvaneMain-12, " followed by the
        // description.
        ui::MsgBox(QStringLiteral("OrvaneMain-") + QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") +
                   e.description());
    }
}

void SectionCommands::txtChn_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::Return) return;
    // Zeroing the key keeps Enter from reaching the box as well.
    keyAscii = 0;
    bridge.focusGrid();
}

// ---- centre-line shift -----------------------------------------------------------------------------

void SectionCommands::cmdShifting_Click() {
    // Inserted rows are cleared before the shift frame opens.
    ed_.cmdClr_Click();
    fShift->open();
}

void SectionCommands::cmdShift_Click() {
    // The frame may still be open after the section left edit mode.
    if (!askToEdit(bridge)) return;
    // The outcome says whether the grid moved, what to report if not, and whether the distance box
    // should take the focus.
    const ShiftOutcome out = shiftCentreLine(ed_.grid, fShift->side(), fShift->txtShift->text(), ed_.opts.chkAlignment);
    if (!out.shifted) {
        ui::MsgBox(out.message);
        // The focus is only set while the window is shown.
        if (out.focusDistance && fShift->window()->isVisible()) fShift->txtShift->setFocus();
        return;
    }
    // Only a successful shift marks the section unsaved and closes the frame.
    ed_.env.unSaved = true;
    fShift->hide();
    bridge.focusGrid();
}

// ---- area correction -------------------------------------------------------------------------------

void SectionCommands::lblCT_Click() {
    correctArea(ed_.grid, ed_.labels, bridge, AreaKind::Cutting);
    // The labels are redrawn after either correction.
    bridge.showLabels();
}

void SectionCommands::lblFT_Click() {
    correctArea(ed_.grid, ed_.labels, bridge, AreaKind::Filling);
    bridge.showLabels();
}

// ---- meet-point and datum boxes ----------------------------------------------------------------

void SectionCommands::meetOffsetKey(bool left, int& keyAscii) {
    const InputKeyResult r = meetOffsetKeyPress(ed_.tpl, ed_.grid, left, keyAscii);
    // The result carries the key to pass on and which level box, if any, takes the focus next.
    keyAscii = r.keyAscii;
    if (!ed_.panel->window()->isVisible()) return;
    if (r.focus == InputKeyResult::Focus::LeftLevel) ed_.panel->txtLrl->setFocus();
    if (r.focus == InputKeyResult::Focus::RightLevel) ed_.panel->txtRrl->setFocus();
}

void SectionCommands::txtLOft_KeyPress(int& keyAscii) { meetOffsetKey(true, keyAscii); }
void SectionCommands::txtROft_KeyPress(int& keyAscii) { meetOffsetKey(false, keyAscii); }
void SectionCommands::txtLrl_KeyPress(int& keyAscii) { keyAscii = meetLevelKeyPress(ed_.tpl.txtLrl, keyAscii); }
void SectionCommands::txtRrl_KeyPress(int& keyAscii) { keyAscii = meetLevelKeyPress(ed_.tpl.txtRrl, keyAscii); }

void SectionCommands::txtDtm_KeyPress(int& keyAscii) {
    // FndDtm is handed over as the callback for datumKeyPress to run when it needs a datum search.
    keyAscii = datumKeyPress(ed_.tpl, keyAscii, [this] { ed_.design.FndDtm(); });
}

// ---- batch runs ----------------------------------------------------------------------------------

void SectionCommands::setDrawSection(std::function<void()> draw) {
    bridge.drawSection = std::move(draw);
    // Passing an empty function switches off the batch frame's drawing option.
    batchFrame->setDrawingAvailable(canDrawSections());
}

void SectionCommands::mnuAutoCal_Click() {
    batchFrame->openAutoCal();
    ed_.showBatchFrame();
}

void SectionCommands::mnuAuto_Click() {
    batchFrame->openAutoDraw();
    ed_.showBatchFrame();
}

void SectionCommands::mnuChn_Click() { showChainageNotes(ed_.main().projectFolder(), ed_.widget()->window()); }

BatchResult SectionCommands::cmdStart_Click() {
    // A range that does not read gives the default BatchResult, and nothing runs.
    if (!batchFrame->readRange(ed_.main().kmDigits())) return {};
    QWidget* main = ed_.widget()->window();
    BatchWindows w;
    w.showMain = [main](bool shown) {
        // The main window is marked when the run hides it, and only a window marked that way is
        // shown again. A window that was already hidden stays hidden.
        if (!main) return;
        if (shown) {
            // Back on top, so the run ends where the user sees it.
            if (main->isWindow() && main->property("batchHidden").toBool()) {
                main->show();
                main->raise();
                main->activateWindow();
            }
            main->setProperty("batchHidden", false);
        } else if (main->isVisible()) {
            main->setProperty("batchHidden", true);
            main->hide();
        }
    };
    // The frame, the notes and the statement are reached through these callbacks, so the run needs
    // no editor of its own.
    w.hideFrame = [this] { ed_.cmdCancel1_Click(); };
    w.showNotes = [this] { mnuChn_Click(); };
    w.showStatement = showStatement;
    // The progress window takes its events while the run works: a notice that
    // the project file is damaged (which closes the project) waits for the
    // end of the run; the run's writes are refused meanwhile.
    struct HeldNotice {
        // The present handler is taken out on construction. While it is out, a damage notice is
        // only stored, and a later notice replaces an earlier one. The destructor puts the handler
        // back and passes it the stored message. With no handler installed, nothing is held.
        std::function<void(const QString&)> hook = std::exchange(MdlRoad::OnProjectDamaged, nullptr);
        QString message;
        HeldNotice() {
            if (hook) MdlRoad::OnProjectDamaged = [this](const QString& m) { message = m; };
        }
        ~HeldNotice() {
            if (!hook) return;
            MdlRoad::OnProjectDamaged = hook;
            if (!message.isEmpty()) hook(message);
        }
    } held;
    // held is destroyed after runBatch returns or throws, so a held notice always comes after the
    // run.
    return runBatch(bridge, progress(), batchFrame->options(), ed_.main().projectFolder(), w);
}

} // namespace edit

/*
 * Lets callers outside the section editor reach it without its widgets. It offers getters over its
 * flags and options, calls straight through to its command handlers, and optional callbacks for
 * drawing, preview, help and the level book that do nothing when unset. A batch run starts with
 * beginBatch, which stops prompts and widget syncing. It then loads, checks or calculates, and
 * saves each chainage. endBatch restores prompts and syncing and brings the list, text boxes,
 * panel, labels and lock display back in step with the template.
 */
#include "xsection/edit/EditorBridge.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/RowAccess.h"
#include "core/SectionStore.h"
#include "platform/widgets/GridView.h"
#include "platform/ui/KeyCodes.h"
#include "xsection/edit/SectionEditor.h"
#include "xsection/edit/TemplatePanelView.h"

#include <QLineEdit>
#include <QListWidget>

namespace edit {

bool EditorBridge::inEdit() const { return ed_.EdtMode; }
void EditorBridge::setCorrected() { ed_.env.unSaved = true; }
QChar EditorBridge::curSide() const { return ed_.CurSide; }
void EditorBridge::setCurSide(QChar side) { ed_.CurSide = side; }
bool EditorBridge::edtOld() const { return ed_.EdtOpen; }
float EditorBridge::rndStep() const { return ed_.RndStep; }
bool EditorBridge::isLocked() const { return ed_.locked; }
bool EditorBridge::alignBySide() const { return ed_.opts.chkAlignment; }
bool EditorBridge::fixedIncrement() const { return ed_.opts.optFx; }
QString EditorBridge::offsetIncrement() const { return ed_.opts.txtOIncr; }

void EditorBridge::edit() { ed_.cmdEdit_Click(); }
void EditorBridge::check() { ed_.cmdChk_Click(); }
void EditorBridge::save() { ed_.cmdSave_Click(); }
void EditorBridge::newSection() { ed_.cmdNew_Click(); }
void EditorBridge::addRow() { ed_.cmdAddRow_Click(); }
void EditorBridge::deleteRow() { ed_.cmdDelRow_Click(); }
void EditorBridge::cal() { ed_.cmdCal_Click(); }
void EditorBridge::clear() { ed_.cmdClr_Click(); }

void EditorBridge::showLabels() { ed_.refreshLabels(); }

void EditorBridge::calcAreas() {
    ed_.design.CalCal();
    ed_.refreshLabels();
}

// Unlike check(), this runs ChkMe without validating the template, without changing CalOnly and
// without showing messages.
void EditorBridge::checkSection() {
    ed_.env.sectionChainage = ed_.tpl.txtChn;
    ed_.env.projectFolder = ed_.main().projectFolder();
    ed_.env.errLoc = MdlRoad::ErrLoc;
    ed_.design.ChkMe();
    ed_.refreshLabels();
}

void EditorBridge::draw() {
    if (drawSection) drawSection();
}

void EditorBridge::preview() {
    if (openPreview) openPreview();
}

int EditorBridge::listCount() const { return ed_.list.count(); }
int EditorBridge::listCurrent() const { return ed_.list.current(); }
void EditorBridge::setListCurrent(int index) { ed_.list.setCurrent(index); }
void EditorBridge::openCurrent() { ed_.DoubleClick(); }

void EditorBridge::focusList() {
    QListWidget* l = ed_.lstChn;
    if (l && l->isEnabled() && l->window()->isVisible()) l->setFocus();
}

void EditorBridge::showHelp(int page) {
    if (openHelp) openHelp(page);
}

void EditorBridge::showLevelBook(const QString& chainage) {
    if (openLevelBook) openLevelBook(chainage);
}

QString EditorBridge::chainageText() const { return ed_.tpl.txtChn; }

void EditorBridge::focusGrid() { ed_.focusGrid(); }

void EditorBridge::queueDownKey() {
    if (ed_.MSFG) ed_.MSFG->postKey(ui::key::Down);
}

// ---- batch runs ---------------------------------------------------------------------------------

bool EditorBridge::busy() const { return ed_.EdtMode || ed_.env.unSaved; }

QStringList EditorBridge::chainages() const { return ed_.list.items(); }

// NotFound is returned for a text that is not in the list (the case must match). A list entry
// whose stored section is gone is also removed from the list. Otherwise the entry becomes current
// and DoubleClick's result decides between Loaded and Failed.
BatchEditor::Load EditorBridge::load(const QString& chainage) {
    const int at = ed_.list.indexOf(chainage);
    if (at < 0) return Load::NotFound;
    if (!store::hasSection(MdlRoad::DbRoad, chainage)) {
        // A list entry without its section: the list loses it, as a load does.
        ed_.list.removeAt(at);
        return Load::NotFound;
    }
    ed_.list.setCurrent(at);
    return ed_.DoubleClick() ? Load::Loaded : Load::Failed;
}

bool EditorBridge::runCheck() { return ed_.cmdChk_Click(); }
bool EditorBridge::runCal() { return ed_.cmdCal_Click(); }

void EditorBridge::keepStoredCheckFlag() {
    // The shared recordset is on the section loaded.
    db::Recordset& rs = MdlRoad::RsLSect;
    // CalOnly follows the stored chk flag, so a section stored as checked leaves CalOnly false.
    // Nothing changes when the seek fails.
    if (store::seekSection(rs, ed_.tpl.txtChn)) ed_.CalOnly = !store::flag(rs, fld::LSect::chk);
}

// Only the Stored outcome counts as saved; every other outcome returns false.
bool EditorBridge::saveSection() { return ed_.saveSection(true) == SaveOutcome::Stored; }

bool EditorBridge::findDatum() { return ed_.design.FndDtm(); }

void EditorBridge::recomputeQuantities() { ed_.CQty(); }

void EditorBridge::beginBatch(bool drawing, std::function<void(const QString&)> addNote) {
    ed_.env.batchRun = true;
    ed_.env.addNote = std::move(addNote);
    ed_.env.batchErr = false;
    ed_.AskUser = false;
    // BatchDraw is set only for a drawing run, but endBatch clears it in every case.
    if (drawing) BatchDraw = true;
    // The main window is hidden for the run: its widgets follow at the end.
    ed_.syncing_ = true;
}

void EditorBridge::endBatch() {
    ed_.env.batchRun = false;
    ed_.env.addNote = nullptr;
    ed_.AskUser = true;
    BatchDraw = false;
    ed_.grid.setVisible(true);
    ed_.syncing_ = false;
    ed_.refreshList();
    // The text boxes are written only where they differ from the template.
    if (ed_.txtChn->text() != ed_.tpl.txtChn) ed_.txtChn->setText(ed_.tpl.txtChn);
    if (ed_.txtDtm->text() != ed_.tpl.txtDtm) ed_.txtDtm->setText(ed_.tpl.txtDtm);
    ed_.panel->refresh();
    ed_.refreshLabels();
    ed_.refreshLock();
    // batchEnded, when it is set, runs last, after every widget has been refreshed.
    if (batchEnded) batchEnded();
}

bool EditorBridge::batchErr() const { return ed_.env.batchErr; }
void EditorBridge::setBatchErr(bool on) { ed_.env.batchErr = on; }

} // namespace edit

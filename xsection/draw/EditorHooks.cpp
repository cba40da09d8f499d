/*
 * Connects the section editor to the drawing and the preview. EditorDrawing fills the editor's
 * Draw and end-of-batch hooks. Each Draw builds a SectionSnapshot from the editor's grid, panels
 * and labels and from the main window's settings, then passes it to the SectionDrawer.
 * EditorPreviewHost answers the preview's questions from the editor. It keeps before_, the
 * on-screen section captured when the preview opens, when a chainage loads or when a save stores,
 * so that a failed save can show that section again. EditorDrawHooks holds both, as a child of the
 * editor.
 */
#include "xsection/draw/EditorHooks.h"

#include "core/MainState.h"
#include "core/StoredRow.h"
#include "platform/widgets/GridView.h"
#include "xsection/draw/frmPrview.h"
#include "xsection/edit/EditorBridge.h"
#include "xsection/edit/SectionCommands.h"
#include "xsection/edit/SectionEditor.h"

namespace draw {

SectionSnapshot editorSnapshot(edit::SectionEditor& ed, bool batch) {
    // The settings come from the main window, while the gutter and text-spacing options come from
    // the editor's own opts.
    return {ed.grid, ed.tpl, ed.layers, ed.labels,
            DrawSettings::from(ed.main(), ed.opts.chkGutArea, ed.opts.chkDist, ed.opts.txtDist), batch};
}

EditorDrawing::EditorDrawing(edit::SectionEditor& editor) : ed_(editor) {
    drawer.projectFolder = [this] { return ed_.main().projectFolder(); };
    // A batch note goes to addNote only when one is set, but it always flags the batch as having
    // an error.
    drawer.batchNote = [this](const QString& line) {
        if (ed_.env.addNote) ed_.env.addNote(line);
        ed_.env.batchErr = true;
    };
}

void EditorDrawing::install() {
    // Both hooks capture this, so the object must stay alive for as long as the editor can call
    // them.
    ed_.commands->setDrawSection([this] { draw(); });
    ed_.commands->bridge.batchEnded = [this] { batchEnded(); };
}

void EditorDrawing::draw() {
    // During a batch the connection state is not reported here; batchEnded reports it once, after
    // endBatch.
    const bool batch = ed_.commands->bridge.BatchDraw;
    drawer.cmdDraw_Click(editorSnapshot(ed_, batch), &ed_.main(), ed_.AskUser);
    // A batch run tells its end once.
    if (!batch && showConnection) showConnection(drawer.connected());
}

void EditorDrawing::batchEnded() {
    drawer.endBatch();
    if (showConnection) showConnection(drawer.connected());
}

void EditorDrawing::title() {
    drawer.cmdTitle_Click(ed_.main().nameOfWork());
    if (showConnection) showConnection(drawer.connected());
}

EditorPreviewHost::EditorPreviewHost(edit::SectionEditor& editor) : ed_(editor) {}

void EditorPreviewHost::install(QWidget* window) {
    window_ = window;
    ed_.commands->bridge.openPreview = [this] { open(); };
    if (ed_.MSFG)
        ed_.MSFG->onMouseUp = [this](int pressed, int, float, float) {
            // Only the release of the right button opens the preview; the other arguments are
            // ignored.
            if (pressed == button::Right) open();
        };
}

void EditorPreviewHost::open() {
    // before_ holds the section only while the preview is open. Clearing it afterwards means a
    // later save outside the preview cannot restore an old section.
    before_ = ed_.onScreen();
    openPreview(*this, window_);
    before_.reset();
}

ui::GridModel& EditorPreviewHost::grid() { return ed_.grid; }

SheetInput EditorPreviewHost::sheetInput() {
    MainState& m = ed_.main();
    const MainSettings& s = m.settings();
    SheetInput in;
    in.cboScale = m.drawingScaleText();
    in.txtLW = ed_.tpl.txtLW;
    in.txtRW = ed_.tpl.txtRW;
    in.txtDtm = ed_.tpl.txtDtm;
    in.txtTmpl = s.txtTmpl;
    in.txtChn = ed_.tpl.txtChn;
    in.chkDist = ed_.opts.chkDist;
    in.txtDist = ed_.opts.txtDist;
    // Without projectInfo the sheet gets the name of work and two empty headers.
    in.dddd = projectInfo ? projectInfo() : std::array<QString, 3>{m.nameOfWork(), {}, {}};
    in.optArea = s.optArea;
    in.cboDigit = s.cboDigit;
    in.txtFillTxt = ed_.tpl.txtFillTxt;
    in.chkNilQty = s.chkNilQty;
    in.labels = ed_.labels;
    return in;
}

void EditorPreviewHost::setScaleText(const QString& text) { ed_.main().setDrawingScaleText(text); }
QString EditorPreviewHost::roundStep() const { return ed_.main().roundText(); }
bool EditorPreviewHost::dashedGround() const { return ed_.main().settings().chkGLD; }
bool EditorPreviewHost::dashedFormation() const { return ed_.main().settings().chkFLD; }
bool EditorPreviewHost::inEditMode() const { return ed_.EdtMode; }
bool EditorPreviewHost::locked() const { return ed_.locked || ed_.savesOverLocked(); }
int EditorPreviewHost::listIndex() const { return ed_.list.current(); }
int EditorPreviewHost::listCount() const { return ed_.list.count(); }
void EditorPreviewHost::setListIndex(int index) { ed_.list.setCurrent(index); }
void EditorPreviewHost::loadCurrent() {
    // The double-click may decline, and before_ is refreshed only when it actually loaded a
    // section.
    if (ed_.DoubleClick()) before_ = ed_.onScreen();
}
void EditorPreviewHost::check() { ed_.commands->bridge.checkSection(); }
void EditorPreviewHost::calcAreas() { ed_.commands->bridge.calcAreas(); }
void EditorPreviewHost::save() {
    switch (ed_.SavMe()) {
    case edit::SaveOutcome::Stored:
        // After a stored save, later failures put back this stored state.
        before_ = ed_.onScreen();
        break;
    case edit::SaveOutcome::Failed:
        // Nothing was stored: the editor shows again the section it held.
        if (before_) ed_.showAgain(*before_);
        break;
    case edit::SaveOutcome::Stopped:
        break;   // the user goes on with the section as it is
    }
}

EditorDrawHooks::EditorDrawHooks(edit::SectionEditor& editor) : QObject(&editor), drawing(editor), preview(editor) {
    setObjectName(QStringLiteral("drawHooks"));
}

std::array<QString, 3> readProjectHeaders(db::Database& db) {
    std::array<QString, 3> headers;
    const std::vector<store::Row> rows = store::readAll(db, fld::Dddd::def);
    // Stops at whichever is shorter: fewer than three rows leave the rest empty, and extra rows
    // are ignored.
    for (size_t i = 0; i < headers.size() && i < rows.size(); ++i) headers[i] = rows[i].text(fld::Dddd::dddd);
    return headers;
}

} // namespace draw

#include "xsection/draw/EditorHooks.h"

#include "core/MainState.h"
#include "xsection/edit/EditorBridge.h"
#include "xsection/edit/SectionEditor.h"

namespace draw {

SectionSnapshot editorSnapshot(edit::SectionEditor& ed, bool batch) {
    return {ed.grid, ed.tpl, ed.layers, ed.labels,
            DrawSettings::from(ed.main(), ed.opts.chkGutArea, ed.opts.chkDist, ed.opts.txtDist), batch};
}

EditorDrawing::EditorDrawing(edit::SectionEditor& editor, edit::EditorBridge& bridge) : ed_(editor), bridge_(bridge) {
    drawer.projectFolder = [this] { return ed_.main().projectFolder(); };
    drawer.batchNote = [this](const QString& line) {
        if (ed_.env.addNote) ed_.env.addNote(line);
        ed_.env.batchErr = true;
    };
}

void EditorDrawing::draw() {
    drawer.cmdDraw_Click(editorSnapshot(ed_, bridge_.BatchDraw), &ed_.main(), ed_.AskUser);
}

void EditorDrawing::batchEnded() { drawer.endBatch(); }

void EditorDrawing::title() { drawer.cmdTitle_Click(ed_.main().nameOfWork()); }

EditorPreviewHost::EditorPreviewHost(edit::SectionEditor& editor, edit::EditorBridge& bridge)
    : ed_(editor), bridge_(bridge) {}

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
bool EditorPreviewHost::locked() const { return ed_.locked; }
int EditorPreviewHost::listIndex() const { return ed_.list.current(); }
int EditorPreviewHost::listCount() const { return ed_.list.count(); }
void EditorPreviewHost::setListIndex(int index) { ed_.list.setCurrent(index); }
void EditorPreviewHost::loadCurrent() { ed_.DoubleClick(); }
void EditorPreviewHost::check() { bridge_.checkSection(); }
void EditorPreviewHost::calcAreas() { bridge_.calcAreas(); }
void EditorPreviewHost::save() { ed_.SavMe(); }

} // namespace draw

#pragma once
// The section editor's hooks filled by this module: the Draw command (the
// grid's "d" key, "Draw Sections to AutoCAD" of the batch run, AutoDraw) and
// the preview (the grid's "p" key and right-button release). The wiring of the
// main window connects them:
//   EditorDrawing drawing(editor, bridge);
//   commands.setDrawSection([&] { drawing.draw(); });   // enables the batch frame's drawing
//   bridge.openPreview = [&] { openPreview(previewHost, window); };
// and tells `drawing.batchEnded()` when a batch run ends (the drawing is saved
// once then).
#include "xsection/draw/PreviewControls.h"
#include "xsection/draw/SectionDrawer.h"

#include <array>
#include <functional>

namespace edit {
class SectionEditor;
class EditorBridge;
} // namespace edit

namespace draw {

// The editor's section as the drawing reads it.
SectionSnapshot editorSnapshot(edit::SectionEditor& editor, bool batch);

class EditorDrawing {
public:
    EditorDrawing(edit::SectionEditor& editor, edit::EditorBridge& bridge);

    SectionDrawer drawer;
    void draw();          // Click of Draw
    void batchEnded();    // the batch run has ended
    void title();         // Click of "T.."

private:
    edit::SectionEditor& ed_;
    edit::EditorBridge& bridge_;
};

class EditorPreviewHost : public PreviewHost {
public:
    EditorPreviewHost(edit::SectionEditor& editor, edit::EditorBridge& bridge);

    // Name of work, sub-division and division (the project information);
    // without it only the name of work of the main window is shown.
    std::function<std::array<QString, 3>()> projectInfo;

    ui::GridModel& grid() override;
    SheetInput sheetInput() override;
    void setScaleText(const QString& text) override;
    QString roundStep() const override;
    bool dashedGround() const override;
    bool dashedFormation() const override;
    bool inEditMode() const override;
    bool locked() const override;
    int listIndex() const override;
    int listCount() const override;
    void setListIndex(int index) override;
    void loadCurrent() override;
    void check() override;
    void calcAreas() override;
    void save() override;

private:
    edit::SectionEditor& ed_;
    edit::EditorBridge& bridge_;
};

} // namespace draw

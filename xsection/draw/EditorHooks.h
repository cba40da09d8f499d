#pragma once
// The section editor's hooks filled by this module: the Draw command (the
// grid's "d" key, "Draw Sections to AutoCAD" of the batch frame, AutoDraw) and
// the preview (the grid's "p" key and its right-button release). The main
// window's wiring makes one of each for its editor and installs them:
//   EditorDrawing drawing(editor);        drawing.install();
//   EditorPreviewHost preview(editor);    preview.install(window);
// and connects the title button "T.." to drawing.title().
#include "xsection/draw/PreviewControls.h"
#include "xsection/draw/SectionDrawer.h"

#include <QPointer>
#include <array>
#include <functional>

class QWidget;

namespace edit {
class SectionEditor;
} // namespace edit

namespace draw {

// The editor's section as the drawing reads it.
SectionSnapshot editorSnapshot(edit::SectionEditor& editor, bool batch);

class EditorDrawing {
public:
    explicit EditorDrawing(edit::SectionEditor& editor);

    SectionDrawer drawer;
    // Fills the editor's Draw hook, which enables "Draw Sections to AutoCAD"
    // and AutoDraw, and saves the drawing once when a batch run ends.
    void install();
    void draw();          // Click of Draw
    void batchEnded();    // a batch run has ended
    void title();         // Click of "T.."

private:
    edit::SectionEditor& ed_;
};

class EditorPreviewHost : public PreviewHost {
public:
    explicit EditorPreviewHost(edit::SectionEditor& editor);

    // Name of work, sub-division and division (the project information);
    // without it only the main window's name of work is shown.
    std::function<std::array<QString, 3>()> projectInfo;

    // Fills the editor's preview hook and binds the grid's right-button
    // release to it; the preview opens over `window`.
    void install(QWidget* window);
    void open();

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
    QPointer<QWidget> window_;
};

} // namespace draw

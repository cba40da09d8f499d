#pragma once
// The section editor's hooks filled by this module: the Draw command (the
// main window's Draw button, the grid's "d" key, "Draw Sections to AutoCAD" of
// the batch frame, AutoDraw) and the preview (the grid's "p" key and its
// right-button release). The main window's wiring makes one EditorDrawHooks
// for its editor (it lives as long as the editor), installs both and connects
// the Draw button to drawing.draw() and the title button "T.." to
// drawing.title().
#include "xsection/draw/PreviewControls.h"
#include "xsection/draw/SectionDrawer.h"
#include "xsection/edit/SectionEditor.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace db {
class Database;
}

namespace draw {

// The editor's section as the drawing reads it.
SectionSnapshot editorSnapshot(edit::SectionEditor& editor, bool batch);

class EditorDrawing {
public:
    explicit EditorDrawing(edit::SectionEditor& editor);

    SectionDrawer drawer;
    // Told after each Draw, title and batch run whether the project drawing is
    // connected (the Draw button reads "Draw", else "Connect AutoCAD").
    std::function<void(bool connected)> showConnection;

    // Fills the editor's Draw hook, which enables "Draw Sections to AutoCAD"
    // and AutoDraw, and its end-of-batch hook, which saves the drawing once
    // when a batch run drew.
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

    // Name of work, sub-division and division (the project information, see
    // readProjectHeaders); without it only the main window's name of work is shown.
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
    // The editor's section as the preview found it (opened, or another
    // chainage loaded from it) or last stored it: a save the project refuses
    // or that fails puts it back, so that the main window shows what it
    // showed, and not a worked-out section that nothing stored.
    std::optional<edit::SectionEditor::OnScreen> before_;
};

// The drawing and the preview of one editor, deleted with the editor (its
// child, named "drawHooks").
class EditorDrawHooks : public QObject {
public:
    explicit EditorDrawHooks(edit::SectionEditor& editor);

    EditorDrawing drawing;
    EditorPreviewHost preview;
};

// The first three rows of the project information table Dddd in their stored
// order: name of work, sub-division, division; a missing row reads "".
std::array<QString, 3> readProjectHeaders(db::Database& db);

} // namespace draw

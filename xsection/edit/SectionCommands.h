#pragma once
// The section editor worked from the keyboard: the reading grid's key commands
// and function keys, the chainage list's find and font keys, Enter in the
// chainage box, the meet-point and datum boxes, the centre-line shift, the
// area correction behind the total-area labels, and the AutoCal and AutoDraw
// runs of the batch frame with their progress and notes windows. One object
// binds them to a section editor's widgets for the editor's lifetime; the
// editor makes its own (SectionEditor::commands). The main window's menu
// items AutoCal, AutoDraw and Chainage Notes are connected to the handlers
// below by the shell's wiring.
#include "xsection/edit/EditorBridge.h"
#include "xsection/edit/GridFunctionKeys.h"
#include "xsection/edit/GridKeyCommands.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class frmFront;
namespace ui {
class WidgetEvents;
}

namespace edit {

class BatchFrame;
class SectionEditor;
class ShiftFrame;

class SectionCommands : public QObject {
    Q_OBJECT
public:
    explicit SectionCommands(SectionEditor& editor);
    ~SectionCommands() override;

    EditorBridge bridge;
    GridKeyState keyState;
    GridKeyCommands keys;
    GridFunctionKeys functionKeys;
    ShiftFrame* fShift = nullptr;
    BatchFrame* batchFrame = nullptr;

    // The progress window (made on first use).
    frmFront& progress();

    // ---- handlers ---------------------------------------------------------------------------
    void lstChn_KeyDown(int& keyCode, int shift);
    void txtChn_KeyPress(int& keyAscii);
    void cmdShifting_Click();
    void cmdShift_Click();
    void lblCT_Click();
    void lblFT_Click();
    void txtLOft_KeyPress(int& keyAscii);
    void txtROft_KeyPress(int& keyAscii);
    void txtLrl_KeyPress(int& keyAscii);
    void txtRrl_KeyPress(int& keyAscii);
    void txtDtm_KeyPress(int& keyAscii);
    // Menu items of the main window: AutoCal (F9), AutoDraw (F7; it only
    // draws, so it waits for the drawing of sections), Chainage Notes.
    void mnuAutoCal_Click();
    void mnuAuto_Click();
    void mnuChn_Click();
    // "&Start" of the batch frame; the result of the last run.
    BatchResult cmdStart_Click();

    // Whether sections can be drawn (the batch frame's drawing option, the
    // Draw key and the AutoDraw menu item); set when the drawing of sections
    // exists, before the menu items are wired.
    void setDrawSection(std::function<void()> draw);
    bool canDrawSections() const { return bool(bridge.drawSection); }
    // The statement window shown at the end of a run that saved (when it exists).
    std::function<void()> showStatement;

private:
    void bind();
    void meetOffsetKey(bool left, int& keyAscii);
    // Key and click events of a widget, removed again with this object.
    ui::WidgetEvents* events(QWidget* w);

    SectionEditor& ed_;
    std::unique_ptr<frmFront> front_;
    QList<QPointer<QObject>> made_;   // filters and frames placed outside the editor's own widgets
};

} // namespace edit

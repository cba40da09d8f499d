#pragma once
// "FRL Calculations.": the grade line of the project, its change points typed
// (or picked from the L-section sheet) in the grid, saved to table FRL,
// attached to every section, exported as the grade statement, and handed to
// the vertical-curve window. A view bar and an edit bar of buttons take turns
// under the grid; typing is accepted only in edit mode.
#include "levels/LinePick.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <QStringList>

class MainState;
class QPushButton;
class QTextBrowser;
class QWidget;

namespace ui {
class GridModel;
class GridView;
} // namespace ui

namespace levels {

class frmFRL5 : public QDialog {
    Q_OBJECT
public:
    // `link`: the L-section window that opens this one (its sheet for the pick).
    frmFRL5(db::Database& db, MainState& main, const LSectLink* link = nullptr, QWidget* parent = nullptr);

    ui::GridView* MSFG = nullptr;
    QTextBrowser* rtbHelp = nullptr;
    QWidget* ff2 = nullptr;   // view bar
    QPushButton *cmdEdit = nullptr, *cmdAttach = nullptr, *cmdVCurve = nullptr, *cmdExp = nullptr,
                *cmdExit = nullptr;
    QWidget* ff1 = nullptr;   // edit bar
    QPushButton *cmdPick = nullptr, *cmdSave = nullptr, *cmdCal = nullptr, *cmdDelRow = nullptr,
                *cmdInsRow = nullptr, *cmdCancel = nullptr;
    QStringList lstPL;        // the hidden list of picked vertices

    ui::GridModel& grid();
    bool editing() const { return editing_; }

    void Form_Load();
    void Enb();
    void Dsb();
    void MSFG_KeyDown(int& keyCode, int shift);
    void MSFG_KeyPress(int& keyAscii);
    void cmdEdit_Click() { Enb(); }
    void cmdCancel_Click() { Dsb(); }
    void cmdSave_Click();
    void cmdAttach_Click();
    void cmdVCurve_Click();
    void cmdExp_Click();
    void cmdExit_Click();
    void cmdInsRow_Click();
    void cmdDelRow_Click();
    void cmdPick_Click() { PickFrl(); }
    // Ctrl+Enter (10) on "Ca&l": the polylines of the drawing LSect into lstPL.
    void cmdCal_KeyPress(int keyAscii);
    void PickFrl();

    // Levels of sections were stored while the window (or the curve window
    // it opened) was open.
    bool changedSections() const { return changedSections_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Esc: Cancel in edit mode; in view mode it closes the window when the grid
    // shows the stored line (nothing typed and left unsaved).
    void escape();
    db::Database& db_;
    MainState& main_;
    const LSectLink* link_;
    bool editing_ = false;
    bool changedSections_ = false;
};

} // namespace levels

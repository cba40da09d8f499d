#pragma once
// "FRL Calculations for Drain.": the left and right drain invert lines in two
// grids, typed or picked from the L-section sheet, saved to tables LDrn and
// RDrn, attached to every chainage (LSect.RNum1 and RNum2), exported as the
// grade statement; and the cross-drainage frame, which lists the low points
// of the left drain and keeps a cross-drainage work for each among the road
// structures of table Othr.
#include "levels/DrainAttach.h"
#include "levels/LinePick.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <array>

class MainState;
class QFrame;
class QLabel;
class QPushButton;

namespace ui {
class GridModel;
class GridView;
} // namespace ui

namespace levels {

class frmDrain : public QDialog {
    Q_OBJECT
public:
    frmDrain(db::Database& db, MainState& main, const LSectLink* link = nullptr, QWidget* parent = nullptr);

    std::array<QLabel*, 2> lblCaption{};          // "Left/Right Drainage Bottom Line"
    std::array<ui::GridView*, 2> MSFG{};          // left, right
    QWidget* ff2 = nullptr;                       // view bar
    QPushButton *cmdEdit = nullptr, *cmdAttach = nullptr, *cmdExp = nullptr, *cmdDetails = nullptr,
                *cmdExit = nullptr;
    QWidget* ff1 = nullptr;                       // edit bar
    QPushButton *cmdPick = nullptr, *cmdPick2 = nullptr, *cmdSave = nullptr, *cmdClear = nullptr,
                *cmdCancel = nullptr;
    // The cross-drainage frame.
    QFrame* fraDetail = nullptr;
    ui::GridView* MSFGG = nullptr;
    QPushButton *cmdGet = nullptr, *cmdOK = nullptr, *cmdInsert = nullptr, *cmdDelete = nullptr;

    ui::GridModel& grid(DrainSide side);
    ui::GridModel& detailGrid();
    bool editing() const { return editing_; }

    void Form_Load();
    void Init();
    void Enb();
    void Dsb();
    void MSFG_KeyDown(int index, int& keyCode, int shift);
    void MSFG_KeyPress(int index, int& keyAscii);
    void cmdEdit_Click() { Enb(); }
    void cmdCancel_Click() { Dsb(); }
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdAttach_Click();
    void cmdExp_Click();
    void cmdExit_Click() { accept(); }
    void cmdPick_Click() { PickLDrn(); }
    void cmdPick2_Click() { PickRDrn(); }
    void PickLDrn() { pickDrain(DrainSide::Left); }
    void PickRDrn() { pickDrain(DrainSide::Right); }
    void cmdDetails_Click();
    void cmdGet_Click();
    void cmdOK_Click();
    void MSFGG_KeyPress(int& keyAscii);

    // Invert levels of sections were stored while the window was open.
    bool changedSections() const { return changedSections_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Esc: Cancel in edit mode; in view mode it closes the window when both
    // grids show the stored lines (nothing typed and left unsaved).
    void escape();
    void pickDrain(DrainSide side);
    void placeDetail();

    db::Database& db_;
    MainState& main_;
    const LSectLink* link_;
    bool editing_ = false;
    bool changedSections_ = false;
};

} // namespace levels

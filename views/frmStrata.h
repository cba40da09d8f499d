#pragma once
// "Stratawise Dataentry.": the readings of a cross section typed stratum by
// stratum on ten tabbed grids (the full section and nine strata). What is
// typed stays in the grids; closing the window discards it.
#include "platform/ui/GridModel.h"
#include "views/StrataAreas.h"
#include "views/StrataGrids.h"

#include <QDialog>

#include <array>
#include <memory>

class MainState;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace ui {
class GridView;
}

namespace views {

class frmStrata : public QDialog {
    Q_OBJECT
public:
    explicit frmStrata(const MainState& main, QWidget* parent = nullptr);

    QGroupBox* fraStrata = nullptr;
    std::array<QCheckBox*, 8> chkStrata{};
    QTabWidget* SST = nullptr;
    std::array<ui::GridModel, 10> grids;
    std::array<ui::GridView*, 10> MSFG{};
    QPushButton *cmdAddRow = nullptr, *cmdDelRow = nullptr, *cmdCheck = nullptr, *cmdSave = nullptr,
                *cmdCancel = nullptr;
    StrataAreaBoxes areas;
    StrataState state;

    // Initl: the grids laid out, the rounding step taken from the main window.
    void Initl();
    void chkStrata_Click(int index);
    void cmdAddRow_Click();
    void cmdDelRow_Click();
    void cmdCheck_Click() {}
    void cmdSave_Click();
    void cmdCancel_Click();
    void MSFG_KeyPress(int index, int& keyAscii);
    void MSFG_KeyDown(int index, int& keyCode, int shift);
    void MSFG_SelChange(int index);

private:
    const MainState& main_;
    std::array<std::unique_ptr<StrataKeys>, 10> keys_;
    bool applyingTabs_ = false;
};

} // namespace views

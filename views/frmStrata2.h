#pragma once
// "Stratawise Dataentry." in one wide grid: the full section and seven strata
// side by side; Enter on a soil depth works out the next strata's top levels.
// What is typed stays in the grid; closing the window discards it.
#include "platform/ui/GridModel.h"
#include "views/StrataAreas.h"
#include "views/StrataGrids.h"

#include <QDialog>

#include <memory>

class MainState;
class QPushButton;

namespace ui {
class GridView;
}

namespace views {

class frmStrata2 : public QDialog {
    Q_OBJECT
public:
    explicit frmStrata2(const MainState& main, QWidget* parent = nullptr);

    ui::GridModel grid{3, 28, 2, 1};
    ui::GridView* MSFG = nullptr;
    QPushButton *cmdAddRow = nullptr, *cmdDelRow = nullptr, *cmdCheck = nullptr;
    StrataAreaBoxes areas;
    StrataState state;

    void Initl();
    void cmdAddRow_Click();
    void cmdDelRow_Click();
    void cmdCheck_Click() {}
    void MSFG_KeyPress(int& keyAscii);
    void MSFG_KeyDown(int& keyCode, int shift);
    void MSFG_SelChange();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    const MainState& main_;
    std::unique_ptr<StrataKeys> keys_;
    bool edited_ = false;   // a key has been typed into the grid
};

} // namespace views

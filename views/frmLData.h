#pragma once
// "Data in Excel Format": the section parameter table of a chainage range,
// edited with its keys, written back with Update (the marked cells of the
// marked rows, in one transaction) and exported as RData.csv.
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"
#include "views/ParameterKeys.h"
#include "views/ParameterTable.h"

#include <QDialog>

class MainState;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class GridView;
}

namespace views {

class frmLData : public QDialog {
    Q_OBJECT
public:
    frmLData(db::Database& db, MainState& main, QWidget* parent = nullptr);

    QLabel *lblFrom = nullptr, *lblTo = nullptr;   // lbl(0), lbl(1)
    QComboBox *cboFrChn = nullptr, *cboToChn = nullptr;
    QPushButton *cmdShow = nullptr, *cmdUpdate = nullptr, *cmdExport = nullptr, *cmdClose = nullptr;
    ui::GridModel grid{3, pcol::Count, 2, 1};
    ui::GridView* MSFG = nullptr;
    QProgressBar* pbr1 = nullptr;

    // The grid laid out, the range boxes filled and preset from the last
    // statement's range, then Show.
    void Form_Load();
    void cmdShow_Click();
    void cmdUpdate_Click();
    void cmdExport_Click();
    void cmdClose_Click();
    void MSFG_KeyPress(int& keyAscii);
    void MSFG_KeyDown(int& keyCode, int shift);
    void MSFG_RowColChange();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    db::Database& db_;
    MainState& main_;
    std::unique_ptr<ParameterKeys> keys_;
    // A key has changed the grid since the last Show or Update: Esc then no
    // longer closes the window.
    bool edited_ = false;
};

} // namespace views

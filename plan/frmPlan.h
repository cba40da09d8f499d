#pragma once
// "For Plan of Road": the apex table of the road (label, chainage and fore
// bearing of every apex, with distances, back bearings and the deflection and
// included angles derived from them), typed in edit mode with the grid's key
// rules, taken from a polyline picked in the drawing or from a KML path, and
// saved into table Plan. From it the plan is drawn into LRod with the settings
// frame, every surveyed reading is placed as a 3D point, and the table goes
// into the bearing statement workbook. The window's grid is the working copy
// of Plan: it is built from the table when the window loads and dropped when
// it closes.
#include "core/MainState.h"
#include "plan/PlanDrawing.h"
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace ui {
class GridView;
}

namespace plan {

class frmPlan : public QDialog {
    Q_OBJECT
public:
    frmPlan(db::Database& project, MainState& main, QWidget* parent = nullptr);
    ~frmPlan() override;

    // ---- controls ----------------------------------------------------------------------------
    QTabWidget* SSTab1 = nullptr;        // "Bearing Table", "Data Table"
    ui::GridView* MSFG = nullptr;        // the apex grid
    ui::GridView* MSFG1 = nullptr;       // the data table: heads over one empty row
    QGroupBox* fraRW = nullptr;          // "Road Width": usable in edit mode only
    std::array<QCheckBox*, 3> chkFix{};  // "Fix Width", "Fix Carrage Width", "Fix Acq.Land Width"
    QLineEdit* txtRoadWidth = nullptr;
    std::array<QLineEdit*, 3> txtCol{};  // "Road Ln Color:" of the road, carriageway and land lines
    QLineEdit* txtCarrage = nullptr;     // carriageway width for the drawing
    QLineEdit* txtAqLand = nullptr;      // land width for the drawing
    std::array<QCheckBox*, 3> chkGLD{};  // "Dotted Road Width Line" (read by nothing)
    QLineEdit* txtSpeed = nullptr;       // design speed, "60"
    QLineEdit* txtRadius = nullptr;      // radius, "100"
    QPushButton* cmdDS = nullptr;        // "...": the design tables
    QWidget* ff2 = nullptr;              // view-mode bar
    QPushButton *cmdEdit = nullptr, *cmdExport = nullptr, *cmdOthers = nullptr, *cmd3D = nullptr,
                *cmdExit = nullptr;
    QWidget* ff1 = nullptr;              // edit-mode bar
    QPushButton *cmdSave = nullptr, *Command1 = nullptr, *cmdDelRow = nullptr, *cmdInsRow = nullptr,
                *cmdCancel = nullptr, *cmdGetData = nullptr;
    QPushButton* cmdSet = nullptr;       // "Set && Draw": view mode only
    QProgressBar* pbr = nullptr;
    // The settings frame of the drawing.
    QGroupBox* fSet = nullptr;
    QLineEdit *txtXCor = nullptr, *txtYCor = nullptr, *txtPLName = nullptr;
    QPushButton* cmdPick = nullptr;
    QLineEdit *txtTXCor = nullptr, *txtTYCor = nullptr;
    QPushButton* cmdPickT = nullptr;
    QLineEdit *txtSiz = nullptr, *txtLenLine = nullptr;
    QComboBox *cboFrom = nullptr, *cboTo = nullptr, *cboScale = nullptr, *cboHScale = nullptr;
    QLineEdit* txtNorth = nullptr;
    QCheckBox *chkApex = nullptr, *chkDet = nullptr;
    QLineEdit* txtApex = nullptr;
    QPushButton *cmdCan = nullptr, *cmdDraw = nullptr, *cmdConnect = nullptr;

    ui::GridModel& apexGrid() { return apex_; }
    bool editMode() const { return editing_; }

    // ---- handlers ----------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    // The apex grid from Plan (FrshData) with its derived columns (CalMsfg).
    void FrshData();
    void CalMsfg();
    void Data2();
    void Enb();   // edit mode
    void Dsb();   // view mode
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdCan_Click();
    void cmdInsRow_Click();
    void cmdDelRow_Click();
    void cmdGetData_Click();
    void cmdDS_Click();
    void cmdOthers_Click();
    void cmdExit_Click();
    void MSFG_KeyDown(int& keyCode, int shift);
    void MSFG_KeyPress(int& keyAscii);
    void cmdSet_Click();
    void cmdSet_KeyPress(int& keyAscii);
    void cboFrom_Click();
    void cboTo_Click();
    void cmdConnect_Click();
    void cmdPick_Click();
    void cmdPickT_Click();
    void cmdDraw_Click();
    void Command1_Click();   // Get PLine
    void cmd3D_Click();
    void cmdExport_Click();

    // The settings frame's values as the Draw command reads them.
    PlanSettings drawSettings() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildLayout();
    void connectHandlers();
    void enterKey(int row, int col);
    void nextRowFromBackBearing(int row);
    // The apex grid's columns as wide as their headings and values.
    void fitApexColumns();
    void nextRowFromIncluded(int row);
    void pickPoint(const QString& prompt, QLineEdit* x, QLineEdit* y);
    void report(const QString& message);

    db::Database& project_;
    MainState& main_;
    ui::GridModel apex_;
    ui::GridModel data_;
    bool editing_ = false;
    bool loadComplete_ = true;   // Plan was read whole: Save may rewrite it
};

} // namespace plan

#pragma once
// "Orvane Station": the total-station survey window. A point file is read into
// the survey's points (Orgn); the centre line comes from the points of one
// remark or from a 3D polyline picked in the drawing; stations, section points
// and their levels are generated and replace the project's sections and plan,
// or cross lines picked in the drawing give the readings and the grids are
// written into the project. It also draws the survey and its plan into the
// drawing that is current.
//
// Every command that replaces stored rows asks first and stores all of them in
// one transaction; its message comes after the commit. After the project's
// sections changed, the hook sectionsReplaced tells the main window.
#include "core/MainState.h"
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"
#include "survey/OffsetList.h"
#include "survey/SurveyRows.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace ui {
class GridView;
}

namespace survey {

class frmTostn : public QDialog {
    Q_OBJECT
public:
    frmTostn(db::Database& db, MainState& main, QWidget* parent = nullptr);
    ~frmTostn() override;

    // Tabs of sst.
    enum { TabFileData = 0, TabCentreLine, TabFieldBook };
    // Tabs of SSTab1.
    enum { TabFromDrawing = 0, TabFromCsv };

    // --- controls ----------------------------------------------------------------
    QPushButton* btnFlselect = nullptr;  // " Select File"
    QLabel* lblFN = nullptr;             // the chosen file
    QPushButton* cmdShowDwg = nullptr;   // "DWG"
    QPushButton* cmdPlan = nullptr;      // "PLAN"
    QLineEdit* txtStChn = nullptr;       // starting chainage of a picked centre line
    // Frame5 "Center Line".
    std::array<QRadioButton*, 2> optCen{};  // "Remark Line", "Select Line from Drawing"
    QComboBox* cboRem = nullptr;         // remark of the centre-line points
    QPushButton* cmdGetLine = nullptr;   // "1. Get 3D Poly Line"
    QComboBox* cboChn = nullptr;         // "Chainage Round :"
    QLineEdit* txtMN = nullptr;          // "Min.Dist"
    // SSTab1: "From Drawing/DXF" and "From .CSV file".
    QTabWidget* SSTab1 = nullptr;
    QPushButton* cmdCSect = nullptr;     // "2. CSect"
    QPushButton* cmdTrans = nullptr;     // "3. UpDate"
    QLineEdit* txtChIn = nullptr;        // "Chainage Interval"
    QCheckBox* chkZ = nullptr;           // distances with the level difference
    QCheckBox* chkCenZ = nullptr;        // "Center According to LSection." (read by nothing)
    std::array<QRadioButton*, 2> optOff{};  // "Distance", "Interval"
    QLineEdit* txtp = nullptr;           // offset or interval
    QLineEdit* txtNp = nullptr;          // number of intervals
    std::array<QRadioButton*, 3> optSd{};   // "Both", "Right", "Left"
    QPushButton* btnAdd = nullptr;       // ">>"
    QPushButton* cmdDel = nullptr;       // "<<"
    QPushButton* cmdCL = nullptr;        // "Clear List"
    QListWidget* lst7 = nullptr;         // the offset list
    std::array<QRadioButton*, 3> optType{}; // [1] "Middle Points", [2] "M. P. Including Center Points"
    std::array<QRadioButton*, 5> optLC{};   // least count "1" ... "0.005"
    QPushButton* cmdCreate = nullptr;    // "2. Create && Transfer"
    QLabel* lbll = nullptr;              // "Please Wait..." and the lines read
    // sst: "File Data", "Center Line", "Field Book".
    QTabWidget* sst = nullptr;
    std::array<ui::GridView*, 3> MSFG{}; // views of grids 0 to 2
    // fraDWG "Create Drawing".
    QGroupBox* fraDWG = nullptr;
    std::array<QRadioButton*, 2> optLayer{}; // "Standard 6 Layers", "Different Layers"
    std::array<QLineEdit*, 6> txtLayer{};
    QPushButton* cmdDWG = nullptr;       // "Create DWG"
    QPushButton* cmdCancel = nullptr;    // "Cancel" (Esc)
    QComboBox* cboCenter = nullptr;      // "Center Line Remark"
    QCheckBox* chkCross = nullptr;       // "Possible CrossSection" (read by nothing)
    QLineEdit* txtMx = nullptr;          // "Max. Distance:" (read by nothing)
    QListWidget* lstLayers = nullptr;    // remark codes with a tick box each
    QProgressBar* pbr = nullptr;

    // The five grids: points, centre line, sections, remark points (hidden)
    // and the drawing's candidates MSFGT (hidden).
    std::array<ui::GridModel, 4> grid;
    ui::GridModel gridT;

    // --- window state ------------------------------------------------------------
    QString FlName;          // the chosen point file
    float LstCnt = 0;        // least count taken at the last import
    bool DifLyr = false;     // "Different Layers" at the last drawing
    survey::OffsetList offsets;   // what lst7 shows

    // --- handlers ----------------------------------------------------------------
    // Lays the grids out and shows the stored stations in the centre-line grid.
    void Form_Load();
    void MSFG_DblClick(int index);
    void MSFG_KeyDown(int index, int& keyCode, int shift);
    void btnFlselect_Click();
    // Reads FlName into Orgn and the point grid and refills the remark lists.
    void Filedata();
    void optCen_Click(int index);
    void btnAdd_Click();
    void cmdDel_Click();
    void cmdCL_Click();
    void lst7_DblClick();
    void lst7_KeyDown(int& keyCode, int shift);
    void optOff_Click(int index);
    void txtNp_Change();
    void cmdCreate_Click();
    void cmdGetLine_Click();
    void cmdCSect_Click();
    void cmdTrans_Click();
    void cmdShowDwg_Click();
    void cmdCancel_Click();
    void cmdDWG_Click();
    void cmdPlan_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void showOffsets();
    void fillRemarkLists(const QStringList& remarks);
    // Tells the main window that the project's sections changed.
    void sectionsChanged();

    db::Database& db_;
    MainState& main_;
    QString dialogFile_;                 // the open dialog's file name, kept between choices
    std::vector<survey::OrgnRow> points_; // the points of the last import, as stored in Orgn
};

} // namespace survey

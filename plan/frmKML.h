#pragma once
// "Import Data from Google Earth .kml file": a road path drawn as a KML path
// read into a grid of points, calculated (UTM coordinates in the first point's
// zone, distances, chainages from the start chainage, bearings) and kept in
// table LLNED; Update makes the path's chainages the apexes of table Plan and
// refills the plan window's apex grid; Ctrl+Enter on Calculate writes the path
// out as Plan.kml, on Update the two coordinate lists.
#include "core/MainState.h"
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ui {
class GridView;
}

namespace plan {

class frmKML : public QDialog {
    Q_OBJECT
public:
    // `planGrid`: the plan window's apex grid that Update refills (none: no refill).
    frmKML(db::Database& project, MainState& main, ui::GridModel* planGrid, QWidget* parent = nullptr);
    ~frmKML() override;

    QPushButton* cmdOpen = nullptr;     // "Browse .KML file"
    QLineEdit* txtFName = nullptr;
    QCheckBox* chkAppend = nullptr;     // "Append Data"
    QLabel* lbl = nullptr;              // "Starting Chn:"
    QLineEdit* txtSChn = nullptr;       // "00-000"
    QPushButton* cmdOK = nullptr;       // "Calculate"; Ctrl+Enter: the KML export
    QPushButton* cmdUpdate = nullptr;   // "Update"; Ctrl+Enter: the coordinate lists
    QPushButton* cmdClose = nullptr;    // "Close"
    ui::GridView* MSFG = nullptr;
    QProgressBar* pbr = nullptr;

    ui::GridModel& pointGrid() { return points_; }

    void Form_Load();
    void cmdOpen_Click();
    void MSFG_KeyPress(int& keyAscii);
    void cmdOK_Click();
    void cmdOK_KeyPress(int& keyAscii);
    void cmdUpdate_Click();
    void cmdUpdate_KeyPress(int& keyAscii);
    void cmdClose_Click();

private:
    void report(const QString& message);

    db::Database& project_;
    MainState& main_;
    ui::GridModel* planGrid_;
    ui::GridModel points_;
};

} // namespace plan

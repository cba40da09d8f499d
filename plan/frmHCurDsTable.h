#pragma once
// "Horizontal Curve Design Table": the curve that the horizontal-curve window
// hands over, set out as offsets from the tangent along the transition (with
// the superelevation and road width at each point) and from the long chord
// along the circular arc, exported as a comma-separated file named by the
// layer text, and drawn into LRod on that layer.
#include "core/MainState.h"
#include "plan/SettingOut.h"
#include "plan/TransitionCurve.h"
#include "platform/ui/GridModel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class GridView;
}

namespace plan {

class frmHCurDsTable : public QDialog {
    Q_OBJECT
public:
    // `labels`: what Design Table sets; `curve`: the horizontal-curve window's
    // own texts that this window reads (apex chainage, shift, distances, angles).
    frmHCurDsTable(const DesignTableLabels& labels, const CurveTexts& curve, MainState& main,
                   QWidget* parent = nullptr);
    ~frmHCurDsTable() override;

    QLabel *lblRadius = nullptr, *lblLs = nullptr, *lblLc = nullptr, *lblSElev = nullptr, *lblNorCamber = nullptr,
           *lblRW = nullptr, *lblJiva = nullptr, *lblSC = nullptr, *lblEC = nullptr, *lblNC = nullptr, *lblBB = nullptr,
           *lblFB = nullptr;
    QComboBox* cboCurInterval = nullptr;   // "Offset Interval :"
    QComboBox* cboEW = nullptr;            // "Extra Width :"
    QLineEdit* txtLyr = nullptr;           // "Layer :" of "CAD Plotting"
    QLineEdit* txtSiz = nullptr;           // "Text Size :"
    QPushButton *cmdDesign = nullptr, *cmdExport = nullptr, *cmdSElev = nullptr, *cmdDraw = nullptr;
    ui::GridView* MSFG = nullptr;          // transition: offsets from the tangent
    ui::GridView* MSFG1 = nullptr;         // circular arc: offsets from the long chord

    ui::GridModel& transitionGrid() { return transition_; }
    ui::GridModel& circularGrid() { return circular_; }

    void Form_Load();
    void cmdDesign_Click();
    void cmdExport_Click();
    void cmdSElev_Click();
    void cmdDraw_Click();

private:
    SettingOutInputs inputs() const;

    CurveTexts curve_;
    MainState& main_;
    ui::GridModel transition_;
    ui::GridModel circular_;
};

} // namespace plan

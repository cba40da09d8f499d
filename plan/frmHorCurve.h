#pragma once
// "Horizontal Curve Design.": the register of horizontal curves (table HCur),
// one curve for every apex between the first and the last of the plan. It
// opens on the first curve; the record buttons move through the register,
// New and Edit lead to edit mode, where Calculate designs the curve at the
// apex (a circular arc between two transitions) and Save stores the curve on
// screen. Design Table hands the last calculated curve to the setting-out
// table.
#include "core/MainState.h"
#include "plan/CurveRecord.h"
#include "plan/TransitionCurve.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plan {

class frmHorCurve : public QDialog {
    Q_OBJECT
public:
    frmHorCurve(db::Database& project, MainState& main, QWidget* parent = nullptr);
    ~frmHorCurve() override;

    QLineEdit* txtCNo = nullptr;             // "Curve Number:"
    QWidget* fraNEDX = nullptr;              // browse mode: New, Edit, Close
    QPushButton *cmdNew = nullptr, *cmdEdit = nullptr, *cmdExit = nullptr;
    QWidget* fraSc = nullptr;                // edit mode: Save, Cancel
    QPushButton *cmdSave = nullptr, *cmdCancel = nullptr;
    QWidget* fraRec = nullptr;
    std::array<QPushButton*, 4> cmdRec{};    // "|<", "<", ">", ">|"
    QLineEdit *txtRadius = nullptr, *txtFB1 = nullptr, *txtFB2 = nullptr, *txtV = nullptr, *txtApexChn = nullptr,
              *txtRW = nullptr, *txtNCam = nullptr;
    QCheckBox* chkLsFormula = nullptr;       // "Check Ls=2.15*V*V/R also"
    QLabel *lblAngle = nullptr, *lblLs = nullptr, *lblS = nullptr, *lblTs = nullptr, *lblEs = nullptr,
           *lblThita = nullptr, *lblDc = nullptr, *lblLc = nullptr, *lblK = nullptr, *lblSC = nullptr,
           *lblEC = nullptr, *lblNC = nullptr, *lblNCCaption = nullptr;
    QPushButton* cmdCal = nullptr;           // Calculate: edit mode only
    QPushButton* cmdDesign = nullptr;        // "Design Table"

    bool editMode() const { return editing_; }

    void Form_Load();
    void Form_Activate();
    void ShowRec();
    void cmdRec_Click(int index);
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void cmdCal_Click();
    void cmdDesign_Click();
    void Enb();
    void Dsb();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildLayout();
    // The register's recordset; raises the failure of opening it.
    db::Recordset& register_();
    CurveLabels labels() const;
    void setLabels(const CurveLabels& l);
    CurveBoxes boxes() const;
    void setBoxes(const CurveBoxes& b);
    void recordMoved();

    db::Database& project_;
    MainState& main_;
    db::Recordset rs_;
    QString openError_;
    bool newRecord_ = false;
    bool editing_ = false;
    CurveDesign design_;
};

} // namespace plan

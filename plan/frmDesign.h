#pragma once
// "Designs...": the designer's reference card for horizontal curves: the
// superelevation e = V² / (225 R) for a speed and a radius (in percent on
// Calculate, as a ratio when either box is left), the design speeds by road
// class and terrain (a click on a speed puts it into V), and the minimum radii
// by speed and terrain. It reads and writes no project data.
#include "platform/ui/GridModel.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class GridView;
}

namespace plan {

class frmDesign : public QDialog {
    Q_OBJECT
public:
    explicit frmDesign(QWidget* parent = nullptr);
    ~frmDesign() override;

    QGroupBox* fSupElev = nullptr;   // "Superelevation"
    QLineEdit* txtV = nullptr;       // "V ="
    QLineEdit* txtR = nullptr;       // "R ="
    QLineEdit* txte = nullptr;       // "e =", locked
    QPushButton* cmdCal = nullptr;   // "&Calculate"
    ui::GridView* MSFG = nullptr;    // design speeds
    ui::GridView* MSFG1 = nullptr;   // minimum radii

    void Form_Load();
    void cmdCal_Click();
    void txtV_LostFocus();
    void txtR_LostFocus();
    void MSFG_Click();

private:
    ui::GridModel speeds_;
    ui::GridModel radii_;
};

} // namespace plan

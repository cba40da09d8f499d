#pragma once
// The crust cases "Layers (Grades)": the list of chainages from which the road
// is built to a crust case (the Tno 1 rows of Othr), its edit cycle, Attach
// (each section's formation level becomes its ground level plus its case's
// thickness) and Exit (the case thicknesses into a small file).
#include "layers/CrustCases.h"
#include "platform/ui/GridModel.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MainState;

namespace db {
class Database;
}
namespace ui {
class GridView;
}

namespace layers {

class frmLayers : public QDialog {
    Q_OBJECT
public:
    frmLayers(db::Database& db, MainState& main, QWidget* parent = nullptr);

    ui::GridModel grid;            // the crust-case list
    ui::GridModel conditions;      // the reference table of road conditions
    ui::GridView* MSFG = nullptr;
    ui::GridView* MSFG2 = nullptr;
    std::array<QLabel*, 8> lbl{};              // the code legend "1. Case - A" ... "8. New Alignment"
    QLabel* lblCodes = nullptr;                // "Codes"
    std::array<QLineEdit*, 7> txtG{};          // thickness of cases A to G, mm
    QWidget* ff2 = nullptr;   // view mode: Edit, Attach, Exit
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdAttach = nullptr;
    QPushButton* cmdExit = nullptr;
    QWidget* ff1 = nullptr;   // edit mode: Save, Del-Row, Insert-Row, Cancel
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelRow = nullptr;
    QPushButton* cmdAddRow = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void Enb();
    void Dsb();
    bool editMode() const;
    layers::CaseBoxes caseBoxes() const;

    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdAddRow_Click();
    void cmdDelRow_Click();
    void cmdAttach_Click();
    void cmdExit_Click();
    void MSFG_KeyDown(int& keyCode, int shift);
    void MSFG_KeyPress(int& keyAscii);

protected:
    // Esc presses Cancel in edit mode.
    void keyPressEvent(QKeyEvent* e) override;

private:
    db::Database& db_;
    MainState& main_;
};

} // namespace layers

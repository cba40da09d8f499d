#pragma once
// "G.R.L. & F.R.L.'s of ROAD.": the stored readings of the sections of a
// chainage range listed with their ground or formation levels, copied into a
// workbook, and, from the hidden "Field Book" frame (Ctrl+Enter on
// "Goto&Excel"), a levelling field book generated from the list.
#include "levels/FieldBook.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <array>
#include <functional>

class MainState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class GridModel;
class GridView;
} // namespace ui

namespace levels {

class frmRls : public QDialog {
    Q_OBJECT
public:
    frmRls(db::Database& db, MainState& main, QWidget* parent = nullptr);

    QComboBox* cboFrChn = nullptr;
    QComboBox* cboToChn = nullptr;
    std::array<QRadioButton*, 2> optRL{};   // (1) "GRL", (0) "FRL"
    QPushButton *cmdShow = nullptr, *cmdExcel = nullptr, *cmdExit = nullptr, *cmdFB = nullptr;
    ui::GridView* MSFG = nullptr;
    QProgressBar* pbr1 = nullptr;
    // The "Field Book" frame.
    QGroupBox* fff = nullptr;
    QLineEdit* txtTBM = nullptr;
    QComboBox* Combo1 = nullptr;   // height of staff
    QComboBox* cboHD = nullptr;    // max. horizontal distance
    QLineEdit* txtBS = nullptr;
    QLineEdit* txtNCP = nullptr;
    QCheckBox* chkClose = nullptr;
    QCheckBox* chkChnCol = nullptr;
    QGroupBox* Frame1 = nullptr;   // "CSV File" / "Excel", never shown
    QPushButton* cmdOK = nullptr;

    // The source of the field book's random sights (the clock; tests seed it).
    std::function<RandomSource()> randomSource = [] { return RandomSource::fromClock(); };

    ui::GridModel& grid();

    void Form_Load();
    void cmdShow_Click();
    void cmdExcel_Click();
    // Ctrl+Enter (10) on "Goto&Excel": shows or hides the "Field Book" frame.
    void cmdExcel_KeyPress(int keyAscii);
    void cmdExit_Click() { accept(); }
    void cmdFB_Click();
    void cmdOK_Click();
    void MSFG_KeyDown(int& keyCode, int shift);

private:
    FieldBookInputs fieldBookInputs() const;

    db::Database& db_;
    MainState& main_;
};

} // namespace levels

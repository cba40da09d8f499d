#pragma once
// "Hollage (Lead Statement) ": where the fill of each stretch comes from. The
// statement window copies its chainage rows into the grid MSFG and shows this
// window modally; the Settings frame takes the statement's totals, the soft and
// useable percentages and the lead distances, Calculate runs the lead passes,
// and the grid goes out as a CSV file or a workbook named after the
// statement's range.
#include "core/MainState.h"
#include "core/StatementRange.h"
#include "statements/EarthworkStatement.h"
#include "statements/LeadDistances.h"
#include "statements/LeadStatement.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
namespace ui {
class GridView;
}

namespace stmt {

class frmHollage : public QDialog {
    Q_OBJECT
public:
    // `statement` and its "Cutting w/o Gutter Area" are the statement window's,
    // `range` its From and To boxes (the export names).
    frmHollage(const stmt::EarthworkStatement& statement, bool chkCutArea, const core::ChainageRange& range,
               MainState& main, QWidget* parent = nullptr);

    // --- controls ----------------------------------------------------------------
    QPushButton* cmdSet = nullptr;      // "&Set && Calculate"
    QPushButton* cmdExport = nullptr;   // "&Export (csv)"
    QPushButton* cmdExpExl = nullptr;   // "Export (xls)"
    QPushButton* cmdExit = nullptr;     // "&Close"
    QLineEdit* txtBrw = nullptr;        // "Barrow Qty ="
    ui::GridView* MSFG = nullptr;
    QProgressBar* pbr1 = nullptr;
    QFrame* f1 = nullptr;               // "Settings"
    QLabel* lblF = nullptr;             // "Total Filling ="
    QLabel* lblC = nullptr;             // "Total Cutting ="
    QLineEdit* txtSoft = nullptr;       // "Soft Strata % ="
    QLabel* lblSS = nullptr;
    QLineEdit* txtUse = nullptr;        // "Useable % From Soft Strata ="
    QLabel* lblUS = nullptr;
    QLineEdit* txt = nullptr;           // a new lead distance in km
    QPushButton* cmdAdd = nullptr;      // "&Add"
    QListWidget* lst1 = nullptr;        // lead distances in km
    QPushButton* cmdCal = nullptr;      // "&Calculate"

    stmt::LeadDistances leads;

    // --- handlers ----------------------------------------------------------------
    void Form_Load();   // MsfgRef: the grid's header for the lead distances
    void cmdSet_Click();
    void cmdSet_KeyPress(int& keyAscii);
    void cmdCal_Click();
    void cmdAdd_Click();
    void lst1_KeyDown(int& keyCode, int shift);
    void txtSoft_LostFocus();
    void txtUse_LostFocus();
    void MSFG_KeyPress(int& keyAscii);
    void MSFG_KeyDown(int& keyCode, int shift);
    void MSFG_SelChange();
    void cmdExport_Click();
    void cmdExpExl_Click();
    void cmdExit_Click();

private:
    void buildControls();
    void listLeads();
    stmt::LeadSettings settings() const;

    const stmt::EarthworkStatement& statement_;
    bool chkCutArea_;
    core::ChainageRange range_;
    MainState& main_;
};

} // namespace stmt

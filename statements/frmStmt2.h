#pragma once
// "Camber Correction.": the camber-correction statement of a chainage range,
// built as the window opens for the range of the last earthwork statement,
// with its distance override (F2), its workbook and the area detail file.
#include "core/MainState.h"
#include "core/StatementRange.h"
#include "platform/db/Database.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
namespace ui {
class GridView;
}

namespace stmt {

class frmStmt2 : public QDialog {
    Q_OBJECT
public:
    frmStmt2(db::Database& db, MainState& main, QWidget* parent = nullptr);

    // --- controls ----------------------------------------------------------------
    QComboBox* cboFrChn = nullptr;   // "From Chn."
    QComboBox* cboToChn = nullptr;   // "To Chn."
    QComboBox* cboDigit = nullptr;   // "Number of Digits for Area"
    QPushButton* cmdShow = nullptr;  // "&Show"
    QPushButton* cmdExp = nullptr;   // "&Export"
    QPushButton* cmdExit = nullptr;  // "E&xit"
    ui::GridView* MSFGS = nullptr;
    QProgressBar* pbr1 = nullptr;
    QGroupBox* Frame3 = nullptr;     // "EXPORT"
    QCheckBox* chkGFrl = nullptr;    // "With Grl && Frl"
    QCheckBox* chkGutter = nullptr;  // "With Gutter Area"
    QCheckBox* chkIgnor = nullptr;   // "Ignor Zero Qty"
    QCheckBox* chkLayer = nullptr;   // "With Layer" (hidden)
    QPushButton* cmdExport = nullptr;   // "&Export to Excel"
    QPushButton* cmdDetail = nullptr;   // "&Detail CSV File"

    // The range of the From and To boxes for a command: both ends read as
    // chainages in the project's form and shown so, or nothing after the
    // refusal naming the box is shown (stmt::readRange).
    std::optional<core::ChainageRange> range();

    // --- handlers ----------------------------------------------------------------
    // Lays the grid out, fills the range boxes (the last statement's range,
    // else every chainage) and shows the statement.
    void Form_Load();
    void cmdShow_Click();
    void cmdExp_Click();
    void cmdExit_Click();
    void MSFGS_KeyDown(int& keyCode, int shift);
    void cmdExport_Click();
    void cmdDetail_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();

    db::Database& db_;
    MainState& main_;
};

} // namespace stmt

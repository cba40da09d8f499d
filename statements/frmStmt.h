#pragma once
// "Statement": the earthwork statement of a chainage range. The range boxes,
// the statement options, the statement grid MSFGS with its totals, and three
// frames shown on request: the exports (workbook and area detail file), the
// saved ranges (ssg.zq1) and the quantity and rate abstract (Rate.qz1). It
// hands its rows to the haulage window, opens the layer statement and, when it
// closes, posts its cutting and filling totals to the main window.
//
// While it is open its From and To boxes are the statement range that other
// windows read (core::statementRange).
#include "core/MainState.h"
#include "core/StatementRange.h"
#include "platform/db/Database.h"
#include "statements/DistanceOverride.h"
#include "statements/EarthworkStatement.h"
#include "statements/RateAbstract.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui {
class GridView;
}

namespace stmt {

class frmStmt : public QDialog {
    Q_OBJECT
public:
    frmStmt(db::Database& db, MainState& main, QWidget* parent = nullptr);
    ~frmStmt() override;

    // --- controls ----------------------------------------------------------------
    QComboBox* cboFrChn = nullptr;   // "From Chn."
    QComboBox* cboToChn = nullptr;   // "To Chn."
    QComboBox* cboDigit = nullptr;   // "Number of Digits for Area"
    // "Filling Qty:", "Cutting W/o Gutter:", "Gutter Qty:", "Cutting With Gutter:"
    std::array<QLabel*, 4> lblFQ{};
    QCheckBox* chkCutArea = nullptr;     // "Cutting w/o Gutter Area"
    QCheckBox* chkSkip = nullptr;        // "Skip Null Cross Section"
    QCheckBox* chkCamberCorr = nullptr;  // "with Camber Correction"
    QCheckBox* chkImagine = nullptr;     // "Create Imaginery C/S"
    QPushButton* cmdShow = nullptr;      // "&Show"; Ctrl+Enter: the side layout
    QPushButton* cmdSet = nullptr;       // "...": the saved ranges
    QPushButton* cmdExp = nullptr;       // "&Export": the export frame
    QPushButton* cmdHollage = nullptr;   // "&Haulage"
    QPushButton* cmdLayer = nullptr;     // "&Layer"
    QPushButton* cmdExit = nullptr;      // "E&xit"
    ui::GridView* MSFGS = nullptr;       // over statement.MSFGS
    QProgressBar* pbr1 = nullptr;
    // Export frame "EXPORT".
    QGroupBox* Frame3 = nullptr;
    QCheckBox* chkGFrl = nullptr;        // "With Grl && Frl"
    QCheckBox* chkFill = nullptr;        // "Filling Qty."
    QCheckBox* chkCut = nullptr;         // "Cutting Qty."
    QCheckBox* chkGutter = nullptr;      // "Gutter Qty."
    QCheckBox* chkWithFormula = nullptr; // "With Formula"
    QCheckBox* chkCamCor = nullptr;      // "With Camber Correction"
    QCheckBox* chkLayer = nullptr;       // "With Layer" (hidden)
    QPushButton* cmdExport = nullptr;    // "&Export to Excel"
    QPushButton* cmdDetail = nullptr;    // "&Detail CSV File"
    // Saved ranges frame "Statements".
    QGroupBox* fraSet = nullptr;
    ui::GridView* MSFG2 = nullptr;
    QWidget* fraSpList = nullptr;
    QComboBox* cboFr = nullptr;
    QComboBox* cboTo = nullptr;
    QPushButton* cmdAdd = nullptr;       // "Add to   List.."
    QPushButton* cmdSetOK = nullptr;     // "&OK"
    // Rate abstract frame "Qty Rate && Amount": quantities 0..3, rates 4..7,
    // amounts 8..11, total 20 (the other places are not used).
    QGroupBox* fQty = nullptr;
    std::array<QLineEdit*, 21> txtQRA{};
    QPushButton* cmdOK = nullptr;

    // The statement the grid shows, and the abstract the frame shows.
    stmt::EarthworkStatement statement;
    stmt::RateAbstract abstract;

    // The range of the From and To boxes as other windows take it: in the
    // project's form when both texts are chainages, else as the boxes hold it.
    core::ChainageRange range() const;
    // The range of the From and To boxes for a command: both ends read as
    // chainages in the project's form and shown so (core::checkRange), or
    // nothing after the refusal naming the box is shown.
    std::optional<core::ChainageRange> checkedRange();

    // --- handlers ----------------------------------------------------------------
    // Lays the grid out, fills the range boxes (range restored from sst.zq1),
    // shows the statement and lists the saved ranges.
    void Form_Load();
    // Exit's and the close box's step: the totals to the main window.
    void Form_Unload();
    void cmdShow_Click();
    void cmdShow_KeyPress(int& keyAscii);
    void chkCutArea_Click();
    void chkCamberCorr_Click();
    void cmdExp_Click();
    void cmdSet_Click();
    void cmdSetOK_Click();
    void cmdAdd_Click();
    void cmdLayer_Click();
    void cmdHollage_Click();
    void cmdExit_Click();
    void cmdExport_Click();
    void cmdDetail_Click();
    void MSFGS_KeyDown(int& keyCode, int shift);
    // The quantities of the abstract from the Total row (and the amounts).
    void QRA();
    // A rate typed: the amounts and the total again.
    void txtQRA_Change(int index);
    void cmdOK_Click();

protected:
    void done(int result) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    stmt::StatementOptions options() const;
    void showAbstract();
    // Stores a distance override typed in the grid; when it cannot be stored
    // the cell is put back.
    void storeOverride(const std::optional<stmt::DistanceOverride>& o, const QString& textBefore,
                       const ui::CellStyle& styleBefore);

    db::Database& db_;
    MainState& main_;
    bool unloaded_ = false;
    std::function<std::optional<core::ChainageRange>()> previousRange_;
};

} // namespace stmt

#pragma once
// The laying chart window "Laying Chart Correction...": the chart of ground
// level, formation level and layer depth at chosen offsets over a chainage
// range, its settings (the offsets, kept in AGRL.QJX of the program folder),
// its text export, and the formation raise on Ctrl+Enter at "&Correct".
#include "core/StatementRange.h"
#include "layers/LayingChart.h"

#include <QDialog>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class MainState;

namespace db {
class Database;
}
namespace ui {
class GridView;
}

namespace layers {

class frmLaying : public QDialog {
    Q_OBJECT
public:
    frmLaying(db::Database& db, MainState& main, QWidget* parent = nullptr);

    layers::LayingChart chart;   // its MSFG is the grid's model
    std::map<int, QLabel*> lbl;
    QLineEdit* txtHt = nullptr;
    QCheckBox* chkMN = nullptr;
    QLineEdit* txtHtm = nullptr;
    QComboBox* cboFrChn = nullptr;
    QComboBox* cboToChn = nullptr;
    QRadioButton* optCS = nullptr;
    QRadioButton* optAvg = nullptr;
    QPushButton* cmdSet = nullptr;
    QPushButton* cmdCorrect = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdClose = nullptr;
    ui::GridView* MSFG = nullptr;
    QProgressBar* pbr1 = nullptr;
    // The settings frame, over the middle of the window.
    QGroupBox* f1 = nullptr;
    QCheckBox* chkLast = nullptr;
    QCheckBox* chkBM = nullptr;
    QListWidget* lstOft = nullptr;
    QRadioButton* optBoth = nullptr;
    QRadioButton* optLeft = nullptr;
    QRadioButton* optRight = nullptr;
    QLineEdit* txtOft = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdOK = nullptr;

    void Form_Load();
    // The offsets list from AGRL.QJX (when it exists) and the chart's header.
    void Init1();
    void cmdClose_Click();
    void cmdSet_Click();
    void cmdAdd_Click();
    void cmdOK_Click();
    void lstOft_KeyDown(int& keyCode, int shift);
    void MSFG_KeyDown(int& keyCode, int shift);
    void txtHt_KeyPress(int& keyAscii);
    void txtHtm_KeyPress(int& keyAscii);
    void cmdCorrect_Click();
    // Character 10 (Ctrl+Enter): the formation raise.
    void cmdCorrect_KeyPress(int& keyAscii);
    void cmdExport_Click();

    QStringList offsets() const;
    // The range of the From and To boxes: both ends read as chainages in the
    // project's form and shown so, or nothing after the refusal naming the box
    // is shown (layers::readRange).
    std::optional<core::ChainageRange> range();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setOffsets(const QStringList& entries);
    void placeSettings();

    db::Database& db_;
    MainState& main_;
};

} // namespace layers

#pragma once
// "Record Alternations": road-template parameters written over a chainage
// range, the chainage shift and the four level commands, with buttons to the
// "Change/Add Records" window, the section parameter table and the
// pavement-layer window. Each command reads the stored sections afresh, works
// them out with the alteration engine and stores the result in one
// transaction; nothing is kept between openings.
#include "platform/db/Database.h"

#include <QDialog>

#include <array>

class MainState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace alter {

class frmQuery : public QDialog {
    Q_OBJECT
public:
    frmQuery(db::Database& db, MainState& main, QWidget* parent = nullptr);

    // The parameter boxes chk(0) .. chk(25) and their value controls: txt(i)
    // for 2, 3 and 6 to 23 (nullptr elsewhere), the slope combos for 0, 1, 24
    // and 25, the gutter frames for 4 and 5.
    std::array<QCheckBox*, 26> chk{};
    std::array<QLineEdit*, 24> txt{};
    std::array<QComboBox*, 2> cboFill{}, cboCut{};
    QGroupBox *fGutL = nullptr, *fGutR = nullptr;
    std::array<QRadioButton*, 2> optLGut{}, optRGut{};
    QCheckBox *chkExt = nullptr, *chkCam = nullptr, *chkPer = nullptr;
    QGroupBox* fraCam = nullptr;
    std::array<QRadioButton*, 2> optCam{};
    QPushButton *cmdTW = nullptr, *cmdCW = nullptr;
    // Range.
    QGroupBox* f1 = nullptr;
    QCheckBox* chkAll = nullptr;
    QLabel *lblFrom = nullptr, *lblTo = nullptr;   // lbl(40), lbl(39)
    QComboBox *cboFrChn = nullptr, *cboToChn = nullptr;
    QPushButton *cmdOK = nullptr, *cmdRec = nullptr, *cmdClose = nullptr;
    // Range commands.
    QGroupBox* f = nullptr;
    QPushButton *cmdChn = nullptr, *cmdGRL = nullptr, *cmdFRL = nullptr, *cmdGRLFRL = nullptr, *cmdFRLGRL = nullptr;
    QPushButton *cmdLayer = nullptr, *cmdChange = nullptr;
    QProgressBar* pbr1 = nullptr;
    QLabel* Label1 = nullptr;

    void Form_Load();
    // Parameters.
    void chk_Click(int index);
    void chkExt_Click();
    void chkCam_Click();
    void chkPer_Click();
    void optCam_Click();
    void cmdTW_Click();
    void cmdCW_Click();
    // The key filter of the value boxes: the key, or 0 to drop it.
    int txt_KeyPress(int index, int keyAscii);
    void cmdOK_Click();
    // Range.
    void chkAll_Click();
    // Range commands.
    void cmdChn_Click();
    void cmdFRL_Click();
    void cmdGRL_Click();
    void cmdGRLFRL_Click();
    void cmdFRLGRL_Click();
    // Other windows.
    void cmdRec_Click();
    void cmdLayer_Click();
    void cmdChange_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void showTicked(int from, int to);   // the boxes and, when ticked, their text boxes
    void hideBoxes(int from, int to, bool withText);
    db::Database& db_;
    MainState& main_;
};

} // namespace alter

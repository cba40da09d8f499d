#pragma once
// "Change/Add Records": readings deleted beyond a width, formation levels
// cleared, a reading inserted at an offset, berm distances, the side swap,
// the random level change, chainage texts rewritten with another number of
// kilometre digits, and the box-cutting settings with their grid. Each
// command reads the stored sections afresh, works them out with the
// alteration engine and stores the result in one transaction.
#include "alterations/BoxSettings.h"
#include "alterations/RandomLevels.h"
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class MainState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class GridView;
}

namespace alter {

class frmChange : public QDialog {
    Q_OBJECT
public:
    explicit frmChange(db::Database& db, QWidget* parent = nullptr);

    // "Chainages".
    QGroupBox* f1 = nullptr;
    QCheckBox* chkAll = nullptr;
    QLabel *lblFrom = nullptr, *lblTo = nullptr;   // lbl(1), lbl(2)
    QComboBox *cboFrChn = nullptr, *cboToChn = nullptr;
    // "Insert Offset".
    QGroupBox* FSlv = nullptr;
    std::array<QRadioButton*, 3> optI{};
    QLineEdit* txtInsert = nullptr;
    QCheckBox *chkGRL = nullptr, *chkFRL = nullptr;
    QLineEdit *txtIGrl = nullptr, *txtIFrl = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdClose = nullptr;
    // "Deletion".
    QGroupBox* fraDel = nullptr;
    QCheckBox* chkWithInsert = nullptr;
    QPushButton *cmdFRL = nullptr, *cmdDelOft = nullptr;
    std::array<QRadioButton*, 4> optDel{};
    QLineEdit* txtOft = nullptr;
    // "Randomly Change value by".
    QGroupBox* fraRndm = nullptr;
    std::array<QRadioButton*, 2> optGRL{};
    QComboBox* cboLC = nullptr;
    QLineEdit *txtMn = nullptr, *txtMx = nullptr;
    QPushButton* cmdRndCh = nullptr;
    QProgressBar* pbr2 = nullptr;
    // "Berm Widths.".
    QGroupBox* fra3 = nullptr;
    std::array<QLineEdit*, 2> txtDGNp{};
    QPushButton* cmdOk3 = nullptr;
    // "Side Change".
    QGroupBox* fra2 = nullptr;
    QPushButton* cmdSide = nullptr;
    // "Box" and its grid.
    QGroupBox* fra1 = nullptr;
    std::array<QCheckBox*, 2> chkMid{}, chkBCS{};
    std::array<QLineEdit*, 2> txtMidA{}, txtBoxLen{};
    QPushButton *cmdApply = nullptr, *cmdUpdate = nullptr;
    ui::GridModel grid{2, boxcol::Count};
    ui::GridView* MSFG = nullptr;
    // Kilometre digits.
    QComboBox* cboKmDgt = nullptr;
    QPushButton *cmdChange = nullptr, *cmdAChn = nullptr;

    // The random source of "Change"; by default seeded from the clock on each click.
    std::function<std::unique_ptr<RandomSource>()> randomSource;

    void Form_Load();
    void chkAll_Click();
    void cmdClose_Click();
    // Deletion.
    void cmdDelOft_Click();
    void cmdFRL_Click();
    // Insertion and berms.
    void chkGRL_Click();
    void chkFRL_Click();
    int txtInsert_KeyPress(int keyAscii);
    void cmdInsert_Click();
    void cmdOk3_Click();
    // Side swap, random levels, chainage texts.
    void cmdSide_Click();
    void cmdRndCh_Click();
    void cmdChange_Click();
    void cmdAChn_Click();
    // Box.
    void chkMid_Click(int side);
    void chkBCS_Click(int side);
    void cmdApply_Click();
    void cmdUpdate_Click();
    void Data1();   // the grid from the stored sections
    void MSFG_KeyPress(int& keyAscii);
    void MSFG_KeyDown(int& keyCode, int shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildLayout();
    // The range of the boxes, or nothing after the refusal of an end (alter::rangeOf).
    std::optional<RangeChoice> range();
    // Runs a command over the stored sections.
    bool run(bool withReadings, const std::function<Outcome(const std::vector<Section>&)>& command);
    void afterRenames();
    db::Database& db_;
    BoxGridKeys keys_{grid};
    // A key has changed the box grid since it was filled or its table
    // updated: Esc then no longer closes the window.
    bool edited_ = false;
};

// Shows "Change/Add Records" modally over `parent` (the main window opens it
// through openChange, refused while it edits a section).
void showChange(QWidget* parent, db::Database& db);

} // namespace alter

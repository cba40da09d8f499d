#pragma once
// "Longitudinal-Section.": the L-section of a chainage range as a table (Show,
// its export with Ctrl+Enter), the options, colours and scales of the sheet,
// the drawing of the sheet into the project's L-section drawing, the preview
// on the table's right button, and the grade-line and drain windows, whose
// picks read this window's sheet.
#include "levels/LinePick.h"
#include "lsection/LSectOptions.h"
#include "platform/db/Database.h"
#include "platform/widgets/Controls.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class MainState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace ui {
class GridModel;
class GridView;
} // namespace ui

namespace lsection {

class frmLSect : public QDialog {
    Q_OBJECT
public:
    frmLSect(db::Database& db, MainState& main, QWidget* parent = nullptr);
    ~frmLSect() override;

    // Range and table.
    QComboBox* cboFrChn = nullptr;
    QComboBox* cboToChn = nullptr;
    QPushButton* cmdShow = nullptr;
    QLineEdit* txtPLName = nullptr;
    QCheckBox* chkChn1 = nullptr;
    ui::GridView* MSFGS = nullptr;
    QProgressBar* pbr1 = nullptr;
    // Levels.
    QLabel* lblMx = nullptr;
    QLabel* lblMn = nullptr;
    QLineEdit* txtDtm = nullptr;
    // Formation and grade options.
    QCheckBox *chkFRL = nullptr, *chkCrst = nullptr, *chkGrade = nullptr, *chkNtive = nullptr;
    // Side-line options, indexed by Side.
    std::array<QCheckBox*, kSideCount> chkSide{};
    QCheckBox *chkPropGut = nullptr, *chkGut = nullptr, *chkNull = nullptr, *chkCarg = nullptr, *chkBerm = nullptr;
    // Colour boxes txtCol(0..13) (3 unused) with their spin buttons.
    std::array<QLineEdit*, 14> txtCol{};
    std::array<QScrollBar*, 14> spnCol{};
    // Drawing frame.
    QComboBox* cboHScale = nullptr;
    QLineEdit* txtVScale = nullptr;
    QCheckBox *chkGLD = nullptr, *chkFLD = nullptr, *chkKmwise = nullptr, *chkOnlyGRL = nullptr;
    QComboBox* cboPart = nullptr;
    QLabel* lblLap = nullptr;
    QLineEdit* txtLap = nullptr;
    QPushButton *cmdDrawLSect = nullptr, *cmdConnect = nullptr, *cmdFRL = nullptr, *cmdDrainage = nullptr,
                *cmdExit = nullptr;

    ui::GridModel& table();
    // The boxes and options as the table, the sheet and the preview read them.
    LSectBoxes boxes() const;
    // The layers of the side lines of the latest sheet.
    const SideLayers& sideLayers() const { return refs_; }
    // What the grade-line and drain windows read of this window's sheet.
    const levels::LSectLink& link() const { return link_; }

    // ---- handlers ----------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void cboRange_Change();   // From or To changed or clicked: the layer-name rule
    void cboHScale_Change();
    void chkFRL_Click();
    void chkCrst_Click();
    void chkGLD_Click();
    void chkFLD_Click();
    void chkSide_Click(Side side);
    void chkKmwise_Click();
    void spnCol_Change(int index);
    void cmdShow_Click();
    // Ctrl+Enter (10) on Show: the export of the table.
    void cmdShow_KeyPress(int keyAscii);
    void cmdDrawLSect_Click();
    void cmdConnect_Click();
    void cmdFRL_Click();
    // Ctrl+Enter (10) on "FRL Calculations": the drain window.
    void cmdFRL_KeyPress(int keyAscii);
    void cmdDrainage_Click();
    void cmdExit_Click() { accept(); }
    void MSFGS_KeyDown(int& keyCode, int shift);
    void MSFGS_MouseUp(int button, int shift, float x, float y);

    // The grade-line or drain window stored levels of sections.
    bool changedSections() const { return changedSections_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Show for the range and options in `b`: the table, and b's levels and
    // datum; returns why the table was not rebuilt, or "".
    QString showFor(LSectBoxes& b);
    // Show without its messages: the range of the boxes read and the table
    // of it; returns the refusal of the range or why the table was not
    // rebuilt, or "".
    QString showRange();
    // What a window opened from this one leaves to the table once it has closed.
    enum class Table {
        Kept,         // it stores nothing the table shows
        ShownAgain,   // it stores levels the table shows: Show runs again
    };
    // Back from a window opened from this one (the grade line, the drains, the
    // preview), once it has closed: levels of sections it stored are noted
    // (changedSections), the boxes are set as on activation and, per `table`,
    // the table is shown again from the project as Show shows it.
    void backFrom(bool storedLevels, Table table);
    // Puts the boxes a drawing changed back into the window.
    void takeBack(const LSectBoxes& b);
    levels::PickBoxes sheetBoxes();
    void confirmSheet(const levels::PickBoxes& b);

    db::Database& db_;
    MainState& main_;
    SideLayers refs_;
    levels::LSectLink link_;
    bool activated_ = false;
    // From the end of the load until the window is first shown (its boxes
    // measure every chainage meanwhile), or until the program is back at its
    // event loop with the window not shown.
    std::optional<ui::WaitCursor> comingUp_;
    bool changedSections_ = false;
};

} // namespace lsection

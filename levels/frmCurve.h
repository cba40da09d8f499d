#pragma once
// "Vertical Curve Design.": the apexes of the grade line as the grade-line
// window shows them, a curve length typed for each apex that gets a curve,
// the designed points in the design grid, their storing in table VCur with
// the final levels attached to the sections, and the "VCurve.csv" export.
#include "platform/db/Database.h"

#include <QDialog>

class MainState;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class GridModel;
class GridView;
} // namespace ui

namespace levels {

class frmCurve : public QDialog {
    Q_OBJECT
public:
    // `gradeLine`: the grade-line window's grid in its current state.
    frmCurve(db::Database& db, MainState& main, const ui::GridModel& gradeLine, QWidget* parent = nullptr);

    ui::GridView* MSFG1 = nullptr;   // apexes
    QLabel* lbl = nullptr;
    QComboBox* cboCI = nullptr;      // curve interval
    QPushButton *cmdDesign = nullptr, *cmdClear = nullptr, *cmdAttach = nullptr, *cmdExport = nullptr,
                *cmdClose = nullptr;
    ui::GridView* MSFG = nullptr;    // designed points
    QProgressBar* pbr1 = nullptr;

    ui::GridModel& apexGrid();
    ui::GridModel& designGrid();

    void Form_Load(const ui::GridModel& gradeLine);
    void cmdDesign_Click();
    void cmdClear_Click();
    void cmdAttach_Click();
    void cmdExport_Click();
    void cmdClose_Click() { accept(); }
    void MSFG1_KeyDown(int& keyCode, int shift);
    void MSFG1_KeyPress(int& keyAscii);
    void MSFG_KeyDown(int& keyCode, int shift);

    // Levels of sections were stored while the window was open.
    bool changedSections() const { return changedSections_; }

private:
    bool changedSections_ = false;
    db::Database& db_;
    MainState& main_;
};

// Opens the vertical-curve window modally over the grade-line window; true
// when it stored levels of sections.
bool openCurves(QWidget* parent, db::Database& db, MainState& main, const ui::GridModel& gradeLine);

} // namespace levels

#pragma once
// "Road Widths information": the carriageway, formation and null-point widths
// and levels of a chainage range, read only, exported as WidthRL.csv.
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"
#include "views/WidthsReport.h"

#include <QDialog>

class MainState;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class GridView;
}

namespace views {

class frmWidths : public QDialog {
    Q_OBJECT
public:
    frmWidths(db::Database& db, MainState& main, QWidget* parent = nullptr);

    QLabel *lblFrom = nullptr, *lblTo = nullptr;   // lbl(0), lbl(1)
    QComboBox *cboFrChn = nullptr, *cboToChn = nullptr;
    QPushButton *cmdShow = nullptr, *cmdExp = nullptr, *cmdExit = nullptr;
    ui::GridModel grid{3, wcol::Count, 2, 1};
    ui::GridView* MSFG = nullptr;
    QProgressBar* pbr1 = nullptr;

    // The grid laid out, the range boxes filled, the report of every chainage.
    void Form_Load();
    void cmdShow_Click();
    void cmdExp_Click();
    void cmdExit_Click();
    void MSFG_KeyDown(int& keyCode, int shift);

private:
    db::Database& db_;
    MainState& main_;
};

} // namespace views

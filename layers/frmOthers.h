#pragma once
// The road details register "Road-Details.": road structures (tab 0) and
// roadside features (tab 1) by chainage, kept as the Tno 2 and 3 rows of
// Othr; edited in two grids, saved as a whole and exported as text.
#include "platform/ui/GridModel.h"

#include <QDialog>
#include <array>
#include <map>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class MainState;

namespace db {
class Database;
}
namespace ui {
class GridView;
}

namespace layers {

class frmOthers : public QDialog {
    Q_OBJECT
public:
    frmOthers(db::Database& db, MainState& main, QWidget* parent = nullptr);

    std::array<ui::GridModel, 2> grid;            // structures, features
    QTabWidget* SSTTovrik = nullptr;
    std::array<ui::GridView*, 2> MSFG{};
    std::map<int, QLabel*> lbl;                   // the legends: 100 + code, 200 + code; 1 "7. Others"
    std::array<QWidget*, 2> f1{};   // the row buttons of each tab (edit mode)
    std::array<QPushButton*, 2> cmdAddRow{}, cmdDelRow{};
    QWidget* ff2 = nullptr;   // view mode: Edit, Export, Exit
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdExit = nullptr;
    QWidget* ff1 = nullptr;   // edit mode: Save, Cancel
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QString copied;                               // the text Ctrl+C keeps for both grids

    void Form_Load();
    void Enb();
    void Dsb();
    bool editMode() const;

    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdExport_Click();
    void cmdExit_Click();
    void cmdAddRow_Click(int i);
    void cmdDelRow_Click(int i);
    void MSFG_KeyPress(int i, int& keyAscii);
    void MSFG_KeyDown(int i, int& keyCode, int shift);
    void MSFG_DblClick(int i);

protected:
    // Esc presses Cancel in edit mode.
    void keyPressEvent(QKeyEvent* e) override;

private:
    db::Database& db_;
    MainState& main_;
};

} // namespace layers

#pragma once
// The layer statement "Layer Statement": for the layer rows of a chainage
// range, the area of each main layer in use and of the shoulder with the
// distances, mean areas and quantities, a Total row and the text export.
#include "layers/LayerStatement.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class MainState;

namespace db {
class Database;
}
namespace ui {
class GridView;
}

namespace layers {

class frmStmtLyr : public QDialog {
    Q_OBJECT
public:
    frmStmtLyr(db::Database& db, MainState& main, QWidget* parent = nullptr);

    layers::LayerStatement statement;   // its MSFG is the grid's model
    QComboBox* cboFrChn = nullptr;
    QComboBox* cboToChn = nullptr;
    QLabel* lblDigit = nullptr;          // lbl(35) "Number of Digits for Area"
    QComboBox* cboDigit = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* cmdExp = nullptr;
    QPushButton* cmdExit = nullptr;
    ui::GridView* MSFG = nullptr;
    QProgressBar* pbr1 = nullptr;

    // The range boxes from the project's chainages and tm1.tmp, then the
    // statement when the range has layer rows.
    void Form_Load();
    void cmdShow_Click();
    void cmdExp_Click();
    void cmdExit_Click();
    void MSFG_KeyDown(int& keyCode, int shift);

    // The range of the From and To boxes: both ends read as chainages in the
    // project's form and shown so, or nothing after the refusal naming the box
    // is shown (layers::readRange).
    std::optional<core::ChainageRange> range();

private:
    // Runs the statement for the boxes' range; false when the range has no
    // layer rows.
    bool run();

    db::Database& db_;
    MainState& main_;
};

} // namespace layers

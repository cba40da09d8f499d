#pragma once
// "IRC-Tables": the fixed table of minimum vertical-curve lengths by design
// speed, for the designer of vertical curves. It reads and writes nothing.
#include <QDialog>

class QLabel;

namespace ui {
class GridView;
}

namespace levels {

class frmIRCTables : public QDialog {
    Q_OBJECT
public:
    explicit frmIRCTables(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    ui::GridView* MSFG1 = nullptr;

    void Form_Load();
    void MSFG1_KeyDown(int& keyCode, int shift);
};

} // namespace levels

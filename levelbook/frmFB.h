#pragma once
// "Field Book": the saved ground-level book beside the ground levels the
// sections hold now, reading by reading, with the stored level, its
// difference and the intermediate sight that would give it ("Show"), written
// to FBook.csv ("CSV file"). It changes nothing in the database.
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace ui {
class GridView;
}

namespace levelbook {

class frmFB : public QDialog {
    Q_OBJECT
public:
    frmFB(db::Database& d, const QString& projectFolder, QWidget* parent = nullptr);
    ~frmFB() override;

    ui::GridModel grid;
    ui::GridView* MSFG = nullptr;
    QPushButton *cmdShow = nullptr, *cmdExport = nullptr, *cmdClose = nullptr;
    QProgressBar* pbr1 = nullptr;   // shown while the review is built

    void cmdShow_Click();
    void cmdExport_Click();
    void cmdClose_Click() { reject(); }
    void MSFG_KeyDown(int& keyCode, int shift);

private:
    db::Database& db_;
    QString folder_;
};

} // namespace levelbook

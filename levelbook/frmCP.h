#pragma once
// "All Change Points.": the first line, the change points and the remarked
// lines of the book in front, with the book line each stands for. The list is
// a copy to read, mark and export as the bench-mark list (TBMList.csv); a
// double-click on a listed line jumps back to it in the book.
#include "platform/ui/GridModel.h"

#include <QDialog>
#include <optional>

class QPushButton;

namespace ui {
class GridView;
}

namespace levelbook {

class frmCP : public QDialog {
    Q_OBJECT
public:
    // The list of `book`; exports go to the project folder under the name of work.
    frmCP(const ui::GridModel& book, const QString& projectFolder, const QString& nameOfWork,
          QWidget* parent = nullptr);
    ~frmCP() override;

    ui::GridModel list;
    ui::GridView* MSFG = nullptr;
    QPushButton *cmdExport = nullptr, *cmdClose = nullptr;

    // The book line chosen by a double-click; none when the list was closed.
    std::optional<int> jumpRow;

    void MSFG_DblClick();
    void MSFG_KeyPress(int& keyAscii);
    void MSFG_KeyDown(int& keyCode, int shift);
    void cmdExport_Click();
    void cmdClose_Click() { reject(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    int bookRows_ = 0;
    QString folder_, name_;
};

// Lists the book, shows the list modally and returns the book line to jump
// to, if one was chosen.
std::optional<int> openChangePointList(QWidget* parent, const ui::GridModel& book, const QString& projectFolder,
                                       const QString& nameOfWork);

} // namespace levelbook

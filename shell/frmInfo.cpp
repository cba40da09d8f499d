/*
 * Edits the open project's information through the shared Dddd recordset. The constructor reads
 * the rows into the boxes, and Save writes them back and passes the name of work on to the main
 * state.
 */
#include "shell/frmInfo.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"
#include "shell/ButtonRow.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmInfo::frmInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("frmInfo");
    setWindowTitle("Project Information");
    makeInfoBoxes(this);
    cmdSave = new QPushButton("&Save", this);
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);

    auto* box = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    addInfoRows(form);
    box->addLayout(form);
    shell::addButtonRow(box, {cmdSave, cmdCancel});
    setMinimumWidth(520);

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    try {
        setInfo(shell::readInfo(MdlRoad::RsDddd));
    } catch (const vb::Error& e) {
        // A read failure is reported, and the dialog still opens with its boxes as they were made.
        ui::MsgBox(e.description());
    }
}

void frmInfo::cmdSave_Click() {
    try {
        shell::writeInfo(MdlRoad::RsDddd, info());
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        // A failed write keeps the dialog open.
        return;
    }
    // The false argument is used because the row was just written: the main window only shows the
    // text.
    if (MainState* m = mainState()) m->setNameOfWork(txtWork->text(), false);
    accept();
}

/*
 * Collects a parent folder, a project name and the info rows, and creates the project in a new
 * folder under that parent. Create checks the name, then the parent folder, then that no project
 * database already exists there, and only then calls shell::createProject. Any failure shows a
 * message and leaves the dialog open; success stores the folder and accepts.
 */
#include "shell/frmNew.h"

#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "shell/ButtonRow.h"
#include "shell/NewProject.h"
#include "shell/ProjectFiles.h"
#include "platform/widgets/Controls.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNew::frmNew(QWidget* parent) : QDialog(parent) {
    setObjectName("frmNew");
    setWindowTitle("New Project");
    // The parent folder starts at shell::defaultRoadPath(), and Create is the default button, so
    // Enter creates.
    txtParent = ui::makeLineEdit(this, "txtParent", {});
    txtParent->setText(shell::defaultRoadPath());
    cmdBrowse = new QPushButton("&Browse...", this);
    txtName = ui::makeLineEdit(this, "txtName", {});
    txtName->setPlaceholderText("e.g. SH-12 Km 0 to 8");
    makeInfoBoxes(this);
    cmdCreate = new QPushButton("C&reate", this);
    cmdCreate->setDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);

    auto* box = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* parentRow = new QHBoxLayout;
    parentRow->addWidget(txtParent, 1);
    parentRow->addWidget(cmdBrowse);
    form->addRow("In &Folder:", parentRow);
    form->addRow("Project &Name:", txtName);
    addInfoRows(form);
    box->addLayout(form);
    shell::addButtonRow(box, {cmdCreate, cmdCancel});
    setMinimumWidth(560);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmNew::cmdBrowse_Click() {
    // A cancelled or empty choice leaves txtParent unchanged.
    if (const auto folder = ui::dialogs().chooseFolder("Folder of the new project", txtParent->text()))
        if (!folder->isEmpty()) txtParent->setText(files::withSeparator(*folder));
}

void frmNew::cmdCreate_Click() {
    const QString why = shell::checkFolderName(txtName->text());
    if (!why.isEmpty()) {
        ui::MsgBox(why, ui::Buttons::OK, "New Project");
        txtName->setFocus();
        return;
    }
    const QString parentFolder = vb::Trim(txtParent->text());
    if (parentFolder.isEmpty()) {
        ui::MsgBox("Give the folder in which the project is made...", ui::Buttons::OK, "New Project");
        txtParent->setFocus();
        return;
    }
    // Both parts are trimmed first, so parent "C:/Roads" and name " SH 12 " give "C:/Roads/SH 12"
    // with a separator added by files::withSeparator.
    const QString folder = files::withSeparator(QDir(parentFolder).filePath(vb::Trim(txtName->text())));
    // An existing project there is never overwritten; focus returns to the name.
    if (shell::hasProjectDatabase(folder)) {
        ui::MsgBox("A project already exists in " + folder, ui::Buttons::OK, "New Project");
        txtName->setFocus();
        return;
    }
    try {
        shell::createProject(folder, info());
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description(), ui::Buttons::OK, "New Project");
        return;
    }
    // created_ is set before accept() so the caller can read it once exec() returns.
    created_ = folder;
    accept();
}

#pragma once
// A new project: its folder (a name inside a parent folder, by default the
// road path) and its information. Create makes the folder with Road.mdb from
// the template, the project information and the drawing templates.
#include "shell/InfoBoxes.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmNew : public QDialog, public shell::InfoBoxes {
    Q_OBJECT
public:
    explicit frmNew(QWidget* parent = nullptr);

    QLineEdit* txtParent = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdBrowse_Click();
    // Makes the project; on success the window closes with Accepted and
    // createdFolder() names the new folder.
    void cmdCreate_Click();
    QString createdFolder() const { return created_; }

private:
    QString created_;
};

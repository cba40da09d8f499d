#pragma once
// Project information of the open project: name of work, sub-division,
// division and surveyor (the rows of Dddd). Save writes them and shows the
// name of work in the main window.
#include "shell/ProjectInfo.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr);

    QLineEdit* txtWork = nullptr;
    QLineEdit* txtSubDiv = nullptr;
    QLineEdit* txtDiv = nullptr;
    QLineEdit* txtSurveyor = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdSave_Click();

    shell::ProjectInfo info() const;
    void setInfo(const shell::ProjectInfo& info);
};

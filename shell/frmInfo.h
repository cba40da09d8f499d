#pragma once
// Project information of the open project: name of work, sub-division,
// division and surveyor (the rows of Dddd). Save writes them and shows the
// name of work in the main window.
#include "shell/InfoBoxes.h"

#include <QDialog>

class QPushButton;

class frmInfo : public QDialog, public shell::InfoBoxes {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr);

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdSave_Click();
};

#pragma once
// Change of the login password, from the main window's menu: the old
// password, the new one twice. The new password is stored as its hash.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    QLineEdit* txtOld = nullptr;
    QLineEdit* txtNew = nullptr;
    QLineEdit* txtConfirm = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Checks the old password and the repeat, stores the new one and closes;
    // on a mistake it says so and stays.
    void cmdOK_Click();
};

#pragma once
// The login window: the entry, its surrounding blanks removed, must be the
// password of the settings database; then the project chooser is shown.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Checks the entry: a match unloads the window and shows the chooser,
    // anything else shows "Invalid Password, try again!" and stays.
    void cmdOK_Click();
    // Ends the program.
    void cmdCancel_Click();

protected:
    void reject() override;
};

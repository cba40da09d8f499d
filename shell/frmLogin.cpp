/*
 * Asks for the program password before the project chooser appears. A correct entry deletes this
 * window later and shows the chooser. A wrong entry warns and selects the text for retyping.
 * Cancel, Escape or closing the dialog ends the program.
 */
#include "shell/frmLogin.h"

#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "shell/AppInfo.h"
#include "shell/ButtonRow.h"
#include "shell/PasswordStore.h"
#include "shell/Shell.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
    setObjectName("frmLogin");
    setWindowTitle("Login");
    auto* title = new QLabel(shell::productName(), this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);

    auto* box = new QVBoxLayout(this);
    box->addWidget(title);
    auto* form = new QFormLayout;
    form->addRow("&Password:", txtPassword);
    box->addLayout(form);
    shell::addButtonRow(box, {cmdOK, cmdCancel});
    setMinimumWidth(340);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmLogin::cmdOK_Click() {
    bool ok = false;
    try {
        ok = shell::PasswordStore::checkLogin(vb::Trim(txtPassword->text()));
    } catch (const vb::Error& e) {
        // A settings database that cannot be read lets nobody in.
        ui::MsgBox(e.description(), ui::Buttons::OK, "Login", ui::Icon::Critical);
        // The window stays open, so the check can be tried again.
        return;
    }
    if (ok) {
        txtPassword->clear();
        hide();
        // deleteLater lets this click handler finish first. The shell's pointer then becomes null,
        // so a later showLogin builds a new window.
        deleteLater();
        shell::showChooser();
        return;
    }
    ui::MsgBox("Invalid Password, try again!", ui::Buttons::OK, "Login", ui::Icon::Exclamation);
    txtPassword->selectAll();
    txtPassword->setFocus();
}

void frmLogin::cmdCancel_Click() {
    hide();
    deleteLater();
    shell::exitProgram();
}

// QDialog's own reject would only hide the dialog; here it ends the program instead.
void frmLogin::reject() { cmdCancel_Click(); }

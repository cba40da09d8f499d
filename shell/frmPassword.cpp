/*
 * Builds the change-password dialog with three masked boxes. OK first checks the trimmed old
 * password against PasswordStore, then compares the trimmed new password with its trimmed repeat,
 * and only then stores the new one. A vb::Error from the store is shown as a critical message and
 * the dialog stays open; success clears the boxes and accepts.
 */
#include "shell/frmPassword.h"

#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "shell/ButtonRow.h"
#include "shell/PasswordStore.h"
#include "platform/widgets/Controls.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPassword::frmPassword(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPassword");
    setWindowTitle("Change Password");
    txtOld = ui::makeLineEdit(this, "txtOld", {});
    txtNew = ui::makeLineEdit(this, "txtNew", {});
    txtConfirm = ui::makeLineEdit(this, "txtConfirm", {});
    for (QLineEdit* e : {txtOld, txtNew, txtConfirm}) e->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);

    auto* box = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("&Old Password:", txtOld);
    form->addRow("&New Password:", txtNew);
    form->addRow("&Confirm New Password:", txtConfirm);
    box->addLayout(form);
    shell::addButtonRow(box, {cmdOK, cmdCancel});
    setMinimumWidth(360);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPassword::cmdOK_Click() {
    try {
        // Leading and trailing spaces are dropped before the check, so " abc " is tested as "abc".
        if (!shell::PasswordStore::checkLogin(vb::Trim(txtOld->text()))) {
            ui::MsgBox("Invalid Password, try again!", ui::Buttons::OK, "Change Password", ui::Icon::Exclamation);
            txtOld->selectAll();
            txtOld->setFocus();
            return;
        }
        const QString fresh = vb::Trim(txtNew->text());
        // Only the trimmed texts are compared, so two empty boxes match and go on to
        // changePassword.
        if (fresh != vb::Trim(txtConfirm->text())) {
            ui::MsgBox("New password and its confirmation differ, type them again!", ui::Buttons::OK,
                       "Change Password", ui::Icon::Exclamation);
            // Both new boxes are cleared so that both are typed again.
            txtNew->clear();
            txtConfirm->clear();
            txtNew->setFocus();
            return;
        }
        shell::PasswordStore::changePassword(fresh);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description(), ui::Buttons::OK, "Change Password", ui::Icon::Critical);
        return;
    }
    // The boxes are cleared before the message and accept, so no typed password stays in the
    // widgets.
    txtOld->clear();
    txtNew->clear();
    txtConfirm->clear();
    ui::MsgBox("Password changed.", ui::Buttons::OK, "Change Password", ui::Icon::Information);
    accept();
}

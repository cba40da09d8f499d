/*
 * Dialog that lists the check messages stored in the project's Grr.grr. The constructor builds the
 * red advice line and a non-wrapping text box. Form_Load clears the box, tells the user when the
 * file is missing, and otherwise reads the file's lines, joined with newlines. showChainageNotes
 * builds the dialog on the stack, loads it and shows it modally.
 */
#include "xsection/edit/frmNotes.h"

#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmNotes::frmNotes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNotes"));
    setWindowTitle(QStringLiteral("Chainage Notes"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    resize(vb::twipsToPixels(7350), vb::twipsToPixels(6825));
    auto* l = new QVBoxLayout(this);
    lblHead = new QLabel(
        QStringLiteral("1st Correct following Cross-Sections then See Statement for Accurate Result"), this);
    lblHead->setAlignment(Qt::AlignCenter);
    lblHead->setWordWrap(true);
    lblHead->setStyleSheet(QStringLiteral("color: red"));
    l->addWidget(lblHead);
    txtError = new QPlainTextEdit(this);
    txtError->setObjectName(QStringLiteral("txtError"));
    txtError->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtError->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(12);
    txtError->setFont(f);
    l->addWidget(txtError, 1);
}

void frmNotes::Form_Load(const QString& projectFolder) {
    const QString path = files::join(projectFolder, QStringLiteral("Grr.grr"));
    // Cleared first, so a missing or unreadable file leaves an empty list and not old text.
    txtError->clear();
    if (!files::exists(path)) {
        ui::MsgBox(QStringLiteral("There is no Corrections.."));
        return;
    }
    try {
        // A read failure that arrives as vb::Error is reported with its description, and the box
        // stays empty.
        txtError->setPlainText(files::readLines(path).join(u'\n'));
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("The chainage notes cannot be read: ") + e.description());
    }
}

void showChainageNotes(const QString& projectFolder, QWidget* parent) {
    // The dialog lives on the stack until showModal returns.
    frmNotes w(parent);
    w.Form_Load(projectFolder);
    ui::dialogs().showModal(w);
}

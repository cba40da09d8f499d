/*
 * Shows one help page in a read-only browser, read from a file found in the program folder. Hlp
 * picks the file and the title by page number, and loadFile reads the file as HTML or plain text.
 * showPage and showContents build the dialog on the stack, fill it and show it modally, so it is
 * destroyed when it closes.
 */
#include "shell/frmHelp2.h"

#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/widgets/Controls.h"
#include "shell/ButtonRow.h"
#include "shell/ProjectFiles.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

frmHelp2::frmHelp2(QWidget* parent) : QDialog(parent) {
    setObjectName("frmHelp2");
    setWindowTitle("Help");
    rtfText = new QTextBrowser(this);
    rtfText->setObjectName("rtfText");
    rtfText->setOpenExternalLinks(false);
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* box = new QVBoxLayout(this);
    box->addWidget(rtfText, 1);
    shell::addButtonRow(box, {cmdClose});
    resize(ui::withinScreen(this, QSize(720, 560)));
}

bool frmHelp2::loadFile(const QString& name) {
    const QString path = shell::findProgramFile(name);
    // A missing file returns before the box is touched, so the caller can put its own text in.
    if (path.isEmpty()) return false;
    const QString text = files::readText(path);
    // Relative images and links in an HTML page resolve against the help file's own folder.
    rtfText->setSearchPaths({QFileInfo(path).absolutePath()});
    if (Qt::mightBeRichText(text))
        rtfText->setHtml(text);
    else
        rtfText->setPlainText(text);
    return true;
}

void frmHelp2::Hlp(int16_t page) {
    switch (page) {
    case 1:
        setWindowTitle("Data Entry Help");
        // The result is not checked, so a missing file leaves this title over an empty box.
        loadFile("dataenthlp.qjx");
        break;
    case 2:
        setWindowTitle("F.R.L. Help");
        loadFile("FRLHELP.QJX");
        break;
    case 3:
        setWindowTitle("Level Book Help");
        loadFile("levelbookhlp.qjx");
        break;
    default:
        rtfText->setPlainText("Under Development");
        break;
    }
}

void frmHelp2::showPage(int16_t page, QWidget* parent) {
    frmHelp2 w(parent);
    w.Hlp(page);
    ui::dialogs().showModal(w);
}

void frmHelp2::showContents(QWidget* parent) {
    frmHelp2 w(parent);
    w.setWindowTitle("Orvane Help");
    if (!w.loadFile("Orvane.htm")) w.rtfText->setPlainText("Under Development");
    ui::dialogs().showModal(w);
}

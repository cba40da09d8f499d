/*
 * Builds the about dialog from the program's name, version and description, with a larger bold
 * title. The system information box stays hidden and empty until System Info is pressed;
 * cmdSysInfo_Click then fills it, shows it and makes the dialog taller.
 */
#include "shell/frmAbout.h"

#include "platform/widgets/Controls.h"
#include "shell/AppInfo.h"
#include "shell/ButtonRow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("About " + shell::productName());
    lblTitle = new QLabel(shell::productName(), this);
    QFont f = lblTitle->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    lblTitle->setFont(f);
    lblVersion = new QLabel("Version " + shell::version(), this);
    lblDescription = new QLabel(shell::productDescription(), this);
    lblDescription->setWordWrap(true);
    txtSysInfo = new QPlainTextEdit(this);
    txtSysInfo->setReadOnly(true);
    txtSysInfo->setVisible(false);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton("&System Info...", this);

    auto* box = new QVBoxLayout(this);
    box->addWidget(lblTitle);
    box->addWidget(lblVersion);
    box->addWidget(lblDescription);
    box->addWidget(txtSysInfo, 1);
    shell::addButtonRow(box, {cmdSysInfo, cmdOK});
    // The size fits the labels alone because the text box is hidden; 420 pixels is the height once
    // it shows.
    resize(480, 220);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void frmAbout::cmdSysInfo_Click() {
    // The information is gathered only when asked for, again each time the button is pressed.
    txtSysInfo->setPlainText(shell::systemInformation());
    txtSysInfo->setVisible(true);
    // Grown downwards, it stays within the screen.
    resize(ui::withinScreen(this, QSize(width(), 420)));
    ui::moveWithinScreen(this);
}

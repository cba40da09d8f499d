/*
 * Lets the user confirm or edit the datum, starting chainage and two scales offered as PickBoxes
 * before a pick goes on. OK reads the four boxes back through boxes() and passes them with the
 * kilometre digit count to frameOf. Only when a frame comes back is it stored, the confirmed flag
 * set and the dialog accepted. Otherwise the refusal text is shown and the dialog stays open for
 * another try. Cancel clears the flag and rejects. The X and Y boxes start at "0" and are never
 * read back.
 */
#include "levels/frmLsChk.h"

#include "levels/WindowSupport.h"
#include "platform/ui/DialogService.h"
#include "platform/widgets/Controls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace levels {

frmLsChk::frmLsChk(const PickBoxes& defaults, int kmDigits, QWidget* parent)
    : QDialog(parent), kmDigits_(kmDigits) {
    setObjectName(QStringLiteral("frmLsChk"));
    setWindowTitle(QStringLiteral("Check Values."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* root = new QVBoxLayout(this);
    QLabel* note = ui::makeLabel(this, {},
                                 QStringLiteral("All values come from CAD Drawing, so please check the values.        "
                                                "(you may modify it also)"),
                                 {.bold = true, .points = 12});
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    root->addWidget(note);

    txtDatum = ui::makeLineEdit(this, "txtDatum", defaults.datum);
    txtChn = ui::makeLineEdit(this, "txtChn", defaults.start);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Datum:"), txtDatum);
    top->addRow(QStringLiteral("Starting Chainage:"), txtChn);
    root->addLayout(top);

    auto* frames = new QHBoxLayout;
    auto* scale = new QGroupBox(QStringLiteral("Scale"), this);
    auto* sl = new QFormLayout(scale);
    txtHScale = ui::makeLineEdit(this, "txtHScale", defaults.hScale);
    txtVScale = ui::makeLineEdit(this, "txtVScale", defaults.vScale);
    sl->addRow(QStringLiteral("Horizontal:   1:"), txtHScale);
    sl->addRow(QStringLiteral("Vertical:   1:"), txtVScale);
    frames->addWidget(scale);
    auto* origin = new QGroupBox(QStringLiteral("Datum Origin Co-ordinates:"), this);
    auto* ol = new QFormLayout(origin);
    txtX = ui::makeLineEdit(this, "txtX", QStringLiteral("0"));
    txtY = ui::makeLineEdit(this, "txtY", QStringLiteral("0"));
    ol->addRow(QStringLiteral("X Co-ord.."), txtX);
    ol->addRow(QStringLiteral("Y Co-ord.."), txtY);
    frames->addWidget(origin);
    root->addLayout(frames);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    QFont bold = cmdOK->font();
    bold.setBold(true);
    bold.setPointSize(12);
    cmdOK->setFont(bold);
    // As the default button, OK is triggered by Enter in any of the boxes, so Enter runs the same
    // check as a click.
    cmdOK->setDefault(true);
    cmdCancel = ui::makeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

PickBoxes frmLsChk::boxes() const {
    // The order must follow PickBoxes: datum, start, horizontal scale, vertical scale; X and Y
    // have no place in it.
    return {txtDatum->text(), txtChn->text(), txtHScale->text(), txtVScale->text()};
}

void frmLsChk::cmdOK_Click() {
    QString refusal;
    const std::optional<PickFrame> f = frameOf(boxes(), kmDigits_, refusal);
    // On a refusal nothing is stored and confirmed_ keeps its value, so the caller sees no frame
    // until a later OK succeeds.
    if (!f) {
        ui::MsgBox(refusal);
        return;
    }
    // frame_ is written only here, so frame() before a successful OK returns a default PickFrame;
    // callers should check confirmed() first.
    frame_ = *f;
    confirmed_ = true;
    accept();
}

void frmLsChk::cmdCancel_Click() {
    confirmed_ = false;
    // confirmed_ also starts false, so closing by the title bar reads the same to the caller as
    // Cancel.
    reject();
}

} // namespace levels

#include "levelbook/frmFB.h"

#include "levelbook/FieldBookReview.h"
#include "levelbook/HeaderFit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/widgets/GridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace levelbook {

namespace {

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    QFont f = b->font();
    f.setPointSizeF(9.75);
    b->setFont(f);
    b->setMinimumWidth(vb::twipsToPixels(1215));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmFB::frmFB(db::Database& d, const QString& projectFolder, QWidget* parent)
    : QDialog(parent), db_(d), folder_(projectFolder) {
    setObjectName(QStringLiteral("frmFB"));
    setWindowTitle(QStringLiteral("Field Book"));
    resize(vb::twipsToPixels(12870), vb::twipsToPixels(8610));
    setMinimumSize(vb::twipsToPixels(6000), vb::twipsToPixels(3000));

    setupReview(grid);
    auto* l = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    cmdShow = button(QStringLiteral("Show"), this);
    cmdExport = button(QStringLiteral("CSV file"), this);
    cmdClose = button(QStringLiteral("Close"), this);
    bar->addWidget(cmdShow);
    bar->addWidget(cmdExport);
    bar->addWidget(cmdClose);
    l->addLayout(bar);
    MSFG = new ui::GridView(grid, this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setFontFamily(QStringLiteral("MS Sans Serif"));
    fitHeaders(*MSFG);
    l->addWidget(MSFG, 1);

    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
}

frmFB::~frmFB() = default;

void frmFB::cmdShow_Click() {
    const QString message = buildReview(db_, grid);
    if (!message.isEmpty()) ui::MsgBox(message);
}

void frmFB::cmdExport_Click() {
    const ExportOutcome out = exportReview(grid, folder_);
    if (!out.message.isEmpty()) ui::MsgBox(out.message);
}

void frmFB::MSFG_KeyDown(int& keyCode, int) {
    // The font cycles; the columns keep their widths.
    if (keyCode == ui::key::F12) ui::stepFontSize(grid);
}

void openFieldBookReview(QWidget* parent, db::Database& d, const QString& projectFolder) {
    frmFB w(d, projectFolder, parent);
    ui::dialogs().showModal(w);
}

} // namespace levelbook

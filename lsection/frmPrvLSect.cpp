/*
 * Builds the preview window: a pan button above the sheet view, a vertical scroll bar to its right
 * and a horizontal one below. Prv hands a sheet to the view and fits the bars to it. Moving a bar
 * sets the view's offset on that axis to minus the bar's value, so a value of 30 shifts the sheet
 * 30 pixels left or up. Resizing the window fits the bars again.
 */
#include "lsection/frmPrvLSect.h"

#include "lsection/LSectPreviewView.h"
#include "platform/vb/Vb.h"
#include "platform/widgets/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace lsection {

frmPrvLSect::frmPrvLSect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrvLSect"));
    setWindowTitle(QStringLiteral("LSection Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmdPa = ui::makeButton(this, "cmdPa", QString());
    cmdPa->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdPa->setToolTip(QStringLiteral("Pan"));
    cmdPa->setFixedSize(25, 25);
    pic = new LSectPreviewView(this);
    pic->setObjectName(QStringLiteral("pic"));
    ui::setBackground(pic, vb::vbWhite);
    hsc1 = new QScrollBar(Qt::Horizontal, this);
    hsc1->setObjectName(QStringLiteral("hsc1"));
    vsc1 = new QScrollBar(Qt::Vertical, this);
    vsc1->setObjectName(QStringLiteral("vsc1"));

    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(cmdPa);
    bar->addStretch(1);
    root->addLayout(bar);
    auto* sheet = new QGridLayout;
    sheet->setSpacing(0);
    sheet->addWidget(pic, 0, 0);
    sheet->addWidget(vsc1, 0, 1);
    sheet->addWidget(hsc1, 1, 0);
    root->addLayout(sheet, 1);
    resize(ui::withinScreen(this, QSize(vb::twipsToPixels(11775), vb::twipsToPixels(8370))));

    connect(cmdPa, &QPushButton::clicked, this, [this] { cmdPa_Click(); });
    connect(hsc1, &QScrollBar::valueChanged, this, [this] { hsc1_Change(); });
    connect(vsc1, &QScrollBar::valueChanged, this, [this] { vsc1_Change(); });
}

// The sheet goes to the view first because fitScrollBars measures pic->sheet().
void frmPrvLSect::Prv(PreviewSheet sheet) {
    pic->setSheet(std::move(sheet));
    fitScrollBars();
}

void frmPrvLSect::cmdPa_Click() { pic->setCursor(Qt::SizeAllCursor); }

// The scroll bars run over the part of the sheet that lies outside the view.
void frmPrvLSect::fitScrollBars() {
    // Example: a sheet 42 cm wide at 37.8 pixels per cm is ceil(1587.6) = 1588 pixels, so with an
    // 800-pixel view the bar runs 0 to 788; a sheet narrower than the view gives range 0.
    const double ppc = pic->pixelsPerCm();
    const int w = int(std::ceil(pic->sheet().width * ppc)), h = int(std::ceil(pic->sheet().height * ppc));
    hsc1->setRange(0, std::max(0, w - pic->width()));
    hsc1->setPageStep(std::max(1, pic->width()));
    vsc1->setRange(0, std::max(0, h - pic->height()));
    vsc1->setPageStep(std::max(1, pic->height()));
}

// Each bar replaces only its own coordinate and keeps the other from the current offset.
void frmPrvLSect::hsc1_Change() { pic->setOffset({-double(hsc1->value()), pic->offset().y()}); }
void frmPrvLSect::vsc1_Change() { pic->setOffset({pic->offset().x(), -double(vsc1->value())}); }

void frmPrvLSect::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The view's new size changes how much of the sheet lies outside it.
    fitScrollBars();
}

} // namespace lsection

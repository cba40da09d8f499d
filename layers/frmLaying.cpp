/*
 * Runs the laying chart correction window: `chart` owns the grid model shown by MSFG and computes,
 * lays out and exports the chart. The offset list in the settings frame is the shared state:
 * offsets() reads it, setOffsets replaces it, and chart.layOut builds the columns from it. The
 * settings frame floats over the window outside any layout, centred by placeSettings. While it is
 * open, Correct and Export stay disabled until OK confirms the offsets. Correct computes the chart
 * for the range read from the range boxes. Ctrl+Enter on Correct, sent as LineFeed, plans and
 * writes a formation raise. Export writes the chart to the project folder.
 */
#include "layers/frmLaying.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "layers/FormationRaise.h"
#include "layers/LayerSections.h"
#include "layers/LayerWindows.h"
#include "layers/RangeBoxes.h"
#include "layers/LayingOffsets.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Texts.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/WidgetEvents.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

layers::frmLaying::frmLaying(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmLaying"));
    setWindowTitle(QStringLiteral("Laying Chart Correction..."));

    // Each label is stored in `lbl` at a fixed index: 0 max height, 2 From, 1 To, 3 Offset, 18
    // help.
    auto label = [this](int i, const QString& text, QWidget* parent) {
        lbl[i] = ui::makeLabel(parent, {}, text);
        return lbl[i];
    };
    // The height boxes start with texts, and those texts are what compute and the raise receive;
    // their key filter is set up below.
    txtHt = ui::makeLineEdit(this, {}, QStringLiteral("0.15"),
                             {.widthTwips = 1050, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    chkMN = new QCheckBox(QStringLiteral("Chek min. Height"), this);
    txtHtm = ui::makeLineEdit(this, {}, QStringLiteral("0.045"),
                              {.widthTwips = 1050, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    cboFrChn = ui::makeChainageBox(this);
    cboToChn = ui::makeChainageBox(this);
    optCS = new QRadioButton(QStringLiteral("C/S Area"), this);
    optAvg = new QRadioButton(QStringLiteral("Avg. Area"), this);
    optCS->setChecked(true);
    cmdSet = ui::makeButton(this, "cmdSet", QStringLiteral("&Settings"));
    cmdCorrect = ui::makeButton(this, "cmdCorrect", QStringLiteral("&Correct"));
    // The formation raise has no button of its own: Ctrl+Enter on Correct runs it.
    cmdCorrect->setToolTip(QStringLiteral("Correct the chart (Ctrl+Enter: raise the formation where the layers are below the minimum height)"));
    cmdExport = ui::makeButton(this, "cmdExport", QStringLiteral("Export to &Excel"));
    cmdClose = ui::makeButton(this, "cmdClose", QStringLiteral("C&lose"));
    // The view works on `chart.MSFG`, so the chart's layout and compute show up in the grid
    // directly.
    MSFG = new ui::GridView(chart.MSFG, this);
    MSFG->setMinimumSize(640, 320);
    pbr1 = ui::makeProgressBar(this);

    auto* top = new QGridLayout;
    top->addWidget(label(0, QStringLiteral("Enter max. Height"), this), 0, 0);
    top->addWidget(txtHt, 0, 1);
    top->addWidget(chkMN, 1, 0);
    top->addWidget(txtHtm, 1, 1);
    top->setColumnMinimumWidth(2, 16);
    top->addWidget(label(2, QStringLiteral("From Chn."), this), 0, 3);
    top->addWidget(cboFrChn, 0, 4);
    top->addWidget(label(1, QStringLiteral("To Chn."), this), 1, 3);
    top->addWidget(cboToChn, 1, 4);
    top->setColumnMinimumWidth(5, 16);
    top->addWidget(optCS, 0, 6);
    top->addWidget(optAvg, 1, 6);
    top->setColumnStretch(7, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdSet, 0, 0);
    buttons->addWidget(cmdCorrect, 0, 1);
    buttons->addWidget(cmdExport, 1, 0);
    buttons->addWidget(cmdClose, 1, 1);
    top->addLayout(buttons, 0, 8, 2, 1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(MSFG, 1);
    box->addWidget(pbr1);

    // ---- the settings frame ----
    f1 = new QGroupBox(QStringLiteral("Settings:"), this);
    f1->setAutoFillBackground(true);
    chkLast = new QCheckBox(QStringLiteral("with Last Reading"), f1);
    chkBM = new QCheckBox(QStringLiteral("Export Only BM. Depths."), f1);
    lstOft = new QListWidget(f1);
    lstOft->setMinimumHeight(160);
    optBoth = new QRadioButton(QStringLiteral("Both"), f1);
    optLeft = new QRadioButton(QStringLiteral("Left"), f1);
    optRight = new QRadioButton(QStringLiteral("Right"), f1);
    optBoth->setChecked(true);
    // The three side buttons form one exclusive group, with Both as the default.
    auto* sides = new QButtonGroup(f1);
    for (QRadioButton* b : {optBoth, optLeft, optRight}) sides->addButton(b);
    txtOft = new QLineEdit(f1);
    txtOft->setMaximumWidth(80);
    cmdAdd = ui::makeButton(f1, "cmdAdd", QStringLiteral("Add"));
    cmdOK = ui::makeButton(f1, "cmdOK", QStringLiteral("OK"));
    QLabel* help = label(18, QStringLiteral("Press 'DEL' button on Keybord to delete the Offset from List or "
                                            "'BACKSpace' for change Side"), f1);
    help->setWordWrap(true);
    auto* right = new QVBoxLayout;
    right->addWidget(chkLast);
    right->addWidget(chkBM);
    right->addWidget(optBoth);
    right->addWidget(optLeft);
    right->addWidget(optRight);
    auto* add = new QHBoxLayout;
    add->addWidget(label(3, QStringLiteral("Offset:"), f1));
    add->addWidget(txtOft);
    add->addWidget(cmdAdd);
    right->addLayout(add);
    right->addStretch();
    right->addWidget(cmdOK);
    auto* inner = new QHBoxLayout;
    inner->addWidget(lstOft, 1);
    inner->addLayout(right);
    auto* frame = new QVBoxLayout(f1);
    frame->addLayout(inner);
    frame->addWidget(help);
    f1->setFixedWidth(460);
    f1->hide();

    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdSet, &QPushButton::clicked, this, [this] { cmdSet_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCorrect, &QPushButton::clicked, this, [this] { cmdCorrect_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    // The Delete and Backspace keys on the list edit offsets. The height boxes pass keys through a
    // number filter, and Correct listens for LineFeed.
    ui::WidgetEvents::on(lstOft)->keyDown = [this](int& k, int shift) { lstOft_KeyDown(k, shift); };
    ui::WidgetEvents::on(txtHt)->keyPress = [this](int& k) { txtHt_KeyPress(k); };
    ui::WidgetEvents::on(txtHtm)->keyPress = [this](int& k) { txtHtm_KeyPress(k); };
    ui::WidgetEvents::on(cmdCorrect)->keyPress = [this](int& k) { cmdCorrect_KeyPress(k); };
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
    MSFG->passesEscape = [] { return true; };

    // Init1 passes the list's current entries to loadOffsets, so the defaults must be in the list
    // before Form_Load runs.
    setOffsets(layers::defaultOffsets());
    ui::sizeToGrid(*this, {1200, 760});
    Form_Load();
}

QStringList layers::frmLaying::offsets() const {
    QStringList out;
    for (int i = 0; i < lstOft->count(); ++i) out << lstOft->item(i)->text();
    return out;
}

void layers::frmLaying::setOffsets(const QStringList& entries) {
    lstOft->clear();
    lstOft->addItems(entries);
}

// Gives no value when the range boxes cannot be read; each caller then returns without acting.
std::optional<core::ChainageRange> layers::frmLaying::range() {
    return layers::readRangeBoxes(cboFrChn, cboToChn, main_.kmDigits());
}

// The range boxes are filled from the section chainages, then overwritten by a statement range
// stored in the project folder when one is found.
void layers::frmLaying::Form_Load() {
    Init1();
    if (const std::optional<QStringList> choices = MdlRoad::FillChn(db_))
        ui::fillChainageBoxes(cboFrChn, cboToChn, *choices);
    try {
        if (const std::optional<core::ChainageRange> r = core::readStatementRange(main_.projectFolder())) {
            cboFrChn->setEditText(r->from);
            cboToChn->setEditText(r->to);
        }
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// Runs at load and on each Settings. It passes the current list to loadOffsets, which reports
// problems through `bad`, replaces the list with the result, and lays out the chart from it.
void layers::frmLaying::Init1() {
    try {
        QString bad;
        setOffsets(layers::loadOffsets(offsets(), &bad));
        if (!bad.isEmpty()) ui::MsgBox(bad);
        chart.layOut(offsets(), chkLast->isChecked());
        ui::fitColumns(*MSFG, {.mergedCells = false});
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void layers::frmLaying::cmdClose_Click() { accept(); }

// The frame is centred and raised above the grid before it is shown. Correct and Export stay
// disabled until OK.
void layers::frmLaying::cmdSet_Click() {
    placeSettings();
    f1->show();
    f1->raise();
    cmdExport->setEnabled(false);
    cmdCorrect->setEnabled(false);
    Init1();
}

void layers::frmLaying::cmdAdd_Click() {
    const layers::OffsetSide side = optLeft->isChecked()    ? layers::OffsetSide::Left
                                    : optRight->isChecked() ? layers::OffsetSide::Right
                                                            : layers::OffsetSide::Both;
    // addOffsets returns the whole new list plus an optional message; the offset box is cleared
    // and refocused either way.
    const layers::OffsetEdit e = layers::addOffsets(offsets(), txtOft->text(), side);
    setOffsets(e.list);
    txtOft->clear();
    txtOft->setFocus();
    if (!e.message.isEmpty()) ui::MsgBox(e.message);
}

void layers::frmLaying::cmdOK_Click() {
    QString message;
    try {
        message = layers::confirmOffsets(offsets());
    } catch (const vb::Error& e) {
        message = e.description();
    }
    // A non-empty message, a refusal or an error, leaves the frame open and both buttons disabled.
    if (!message.isEmpty()) {
        ui::MsgBox(message);
        return;
    }
    // The chart is laid out again from the confirmed offsets before the frame closes.
    chart.layOut(offsets(), chkLast->isChecked());
    ui::fitColumns(*MSFG, {.mergedCells = false});
    f1->hide();
    cmdCorrect->setEnabled(true);
    cmdExport->setEnabled(true);
}

void layers::frmLaying::lstOft_KeyDown(int& keyCode, int shift) {
    (void)shift;
    if (keyCode != ui::key::Delete && keyCode != ui::key::Back) return;
    const QList<QListWidgetItem*> picked = lstOft->selectedItems();
    // With nothing selected the edit gets row -1.
    const int selected = picked.isEmpty() ? -1 : lstOft->row(picked.front());
    const layers::OffsetEdit e = keyCode == ui::key::Delete ? layers::removeOffset(offsets(), selected)
                                                            : layers::switchOffsetSide(offsets(), selected);
    keyCode = 0;
    setOffsets(e.list);
    if (!e.message.isEmpty()) ui::MsgBox(e.message);
}

void layers::frmLaying::MSFG_KeyDown(int& keyCode, int shift) {
    (void)shift;
    // F12 steps the chart grid's font size; other keys pass unchanged.
    if (keyCode == ui::key::F12) ui::stepFontSize(chart.MSFG);
}

// The number filter of the two height boxes lets Esc through to the window.
void layers::frmLaying::txtHt_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::Escape) keyAscii = G2().tXtN(keyAscii, txtHt->text());
}

void layers::frmLaying::txtHtm_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::Escape) keyAscii = G2().tXtN(keyAscii, txtHtm->text());
}

void layers::frmLaying::keyPressEvent(QKeyEvent* e) {
    // Esc closes the window, but not while the settings frame waits for its OK.
    if (e->key() == Qt::Key_Escape && !f1->isHidden()) {
        // Accepting the event and returning keeps QDialog from rejecting the window on Esc.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void layers::frmLaying::cmdCorrect_Click() {
    const std::optional<core::ChainageRange> range = this->range();
    if (!range) return;
    const core::ChainageRange& r = *range;
    QString message;
    try {
        // The progress scope lives only inside the try, so the bar is released before any message
        // box, also on an error.
        ui::ProgressScope shown(pbr1);
        message =
            chart.compute(r, layers::chartSections(db_, r), {optAvg->isChecked(), txtHt->text()}, shown.progress());
    } catch (const vb::Error& e) {
        message = e.description();
    }
    if (!message.isEmpty()) ui::MsgBox(message);
}

void layers::frmLaying::cmdCorrect_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::LineFeed) return;
    // Zeroing the key keeps LineFeed from acting further on the button. Other keys are left alone,
    // so Correct still works by Enter, Space or click.
    keyAscii = 0;
    if (main_.sectionBeingEdited()) {
        ui::MsgBox(ui::text::kSaveSectionFirst);
        return;
    }
    const std::optional<core::ChainageRange> range = this->range();
    if (!range) return;
    const core::ChainageRange& r = *range;
    // The question names the range and the min height, and only Yes goes on to plan and write the
    // raise.
    if (ui::MsgBox(layers::raiseQuestion(r, txtHtm->text()), ui::Buttons::YesNo) != ui::Answer::Yes) return;
    QString message;
    try {
        const layers::FormationRaise raise =
            layers::planFormationRaise(r, layers::chartSections(db_, r), txtHtm->text());
        layers::writeFormationRaise(db_, raise);
        message = raise.message();
    } catch (const vb::Error& e) {
        message = e.description();
    }
    ui::MsgBox(message);
}

void layers::frmLaying::cmdExport_Click() {
    QString message;
    try {
        ui::ProgressScope shown(pbr1);
        // Export takes the range boxes' texts as they stand, without the check range() makes,
        // along with the BM-depths-only choice.
        message =
            chart.exportTo(main_.projectFolder(), {cboFrChn->currentText(), cboToChn->currentText()},
                           main_.nameOfWork(), chkBM->isChecked(), shown.progress());
    } catch (const vb::Error& e) {
        message = e.description();
    }
    ui::MsgBox(message);
}

void layers::frmLaying::placeSettings() {
    f1->adjustSize();
    // Centres the frame, e.g. a 1200-wide window and a 460-wide frame put it at x = 370.
    // resizeEvent calls this again so the frame stays centred.
    f1->move((width() - f1->width()) / 2, (height() - f1->height()) / 2);
}

void layers::frmLaying::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    placeSettings();
}

namespace layers {

// Shows the window modally; it returns no result.
void openLayingChart(QWidget* parent, db::Database& db, MainState& main) {
    frmLaying w(db, main, parent);
    ui::dialogs().showModal(w);
}

} // namespace layers

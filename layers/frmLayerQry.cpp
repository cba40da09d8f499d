/*
 * Runs the layer editor dialog: a left column with the chainage label, the range frame and the
 * chainage list, and a right grid with one row of boxes per layer slot. Each box's signal goes to
 * a handler that carries the slot index. The handler copies the text into `editor.rows[k]`, or
 * calls an editor setter that derives the area or the other width, and then writes the derived
 * values back into the boxes. showRow copies an editor row into its boxes while `filling_` is set,
 * so the change signals this fires are ignored. setChainage must run before the first show,
 * because Form_Activate relies on listMode, which reads the label text. Form_Activate then loads
 * the stored row (chainage mode) or builds the list (list mode). Apply sends the editor and the
 * list to applyLayers, writes the rows it returns and sets `applied_`, which openLayerEditor
 * returns.
 */
#include "layers/frmLayerQry.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/SectionStore.h"
#include "layers/LayerSave.h"
#include "layers/LayerSections.h"
#include "layers/LayerStore.h"
#include "layers/LayerWindows.h"
#include "layers/RangeBoxes.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/WidgetEvents.h"

#include <optional>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using layers::kSlots;

namespace {

// A box that keeps its place in the layout while hidden.
template <class W>
W* keepPlace(W* w) {
    // Without retainSizeWhenHidden the grid would give up a hidden box's cell, and the remaining
    // columns of that row would shift out of line with the headers.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
    return w;
}

} // namespace

layers::frmLayerQry::frmLayerQry(db::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("frmLayerQry"));
    setWindowTitle(QStringLiteral("Layer Quary"));

    // ---- the chainage and the range of list mode ----
    lblChn = new QLabel(this);
    // The chainage label is drawn large, bold and boxed, and its height is fixed so the list below
    // it takes the spare height of the left column.
    lblChn->setFrameStyle(QFrame::Box | QFrame::Sunken);
    lblChn->setAlignment(Qt::AlignCenter);
    QFont big = lblChn->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblChn->setFont(big);
    lblChn->setMinimumHeight(36);
    lblChn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The range frame and the list matter only in list mode; setChainage hides both otherwise.
    f1 = new QGroupBox(QStringLiteral("Chainages"), this);
    chkAll = new QCheckBox(QStringLiteral("Take All Chainages"), f1);
    cboFrChn = ui::makeChainageBox(f1);
    cboToChn = ui::makeChainageBox(f1);
    cboFrChn->setToolTip(QStringLiteral("from Where above Changes are Apply"));
    cboToChn->setToolTip(QStringLiteral("uoto Where above Changes are Apply"));
    auto* range = new QGridLayout(f1);
    range->addWidget(chkAll, 0, 0, 1, 2);
    range->addWidget(new QLabel(QStringLiteral("From"), f1), 1, 0);
    range->addWidget(cboFrChn, 1, 1);
    range->addWidget(new QLabel(QStringLiteral("To"), f1), 2, 0);
    range->addWidget(cboToChn, 2, 1);
    // In list mode this list holds the chainages Apply writes to; double-clicking an entry loads
    // that chainage's stored row into the editor.
    lstChn = new QListWidget(this);
    lstChn->setMinimumWidth(150);

    // ---- the layer rows ----
    fraLayer = new QGroupBox(QStringLiteral("Layers(Top to Bottom)"), this);
    auto* g = new QGridLayout(fraLayer);
    g->setVerticalSpacing(2);
    // The headers take grid rows 0 and 1: Height, Area and Color span both rows, and Widths spans
    // columns 3 and 4 above Left and Right. That is why the slot rows start at row 2.
    g->addWidget(ui::makeLabel(fraLayer, {}, QStringLiteral("Height"), {.align = Qt::AlignCenter}), 0, 2, 2, 1);
    g->addWidget(ui::makeLabel(fraLayer, {}, QStringLiteral("Widths"), {.align = Qt::AlignCenter}), 0, 3, 1, 2);
    g->addWidget(ui::makeLabel(fraLayer, {}, QStringLiteral("Left"), {.align = Qt::AlignCenter}), 1, 3);
    g->addWidget(ui::makeLabel(fraLayer, {}, QStringLiteral("Right"), {.align = Qt::AlignCenter}), 1, 4);
    g->addWidget(ui::makeLabel(fraLayer, {}, QStringLiteral("Area"), {.align = Qt::AlignCenter}), 0, 5, 2, 1);
    g->addWidget(ui::makeLabel(fraLayer, {}, QStringLiteral("Color"), {.align = Qt::AlignCenter}), 0, 6, 2, 1);
    int row = 2;
    for (int k = 0; k < kSlots; ++k) {
        // Before slot 10 a rule and a caption take two extra grid rows, so slots 0 to 9 sit on
        // rows 2 to 11 and slot 10 sits on row 14.
        if (k == 10) {
            auto* rule = new QFrame(fraLayer);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            g->addWidget(rule, row++, 0, 1, 7);
            g->addWidget(new QLabel(QStringLiteral("For side Widening Layers"), fraLayer), row++, 0, 1, 7);
        }
        const layers::SlotInfo& info = layers::slotInfo(k);
        chkLayer[k] = new QCheckBox(QString::fromLatin1(info.shownAs), fraLayer);
        txtLay[k] = keepPlace(new QLineEdit(fraLayer));
        txtLyrH[k] = keepPlace(new QLineEdit(fraLayer));
        txtLyrWL[k] = keepPlace(new QLineEdit(fraLayer));
        txtLyrWR[k] = keepPlace(new QLineEdit(fraLayer));
        lblArea[k] = keepPlace(new QLabel(fraLayer));
        txtLColor[k] = keepPlace(new QLineEdit(fraLayer));
        lblArea[k]->setFrameStyle(QFrame::Box | QFrame::Sunken);
        for (QLineEdit* e : {txtLyrH[k], txtLyrWL[k], txtLyrWR[k], txtLColor[k]}) {
            e->setAlignment(Qt::AlignCenter);
            e->setMaximumWidth(80);
        }
        txtLay[k]->setMinimumWidth(110);
        lblArea[k]->setAlignment(Qt::AlignCenter);
        lblArea[k]->setMinimumWidth(70);
        g->addWidget(chkLayer[k], row, 0);
        g->addWidget(txtLay[k], row, 1);
        g->addWidget(txtLyrH[k], row, 2);
        // For a full-length slot a "Full Length" label spans both width columns, and its width
        // boxes are not added to the grid.
        if (info.fullLength) {
            // Their width boxes exist but are never shown.
            txtLyrWL[k]->hide();
            txtLyrWR[k]->hide();
            g->addWidget(ui::makeLabel(fraLayer, {}, QStringLiteral("Full Length"), {.align = Qt::AlignCenter}), row, 3,
                         1, 2);
        } else {
            g->addWidget(txtLyrWL[k], row, 3);
            g->addWidget(txtLyrWR[k], row, 4);
        }
        g->addWidget(lblArea[k], row, 5);
        g->addWidget(txtLColor[k], row, 6);
        ++row;
    }

    cmdOK = ui::makeButton(this, "cmdOK", QStringLiteral("&Apply"));
    cmdOK->setToolTip(QStringLiteral("to Apply above Changes and Close window"));
    cmdClose = ui::makeButton(this, "cmdClose", QStringLiteral("&Close"));
    cmdClose->setToolTip(QStringLiteral("to Close Window"));
    cmdClear = ui::makeButton(this, "cmdClear", QStringLiteral("Clear All"));
    pbr = ui::makeProgressBar(this);

    // The left layout is kept so setChainage can add a stretch to it in chainage mode.
    auto* left = left_ = new QVBoxLayout;
    left->addWidget(lblChn);
    left->addWidget(f1);
    left->addWidget(lstChn, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pbr, 1);
    buttons->addStretch();
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto* right = new QVBoxLayout;
    right->addWidget(fraLayer, 1);
    right->addLayout(buttons);
    auto* box = new QHBoxLayout(this);
    box->addLayout(left);
    box->addLayout(right, 1);

    // Each lambda captures k, so one handler per kind serves all kSlots rows.
    for (int k = 0; k < kSlots; ++k) {
        connect(chkLayer[k], &QCheckBox::toggled, this, [this, k] { chkLayer_Click(k); });
        connect(txtLay[k], &QLineEdit::textChanged, this, [this, k] { txtLay_Change(k); });
        connect(txtLyrH[k], &QLineEdit::textChanged, this, [this, k] { txtLyrH_Change(k); });
        connect(txtLyrWL[k], &QLineEdit::textChanged, this, [this, k] { txtLyrWL_Change(k); });
        connect(txtLyrWR[k], &QLineEdit::textChanged, this, [this, k] { txtLyrWR_Change(k); });
        connect(txtLColor[k], &QLineEdit::textChanged, this, [this, k] { txtLColor_Change(k); });
    }
    connect(lstChn, &QListWidget::itemDoubleClicked, this, [this] { lstChn_DblClick(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    // Leaving either range box rebuilds the list, so edits in the range boxes need no separate
    // button.
    ui::WidgetEvents::on(cboFrChn)->lostFocus = [this] { cboFrChn_LostFocus(); };
    ui::WidgetEvents::on(cboToChn)->lostFocus = [this] { cboToChn_LostFocus(); };

    // Fills the boxes from the editor's initial rows; `filling_` keeps this from writing back into
    // the editor.
    showRows();
}

// Called twice in chainage mode, this would add a second stretch to the left column.
void layers::frmLayerQry::setChainage(const QString& chainageOrAll) {
    lblChn->setText(chainageOrAll);
    const bool list = listMode();
    f1->setVisible(list);
    lstChn->setVisible(list);
    if (!list) left_->addStretch(1);
}

// List mode is chosen only by the label matching kAllChainages exactly; any other text is treated
// as a single chainage.
bool layers::frmLayerQry::listMode() const { return lblChn->text() == layers::kAllChainages; }

void layers::frmLayerQry::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // `activated_` makes the load run on the first show only, so showing the window again does not
    // reload the rows or rebuild the list over the user's edits.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

void layers::frmLayerQry::Form_Activate() {
    if (!listMode()) {
        ShowRec(lblChn->text());
        return;
    }
    // If FillChn gives no list, the range boxes keep their contents and the list is still built.
    if (const std::optional<QStringList> choices = MdlRoad::FillChn(db_))
        ui::fillChainageBoxes(cboFrChn, cboToChn, *choices);
    Lst2();
}

// readLayerRow yields no value when the chainage has no stored row; the editor then gets a null
// record. showRecord returns the slot to focus, or a negative value for none. A vb::Error is shown
// in a message box.
void layers::frmLayerQry::ShowRec(const QString& chn) {
    try {
        const std::optional<store::NLayRow> stored = layers::readLayerRow(db_, chn);
        const int focus = editor.showRecord(stored ? &*stored : nullptr);
        showRows();
        if (focus >= 0) txtLay[focus]->setFocus();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void layers::frmLayerQry::Lst2() {
    // The range starts as an empty range, which is used as it is when "Take All Chainages" is
    // ticked.
    std::optional<core::ChainageRange> range = core::ChainageRange{};
    if (!chkAll->isChecked()) {
        const MainState* main = mainState();
        // With no main state the km part is read with 2 digits. The two names are used in
        // readRangeBoxes' messages about a box that cannot be read.
        range = layers::readRangeBoxes(cboFrChn, cboToChn, main ? main->kmDigits() : 2, QStringLiteral("From Chainage"),
                                  QStringLiteral("To Chainage"));
    }
    if (!range) {
        lstChn->clear();   // Apply then writes nothing
        return;
    }
    try {
        QStringList current;
        // The list's current entries go to layerChainageList along with the section chainages, the
        // range and the all-chainages flag, and its result replaces the list.
        for (int i = 0; i < lstChn->count(); ++i) current << lstChn->item(i)->text();
        const QStringList list = layers::layerChainageList(store::sectionChainages(db_), range->from, range->to,
                                                           chkAll->isChecked(), current);
        lstChn->clear();
        lstChn->addItems(list);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void layers::frmLayerQry::cboFrChn_LostFocus() { Lst2(); }
void layers::frmLayerQry::cboToChn_LostFocus() { Lst2(); }

void layers::frmLayerQry::lstChn_DblClick() {
    if (QListWidgetItem* item = lstChn->currentItem()) ShowRec(item->text());
}

// Returns at once while showRow is setting the tick. Otherwise the editor decides the row's state,
// and showRow then shows it, including which boxes are visible.
void layers::frmLayerQry::chkLayer_Click(int k) {
    if (filling_) return;
    const bool on = chkLayer[k]->isChecked();
    editor.setLayerChecked(k, on);
    showRow(k);
    if (on) txtLay[k]->setFocus();
}

void layers::frmLayerQry::txtLay_Change(int k) {
    if (!filling_) editor.rows[k].txtLay = txtLay[k]->text();
}

void layers::frmLayerQry::txtLColor_Change(int k) {
    if (!filling_) editor.rows[k].txtLColor = txtLColor[k]->text();
}

// setLyrH recalculates the area, so only the area label needs refreshing.
void layers::frmLayerQry::txtLyrH_Change(int k) {
    if (filling_) return;
    editor.setLyrH(k, txtLyrH[k]->text());
    lblArea[k]->setText(editor.rows[k].lblArea);
}

// setLyrWL may also set the right width. Writing it into the right box would fire txtLyrWR_Change
// and feed the value back through setLyrWR, so `filling_` is raised around that write.
void layers::frmLayerQry::txtLyrWL_Change(int k) {
    if (filling_) return;
    editor.setLyrWL(k, txtLyrWL[k]->text());
    filling_ = true;
    txtLyrWR[k]->setText(editor.rows[k].txtLyrWR);
    filling_ = false;
    lblArea[k]->setText(editor.rows[k].lblArea);
}

// Only the area is refreshed here; the left width box is left as the user typed it.
void layers::frmLayerQry::txtLyrWR_Change(int k) {
    if (filling_) return;
    editor.setLyrWR(k, txtLyrWR[k]->text());
    lblArea[k]->setText(editor.rows[k].lblArea);
}

void layers::frmLayerQry::cmdClear_Click() {
    editor.clearAll();
    showRows();
}

void layers::frmLayerQry::cmdOK_Click() {
    // The list is read from the widget in every mode but is passed to applyLayers only in list
    // mode; chainage mode passes an empty list and uses the label's chainage.
    QStringList list;
    for (int i = 0; i < lstChn->count(); ++i) list << lstChn->item(i)->text();
    // applyLayers reads each chainage's stored layer row and section widths through these two
    // callbacks, both backed by `db_`.
    const layers::LayerSources sources{
        [this](const QString& c) { return layers::readLayerRow(db_, c); },
        [this](const QString& c) { return layers::sectionWidths(db_, c); }};
    const bool list_mode = listMode();
    std::optional<ui::ProgressScope> shown;
    // The progress scope is created only in list mode; in chainage mode the bar is still driven
    // through barProgress.
    if (list_mode) shown.emplace(pbr);
    const ui::Progress progress = ui::barProgress(pbr);
    QString message;
    try {
        const layers::ApplyOutcome out =
            layers::applyLayers(editor, lblChn->text(), list_mode ? list : QStringList(), sources, progress);
        // A non-empty refusal means nothing is written and the refusal text is the message.
        if (!out.refusal.isEmpty()) {
            message = out.refusal;
        } else {
            layers::writeLayerRows(db_, out.writes);
            // `applied_` stays true once any Apply has written a row, even if a later Apply writes
            // none.
            applied_ = applied_ || !out.writes.empty();
            message = out.message;
        }
    } catch (const vb::Error& e) {
        message = e.description();
    }
    // The scope is released before the message box, and the bar is hidden in either mode, so the
    // box does not appear over a running bar.
    shown.reset();
    pbr->hide();
    // Only slots 9 and 15 are redrawn from the editor after Apply; the other slots' boxes are left
    // as they were.
    showRow(9);
    showRow(15);
    ui::MsgBox(message);
}

// The dialog result is not used; openLayerEditor returns applied() instead.
void layers::frmLayerQry::cmdClose_Click() { reject(); }

void layers::frmLayerQry::showRow(int k) {
    const layers::LayerEditorRow& r = editor.rows[k];
    // `filling_` is held during these setText calls so each change handler returns at once instead
    // of writing the same text back into the editor.
    filling_ = true;
    chkLayer[k]->setChecked(r.chkLayer);
    txtLay[k]->setText(r.txtLay);
    txtLyrH[k]->setText(r.txtLyrH);
    txtLyrWL[k]->setText(r.txtLyrWL);
    txtLyrWR[k]->setText(r.txtLyrWR);
    lblArea[k]->setText(r.lblArea);
    txtLColor[k]->setText(r.txtLColor);
    filling_ = false;
    // Name, height, area and colour follow the row's `visible` flag, while the two width boxes
    // follow `widthsVisible` on their own.
    for (QWidget* w : {static_cast<QWidget*>(txtLay[k]), static_cast<QWidget*>(txtLyrH[k]),
                       static_cast<QWidget*>(lblArea[k]), static_cast<QWidget*>(txtLColor[k])})
        w->setVisible(r.visible);
    txtLyrWL[k]->setVisible(r.widthsVisible);
    txtLyrWR[k]->setVisible(r.widthsVisible);
}

void layers::frmLayerQry::showRows() {
    for (int k = 0; k < kSlots; ++k) showRow(k);
}

namespace layers {

// Sets the chainage before the modal show so the first showEvent sees the right mode. Returns
// whether any Apply wrote layer rows.
bool openLayerEditor(QWidget* parent, db::Database& db, const QString& chainageOrAll) {
    frmLayerQry w(db, parent);
    w.setChainage(chainageOrAll);
    ui::dialogs().showModal(w);
    return w.applied();
}

} // namespace layers

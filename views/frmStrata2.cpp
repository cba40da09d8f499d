/*
 * Builds the single-grid form of the stratum-wise entry dialog: one wide grid, an area frame with
 * nine labels, and add-row, delete-row and Check buttons. Initl must follow construction to set
 * the state, lay out the grid and make its one StrataKeys in Wide form. Grid events go to that
 * handler, and edited_ decides whether the grid or the dialog gets Escape.
 */
#include "views/frmStrata2.h"

#include "core/MainState.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "views/ViewWindows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace views {

frmStrata2::frmStrata2(const MainState& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("frmStrata2"));
    setWindowTitle(QStringLiteral("Stratawise Dataentry."));
    auto* l = new QVBoxLayout(this);
    MSFG = new ui::GridView(grid, this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setFontFamily(QStringLiteral("MS Sans Serif"));
    l->addWidget(MSFG, 1);
    auto* lower = new QHBoxLayout;
    l->addLayout(lower);
    // Nine labels, against the tabbed window's eleven: a single H.R. and no Slush.
    areas = makeStrataAreaFrame(this, {"Filling", "Soil", "S.M.", "H.M.", "HM&B", "S.R.", "H.R.", "Other", "Total"});
    lower->addWidget(areas.frame, 1);
    auto* rowButtons = new QVBoxLayout;
    rowButtons->setSpacing(0);
    cmdAddRow = ui::makeButton(this, "cmdAddRow", QStringLiteral("+ Ro&w"));
    cmdDelRow = ui::makeButton(this, "cmdDelRow", QStringLiteral("- R&ow"));
    cmdAddRow->setToolTip(QStringLiteral("Add row before the current row"));
    cmdDelRow->setToolTip(QStringLiteral("Delete current row"));
    rowButtons->addWidget(cmdAddRow);
    rowButtons->addWidget(cmdDelRow);
    rowButtons->addStretch(1);
    lower->addLayout(rowButtons);
    cmdCheck = ui::makeButton(this, "cmdCheck", QStringLiteral("&Check"));
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSize(12);
    cmdCheck->setFont(big);
    lower->addWidget(cmdCheck, 0, Qt::AlignTop);

    connect(cmdAddRow, &QPushButton::clicked, this, [this] { cmdAddRow_Click(); });
    connect(cmdDelRow, &QPushButton::clicked, this, [this] { cmdDelRow_Click(); });
    connect(cmdCheck, &QPushButton::clicked, this, [this] { cmdCheck_Click(); });
    MSFG->onKeyPress = [this](int& k) { MSFG_KeyPress(k); };
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
    MSFG->onSelChange = [this] { MSFG_SelChange(); };
    // Before anything is typed Esc closes the window; afterwards it is the
    // grid's (it puts back the cell's earlier text).
    MSFG->passesEscape = [this] { return !edited_; };
}

void frmStrata2::Initl() {
    // The state is set before the grid is laid out and the key handler is made over it.
    state = initialStrataState(main_.roundText());
    initWideStrataGrid(grid);
    ui::fitColumns(*MSFG, {.rows = ui::ColumnFit::Rows::Fixed, .mergedCells = false, .emptyCells = true});
    ui::sizeToGrid(*this, {vb::twipsToPixels(11535), vb::twipsToPixels(8055)});
    // Made last; the row buttons and key handlers check for it before use.
    keys_ = std::make_unique<StrataKeys>(grid, state, StrataForm::Wide);
}

void frmStrata2::cmdAddRow_Click() {
    try {
        if (keys_) keys_->addRow();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmStrata2::cmdDelRow_Click() {
    try {
        // The grid regains focus even when there is no handler yet.
        if (keys_) keys_->deleteRow();
        MSFG->setFocus();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmStrata2::keyPressEvent(QKeyEvent* e) {
    // Esc closes the window only before anything is typed.
    if (e->key() == Qt::Key_Escape && edited_) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmStrata2::MSFG_KeyPress(int& keyAscii) {
    // Every typed character sets edited_, and nothing in this file clears it. Once set, Esc stays
    // with the grid for the rest of the window's life.
    edited_ = true;
    if (keys_) keys_->keyPress(keyAscii);
}

void frmStrata2::MSFG_KeyDown(int& keyCode, int) {
    // Delete can change the grid without a KeyPress, so it is counted here.
    if (keyCode == ui::key::Delete) edited_ = true;
    if (keys_) keys_->keyDown(keyCode);
}

void frmStrata2::MSFG_SelChange() {
    if (keys_) keys_->selChanged();
}

void openStrata2(QWidget* parent, const MainState& main) {
    frmStrata2 w(main, parent);
    // Initl runs before the modal show so the grid and its handler exist when the window appears.
    w.Initl();
    ui::dialogs().showModal(w);
}

} // namespace views

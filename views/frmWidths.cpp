/*
 * Builds the road widths dialog: chainage range boxes and buttons above a grid and a progress bar,
 * each wired to its handler. Form_Load lays out the grid, fills the range boxes, shows the report
 * and then sizes the window, so it has to run after construction and before the dialog is shown,
 * as openWidths does. Show reads the sections and refills the grid for the chosen range, Export
 * writes the grid as it stands, and F12 steps the font size and refits the columns. A vb::Error
 * thrown by the report functions becomes the message shown instead of leaving the handler.
 */
#include "views/frmWidths.h"

#include "alterations/GridSupport.h"
#include "alterations/CarryOut.h"
#include "alterations/RangeBoxes.h"
#include "core/MainState.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "views/ViewWindows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace views {

frmWidths::frmWidths(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmWidths"));
    setWindowTitle(QStringLiteral("Road Widths information"));
    auto* l = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    l->addLayout(top);
    lblFrom = new QLabel(QStringLiteral("From Chn."), this);
    lblTo = new QLabel(QStringLiteral("To Chn."), this);
    cboFrChn = ui::makeChainageBox(this, "cboFrChn");
    cboToChn = ui::makeChainageBox(this, "cboToChn");
    cmdShow = ui::makeButton(this, "cmdShow", QStringLiteral("&Show"));
    cmdExp = ui::makeButton(this, "cmdExp", QStringLiteral("&Export"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("E&xit"));
    top->addWidget(lblFrom);
    top->addWidget(cboFrChn);
    top->addWidget(lblTo);
    top->addWidget(cboToChn);
    for (QPushButton* b : {cmdShow, cmdExp, cmdExit}) top->addWidget(b);
    top->addStretch(1);
    MSFG = new ui::GridView(grid, this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setFontFamily(QStringLiteral("MS Sans Serif"));
    l->addWidget(MSFG, 1);
    pbr1 = ui::makeProgressBar(this, "pbr1");
    l->addWidget(pbr1);

    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdExp, &QPushButton::clicked, this, [this] { cmdExp_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
    // The grid always lets Escape pass on, so the dialog's own Escape handling still applies.
    MSFG->passesEscape = [] { return true; };
}

void frmWidths::Form_Load() {
    layoutWidthsGrid(grid);
    // The first fit runs on the empty grid, counting only the fixed heading rows and empty cells,
    // so the headings set the starting widths.
    ui::fitColumns(*MSFG, {.rows = ui::ColumnFit::Rows::Fixed, .mergedCells = false, .emptyCells = true});
    alter::fillRangeBoxes(db_, cboFrChn, cboToChn);
    // The report of the default range is shown at once, before the window is sized.
    cmdShow_Click();
    // Sized once the columns are fitted to the values shown.
    ui::sizeToGrid(*this, {vb::twipsToPixels(11130), vb::twipsToPixels(8160)});
}

void frmWidths::cmdShow_Click() {
    // An empty optional means no usable range was chosen, and the handler stops with the grid
    // unchanged.
    const std::optional<alter::RangeChoice> range =
        alter::rangeOf(nullptr, cboFrChn, cboToChn, QStringLiteral("From Chn."), QStringLiteral("To Chn."));
    if (!range) return;
    // If no sections can be read, the handler also stops with the grid unchanged.
    const auto sections = alter::readSections(db_, true);
    if (!sections) return;
    QString message;
    try {
        // showWidths returns an empty message on success, and the columns are then refitted over
        // every row so each value shows whole.
        message = showWidths(grid, *sections, *range);
        ui::fitColumns(*MSFG, {.rows = ui::ColumnFit::Rows::All, .mergedCells = false});
    } catch (const vb::Error& e) {
        message = e.description();
    }
    // Only a non-empty message is shown, so a successful Show stays silent.
    if (!message.isEmpty()) ui::MsgBox(message);
}

void frmWidths::cmdExp_Click() {
    QString message;
    try {
        // The HiddenGrid lives only for the export and ends with the try block, whether or not the
        // export throws.
        ui::HiddenGrid hidden(grid);
        message = exportWidths(grid, main_.projectFolder(), main_.nameOfWork());
    } catch (const vb::Error& e) {
        message = e.description();
    }
    // Export always shows its message, the success text included.
    ui::MsgBox(message);
}

void frmWidths::cmdExit_Click() { close(); }

void frmWidths::MSFG_KeyDown(int& keyCode, int) {
    // Every key except F12 is left to the grid.
    if (keyCode != ui::key::F12) return;
    ui::stepFontSize(grid);
    ui::fitColumns(*MSFG, {.rows = ui::ColumnFit::Rows::All, .mergedCells = false});
}

void openWidths(QWidget* parent, db::Database& db, MainState& main) {
    // The dialog lives on the stack for the modal run, and Form_Load fills it before it is shown.
    frmWidths w(db, main, parent);
    w.Form_Load();
    ui::dialogs().showModal(w);
}

} // namespace views

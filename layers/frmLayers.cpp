/*
 * Runs the crust-case list window: `grid` (shown by MSFG) holds the Tno CrustCase rows of Othr,
 * `conditions` (shown by MSFG2) is a reference table, and a legend shows eight codes with seven
 * thickness boxes. Enb and Dsb switch between view mode (Edit, Attach and Exit shown, grid and
 * boxes disabled) and edit mode (Save, Del-Row, Insert-Row and Cancel shown). editMode reads which
 * bar is visible. Grid keys go to crustKeyDown and crustKeyPress only in edit mode, and Esc in
 * edit mode acts as Cancel. Save replaces the CrustCase rows of Othr with the planned rows, Attach
 * plans and writes against the sections, and Exit writes the thickness boxes to a file before
 * closing.
 */
#include "layers/frmLayers.h"

#include "core/MainState.h"
#include "core/SectionStore.h"
#include "layers/LayerSections.h"
#include "layers/GridEdit.h"
#include "layers/LayerStore.h"
#include "layers/LayerWindows.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Texts.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

layers::frmLayers::frmLayers(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmLayers"));
    setWindowTitle(QStringLiteral("Layers (Grades)"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    MSFG = new ui::GridView(grid, this);
    MSFG->setMinimumSize(500, 260);
    MSFG2 = new ui::GridView(conditions, this);
    MSFG2->setMinimumHeight(130);

    auto* legend = new QGridLayout;
    lblCodes = new QLabel(QStringLiteral("Codes"), this);
    QFont bold = lblCodes->font();
    bold.setBold(true);
    lblCodes->setFont(bold);
    legend->addWidget(lblCodes, 0, 0, 1, 2);
    // Eight code labels but only seven thickness boxes: the last code gets no box, so caseBoxes
    // and Enb/Dsb deal with seven boxes.
    for (int i = 0; i < 8; ++i) {
        lbl[size_t(i)] = new QLabel(layers::crustCaseLabel(i + 1), this);
        legend->addWidget(lbl[size_t(i)], i + 1, 0);
        if (i < 7) {
            txtG[size_t(i)] = new QLineEdit(layers::initialCaseBoxes()[size_t(i)], this);
            txtG[size_t(i)]->setAlignment(Qt::AlignCenter);
            txtG[size_t(i)]->setMaximumWidth(70);
            legend->addWidget(txtG[size_t(i)], i + 1, 1);
        }
    }
    // The stretch on row 9, below the eight code rows, keeps the legend at the top.
    legend->setRowStretch(9, 1);

    // The buttons are created without a parent and handed to makeButtonBar, which places them in
    // the framed view-mode and edit-mode bars.
    cmdEdit = ui::makeButton(nullptr, "cmdEdit", QStringLiteral("&Edit"));
    cmdAttach = ui::makeButton(nullptr, "cmdAttach", QStringLiteral("&Attach"));
    cmdExit = ui::makeButton(nullptr, "cmdExit", QStringLiteral("E&xit"));
    ff2 = ui::makeButtonBar(this, {cmdEdit, cmdAttach, cmdExit}, {.framed = true});
    cmdSave = ui::makeButton(nullptr, "cmdSave", QStringLiteral("&Save"));
    cmdDelRow = ui::makeButton(nullptr, "cmdDelRow", QStringLiteral("Del-Row"));
    cmdAddRow = ui::makeButton(nullptr, "cmdAddRow", QStringLiteral("Insert-Row"));
    cmdCancel = ui::makeButton(nullptr, "cmdCancel", QStringLiteral("&Cancel"));
    ff1 = ui::makeButtonBar(this, {cmdSave, cmdDelRow, cmdAddRow, cmdCancel}, {.framed = true});

    auto* top = new QHBoxLayout;
    top->addWidget(MSFG, 1);
    top->addLayout(legend);
    auto* bars = new QHBoxLayout;
    bars->addWidget(ff2);
    bars->addWidget(ff1);
    bars->addStretch();
    auto* box = new QVBoxLayout(this);
    box->addLayout(top, 1);
    box->addLayout(bars);
    box->addWidget(MSFG2);

    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdAttach, &QPushButton::clicked, this, [this] { cmdAttach_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelRow, &QPushButton::clicked, this, [this] { cmdDelRow_Click(); });
    connect(cmdAddRow, &QPushButton::clicked, this, [this] { cmdAddRow_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
    MSFG->onKeyPress = [this](int& k) { MSFG_KeyPress(k); };
    // Esc is the window's: Cancel in edit mode.
    MSFG->passesEscape = [] { return true; };

    // The grid is loaded before fitColumns so the column widths fit the loaded text.
    Form_Load();
    ui::fitColumns(*MSFG, {.mergedCells = false});
    ui::fitColumns(*MSFG2, {.rows = ui::ColumnFit::Rows::All, .mergedCells = false});
    ui::sizeToGrid(*this, {900, 640});
}

void layers::frmLayers::Form_Load() {
    layers::layoutCrustGrid(grid);
    layers::layoutConditionGrid(conditions);
    try {
        // A read error is reported and leaves the grid with its layout but no loaded rows.
        layers::loadCrustGrid(grid, layers::readOthr(db_));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
    // The window always opens in view mode.
    Dsb();
}

// isHidden checks only the explicit hide, so this gives the right answer even before the dialog
// itself is shown.
bool layers::frmLayers::editMode() const { return !ff1->isHidden(); }

void layers::frmLayers::Enb() {
    ff1->show();
    ff2->hide();
    MSFG->setEnabled(true);
    for (QLineEdit* t : txtG) t->setEnabled(true);
}

void layers::frmLayers::Dsb() {
    ff2->show();
    ff1->hide();
    MSFG->setEnabled(false);
    for (QLineEdit* t : txtG) t->setEnabled(false);
}

layers::CaseBoxes layers::frmLayers::caseBoxes() const {
    layers::CaseBoxes out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = txtG[i]->text();
    return out;
}

// Edit mode is entered first, whatever follows. Only a grid of exactly two rows is seeded through
// crustEdit with the first section chainage. With no sections a message is shown and the window
// stays in edit mode.
void layers::frmLayers::cmdEdit_Click() {
    Enb();
    if (grid.rows() != 2) return;
    try {
        const QStringList chainages = store::sectionChainages(db_);
        if (chainages.isEmpty()) {
            ui::MsgBox(ui::text::kNoDataEntry);
            return;
        }
        layers::crustEdit(grid, chainages.front());
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void layers::frmLayers::cmdSave_Click() {
    // planCrustSave checks the grid, using the project's km digit count; a non-empty refusal
    // leaves the window in edit mode with the grid unchanged.
    const layers::CrustSave plan = layers::planCrustSave(grid, main_.kmDigits());
    if (!plan.refusal.isEmpty()) {
        ui::MsgBox(plan.refusal);
        return;
    }
    try {
        layers::replaceOthr(db_, {layers::tno::CrustCase}, plan.rows);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        // On a write error the window stays in edit mode, so the edits can be saved again.
        return;
    }
    Dsb();
}

// The grid is not reloaded, so edits made before Cancel stay on screen.
void layers::frmLayers::cmdCancel_Click() { Dsb(); }

void layers::frmLayers::cmdAddRow_Click() { layers::insertNumberedRow(grid); }

void layers::frmLayers::cmdDelRow_Click() { layers::deleteNumberedRow(grid); }

// Refuses while a section is being edited. Also refuses when Othr has no CrustCase row or when
// there are no sections. The user must then answer Yes before anything is written.
void layers::frmLayers::cmdAttach_Click() {
    if (main_.sectionBeingEdited()) {
        ui::MsgBox(ui::text::kSaveSectionFirst);
        return;
    }
    QString message;
    try {
        const std::vector<store::OthrRow> othr = layers::readOthr(db_);
        const bool hasCases = std::any_of(othr.begin(), othr.end(),
                                          [](const store::OthrRow& o) { return o.Tno == layers::tno::CrustCase; });
        if (!hasCases) {
            ui::MsgBox(layers::kNoCrustCases);
            return;
        }
        const std::vector<layers::CrustSection> sections = layers::crustSections(db_);
        if (sections.empty()) {
            ui::MsgBox(ui::text::kNoDataEntry);
            return;
        }
        if (ui::MsgBox(layers::kAttachQuestion, ui::Buttons::YesNo) != ui::Answer::Yes) return;
        // The wait cursor covers both planning and writing the new levels.
        const ui::WaitCursor waiting;
        const layers::CrustAttach attach = layers::planCrustAttach(othr, sections);
        layers::writeCrustAttach(db_, attach);
        message = attach.message();
    } catch (const vb::Error& e) {
        message = e.description();
    }
    ui::MsgBox(message);
}

void layers::frmLayers::cmdExit_Click() {
    try {
        // A write error is reported, but the window still closes.
        layers::writeCrustThicknesses(caseBoxes(), layers::crustThicknessFile());
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
    accept();
}

void layers::frmLayers::keyPressEvent(QKeyEvent* e) {
    // Esc in edit mode is consumed here, so QDialog never sees it and does not reject the window;
    // in view mode Esc falls through and closes it.
    if (e->key() == Qt::Key_Escape && editMode()) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void layers::frmLayers::MSFG_KeyDown(int& keyCode, int shift) {
    (void)shift;
    // Keys reach the crust editing only in edit mode; crustKeyDown may change keyCode.
    if (!editMode()) return;
    layers::crustKeyDown(grid, keyCode);
}

void layers::frmLayers::MSFG_KeyPress(int& keyAscii) {
    if (!editMode()) return;
    // The thickness boxes go to crustKeyPress along with the key; a non-empty text it returns is
    // shown as a message.
    const QString m = layers::crustKeyPress(grid, keyAscii, caseBoxes());
    if (!m.isEmpty()) ui::MsgBox(m);
}

namespace layers {

void openCrustCases(QWidget* parent, db::Database& db, MainState& main) {
    frmLayers w(db, main, parent);
    ui::dialogs().showModal(w);
}

} // namespace layers

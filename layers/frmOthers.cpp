/*
 * A two-tab dialog in which each tab pairs a grid view over the matching model in grid with a
 * legend of codes and a bar of row buttons. Form_Load lays out both grids, fills them from the
 * Othr rows, and leaves the window in view mode. Enb and Dsb switch modes by showing either ff2 or
 * ff1 together with the tabs' row bars, and editMode reads that visibility back. Save plans rows
 * from both grids and writes them only when there is no refusal. Export writes the current tab.
 */
#include "layers/frmOthers.h"

#include "core/MainState.h"
#include "layers/GridEdit.h"
#include "layers/LayerStore.h"
#include "layers/LayerWindows.h"
#include "layers/RoadDetailsRegister.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using layers::kFeatureTab;
using layers::kStructureTab;

// Tabs are added in the loop's order, structures then features, so cmdExport_Click can use the
// current tab index directly as the index into grid.
layers::frmOthers::frmOthers(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmOthers"));
    setWindowTitle(QStringLiteral("Road-Details."));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    SSTTovrik = new QTabWidget(this);
    for (int i : {kStructureTab, kFeatureTab}) {
        auto* page = new QWidget;
        MSFG[size_t(i)] = new ui::GridView(grid[size_t(i)], page);
        MSFG[size_t(i)]->setMinimumSize(560, 300);
        cmdAddRow[size_t(i)] = ui::makeButton(nullptr, "cmdAddRow", QStringLiteral("Insert-Row"));
        cmdDelRow[size_t(i)] = ui::makeButton(nullptr, "cmdDelRow", QStringLiteral("Del-Row"));
        // Each tab's Insert-Row and Del-Row bar is stored in f1, which Dsb hides in view mode and
        // MSFG_KeyPress checks before accepting typed keys.
        f1[size_t(i)] = ui::makeButtonBar(page, {cmdAddRow[size_t(i)], cmdDelRow[size_t(i)]}, {.framed = true});

        auto* legend = new QGridLayout;
        legend->setVerticalSpacing(1);
        legend->addWidget(ui::makeLabel(page, {}, QStringLiteral("Codes"), {.bold = true}), 0, 0, 1, 2);
        if (i == kStructureTab) {
            for (int c = 1; c <= 7; ++c) {
                auto* l = new QLabel(layers::structureLabel(c), page);
                // Structure codes are keyed 100 + code, except code 7, which takes key 1: code 3
                // goes to 103 and code 7 to 1.
                lbl[c == 7 ? 1 : 100 + c] = l;
                legend->addWidget(l, c, 0);
            }
        } else {
            for (int c = 1; c <= 18; ++c) {
                auto* l = new QLabel(layers::featureLabel(c), page);
                lbl[200 + c] = l;
                // The 18 feature codes fill two columns of nine: code 9 lands at row 9, column 0,
                // and code 10 at row 1, column 1; each is keyed 200 + code.
                legend->addWidget(l, 1 + (c - 1) % 9, (c - 1) / 9);
            }
            auto* note = new QLabel(QStringLiteral("Note: For Left Side give '-'ve sign for OFFSET"), page);
            note->setWordWrap(true);
            // The note sits on row 10, below the nine legend rows, and spans both columns.
            legend->addWidget(note, 10, 0, 1, 2);
        }
        // Stretching the empty row 11 keeps the legend packed at the top of the side column.
        legend->setRowStretch(11, 1);
        auto* side = new QVBoxLayout;
        side->addLayout(legend, 1);
        side->addWidget(f1[size_t(i)]);
        auto* row = new QHBoxLayout(page);
        row->addWidget(MSFG[size_t(i)], 1);
        row->addLayout(side);
        SSTTovrik->addTab(page, i == kStructureTab ? QStringLiteral("Notetions") : QStringLiteral("Symbols"));

        connect(cmdAddRow[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdAddRow_Click(i); });
        connect(cmdDelRow[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdDelRow_Click(i); });
        // Each lambda captures its tab index i, so one handler serves both grids and always acts
        // on the matching model.
        MSFG[size_t(i)]->onKeyPress = [this, i](int& k) { MSFG_KeyPress(i, k); };
        MSFG[size_t(i)]->onKeyDown = [this, i](int& k, int shift) { MSFG_KeyDown(i, k, shift); };
        // Esc is the window's: Cancel in edit mode, else it closes the window.
        MSFG[size_t(i)]->passesEscape = [] { return true; };
        MSFG[size_t(i)]->onDblClick = [this, i] { MSFG_DblClick(i); };
    }

    cmdEdit = ui::makeButton(nullptr, "cmdEdit", QStringLiteral("&Edit"));
    cmdExport = ui::makeButton(nullptr, "cmdExport", QStringLiteral("Export to Excel"));
    cmdExit = ui::makeButton(nullptr, "cmdExit", QStringLiteral("E&xit"));
    // ff2 (view) and ff1 (edit) are shown one at a time, and editMode decides the mode from ff1
    // alone.
    ff2 = ui::makeButtonBar(this, {cmdEdit, cmdExport, cmdExit}, {.framed = true});
    cmdSave = ui::makeButton(nullptr, "cmdSave", QStringLiteral("&Save"));
    cmdCancel = ui::makeButton(nullptr, "cmdCancel", QStringLiteral("&Cancel"));
    ff1 = ui::makeButtonBar(this, {cmdSave, cmdCancel}, {.framed = true});

    auto* bars = new QHBoxLayout;
    bars->addStretch();
    bars->addWidget(ff2);
    bars->addWidget(ff1);
    bars->addStretch();
    // On a screen too small for the window (a large text scale) it scrolls.
    auto* box = new QVBoxLayout(ui::scrolledBody(this));
    box->addWidget(SSTTovrik, 1);
    box->addLayout(bars);

    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Loading comes before fitColumns so that column widths fit the loaded text, and sizing to the
    // grid comes after both.
    Form_Load();
    for (ui::GridView* v : MSFG) ui::fitColumns(*v, {.mergedCells = false});
    ui::sizeToGrid(*this, {1050, 600});
}

void layers::frmOthers::Form_Load() {
    // Both grids are laid out before the read, so when readOthr throws they still have their
    // headers and columns.
    for (int i : {kStructureTab, kFeatureTab}) layers::layoutRegisterGrid(grid[size_t(i)], i);
    try {
        const std::vector<store::OthrRow> rows = layers::readOthr(db_);
        for (int i : {kStructureTab, kFeatureTab}) layers::loadRegisterGrid(grid[size_t(i)], i, rows);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
    // The window opens on the structures tab in view mode.
    SSTTovrik->setCurrentIndex(kStructureTab);
    Dsb();
}

bool layers::frmOthers::editMode() const { return !ff1->isHidden(); }

void layers::frmOthers::Enb() {
    ff2->hide();
    ff1->show();
    for (QWidget* f : f1) f->show();
}

void layers::frmOthers::Dsb() {
    ff2->show();
    ff1->hide();
    for (QWidget* f : f1) f->hide();
}

void layers::frmOthers::cmdEdit_Click() { Enb(); }

void layers::frmOthers::cmdCancel_Click() { Dsb(); }

void layers::frmOthers::cmdSave_Click() {
    // Both grids are checked together against the project's km digit count; a non-empty refusal
    // means nothing is written and edit mode stays.
    const layers::RegisterSave plan = layers::planRegisterSave(grid[kStructureTab], grid[kFeatureTab], main_.kmDigits());
    if (!plan.refusal.isEmpty()) {
        ui::MsgBox(plan.refusal);
        return;
    }
    try {
        // The Structure and Feature rows are replaced as a whole by plan.rows; on an error the
        // message is shown and the window stays in edit mode.
        layers::replaceOthr(db_, {layers::tno::Structure, layers::tno::Feature}, plan.rows);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    Dsb();
}

void layers::frmOthers::cmdExport_Click() {
    // Only the grid of the tab on show is exported; both success and error end in one message box.
    const int tab = SSTTovrik->currentIndex();
    QString message;
    try {
        message = layers::exportRegister(grid[size_t(tab)], main_.projectFolder(), tab);
    } catch (const vb::Error& e) {
        message = e.description();
    }
    ui::MsgBox(message);
}

void layers::frmOthers::cmdExit_Click() { accept(); }

void layers::frmOthers::cmdAddRow_Click(int i) { layers::insertNumberedRow(grid[size_t(i)]); }

void layers::frmOthers::cmdDelRow_Click(int i) { layers::deleteNumberedRow(grid[size_t(i)]); }

void layers::frmOthers::MSFG_KeyPress(int i, int& keyAscii) {
    // Typing counts only while the tab's row buttons are shown (edit mode).
    if (f1[size_t(i)]->isHidden()) return;
    const QString m = layers::registerKeyPress(grid[size_t(i)], i, keyAscii, copied);
    if (!m.isEmpty()) ui::MsgBox(m);
}

void layers::frmOthers::MSFG_KeyDown(int i, int& keyCode, int shift) {
    (void)shift;
    layers::registerKeyDown(grid[size_t(i)], keyCode);
}

void layers::frmOthers::MSFG_DblClick(int i) {
    ui::GridModel& g = grid[size_t(i)];
    // The input box starts from the current cell's text, and a blank or spaces-only reply leaves
    // the cell unchanged; there is no edit-mode check here.
    const QString reply = ui::InputBox(QStringLiteral("Enter New Text: "), QStringLiteral("OrvaneRoad"), g.text());
    if (!reply.trimmed().isEmpty()) g.setText(reply);
}

void layers::frmOthers::keyPressEvent(QKeyEvent* e) {
    // In edit mode Esc acts as Cancel; otherwise QDialog's own handling closes the window.
    if (e->key() == Qt::Key_Escape && editMode()) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

namespace layers {

// The window lives on the stack, so the function returns only after the modal dialog has closed.
void openRoadDetails(QWidget* parent, db::Database& db, MainState& main) {
    frmOthers w(db, main, parent);
    ui::dialogs().showModal(w);
}

} // namespace layers

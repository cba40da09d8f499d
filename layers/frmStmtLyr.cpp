/*
 * A dialog that lists the layer statement for a chainage range, with From and To boxes, an area
 * digit choice, and a grid that shows statement.MSFG. Form_Load fills both boxes from the
 * project's chainages, sets them to a stored or default range and runs the statement once. run
 * checks the range, reads the layer rows in it, and has the statement fill the grid under a
 * progress bar. Each result is turned into a message and a grid visibility. Export passes the
 * boxes' texts and the name of work to the statement.
 */
#include "layers/frmStmtLyr.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "layers/LayerSections.h"
#include "layers/LayerStore.h"
#include "layers/LayerWindows.h"
#include "layers/RangeBoxes.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

layers::frmStmtLyr::frmStmtLyr(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmStmtLyr"));
    setWindowTitle(QStringLiteral("Layer Statement"));

    cboFrChn = ui::makeChainageBox(this);
    cboToChn = ui::makeChainageBox(this);
    lblDigit = new QLabel(QStringLiteral("Number of Digits for Area"), this);
    lblDigit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setBackground(lblDigit, 0xFFFFC0);   // light cyan
    cboDigit = new QComboBox(this);
    cboDigit->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cmdShow = ui::makeButton(this, "cmdShow", QStringLiteral("&Show"));
    cmdExp = ui::makeButton(this, "cmdExp", QStringLiteral("&Export"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("E&xit"));
    // The view shows the statement's own model, so whatever statement.show writes appears without
    // copying.
    MSFG = new ui::GridView(statement.MSFG, this);
    MSFG->setMinimumSize(600, 300);
    pbr1 = ui::makeProgressBar(this);

    auto* range = new QGridLayout;
    range->addWidget(new QLabel(QStringLiteral("From Chn."), this), 0, 0);
    range->addWidget(cboFrChn, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("To Chn."), this), 1, 0);
    range->addWidget(cboToChn, 1, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(range);
    top->addSpacing(20);
    top->addWidget(lblDigit);
    top->addWidget(cboDigit);
    top->addStretch();
    top->addWidget(cmdShow);
    top->addWidget(cmdExp);
    top->addWidget(cmdExit);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(MSFG, 1);
    box->addWidget(pbr1);

    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdExp, &QPushButton::clicked, this, [this] { cmdExp_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
    MSFG->passesEscape = [] { return true; };

    // The window is sized before Form_Load, which may hide the grid.
    ui::sizeToGrid(*this, {1200, 700});
    Form_Load();
}

std::optional<core::ChainageRange> layers::frmStmtLyr::range() {
    return layers::readRangeBoxes(cboFrChn, cboToChn, main_.kmDigits());
}

void layers::frmStmtLyr::Form_Load() {
    // An empty list means a failure that has already been reported; a missing list is treated as
    // no choices, which leaves both boxes empty and passes empty defaults on.
    const std::optional<QStringList> found = MdlRoad::FillChn(db_);
    if (found && found->isEmpty()) return;   // a failure, already shown
    const QStringList choices = found.value_or(QStringList());
    core::ChainageRange defaults;
    try {
        for (QComboBox* c : {cboFrChn, cboToChn}) {
            c->clear();
            c->addItems(choices);
        }
        // The defaults are the first and last chainage: with choices 00-000, 00-100 and 00-500
        // they span 00-000 to 00-500, and readLayerRange may replace them.
        if (!choices.isEmpty()) defaults = {choices.front(), choices.back()};
        const core::ChainageRange r = layers::readLayerRange(main_.projectFolder(), defaults);
        cboFrChn->setEditText(r.from);
        cboToChn->setEditText(r.to);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    // Index 2 selects "2" digits for the area.
    cboDigit->setCurrentIndex(2);
    // A refused range or a range without layer rows hides the grid and moves focus to Show, ready
    // for a new range.
    if (!run()) {
        MSFG->hide();
        cmdShow->setFocus();
    }
}

bool layers::frmStmtLyr::run() {
    const std::optional<core::ChainageRange> range = this->range();
    // readRangeBoxes has already shown the refusal naming the box.
    if (!range) return false;
    QString message;
    bool hadRows = true;
    try {
        const std::vector<store::NLayRow> rows = layers::layerRowsBetween(db_, *range);
        // The scope wraps only the show, handing it the bar through progress().
        ui::ProgressScope shown(pbr1);
        switch (statement.show(*range, rows, main_.projectFolder(), shown.progress())) {
        case layers::LayerStatement::Result::Done:
            ui::fitColumns(*MSFG, {.mergedCells = false});
            MSFG->show();
            break;
        // NoRows leaves the grid's visibility untouched and makes run return false, so only
        // Form_Load hides it.
        case layers::LayerStatement::Result::NoRows:
            message = layers::kNoLayerRows;
            hadRows = false;
            break;
        // With no layers defined, the grid is still shown along with the message.
        case layers::LayerStatement::Result::NoLayers:
            message = layers::kNoLayersDefined;
            MSFG->show();
            break;
        }
    } catch (const vb::Error& e) {
        message = e.description();
        MSFG->show();
    }
    if (!message.isEmpty()) ui::MsgBox(message);
    return hadRows;
}

void layers::frmStmtLyr::cmdShow_Click() { run(); }

void layers::frmStmtLyr::cmdExp_Click() {
    QString message;
    try {
        ui::ProgressScope shown(pbr1);
        // The export takes the boxes' texts as they stand, without passing them through range().
        message = statement.exportTo(main_.projectFolder(), {cboFrChn->currentText(), cboToChn->currentText()},
                                     main_.nameOfWork(), shown.progress());
    } catch (const vb::Error& e) {
        message = e.description();
    }
    ui::MsgBox(message);
}

void layers::frmStmtLyr::cmdExit_Click() { accept(); }

void layers::frmStmtLyr::MSFG_KeyDown(int& keyCode, int shift) {
    (void)shift;
    ui::GridModel& g = statement.MSFG;
    // F12 steps the grid's font size, and F9 jumps to the last row.
    if (keyCode == ui::key::F12) ui::stepFontSize(g);
    else if (keyCode == ui::key::F9) g.setRow(g.rows() - 1);
}

namespace layers {

void openLayerStatement(QWidget* parent, db::Database& db, MainState& main) {
    frmStmtLyr w(db, main, parent);
    ui::dialogs().showModal(w);
}

} // namespace layers

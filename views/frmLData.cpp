/*
 * Runs the section parameter dialog. The constructor builds the range boxes, buttons, grid view
 * and progress bar. Form_Load must run next to lay out the grid, make the key handler and fill and
 * preset the boxes before the first Show. Show, Update and Export all work on the one grid model
 * the view displays. Update writes it back through carryOut, and Export writes it to a file. The
 * edited_ flag links typing to how Escape behaves.
 */
#include "views/frmLData.h"

#include "alterations/CarryOut.h"
#include "alterations/RangeBoxes.h"
#include "core/ChainageText.h"
#include "core/MainState.h"
#include "core/StatementRange.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "views/ViewWindows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace views {
namespace {

// Copies each section's row in order, so index i of the result matches sections[i].
std::vector<store::LSectRow> rowsOf(const std::vector<alter::Section>& sections) {
    std::vector<store::LSectRow> rows;
    rows.reserve(sections.size());
    for (const alter::Section& s : sections) rows.push_back(s.row);
    return rows;
}

} // namespace

frmLData::frmLData(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmLData"));
    setWindowTitle(QStringLiteral("Data in Excel Format"));
    auto* l = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    l->addLayout(top);
    lblFrom = new QLabel(QStringLiteral("From Chn."), this);
    lblTo = new QLabel(QStringLiteral("To Chn."), this);
    cboFrChn = ui::makeChainageBox(this, "cboFrChn");
    cboToChn = ui::makeChainageBox(this, "cboToChn");
    cmdShow = ui::makeButton(this, "cmdShow", QStringLiteral("&Show"), {.widthTwips = 1575});
    cmdUpdate = ui::makeButton(this, "cmdUpdate", QStringLiteral("&Update"), {.widthTwips = 1575});
    cmdExport = ui::makeButton(this, "cmdExport", QStringLiteral("Export"), {.widthTwips = 1575});
    cmdClose = ui::makeButton(this, "cmdClose", QStringLiteral("&Close"), {.widthTwips = 1575});
    top->addWidget(lblFrom);
    top->addWidget(cboFrChn);
    top->addWidget(lblTo);
    top->addWidget(cboToChn);
    top->addStretch(1);
    for (QPushButton* b : {cmdShow, cmdUpdate, cmdExport, cmdClose}) top->addWidget(b);
    // The view displays the member grid model, and every handler reads and writes that model.
    MSFG = new ui::GridView(grid, this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setFontFamily(QStringLiteral("Verdana"));
    l->addWidget(MSFG, 1);
    pbr1 = ui::makeProgressBar(this, "pbr1");
    l->addWidget(pbr1);

    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // These handlers stay idle until Form_Load has made keys_.
    MSFG->onKeyPress = [this](int& k) { MSFG_KeyPress(k); };
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
    MSFG->onRowColChange = [this] { MSFG_RowColChange(); };
    // The grid always passes Esc on to the dialog, where keyPressEvent decides whether it closes.
    MSFG->passesEscape = [] { return true; };
}

void frmLData::Form_Load() {
    // Laid out before the columns are fitted to it and before keys_ is made over it.
    layoutParameterGrid(grid);
    ui::fitColumns(*MSFG, {.rows = ui::ColumnFit::Rows::Fixed, .mergedCells = false, .emptyCells = true});
    keys_ = std::make_unique<ParameterKeys>(grid);
    ui::sizeToGrid(*this, {vb::twipsToPixels(12930), vb::twipsToPixels(8985)});
    const std::optional<QStringList> choices = alter::rangeChoices(db_);
    // With no choices the boxes keep their contents, and the preset gets an empty list.
    if (choices) {
        for (QComboBox* c : {cboFrChn, cboToChn}) {
            c->clear();
            c->addItems(*choices);
        }
    }
    QStringList lines;
    const QString file = files::join(main_.projectFolder(), core::kStatementRangeFile);
    // A missing statement range file is not an error and leaves lines empty. A read failure shows
    // its message and ends the load before the first Show.
    try {
        if (files::exists(file)) lines = files::readLines(file);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    const alter::RangeChoice r = presetParameterRange(choices.value_or(QStringList()), lines);
    cboFrChn->setCurrentText(r.from);
    cboToChn->setCurrentText(r.to);
    cmdShow_Click();
}

void frmLData::cmdShow_Click() {
    // The row at From is always shown, so an empty To shows that row alone.
    const std::optional<alter::RangeChoice> range = alter::rangeOf(
        nullptr, cboFrChn, cboToChn, QStringLiteral("From Chn."), QStringLiteral("To Chn."), core::EmptyTo::FromAlone);
    // Nothing is shown when rangeOf refuses the boxes' range.
    if (!range) return;
    const auto sections = alter::readSections(db_, false);
    if (!sections) return;
    const QString message = showParameters(grid, rowsOf(*sections), *range);
    // Cleared even when a message follows, so after any Show, Esc closes again.
    edited_ = false;
    if (!message.isEmpty()) ui::MsgBox(message);
}

void frmLData::cmdUpdate_Click() {
    const auto sections = alter::readSections(db_, false);
    if (!sections) return;
    // The grid stays hidden while this scope lasts.
    ui::HiddenGrid hidden(grid);
    // edited_ is cleared only when carryOut reports success; after a failure, Esc stays blocked.
    if (alter::carryOut(db_, updateParameters(grid, rowsOf(*sections)), pbr1, false)) edited_ = false;
}

void frmLData::cmdExport_Click() {
    QString message;
    try {
        ui::HiddenGrid hidden(grid);
        // A failed export shows its error text in the same message box instead of the success
        // message.
        message = exportParameters(grid, main_.projectFolder());
    } catch (const vb::Error& e) {
        message = e.description();
    }
    ui::MsgBox(message);
}

void frmLData::cmdClose_Click() { close(); }

void frmLData::keyPressEvent(QKeyEvent* e) {
    // Esc closes the window while the grid holds no typed change.
    if (e->key() == Qt::Key_Escape && edited_) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmLData::MSFG_KeyPress(int& keyAscii) {
    // Any typed character counts as an edit, whether or not keys_ accepts it.
    edited_ = true;
    if (keys_) keys_->keyPress(keyAscii);
}

void frmLData::MSFG_KeyDown(int& keyCode, int) {
    // Delete can change the grid without a KeyPress, so it is counted here.
    if (keyCode == ui::key::Delete) edited_ = true;
    if (keys_) keys_->keyDown(keyCode);
}

void frmLData::MSFG_RowColChange() {
    if (keys_) keys_->rowColChanged();
}

void openParameterTable(QWidget* parent, db::Database& db, MainState& main) {
    frmLData w(db, main, parent);
    // Form_Load runs before the modal show, so the grid is filled before the window appears.
    w.Form_Load();
    ui::dialogs().showModal(w);
}

} // namespace views

/*
 * Runs the earthwork statement window. Form_Load fills the chainage boxes, restores the last
 * range, runs Show and loads the saved-ranges list. Show reads each section over the checked range
 * into statement.MSFGS, then copies totals and export choices back into the controls. Haulage, the
 * workbook export and the detail CSV all start from checkedRange(). The rate boxes mirror
 * `abstract`, with only the four rates editable. While the window exists, core::liveStatementRange
 * answers with its range boxes, and the destructor puts the previous answer back.
 */
#include "statements/frmStmt.h"

#include "core/MdlRoad.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "statements/AreaDetail.h"
#include "statements/ExportSupport.h"
#include "statements/RangeBoxes.h"
#include "statements/StatementGrid.h"
#include "statements/StatementHandOff.h"
#include "statements/StatementRanges.h"
#include "statements/StatementStore.h"
#include "statements/StatementWindows.h"
#include "statements/StatementWorkbook.h"
#include "statements/frmHollage.h"
#include "platform/widgets/WidgetEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace stmt {

// The window lives on the stack for the modal run. Form_Load runs before showModal, so the grid is
// already filled when the window appears.
void openStatement(QWidget* parent, db::Database& db, MainState& main) {
    frmStmt w(db, main, parent);
    w.Form_Load();
    ui::dialogs().showModal(w);
}

} // namespace stmt

namespace {

// Indices of the four rate boxes, the only editable txtQRA boxes; each one is wired to
// txtQRA_Change.
constexpr int kRateBoxes[] = {4, 5, 6, 7};

} // namespace

stmt::frmStmt::frmStmt(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmStmt"));
    setWindowTitle(QStringLiteral("Statement"));
    // The close button is kept; the maximize, minimize and context-help buttons are removed.
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint));
    ui::setBackground(this, vb::RGB(255, 255, 192));
    buildControls();
    resize(ui::withinScreen(this, QSize(vb::twipsToPixels(14490), vb::twipsToPixels(8025))));
    // Other windows take the statement range from the boxes while the window is open.
    previousRange_ = std::exchange(core::liveStatementRange(),
                                   [this]() -> std::optional<core::ChainageRange> { return range(); });
}

// Restores the hook saved by the constructor, so no function capturing this window is left in
// core::liveStatementRange after it is gone.
stmt::frmStmt::~frmStmt() { core::liveStatementRange() = std::move(previousRange_); }

void stmt::frmStmt::buildControls() {
    // On a screen too small for the window (a large text scale) it scrolls.
    auto* top = new QVBoxLayout(ui::scrolledBody(this));

    // Range, digits and commands.
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("From Chn."), this));
    // The top range boxes feed range(), checkedRange() and so every command; cboFr and cboTo below
    // are used only for adding saved ranges.
    cboFrChn = ui::makeChainageBox(this, "cboFrChn", {.chars = 9});
    bar->addWidget(cboFrChn);
    bar->addWidget(new QLabel(QStringLiteral("To Chn."), this));
    cboToChn = ui::makeChainageBox(this, "cboToChn", {.chars = 9});
    bar->addWidget(cboToChn);
    auto* digitLabel = new QLabel(QStringLiteral("Number of Digits for Area"), this);
    bar->addWidget(digitLabel);
    cboDigit = new QComboBox(this);
    cboDigit->setObjectName(QStringLiteral("cboDigit"));
    // The digit choices are 0 to 3; Form_Load selects "2", and options() passes the current text
    // on to each Show.
    cboDigit->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    bar->addWidget(cboDigit);
    bar->addStretch(1);
    cmdShow = ui::makeButton(this, "cmdShow", QStringLiteral("&Show"));
    // The "..." button toggles the saved-ranges frame.
    cmdSet = ui::makeButton(this, "cmdSet", QStringLiteral("..."));
    QFont bold = cmdSet->font();
    bold.setBold(true);
    cmdSet->setFont(bold);
    cmdExp = ui::makeButton(this, "cmdExp", QStringLiteral("&Export"));
    cmdHollage = ui::makeButton(this, "cmdHollage", QStringLiteral("&Haulage"));
    cmdLayer = ui::makeButton(this, "cmdLayer", QStringLiteral("&Layer"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("E&xit"));
    for (QPushButton* b : {cmdShow, cmdSet, cmdExp, cmdHollage, cmdLayer, cmdExit}) bar->addWidget(b);
    top->addLayout(bar);

    // Options and totals.
    auto* opts = new QHBoxLayout;
    // Toggling chkCutArea reruns Show. chkCamberCorr reruns Show only when turned on; turning it
    // off just hides the camber columns.
    chkCutArea = ui::makeCheckBox(this, "chkCutArea", QStringLiteral("Cutting w/o Gutter Area"));
    chkSkip = ui::makeCheckBox(this, "chkSkip", QStringLiteral("Skip Null Cross Section"));
    chkCamberCorr = ui::makeCheckBox(this, "chkCamberCorr", QStringLiteral("with Camber Correction"));
    chkImagine = ui::makeCheckBox(this, "chkImagine", QStringLiteral("Create Imaginery C/S"));
    auto* checks = new QGridLayout;
    checks->addWidget(chkCutArea, 0, 0);
    checks->addWidget(chkSkip, 1, 0);
    checks->addWidget(chkCamberCorr, 0, 1);
    checks->addWidget(chkImagine, 1, 1);
    opts->addLayout(checks);
    opts->addStretch(1);
    static const char* const kTotalCaptions[4] = {"Filling Qty:", "Cutting W/o Gutter:", "Gutter Qty:",
                                                   "Cutting With Gutter:"};
    auto* totals = new QGridLayout;
    // Caption i goes to row i % 2 and column (i / 2) * 2, with its value one column right. For
    // example, i = 3 gives row 1, caption in column 2 and value in column 3.
    for (int i = 0; i < 4; ++i) {
        lblFQ[size_t(i)] = new QLabel(this);
        lblFQ[size_t(i)]->setObjectName(QStringLiteral("lblFQ%1").arg(i));
        lblFQ[size_t(i)]->setFrameShape(QFrame::Box);
        lblFQ[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblFQ[size_t(i)]->setMinimumWidth(vb::twipsToPixels(1500));
        totals->addWidget(new QLabel(QString::fromLatin1(kTotalCaptions[i]), this), i % 2, (i / 2) * 2,
                          Qt::AlignRight);
        totals->addWidget(lblFQ[size_t(i)], i % 2, (i / 2) * 2 + 1);
    }
    opts->addLayout(totals);
    top->addLayout(opts);

    // The statement grid, the progress bar in its place while it is filled;
    // the saved ranges beside it.
    auto* middle = new QHBoxLayout;
    auto* gridColumn = new QVBoxLayout;
    // The view shows statement.MSFGS, so key handlers and exports can work on statement.MSFGS
    // directly.
    MSFGS = new ui::GridView(statement.MSFGS, this);
    MSFGS->setObjectName(QStringLiteral("MSFGS"));
    gridColumn->addWidget(MSFGS, 1);
    pbr1 = ui::makeProgressBar(this, "pbr1");
    gridColumn->addWidget(pbr1);
    middle->addLayout(gridColumn, 1);
    top->addLayout(middle, 1);

    auto* frames = new QHBoxLayout;
    // Export frame.
    Frame3 = new QGroupBox(QStringLiteral("EXPORT"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    {
        auto* l = new QGridLayout(Frame3);
        chkGFrl = ui::makeCheckBox(Frame3, "chkGFrl", QStringLiteral("With Grl && Frl"));
        // Fill, cut, gutter and formula start checked; each Done result of Show resets fill, cut
        // and gutter from the outcome.
        chkFill = ui::makeCheckBox(Frame3, "chkFill", QStringLiteral("Filling Qty."), {.checked = true});
        chkCut = ui::makeCheckBox(Frame3, "chkCut", QStringLiteral("Cutting Qty."), {.checked = true});
        chkGutter = ui::makeCheckBox(Frame3, "chkGutter", QStringLiteral("Gutter Qty."), {.checked = true});
        chkWithFormula = ui::makeCheckBox(Frame3, "chkWithFormula", QStringLiteral("With Formula"), {.checked = true});
        chkCamCor = ui::makeCheckBox(Frame3, "chkCamCor", QStringLiteral("With Camber Correction"));
        chkLayer = ui::makeCheckBox(Frame3, "chkLayer", QStringLiteral("With Layer"));
        // Hidden, and not read by cmdExport_Click.
        chkLayer->setVisible(false);
        l->addWidget(chkGFrl, 0, 0);
        l->addWidget(chkFill, 1, 0);
        l->addWidget(chkCut, 2, 0);
        l->addWidget(chkGutter, 3, 0);
        l->addWidget(chkWithFormula, 4, 0);
        l->addWidget(chkCamCor, 5, 0);
        l->addWidget(chkLayer, 6, 0);
        cmdExport = ui::makeButton(Frame3, "cmdExport", QStringLiteral("&Export to Excel"));
        cmdDetail = ui::makeButton(Frame3, "cmdDetail", QStringLiteral("&Detail CSV File"));
        l->addWidget(cmdExport, 0, 1, 3, 1);
        l->addWidget(cmdDetail, 3, 1, 3, 1);
    }
    Frame3->setVisible(false);
    frames->addWidget(Frame3);

    // Saved ranges frame.
    fraSet = new QGroupBox(QStringLiteral("Statements"), this);
    fraSet->setObjectName(QStringLiteral("fraSet"));
    ui::setBackground(fraSet, vb::RGB(255, 192, 255));
    {
        auto* l = new QVBoxLayout(fraSet);
        MSFG2 = new ui::GridView(fraSet);
        MSFG2->setObjectName(QStringLiteral("MSFG2"));
        l->addWidget(MSFG2, 1);
        fraSpList = new QWidget(fraSet);
        fraSpList->setObjectName(QStringLiteral("fraSpList"));
        auto* entry = new QGridLayout(fraSpList);
        entry->setContentsMargins(0, 0, 0, 0);
        cboFr = ui::makeChainageBox(fraSpList, "cboFr", {.chars = 9});
        cboTo = ui::makeChainageBox(fraSpList, "cboTo", {.chars = 9});
        entry->addWidget(new QLabel(QStringLiteral("From Chn."), fraSpList), 0, 0);
        entry->addWidget(cboFr, 0, 1);
        entry->addWidget(new QLabel(QStringLiteral("To Chn."), fraSpList), 1, 0);
        entry->addWidget(cboTo, 1, 1);
        // Reads cboFr and cboTo, not the top range boxes.
        cmdAdd = ui::makeButton(fraSpList, "cmdAdd", QStringLiteral("Add to   List.."));
        entry->addWidget(cmdAdd, 0, 2, 2, 1);
        entry->setColumnStretch(3, 1);
        l->addWidget(fraSpList);
        cmdSetOK = ui::makeButton(fraSet, "cmdSetOK", QStringLiteral("&OK"));
        l->addWidget(cmdSetOK, 0, Qt::AlignRight);
        // The list's columns whole.
        fraSet->setFixedWidth(vb::twipsToPixels(340 + 1100 * 5 + 1400) + 40);
    }
    fraSet->setVisible(false);
    middle->addWidget(fraSet);

    // Rate abstract frame.
    fQty = new QGroupBox(QStringLiteral("Qty Rate && Amount"), this);
    fQty->setObjectName(QStringLiteral("fQty"));
    {
        auto* l = new QGridLayout(fQty);
        l->addWidget(new QLabel(QStringLiteral("Quantity"), fQty), 0, 1, Qt::AlignCenter);
        l->addWidget(new QLabel(QStringLiteral("Rate"), fQty), 0, 3, Qt::AlignCenter);
        l->addWidget(new QLabel(QStringLiteral("Amount"), fQty), 0, 5, Qt::AlignCenter);
        static const char* const kItems[4] = {"Cutting", "Gutter", "Fill of Cut Matrl", "Fill of ext. Matrl"};
        // Index groups: 0–3 are quantities, 4–7 rates, 8–11 amounts, 20 the total; only 4–7 are
        // left editable. The array must hold at least 21 entries.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}) {
            auto* t = new QLineEdit(fQty);
            t->setObjectName(QStringLiteral("txtQRA%1").arg(i));
            t->setAlignment(Qt::AlignRight);
            t->setReadOnly(i < 4 || i > 7);
            t->setMinimumWidth(vb::twipsToPixels(1000));
            txtQRA[size_t(i)] = t;
        }
        QFont eq = font();
        eq.setBold(true);
        for (int i = 0; i < 4; ++i) {
            l->addWidget(new QLabel(QString::fromLatin1(kItems[i]), fQty), i + 1, 0);
            // Row i + 1 pairs quantity i, rate 4 + i and amount 8 + i; for example, the Gutter row
            // uses boxes 1, 5 and 9.
            l->addWidget(txtQRA[size_t(i)], i + 1, 1);
            l->addWidget(new QLabel(QStringLiteral("X"), fQty), i + 1, 2);
            l->addWidget(txtQRA[size_t(4 + i)], i + 1, 3);
            auto* equals = new QLabel(QStringLiteral("="), fQty);
            equals->setFont(eq);
            l->addWidget(equals, i + 1, 4);
            l->addWidget(txtQRA[size_t(8 + i)], i + 1, 5);
        }
        auto* line = new QFrame(fQty);
        line->setFrameShape(QFrame::HLine);
        l->addWidget(line, 5, 0, 1, 6);
        cmdOK = ui::makeButton(fQty, "cmdOK", QStringLiteral("OK"));
        l->addWidget(cmdOK, 6, 0);
        l->addWidget(new QLabel(QStringLiteral("Total"), fQty), 6, 4, Qt::AlignRight);
        l->addWidget(txtQRA[20], 6, 5);
    }
    fQty->setVisible(false);
    frames->addStretch(1);
    frames->addWidget(fQty);
    top->addLayout(frames);

    // Events.
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    ui::WidgetEvents::on(cmdShow)->keyPress = [this](int& k) { cmdShow_KeyPress(k); };
    connect(chkCutArea, &QCheckBox::toggled, this, [this] { chkCutArea_Click(); });
    connect(chkCamberCorr, &QCheckBox::toggled, this, [this] { chkCamberCorr_Click(); });
    connect(cmdExp, &QPushButton::clicked, this, [this] { cmdExp_Click(); });
    connect(cmdSet, &QPushButton::clicked, this, [this] { cmdSet_Click(); });
    connect(cmdSetOK, &QPushButton::clicked, this, [this] { cmdSetOK_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdLayer, &QPushButton::clicked, this, [this] { cmdLayer_Click(); });
    connect(cmdHollage, &QPushButton::clicked, this, [this] { cmdHollage_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdDetail, &QPushButton::clicked, this, [this] { cmdDetail_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    for (int i : kRateBoxes)
        connect(txtQRA[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtQRA_Change(i); });
    MSFGS->onKeyDown = [this](int& k, int shift) { MSFGS_KeyDown(k, shift); };
    // The grid takes every key: Esc in it closes the window as Exit does.
    MSFGS->onKeyPress = [this](int& k) {
        // Keys other than Escape are left to the grid; zeroing Escape keeps the grid from handling
        // it as well.
        if (k != ui::key::Escape) return;
        k = 0;
        cmdExit_Click();
    };
    // Enabled only when a layer-statement hook is set; cmdLayer_Click checks the hook again before
    // calling it.
    cmdLayer->setEnabled(bool(stmt::hooks().openLayerStatement));
}

core::ChainageRange stmt::frmStmt::range() const {
    // The boxes as typed, with no checks; this is what core::liveStatementRange returns while the
    // window is open.
    return stmt::rangeAsTyped(cboFrChn, cboToChn, main_.kmDigits());
}

std::optional<core::ChainageRange> stmt::frmStmt::checkedRange() {
    // The boxes after readRangeBoxes checks them; every caller returns without acting when this is
    // empty.
    return stmt::readRangeBoxes(cboFrChn, cboToChn, main_.kmDigits());
}

stmt::StatementOptions stmt::frmStmt::options() const {
    // Taken fresh for each Show, so the checks and the digit choice count as they are at that
    // moment.
    stmt::StatementOptions o;
    o.cboDigit = cboDigit->currentText();
    o.chkCutArea = chkCutArea->isChecked();
    o.chkSkip = chkSkip->isChecked();
    o.chkCamberCorr = chkCamberCorr->isChecked();
    o.chkImagine = chkImagine->isChecked();
    o.kmDigits = main_.kmDigits();
    return o;
}

// --- load and unload ---------------------------------------------------------------

void stmt::frmStmt::Form_Load() {
    try {
        // The standard layout is set first; the camber columns then follow the check box.
        statement.standardLayout();
        stmt::showCamberColumns(statement.MSFGS, chkCamberCorr->isChecked());
        cboDigit->setCurrentText(QStringLiteral("2"));
        // A failed chainage read gives an empty list, so the boxes start empty instead of stopping
        // the load.
        const QStringList chainages = MdlRoad::FillChn(db_).value_or(QStringList());
        ui::fillChainageBoxes(cboFrChn, cboToChn, chainages);
        ui::fillChainageBoxes(cboFr, cboTo, chainages);
        QString badRange, badSaved;
        // A problem comes back as text in badRange and is shown, but the restored range is still
        // put in the boxes.
        const core::ChainageRange restored = stmt::restoredRange(main_.projectFolder(), range(), &badRange);
        if (!badRange.isEmpty()) ui::MsgBox(badRange);
        cboFrChn->setCurrentText(restored.from);
        cboToChn->setCurrentText(restored.to);
        // Show runs before the saved-ranges list is loaded; a bad saved-ranges file only gives a
        // warning afterwards.
        cmdShow_Click();
        stmt::fillSavedRangesList(MSFG2->model(), stmt::readSavedRanges(main_.projectFolder(), &badSaved));
        if (!badSaved.isEmpty()) ui::MsgBox(badSaved);
    } catch (const vb::Error& e) {
        // Any vb::Error skips the remaining load steps.
        ui::MsgBox(stmt::failureMessage(e));
    }
}

void stmt::frmStmt::Form_Unload() {
    // The unloaded_ flag makes this run once even if done is called again. The main window's two
    // quantity captions are set only when exitCaptions returns a pair.
    if (unloaded_) return;
    unloaded_ = true;
    if (const auto captions = stmt::exitCaptions(statement)) {
        main_.setQuantityCaption(0, captions->first);
        main_.setQuantityCaption(1, captions->second);
    }
}

// Every way of closing, accept, reject or the close button, passes through done, so Form_Unload
// always runs before the dialog finishes.
void stmt::frmStmt::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void stmt::frmStmt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The Export button gets focus once the window is shown.
    cmdExp->setFocus();
}

void stmt::frmStmt::cmdExit_Click() { accept(); }

// --- Show and the options ------------------------------------------------------------

void stmt::frmStmt::cmdShow_Click() {
    const std::optional<core::ChainageRange> checked = checkedRange();
    // An unreadable range leaves the grid and labels untouched.
    if (!checked) return;
    const core::ChainageRange& r = *checked;
    try {
        ui::ProgressScope shown(pbr1);
        // Each section's readings are read as the statement reaches it.
        const stmt::StatementOutcome out =
            statement.show(r, stmt::walkSections(db_, r), options(), main_.projectFolder(), shown.progress());
        shown.end();
        // NoRows changes nothing but the column widths. Failed shows its message. Done copies the
        // four totals and the export choices, and refreshes the rate abstract only when its frame
        // is open.
        switch (out.result) {
        case stmt::StatementOutcome::Result::NoRows:
            break;
        case stmt::StatementOutcome::Result::Failed:
            ui::MsgBox(out.message);
            break;
        case stmt::StatementOutcome::Result::Done:
            for (int i = 0; i < 4; ++i) lblFQ[size_t(i)]->setText(out.lblFQ[size_t(i)]);
            chkCut->setChecked(out.chkCut);
            chkFill->setChecked(out.chkFill);
            chkGutter->setChecked(out.chkGutter);
            if (!fQty->isHidden()) QRA();
            break;
        }
        // Columns are refitted after every outcome, including NoRows.
        ui::fitColumns(*MSFGS);
    } catch (const vb::Error& e) {
        ui::MsgBox(stmt::failureMessage(e));
    }
}

void stmt::frmStmt::cmdShow_KeyPress(int& keyAscii) {
    // Only LineFeed acts here: it switches the grid to the side layout without rerunning the
    // statement.
    if (keyAscii != ui::key::LineFeed) return;
    statement.sideLayout();
    ui::fitColumns(*MSFGS);
}

void stmt::frmStmt::chkCutArea_Click() { cmdShow_Click(); }

void stmt::frmStmt::chkCamberCorr_Click() {
    const bool on = chkCamberCorr->isChecked();
    // The camber columns are toggled only when the grid has the full sc::Count columns.
    if (statement.MSFGS.cols() == stmt::sc::Count) stmt::showCamberColumns(statement.MSFGS, on);
    if (on) cmdShow_Click();
    ui::fitColumns(*MSFGS);
}

// --- frames --------------------------------------------------------------------------

void stmt::frmStmt::cmdExp_Click() {
    // The Export button toggles the export frame; when opening it, focus moves to Export to Excel.
    if (!Frame3->isHidden()) {
        Frame3->setVisible(false);
        return;
    }
    Frame3->setVisible(true);
    cmdExport->setFocus();
}

// Toggles the saved-ranges frame; OK only closes it.
void stmt::frmStmt::cmdSet_Click() { fraSet->setVisible(fraSet->isHidden()); }

void stmt::frmStmt::cmdSetOK_Click() { fraSet->setVisible(false); }

void stmt::frmStmt::cmdAdd_Click() {
    // Uses the saved-range boxes cboFr and cboTo, and the same checks as the top boxes.
    const std::optional<core::ChainageRange> checked = stmt::readRangeBoxes(cboFr, cboTo, main_.kmDigits());
    if (!checked) return;
    const core::ChainageRange& r = *checked;
    try {
        // The file first: the list shows only what is kept.
        stmt::appendSavedRange(main_.projectFolder(), r);
        // Reached only after the append has succeeded, so a failed append never shows a row in the
        // list.
        stmt::addToSavedRangesList(MSFG2->model(), r);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// --- the windows it opens --------------------------------------------------------------

void stmt::frmStmt::cmdLayer_Click() {
    if (const auto& open = stmt::hooks().openLayerStatement) open(this);
}

void stmt::frmStmt::cmdHollage_Click() {
    const std::optional<core::ChainageRange> r = checkedRange();
    if (!r) return;
    // A fresh haulage window is built for each click, with a copy of the checked range and the
    // current cut-area choice. Its Form_Load lays the header before the rows are copied in.
    frmHollage h(statement, chkCutArea->isChecked(), *r, main_, this);
    h.Form_Load();
    bool copied = false;
    try {
        ui::ProgressScope shown(pbr1, {MSFGS});
        // handOffToHaulage returns false when there is nothing to copy; the window is then not
        // shown and kShowFirst is reported instead.
        copied = stmt::handOffToHaulage(statement, h.MSFG->model(), shown.progress());
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    if (!copied) {
        ui::MsgBox(stmt::kShowFirst);
        return;
    }
    ui::dialogs().showModal(h);
}

// --- exports -------------------------------------------------------------------------------

void stmt::frmStmt::cmdExport_Click() {
    // Exporting needs a statement that Show has filled.
    if (!statement.valid()) {
        ui::MsgBox(stmt::kShowFirst);
        return;
    }
    try {
        // The name is settled before the range is checked, so an unreadable range returns after
        // settling without writing anything.
        const QString name = stmt::settleNameOfWork(main_);
        stmt::StatementExportOptions o;
        o.chkGFrl = chkGFrl->isChecked();
        o.chkCut = chkCut->isChecked();
        o.chkFill = chkFill->isChecked();
        o.chkGutter = chkGutter->isChecked();
        o.chkCamCor = chkCamCor->isChecked();
        o.chkWithFormula = chkWithFormula->isChecked();
        o.chkCutArea = chkCutArea->isChecked();
        const std::optional<core::ChainageRange> r = checkedRange();
        if (!r) return;
        const QString path = stmt::statementWorkbookPath(main_.projectFolder(), *r);
        ui::ProgressScope shown(pbr1);
        // The bar is set to 1 so it shows during the write, since writeStatementWorkbook takes no
        // progress callback.
        shown.progress()(1);
        const bool saved = stmt::writeStatementWorkbook(path, statement.MSFGS, o, name);
        shown.end();
        // The frame closes after the write whether or not it was saved; only a saved file is
        // opened.
        Frame3->setVisible(false);
        if (saved) sheet::openWithDesktop(path);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void stmt::frmStmt::cmdDetail_Click() {
    const std::optional<core::ChainageRange> checked = checkedRange();
    if (!checked) return;
    const core::ChainageRange& r = *checked;
    try {
        const QString path =
            stmt::writeAreaDetail(main_.projectFolder(), r, stmt::readSections(db_, r), stmt::kEarthworkDetail);
        if (!path.isEmpty()) ui::MsgBox(stmt::areaDetailCreated(path));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// --- keys of the statement grid ----------------------------------------------------------

void stmt::frmStmt::storeOverride(const std::optional<stmt::DistanceOverride>& o, const QString& textBefore,
                            const ui::CellStyle& styleBefore) {
    // Does nothing when no override was made. If storing fails, the Dist cell's text and style are
    // put back as they were before the key, so the grid does not show an unstored value.
    if (!o) return;
    try {
        stmt::storeDistanceOverride(db_, *o);
    } catch (const vb::Error& e) {
        ui::GridModel& g = statement.MSFGS;
        g.setText(g.row(), stmt::sc::Dist, textBefore);
        g.setStyle(g.row(), stmt::sc::Dist, styleBefore);
        ui::MsgBox(e.description());
    }
}

void stmt::frmStmt::MSFGS_KeyDown(int& keyCode, int shift) {
    ui::GridModel& g = statement.MSFGS;
    switch (keyCode) {
    case ui::key::F2:
    case 'S': {
        // 'S' counts only alone or with Shift. For example, Ctrl+S has a bit outside ShiftMask and
        // returns at once.
        if (keyCode == 'S' && (shift & ~ui::key::ShiftMask) != 0) return;
        if (!stmt::overridableCell(g, stmt::sc::Dist)) return;
        // The cell is saved before the change, so storeOverride can put it back if storing fails.
        const QString before = g.text(g.row(), stmt::sc::Dist);
        const ui::CellStyle style = g.style(g.row(), stmt::sc::Dist);
        // F2 asks for a new distance; 'S' copies the distance from the row above.
        storeOverride(keyCode == ui::key::F2 ? stmt::askDistanceOverride(g, stmt::sc::Dist)
                                             : stmt::copyDistanceAbove(g, stmt::sc::Dist),
                      before, style);
        break;
    }
    case ui::key::F7:
        // Rates need a statement that Show has filled.
        if (!statement.valid()) {
            ui::MsgBox(stmt::kShowFirst);
            return;
        }
        try {
            const QString bad = stmt::readRates(abstract, main_.projectFolder());
            // Warnings from readRates are shown, but the frame still opens with the rates that
            // were read.
            if (!bad.isEmpty()) ui::MsgBox(bad);
        } catch (const vb::Error& e) {
            // Rates that could not be read are not shown as if they were:
            // the frame stays as it was (closed, or with the rates it shows).
            ui::MsgBox(e.description());
            return;
        }
        // The quantities are filled before the frame opens, so it never appears with stale
        // quantities.
        QRA();
        fQty->setVisible(true);
        break;
    case ui::key::F12:
        // F12 steps the grid's font size, then refits the columns to it.
        ui::stepFontSize(g);
        ui::fitColumns(*MSFGS);
        break;
    default:
        break;
    }
}

// --- rate abstract -------------------------------------------------------------------------

void stmt::frmStmt::showAbstract() {
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}) {
        QLineEdit* t = txtQRA[size_t(i)];
        // Only boxes whose text differs are rewritten, with signals blocked, so setting them does
        // not fire txtQRA_Change and start the update again.
        if (t->text() == abstract.txtQRA[size_t(i)]) continue;
        const QSignalBlocker quiet(t);
        t->setText(abstract.txtQRA[size_t(i)]);
    }
}

void stmt::frmStmt::QRA() {
    // When fillQuantities returns false, the boxes keep what they showed.
    if (!stmt::fillQuantities(abstract, statement, chkCutArea->isChecked())) return;
    showAbstract();
}

void stmt::frmStmt::txtQRA_Change(int index) {
    // The edited rate is stored, the amounts and total are recomputed, then the boxes are
    // refreshed. The edited box already matches, so it is skipped and its cursor stays where it
    // is.
    abstract.txtQRA[size_t(index)] = txtQRA[size_t(index)]->text();
    stmt::recomputeAmounts(abstract);
    showAbstract();
}

void stmt::frmStmt::cmdOK_Click() {
    const QString refusal = stmt::rateRefusal(abstract);
    // A refusal keeps the frame open with the rates unsaved.
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    try {
        stmt::writeRates(abstract, main_.projectFolder());
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    // The frame closes only after the rates have been written.
    fQty->setVisible(false);
}

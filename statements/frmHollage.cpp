/*
 * Builds the haulage dialog and wires each control to its handler. All work is done on MSFG's
 * model and on the `leads` list. Set fills the Settings frame's totals from the grid and the
 * statement. Leaving the soft box derives lblSS from lblC, and leaving the useable box derives
 * lblUS from lblSS, so Set must run before either gives a result. Calculate and both exports read
 * the grid together with the two percentages from settings(). Form_Load must run before the grid
 * is filled, because it lays the header for the current lead distances.
 */
#include "statements/frmHollage.h"

#include "core/clsOrvaneG2.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "statements/ExportSupport.h"
#include "statements/LeadExport.h"
#include "statements/StatementGrid.h"
#include "platform/widgets/WidgetEvents.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The box takes only digits, one "." and Backspace.
void acceptDigitsOnly(QLineEdit* t) {
    // The key arrives by reference. Return, Tab and Escape are left as typed. Every other key is
    // replaced by whatever G2().tXtN returns for it against the box's current text.
    ui::WidgetEvents::on(t)->keyPress = [t](int& k) {
        if (k == ui::key::Return || k == ui::key::Tab || k == ui::key::Escape) return;
        k = G2().tXtN(k, t->text());
    };
}

} // namespace

// statement_ and main_ are kept as references, so the statement window and main state must outlive
// this dialog; range_ is held by value.
stmt::frmHollage::frmHollage(const stmt::EarthworkStatement& statement, bool chkCutArea, const core::ChainageRange& range,
                       MainState& main, QWidget* parent)
    : QDialog(parent), statement_(statement), chkCutArea_(chkCutArea), range_(range), main_(main) {
    setObjectName(QStringLiteral("frmHollage"));
    setWindowTitle(QStringLiteral("Hollage (Lead Statement) "));
    // The close button is kept; the maximize and context-help buttons are removed.
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    ui::setBackground(this, vb::RGB(255, 192, 255));
    buildControls();
    // The size is given in twips, converted to pixels, then kept within the screen by
    // ui::withinScreen.
    resize(ui::withinScreen(this, QSize(vb::twipsToPixels(10455), vb::twipsToPixels(8175))));
}

void stmt::frmHollage::buildControls() {
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // In a caption, "&" marks the Alt-key letter and "&&" shows a literal ampersand.
    cmdSet = ui::makeButton(this, "cmdSet", QStringLiteral("&Set && Calculate"));
    cmdExport = ui::makeButton(this, "cmdExport", QStringLiteral("&Export (csv)"));
    cmdExpExl = ui::makeButton(this, "cmdExpExl", QStringLiteral("Export (xls)"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdSet, cmdExport, cmdExpExl, cmdExit}) bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(new QLabel(QStringLiteral("Barrow Qty ="), this));
    // Starts as "-----" and is read-only; only cmdCal_Click writes the barrow quantity here.
    txtBrw = new QLineEdit(QStringLiteral("-----"), this);
    txtBrw->setObjectName(QStringLiteral("txtBrw"));
    txtBrw->setAlignment(Qt::AlignRight);
    txtBrw->setReadOnly(true);
    bar->addWidget(txtBrw);
    top->addLayout(bar);

    auto* body = new QHBoxLayout;
    auto* gridSide = new QVBoxLayout;
    // The grid whose model every calculation, key handler and export reads from and writes to.
    MSFG = new ui::GridView(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    gridSide->addWidget(MSFG, 1);
    pbr1 = ui::makeProgressBar(this, "pbr1");
    gridSide->addWidget(pbr1);
    body->addLayout(gridSide, 1);

    f1 = new QFrame(this);
    f1->setObjectName(QStringLiteral("f1"));
    f1->setFrameShape(QFrame::Box);
    ui::setBackground(f1, vb::RGB(192, 192, 255));
    {
        auto* l = new QGridLayout(f1);
        auto* title = new QLabel(QStringLiteral("Settings"), f1);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        l->addWidget(title, 0, 0, 1, 2);
        // lblF, lblC, lblSS and lblUS are framed, right-aligned result labels. The texts of lblC
        // and lblSS are also inputs to the lost-focus computations.
        lblF = ui::makeLabel(f1, "lblF", {},
                             {.widthTwips = 1200, .align = Qt::AlignRight | Qt::AlignVCenter, .framed = true});
        lblC = ui::makeLabel(f1, "lblC", {},
                             {.widthTwips = 1200, .align = Qt::AlignRight | Qt::AlignVCenter, .framed = true});
        l->addWidget(new QLabel(QStringLiteral("Total Filling ="), f1), 1, 0);
        l->addWidget(lblF, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("Total Cutting ="), f1), 2, 0);
        l->addWidget(lblC, 2, 1);
        // The soft-strata percent defaults to 80 and the useable percent to 90; both go through
        // the same key filter as the lead box.
        txtSoft = ui::makeLineEdit(f1, "txtSoft", QStringLiteral("80"), {.align = Qt::AlignRight});
        acceptDigitsOnly(txtSoft);
        lblSS = ui::makeLabel(f1, "lblSS", {},
                              {.widthTwips = 1200, .align = Qt::AlignRight | Qt::AlignVCenter, .framed = true});
        l->addWidget(new QLabel(QStringLiteral("Soft Strata % ="), f1), 3, 0);
        l->addWidget(txtSoft, 3, 1);
        l->addWidget(lblSS, 4, 1);
        txtUse = ui::makeLineEdit(f1, "txtUse", QStringLiteral("90"), {.align = Qt::AlignRight});
        acceptDigitsOnly(txtUse);
        lblUS = ui::makeLabel(f1, "lblUS", {},
                              {.widthTwips = 1200, .align = Qt::AlignRight | Qt::AlignVCenter, .framed = true});
        auto* useCaption = new QLabel(QStringLiteral("Useable % From Soft Strata ="), f1);
        useCaption->setWordWrap(true);
        l->addWidget(useCaption, 5, 0);
        l->addWidget(txtUse, 5, 1);
        l->addWidget(lblUS, 6, 1);
        l->addWidget(new QLabel(QStringLiteral("Select Lead Dist in KM.:"), f1), 7, 0, 1, 2);
        // Starts empty; cmdAdd_Click hands its text to leads.add, which decides whether it is
        // accepted.
        txt = ui::makeLineEdit(f1, "txt", QString(), {.align = Qt::AlignRight});
        acceptDigitsOnly(txt);
        cmdAdd = ui::makeButton(f1, "cmdAdd", QStringLiteral("&Add"));
        l->addWidget(txt, 8, 0);
        l->addWidget(cmdAdd, 8, 1);
        lst1 = new QListWidget(f1);
        lst1->setObjectName(QStringLiteral("lst1"));
        l->addWidget(lst1, 9, 0, 1, 2);
        auto* note = new QLabel(
            QStringLiteral("To Delete Lead Distance (Except 0.05Km.) Select it from List & Press 'Del' Button"), f1);
        note->setFont(bold);
        note->setWordWrap(true);
        l->addWidget(note, 10, 0, 1, 2);
        cmdCal = ui::makeButton(f1, "cmdCal", QStringLiteral("&Calculate"));
        l->addWidget(cmdCal, 11, 0, 1, 2);
        // The frame's width is capped at 3600 twips, so the grid keeps the rest of the row.
        f1->setMaximumWidth(vb::twipsToPixels(3600));
    }
    // Hidden until cmdSet_Click finds totals; Calculate and Escape on the Set button hide it
    // again.
    f1->setVisible(false);
    body->addWidget(f1);
    top->addLayout(body, 1);

    connect(cmdSet, &QPushButton::clicked, this, [this] { cmdSet_Click(); });
    ui::WidgetEvents::on(cmdSet)->keyPress = [this](int& k) { cmdSet_KeyPress(k); };
    connect(cmdCal, &QPushButton::clicked, this, [this] { cmdCal_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    ui::WidgetEvents::on(lst1)->keyDown = [this](int& k, int shift) { lst1_KeyDown(k, shift); };
    ui::WidgetEvents::on(txtSoft)->lostFocus = [this] { txtSoft_LostFocus(); };
    ui::WidgetEvents::on(txtUse)->lostFocus = [this] { txtUse_LostFocus(); };
    MSFG->onKeyPress = [this](int& k) { MSFG_KeyPress(k); };
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
    MSFG->onSelChange = [this] { MSFG_SelChange(); };
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdExpExl, &QPushButton::clicked, this, [this] { cmdExpExl_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

// Read fresh from the two boxes on each call, so Calculate and the CSV path always use the
// percentages as currently typed.
stmt::LeadSettings stmt::frmHollage::settings() const { return {txtSoft->text(), txtUse->text()}; }

// The list is cleared and refilled from leads.texts(), so its rows follow the order of `leads`.
// lst1_KeyDown relies on that order when it passes a row to leads.remove.
void stmt::frmHollage::listLeads() {
    lst1->clear();
    lst1->addItems(leads.texts());
}

void stmt::frmHollage::Form_Load() {
    listLeads();
    // Lays the grid's header from the current lead distances before the window is filled or shown.
    stmt::layLeadGrid(MSFG->model(), leads);
    ui::fitColumns(*MSFG);
}

// --- settings and calculation ---------------------------------------------------------

void stmt::frmHollage::cmdSet_Click() {
    // leadTotals reads the grid together with the statement and the cut-area choice. An empty
    // result shows kNoLeadData and leaves the frame and labels as they were.
    const auto totals = stmt::leadTotals(MSFG->model(), statement_, chkCutArea_);
    if (!totals) {
        ui::MsgBox(stmt::kNoLeadData);
        return;
    }
    lblC->setText(totals->lblC);
    lblF->setText(totals->lblF);
    lblSS->setText(totals->lblSS);
    f1->setVisible(true);
}

void stmt::frmHollage::cmdSet_KeyPress(int& keyAscii) {
    // Only Escape on the Set button counts; zeroing the key stops any further handling of it.
    if (keyAscii != ui::key::Escape) return;
    f1->setVisible(false);
    keyAscii = 0;
}

void stmt::frmHollage::cmdCal_Click() {
    // Hidden first, so the frame is closed whether the calculation succeeds or throws.
    f1->setVisible(false);
    try {
        // shown.end() is reached only when calculateLead returns; a vb::Error skips it and goes
        // straight to the message.
        ui::ProgressScope shown(pbr1);
        // Works on the grid in place, using the current lead distances and percentages; its txtBrw
        // text becomes the barrow quantity.
        const stmt::LeadOutcome out = stmt::calculateLead(MSFG->model(), leads, settings(), shown.progress());
        shown.end();
        // The calculation changes the grid's contents, so its columns are refitted before the
        // result is reported.
        ui::fitColumns(*MSFG);
        txtBrw->setText(out.txtBrw);
        ui::MsgBox(stmt::kLeadDone);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void stmt::frmHollage::cmdAdd_Click() {
    // add returns a reason code. Anything other than Yes shows that reason's refusal text and
    // leaves the list unchanged.
    const stmt::LeadDistances::Added why = leads.add(txt->text());
    if (why != stmt::LeadDistances::Added::Yes) {
        ui::MsgBox(stmt::LeadDistances::refusal(why));
        return;
    }
    listLeads();
}

void stmt::frmHollage::lst1_KeyDown(int& keyCode, int) {
    // Only Delete with a selected row acts; currentRow() is -1 when nothing is selected.
    if (keyCode != ui::key::Delete || lst1->currentRow() < 0) return;
    // When remove returns false, the list is left as it is.
    if (leads.remove(lst1->currentRow())) listLeads();
}

void stmt::frmHollage::txtSoft_LostFocus() {
    // Needs lblC from Set. If softQuantity gives no value, lblSS keeps its last text.
    if (const auto q = stmt::softQuantity(txtSoft->text(), lblC->text())) lblSS->setText(*q);
}

void stmt::frmHollage::txtUse_LostFocus() {
    // Reads lblSS, so a later change to the soft percent reaches lblUS only when this box loses
    // focus again.
    if (const auto q = stmt::useableQuantity(txtUse->text(), lblSS->text())) lblUS->setText(*q);
}

// --- the grid's keys --------------------------------------------------------------------

void stmt::frmHollage::MSFG_KeyPress(int& keyAscii) {
    // The grid takes every key: Esc in it closes the window as Close does.
    if (keyAscii == ui::key::Escape) {
        // Zeroing the key keeps the grid from handling Escape itself.
        keyAscii = 0;
        cmdExit_Click();
        return;
    }
    // Every other key goes to leadKeyPress, which acts on the grid's model.
    stmt::leadKeyPress(MSFG->model(), keyAscii);
}

void stmt::frmHollage::MSFG_KeyDown(int& keyCode, int) {
    // Only F12 is handled: it steps the grid's font size, then refits the columns to the new size.
    if (keyCode != ui::key::F12) return;
    ui::GridModel& g = MSFG->model();
    ui::stepFontSize(g);
    ui::fitColumns(*MSFG);
}

// Each selection change is passed to leadSelChange on the grid's model.
void stmt::frmHollage::MSFG_SelChange() { stmt::leadSelChange(MSFG->model()); }

// --- exports ----------------------------------------------------------------------------

void stmt::frmHollage::cmdExport_Click() {
    try {
        ui::ProgressScope shown(pbr1);
        // The CSV path is built from the project folder, the statement's range and the current
        // percentages, so different settings give different file names. writeLeadCsv returns the
        // message that is shown.
        const QString message = stmt::writeLeadCsv(stmt::leadCsvPath(main_.projectFolder(), range_, settings()),
                                                   MSFG->model(), main_.nameOfWork());
        shown.end();
        ui::MsgBox(message);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void stmt::frmHollage::cmdExpExl_Click() {
    try {
        // The name of work is settled before the path and the progress bar; if settling throws,
        // nothing is written.
        const QString name = stmt::settleNameOfWork(main_);
        const QString path = stmt::leadWorkbookPath(main_.projectFolder(), range_);
        ui::ProgressScope shown(pbr1);
        // The bar is set to 1 so it shows during the write, since writeLeadWorkbook takes no
        // progress callback.
        shown.progress()(1);
        const bool saved = stmt::writeLeadWorkbook(path, MSFG->model(), name);
        shown.end();
        // The workbook is opened on the desktop only when it was saved.
        if (saved) sheet::openWithDesktop(path);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// Closes with accept; Escape in the grid reaches here too.
void stmt::frmHollage::cmdExit_Click() { accept(); }

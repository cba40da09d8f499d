/*
 * Builds and runs the camber-correction statement window. openCamberStatement creates the dialog,
 * calls Form_Load and then shows it modally. Form_Load lays out the grid, fills the range boxes
 * from the project's chainages, restores the saved range and runs cmdShow_Click. That handler
 * reads the sections of the checked range from the database and fills MSFGS through
 * showCamberStatement while pbr1 shows progress. The Export button toggles Frame3, whose two
 * buttons write the grid to a workbook or the sections to an area detail file; in the grid, F2
 * stores a distance override and F12 steps the font.
 */
#include "statements/frmStmt2.h"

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
#include "statements/CamberStatement.h"
#include "statements/DistanceOverride.h"
#include "statements/RangeBoxes.h"
#include "statements/StatementGrid.h"
#include "statements/StatementRanges.h"
#include "statements/StatementStore.h"
#include "statements/StatementWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace stmt {

// The dialog lives on the stack and is destroyed when the modal show returns; Form_Load runs
// first, so the statement is already in the grid when the window appears.
void openCamberStatement(QWidget* parent, db::Database& db, MainState& main) {
    frmStmt2 w(db, main, parent);
    w.Form_Load();
    ui::dialogs().showModal(w);
}

} // namespace stmt

stmt::frmStmt2::frmStmt2(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmStmt2"));
    setWindowTitle(QStringLiteral("Camber Correction."));
    // Only the close box stays: the window cannot be maximised or minimised and has no help
    // button.
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint));
    buildControls();
    resize(vb::twipsToPixels(6765), vb::twipsToPixels(7755));
}

void stmt::frmStmt2::buildControls() {
    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("From Chn."), this), 0, 0);
    cboFrChn = ui::makeChainageBox(this, "cboFrChn", {.chars = 9});
    head->addWidget(cboFrChn, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("To Chn."), this), 1, 0);
    cboToChn = ui::makeChainageBox(this, "cboToChn", {.chars = 9});
    head->addWidget(cboToChn, 1, 1);
    auto* digitLabel = new QLabel(QStringLiteral("Number of Digits for Area"), this);
    digitLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    digitLabel->setWordWrap(true);
    digitLabel->setAutoFillBackground(true);
    QPalette cyan = digitLabel->palette();
    cyan.setColor(QPalette::Window, vb::toQColor(vb::RGB(192, 255, 255)));
    digitLabel->setPalette(cyan);
    head->addWidget(digitLabel, 0, 2);
    cboDigit = new QComboBox(this);
    cboDigit->setObjectName(QStringLiteral("cboDigit"));
    // Four choices, 0 to 3. Form_Load selects 2, and cmdShow_Click passes the current text to
    // showCamberStatement as the number of digits for areas.
    cboDigit->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    head->addWidget(cboDigit, 0, 3);
    auto* buttons = new QHBoxLayout;
    cmdShow = ui::makeButton(this, "cmdShow", QStringLiteral("&Show"));
    cmdExp = ui::makeButton(this, "cmdExp", QStringLiteral("&Export"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("E&xit"));
    for (QPushButton* b : {cmdShow, cmdExp, cmdExit}) buttons->addWidget(b);
    head->addLayout(buttons, 1, 2, 1, 2);
    head->setColumnStretch(4, 1);
    top->addLayout(head);

    MSFGS = new ui::GridView(this);
    MSFGS->setObjectName(QStringLiteral("MSFGS"));
    top->addWidget(MSFGS, 1);
    pbr1 = ui::makeProgressBar(this, "pbr1");
    top->addWidget(pbr1);

    Frame3 = new QGroupBox(QStringLiteral("EXPORT"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* l = new QGridLayout(Frame3);
    chkGFrl = ui::makeCheckBox(Frame3, "chkGFrl", QStringLiteral("With Grl && Frl"));
    chkGutter = ui::makeCheckBox(Frame3, "chkGutter", QStringLiteral("With Gutter Area"), {.checked = true});
    chkIgnor = ui::makeCheckBox(Frame3, "chkIgnor", QStringLiteral("Ignor Zero Qty"), {.checked = true});
    chkLayer = ui::makeCheckBox(Frame3, "chkLayer", QStringLiteral("With Layer"));
    chkLayer->setVisible(false);
    l->addWidget(chkGFrl, 0, 0);
    l->addWidget(chkGutter, 1, 0);
    l->addWidget(chkIgnor, 2, 0);
    l->addWidget(chkLayer, 3, 0);
    cmdExport = ui::makeButton(Frame3, "cmdExport", QStringLiteral("&Export to Excel"));
    cmdDetail = ui::makeButton(Frame3, "cmdDetail", QStringLiteral("&Detail CSV File"));
    l->addWidget(cmdExport, 0, 1, 2, 1);
    l->addWidget(cmdDetail, 2, 1, 2, 1);
    // The export frame starts hidden; cmdExp_Click toggles it and cmdExport_Click hides it again
    // after writing.
    Frame3->setVisible(false);
    top->addWidget(Frame3);

    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdExp, &QPushButton::clicked, this, [this] { cmdExp_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdDetail, &QPushButton::clicked, this, [this] { cmdDetail_Click(); });
    MSFGS->onKeyDown = [this](int& k, int shift) { MSFGS_KeyDown(k, shift); };
    // The grid takes every key: Esc in it closes the window as Exit does.
    MSFGS->onKeyPress = [this](int& k) {
        if (k != ui::key::Escape) return;
        // Setting k to 0 marks Esc as handled before the window closes.
        k = 0;
        cmdExit_Click();
    };
}

// Every command that needs a range calls this first and stops on an empty result; chainages are
// read in the form given by main_.kmDigits().
std::optional<core::ChainageRange> stmt::frmStmt2::range() {
    return stmt::readRangeBoxes(cboFrChn, cboToChn, main_.kmDigits());
}

void stmt::frmStmt2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Each time the window is shown, focus goes to Export rather than to the first range box.
    cmdExp->setFocus();
}

void stmt::frmStmt2::Form_Load() {
    try {
        stmt::layCamberGrid(MSFGS->model());
        ui::fitColumns(*MSFGS);
        cboDigit->setCurrentText(QStringLiteral("2"));
        // When FillChn yields nothing, the boxes are filled from an empty list instead of raising
        // an error.
        const QStringList chainages = MdlRoad::FillChn(db_).value_or(QStringList());
        ui::fillChainageBoxes(cboFrChn, cboToChn, chainages);
        // restoredRange returns the two ends saved in sst.zq1 only when that file holds both
        // lines; otherwise it returns the texts fillChainageBoxes left in the boxes.
        const core::ChainageRange start =
            stmt::restoredRange(main_.projectFolder(), {cboFrChn->currentText(), cboToChn->currentText()});
        cboFrChn->setCurrentText(start.from);
        cboToChn->setCurrentText(start.to);
        // The statement is built at once, so opening the window shows rows without pressing Show.
        cmdShow_Click();
    } catch (const vb::Error& e) {
        ui::MsgBox(stmt::failureMessage(e));
    }
}

void stmt::frmStmt2::cmdShow_Click() {
    // range() has already refused a bad box, so an empty result just ends the click.
    const std::optional<core::ChainageRange> checked = range();
    if (!checked) return;
    const core::ChainageRange& r = *checked;
    try {
        // shown.progress() is the callback that showCamberStatement reports its progress through.
        ui::ProgressScope shown(pbr1);
        const stmt::CamberOutcome out =
            stmt::showCamberStatement(MSFGS->model(), r, stmt::readSections(db_, r), cboDigit->currentText(),
                                      main_.projectFolder(), shown.progress());
        shown.end();
        // Only Failed is reported. On NoRows nothing is said, and in the tests the grid keeps what
        // the previous show left.
        if (out.result == stmt::CamberOutcome::Result::Failed) ui::MsgBox(out.message);
    } catch (const vb::Error& e) {
        ui::MsgBox(stmt::failureMessage(e));
    }
}

void stmt::frmStmt2::cmdExp_Click() {
    // A click while the frame is visible hides it; otherwise the frame is shown and focus moves to
    // Export to Excel.
    if (!Frame3->isHidden()) {
        Frame3->setVisible(false);
        return;
    }
    Frame3->setVisible(true);
    cmdExport->setFocus();
}

// Esc in the grid also ends up here.
void stmt::frmStmt2::cmdExit_Click() { accept(); }

void stmt::frmStmt2::MSFGS_KeyDown(int& keyCode, int) {
    ui::GridModel& g = MSFGS->model();
    // F12 steps the grid's font size and refits the columns to the new text width.
    if (keyCode == ui::key::F12) {
        ui::stepFontSize(g);
        ui::fitColumns(*MSFGS);
        return;
    }
    // F2 acts only on a Dist cell that overridableCell accepts; other keys and cells are left to
    // the grid.
    if (keyCode != ui::key::F2 || !stmt::overridableCell(g, stmt::ccol::Dist)) return;
    const int r = g.row();
    // The old text and style are kept because askDistanceOverride writes the new distance into the
    // cell at once (in the tests 30.00 becomes 12.00), before it is stored.
    const QString before = g.text(r, stmt::ccol::Dist);
    const ui::CellStyle style = g.style(r, stmt::ccol::Dist);
    const std::optional<stmt::DistanceOverride> o = stmt::askDistanceOverride(g, stmt::ccol::Dist);
    // A cancelled input leaves the cell untouched and stores nothing.
    if (!o) return;
    try {
        stmt::storeDistanceOverride(db_, *o);
    } catch (const vb::Error& e) {
        // When storing fails, the cell gets back its old text and style, so the grid does not show
        // an override the database lacks.
        g.setText(r, stmt::ccol::Dist, before);
        g.setStyle(r, stmt::ccol::Dist, style);
        ui::MsgBox(e.description());
    }
}

void stmt::frmStmt2::cmdExport_Click() {
    try {
        const std::optional<core::ChainageRange> r = range();
        if (!r) return;
        // The name is built from the range: 00-000 to 00-050 gives
        // CamberCorraction00-000TO00-050.xlsx in the project folder.
        const QString path = stmt::camberWorkbookPath(main_.projectFolder(), *r);
        ui::ProgressScope shown(pbr1);
        // The bar is set to 1 once before writing, since the workbook writer takes no progress
        // callback.
        shown.progress()(1);
        const bool saved = stmt::writeCamberWorkbook(path, MSFGS->model(), main_.nameOfWork());
        shown.end();
        // The frame is hidden whether or not the file was saved; only a saved file is opened with
        // the desktop's handler.
        Frame3->setVisible(false);
        if (saved) sheet::openWithDesktop(path);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void stmt::frmStmt2::cmdDetail_Click() {
    const std::optional<core::ChainageRange> checked = range();
    if (!checked) return;
    const core::ChainageRange& r = *checked;
    try {
        // The sections are read again from the database for the range, not taken from the grid.
        // kCamberDetail selects the camber layout, which writes no heading for a chainage without
        // readings.
        const QString path =
            stmt::writeAreaDetail(main_.projectFolder(), r, stmt::readSections(db_, r), stmt::kCamberDetail);
        // An empty path means nothing was written, as for a range with no sections; in that case
        // no message is shown.
        if (!path.isEmpty()) ui::MsgBox(stmt::areaDetailCreated(path));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

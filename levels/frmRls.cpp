/*
 * Lists the ground or formation levels of stored sections over a chainage range, exports that
 * list, and builds a levelling field book from it. The constructor builds the range boxes, the
 * GRL/FRL choice, the grid and a hidden "Field Book" frame, wires keys and buttons, then runs
 * Form_Load to lay out the grid and fill the chainage boxes. Show fills the grid through
 * showLevelList, fetching readings per chainage. Excel writes that grid to a file. Ctrl+Enter on
 * Excel toggles the frame, whose OK checks the frame's inputs against the grid, plans rows with a
 * random source and writes the field book. Export and field book both read the grid as Show last
 * left it.
 */
#include "levels/frmRls.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/SectionStore.h"
#include "core/StatementRange.h"
#include "levels/GridKeys.h"
#include "levels/LevelList.h"
#include "levels/LevelWindows.h"
#include "levels/LevelsStore.h"
#include "levels/RangeBoxes.h"
#include "levels/WindowSupport.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace levels {

frmRls::frmRls(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmRls"));
    setWindowTitle(QStringLiteral("G.R.L. & F.R.L.'s of ROAD."));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    cboFrChn = ui::makeChainageBox(this, "cboFrChn");
    cboToChn = ui::makeChainageBox(this, "cboToChn");
    // Index 1 is GRL and 0 is FRL. With GRL checked at start, Show lists ground levels and
    // fieldBookInputs reports formation as false until FRL is chosen.
    optRL[1] = new QRadioButton(QStringLiteral("GRL"), this);
    optRL[0] = new QRadioButton(QStringLiteral("FRL"), this);
    optRL[1]->setChecked(true);
    cmdShow = ui::makeButton(this, "cmdShow", QStringLiteral("&Show"));
    cmdExcel = ui::makeButton(this, "cmdExcel", QStringLiteral("Goto&Excel"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("E&xit"));
    cmdFB = ui::makeButton(this, "cmdFB", QStringLiteral("Orginal FB"));
    // The button is enabled only when a review hook is installed; cmdFB_Click tests the hook
    // again, so a click without one does nothing.
    cmdFB->setEnabled(bool(hooks().openFieldBookReview));
    MSFG = new ui::GridView(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    // Room for the seven columns and the scroll bar.
    MSFG->setMinimumWidth(vb::twipsToPixels(400 + 900 + 950 + 900 + 950 + 1000 + 1000) + 24);
    pbr1 = ui::makeProgressBar(this, "pbr1");

    fff = new QGroupBox(QStringLiteral("Field Book"), this);
    fff->setObjectName(QStringLiteral("fff"));
    auto* ff = new QFormLayout(fff);
    txtTBM = new QLineEdit(QStringLiteral("100"), fff);
    Combo1 = new QComboBox(fff);
    Combo1->setEditable(true);
    // Both combos are editable, so any typed text is passed on as is; checkFieldBook is where it
    // is judged.
    Combo1->addItems({"4.0", "5.0", "6.0"});
    Combo1->setCurrentText(QStringLiteral("5.0"));
    cboHD = new QComboBox(fff);
    cboHD->setEditable(true);
    cboHD->addItems({"50", "100", "200", "300", "500"});
    cboHD->setCurrentText(QStringLiteral("200"));
    txtBS = new QLineEdit(QStringLiteral("1.64"), fff);
    txtNCP = new QLineEdit(QStringLiteral("2"), fff);
    ff->addRow(QStringLiteral("T.B.M. R.L."), txtTBM);
    ff->addRow(QStringLiteral("Height of Staff"), Combo1);
    ff->addRow(QStringLiteral("Max. Hor. Dist."), cboHD);
    ff->addRow(QStringLiteral("1st B.S. Reading:"), txtBS);
    ff->addRow(QStringLiteral("Number of CP's:"), txtNCP);
    chkClose = new QCheckBox(QStringLiteral("Closing TBM"), fff);
    chkChnCol = new QCheckBox(QStringLiteral("1st Column is Chainage"), fff);
    ff->addRow(chkClose);
    ff->addRow(chkChnCol);
    Frame1 = new QGroupBox(fff);
    auto* f1 = new QHBoxLayout(Frame1);
    f1->addWidget(new QRadioButton(QStringLiteral("CSV File"), Frame1));
    f1->addWidget(new QRadioButton(QStringLiteral("Excel"), Frame1));
    // Frame1 stays hidden, and its two radio buttons are neither kept nor read.
    Frame1->hide();
    cmdOK = ui::makeButton(fff, "cmdOK", QStringLiteral("OK"));
    ff->addRow(cmdOK);
    fff->hide();

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("From Chn."), this));
    top->addWidget(cboFrChn);
    top->addWidget(new QLabel(QStringLiteral("To Chn."), this));
    top->addWidget(cboToChn);
    top->addWidget(optRL[1]);
    top->addWidget(optRL[0]);
    top->addStretch(1);
    root->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addWidget(MSFG, 1);
    middle->addWidget(fff, 0, Qt::AlignTop);
    root->addLayout(middle, 1);
    root->addWidget(pbr1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdShow, cmdExcel, cmdFB}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    root->addLayout(buttons);
    resize(ui::withinScreen(this, QSize(640, 560)));

    MSFG->onKeyDown = [this](int& code, int shift) { MSFG_KeyDown(code, shift); };
    // The list holds nothing to save: Esc in it closes the window, as Exit does.
    MSFG->onKeyPress = [this](int& key) {
        if (key != ui::key::Escape) return;
        // Zeroing the key, which is taken by reference, stops the grid from handling Escape itself
        // once the window is closing.
        key = 0;
        cmdExit_Click();
    };
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdFB, &QPushButton::clicked, this, [this] { cmdFB_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Ctrl+Enter reaches cmdExcel_KeyPress as the line-feed code it tests for, while a plain click
    // goes to cmdExcel_Click.
    onCtrlEnter(cmdExcel, [this] { cmdExcel_KeyPress(ui::key::LineFeed); });
    Form_Load();
}

ui::GridModel& frmRls::grid() { return MSFG->model(); }

void frmRls::Form_Load() {
    // The layout comes first so that fitColumns sizes the columns to the headings, with empty
    // cells counted.
    layoutLevelList(grid());
    ui::fitColumns(*MSFG, {.emptyCells = true});
    const std::optional<QStringList> items = MdlRoad::FillChn(db_);
    // When FillChn gives no list, the chainage boxes stay empty and the dialog still opens.
    if (!items) return;
    ui::fillChainageBoxes(cboFrChn, cboToChn, *items);
}

void frmRls::cmdShow_Click() {
    const std::optional<core::ChainageRange> range = readRangeBoxes(cboFrChn, cboToChn, main_.kmDigits());
    // An unreadable range stops Show before the grid or the progress bar is touched.
    if (!range) return;
    const ListLevel level = optRL[1]->isChecked() ? ListLevel::Ground : ListLevel::Formation;
    try {
        ui::ProgressScope shown(pbr1);
        const QString message = showLevelList(
            grid(), store::sectionChainages(db_), [this](const QString& chn) { return listReadings(db_, chn); },
            range->from, range->to, level, shown.progress());
        // end() is reached only when the listing succeeds; a vb::Error leaves the scope by the
        // throw and goes to the message box.
        shown.end();
        if (!message.isEmpty()) ui::MsgBox(message);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmRls::cmdExcel_Click() {
    try {
        // The export range comes from statementRange over the project folder and the stored
        // chainages, not from the From/To boxes. It can therefore differ from the range shown.
        const core::ChainageRange range = core::statementRange(main_.projectFolder(), store::sectionChainages(db_));
        const QString file = writeLevelList(grid(), main_.projectFolder(), range.from, range.to);
        // An empty file name means nothing was written, so no message is shown.
        if (!file.isEmpty()) ui::MsgBox(QStringLiteral("File ") + file + QStringLiteral(" is Generated"));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmRls::cmdExcel_KeyPress(int keyAscii) {
    if (keyAscii != ui::key::LineFeed) return;
    // Each Ctrl+Enter flips the frame between shown and hidden.
    fff->setVisible(fff->isHidden());
    ui::GridModel& g = grid();
    // Row 0 holds the headings, so the cursor moves to the first row's GRL cell only when at least
    // one data row exists.
    if (g.rows() > 1) g.setCurrent(1, listcol::Grl);
    // On every toggle the TBM box is overwritten from tbmNear of the first row's GRL text,
    // replacing anything the user typed.
    txtTBM->setText(tbmNear(g.text(1, listcol::Grl)));
}

void frmRls::cmdFB_Click() {
    if (hooks().openFieldBookReview) hooks().openFieldBookReview(this);
}

FieldBookInputs frmRls::fieldBookInputs() const {
    FieldBookInputs in;
    in.tbm = txtTBM->text();
    in.staff = Combo1->currentText();
    in.maxDist = cboHD->currentText();
    in.firstBs = txtBS->text();
    in.closingCps = txtNCP->text();
    in.formation = optRL[0]->isChecked();
    return in;
}

void frmRls::cmdOK_Click() {
    const FieldBookInputs in = fieldBookInputs();
    // The inputs are checked before the range boxes are read, so a refusal of the inputs is shown
    // even when the range is unreadable.
    if (const QString refusal = checkFieldBook(grid(), in); !refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    const std::optional<core::ChainageRange> range = readRangeBoxes(cboFrChn, cboToChn, main_.kmDigits());
    if (!range) return;
    try {
        // A fresh source is drawn from randomSource on each OK, so every field book starts its own
        // random sequence.
        RandomSource random = randomSource();
        const std::vector<BookRow> rows = planFieldBook(grid(), in, random);
        const QString file = writeFieldBook(grid(), in, rows, main_.nameOfWork(), main_.projectFolder(),
                                            range->from, range->to);
        // On success both the bar and the frame are hidden. On an error only the bar is hidden, so
        // the frame stays open for another try.
        pbr1->hide();
        fff->hide();
        if (!file.isEmpty()) ui::MsgBox(QStringLiteral("File ") + file + QStringLiteral(" is Generated"));
    } catch (const vb::Error& e) {
        pbr1->hide();
        ui::MsgBox(e.description());
    }
}

void frmRls::MSFG_KeyDown(int& keyCode, int) {
    if (keyCode == ui::key::F12) ui::stepFontSize(grid());
}

void openLevelList(QWidget* parent, db::Database& db, MainState& main) {
    frmRls w(db, main, parent);
    // The dialog lives on the stack and is destroyed when showModal returns.
    ui::dialogs().showModal(w);
}

} // namespace levels

/*
 * The "Change/Add Records" dialog. buildLayout creates the controls and wires them, and Form_Load
 * must then fill the range boxes and the box grid before the dialog is shown, as showChange does.
 * Each command button gathers its control texts into a choice, gets the range from range(), and
 * passes a command lambda to run or runCommand, which also receive pbr2 and whether readings are
 * needed. The Box frame edits `grid`: Data1 fills it from the stored sections and Update Table
 * writes it back. edited_ records typed grid changes; it blocks Esc until Data1 or a stored update
 * clears it.
 */
#include "alterations/frmChange.h"

#include "alterations/AlterationWindows.h"
#include "alterations/ChainageReformat.h"
#include "alterations/Prompts.h"
#include "alterations/ReadingDeletion.h"
#include "alterations/ReadingInsertion.h"
#include "alterations/SideSwap.h"
#include "alterations/CarryOut.h"
#include "alterations/RangeBoxes.h"
#include "alterations/WindowSupport.h"
#include "core/clsOrvaneG2.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace alter {
namespace {

const QString kMinMaxMessage = QStringLiteral("Please check min max change value (type -ve for min)");

} // namespace

frmChange::frmChange(db::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("frmChange"));
    setWindowTitle(QStringLiteral("Change/Add Records"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    ui::setBackground(this, 0xFFFFC0);   // light cyan
    // Each random-change click calls this factory for a fresh source seeded from the clock.
    randomSource = [] { return std::make_unique<SeededRandom>(SeededRandom::clockSeed()); };
    // Only widgets and connections are made here; the stored data is read by Form_Load.
    buildLayout();
}

void frmChange::buildLayout() {
    // The left column holds the range, insertion and deletion frames, the middle holds random
    // change, berms, side change, km digits and Close, and the right holds the Box frame and its
    // grid, taking the spare width.
    auto* main = new QVBoxLayout(ui::scrolledBody(this));
    auto* columns = new QHBoxLayout;
    main->addLayout(columns, 1);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right, 1);

    // "Chainages".
    const ui::RangeFrame range = ui::makeRangeFrame(this);
    // The range frame's widgets are kept as members so that chkAll_Click can hide them and range()
    // can read them.
    f1 = range.frame;
    chkAll = range.takeAll;
    lblFrom = range.lblFrom;
    lblTo = range.lblTo;
    cboFrChn = range.from;
    cboToChn = range.to;
    left->addWidget(f1);

    // "Insert Offset".
    FSlv = new QGroupBox(QStringLiteral("Insert Offset"), this);
    FSlv->setToolTip(QStringLiteral("For Super Elevation"));
    auto* il = new QGridLayout(FSlv);
    optI[0] = ui::makeOption(FSlv, {}, QStringLiteral("Both"), {.tip = QStringLiteral("No Super-Elevation.")});
    optI[1] =
        ui::makeOption(FSlv, {}, QStringLiteral("Left"), {.tip = QStringLiteral("Left side (up) SuperElevation")});
    optI[2] =
        ui::makeOption(FSlv, {}, QStringLiteral("Right"), {.tip = QStringLiteral("Right side (up) SuperElevation")});
    // Both stays the choice unless Left or Right is checked.
    optI[0]->setChecked(true);
    for (int i = 0; i < 3; ++i) il->addWidget(optI[size_t(i)], 0, i);
    il->addWidget(new QLabel(QStringLiteral("Offset:"), FSlv), 1, 0);
    txtInsert = ui::makeLineEdit(FSlv, "txtInsert", {},
                                 {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    // Key presses in the offset box pass through eventFilter and txtInsert_KeyPress.
    txtInsert->installEventFilter(this);
    il->addWidget(txtInsert, 1, 1);
    chkGRL = new QCheckBox(QStringLiteral("GRL"), FSlv);
    chkFRL = new QCheckBox(QStringLiteral("FRL"), FSlv);
    txtIGrl = ui::makeLineEdit(FSlv, "txtIGrl", {},
                               {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    txtIFrl = ui::makeLineEdit(FSlv, "txtIFrl", {},
                               {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    // The level boxes stay hidden until their tick is set (chkGRL_Click, chkFRL_Click).
    txtIGrl->setHidden(true);
    txtIFrl->setHidden(true);
    il->addWidget(chkGRL, 2, 0);
    il->addWidget(txtIGrl, 2, 1);
    il->addWidget(chkFRL, 3, 0);
    il->addWidget(txtIFrl, 3, 1);
    cmdInsert = ui::makeButton(FSlv, "cmdInsert", QStringLiteral("&Insert"));
    il->addWidget(cmdInsert, 2, 2, 2, 1);
    left->addWidget(FSlv);

    // "Deletion".
    fraDel = new QGroupBox(QStringLiteral("Deletion"), this);
    auto* dl = new QGridLayout(fraDel);
    chkWithInsert = new QCheckBox(QStringLiteral("With Inserted Offsets"), fraDel);
    cmdFRL = ui::makeButton(fraDel, "cmdFRL", QStringLiteral("Clear FRL"));
    dl->addWidget(chkWithInsert, 0, 0);
    dl->addWidget(cmdFRL, 0, 1);
    optDel[0] = ui::makeOption(fraDel, {}, QStringLiteral("More Then Formation Width"));
    optDel[1] = ui::makeOption(fraDel, {}, QStringLiteral("More Then CarriageWay Width"));
    optDel[2] = ui::makeOption(fraDel, {}, QStringLiteral("More Then Offset"));
    optDel[3] = ui::makeOption(fraDel, {}, QStringLiteral("Offset in Between"));
    // cmdDelOft_Click takes formation width whenever neither optDel[1] nor optDel[2] is checked.
    optDel[0]->setChecked(true);
    // No rule says which readings lie "in between": the option stays unavailable.
    optDel[3]->setEnabled(false);
    txtOft = ui::makeLineEdit(fraDel, "txtOft", {},
                              {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    for (int i = 0; i < 4; ++i) dl->addWidget(optDel[size_t(i)], i + 1, 0);
    // The offset box sits in row 3, beside "More Then Offset" (optDel[2], placed at row i + 1).
    dl->addWidget(txtOft, 3, 1);
    cmdDelOft = ui::makeButton(fraDel, "cmdDelOft", QStringLiteral("Delete Offsets"));
    dl->addWidget(cmdDelOft, 4, 1);
    left->addWidget(fraDel);
    left->addStretch(1);

    // "Randomly Change value by".
    fraRndm = new QGroupBox(QStringLiteral("Randomly Change value by"), this);
    auto* rl = new QGridLayout(fraRndm);
    optGRL[0] = ui::makeOption(fraRndm, {}, QStringLiteral("GRL"));
    optGRL[1] = ui::makeOption(fraRndm, {}, QStringLiteral("FRL"));
    // FRL is the default; the ground level is changed only while optGRL[0] is checked.
    optGRL[1]->setChecked(true);
    rl->addWidget(optGRL[0], 0, 0);
    rl->addWidget(optGRL[1], 0, 1);
    cboLC = new QComboBox(fraRndm);
    cboLC->setObjectName(QStringLiteral("cboLC"));
    cboLC->setEditable(true);
    // The least count is editable, and its text goes to randomLevels unchecked.
    cboLC->addItems({"0.001", "0.005", "0.01", "0.05", "0.10"});
    cboLC->setCurrentText(QStringLiteral("0.001"));
    txtMn = ui::makeLineEdit(fraRndm, "txtMn", {},
                             {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    txtMx = ui::makeLineEdit(fraRndm, "txtMx", {},
                             {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    rl->addWidget(new QLabel(QStringLiteral("Least Count:"), fraRndm), 1, 0);
    rl->addWidget(cboLC, 1, 1);
    rl->addWidget(new QLabel(QStringLiteral("Min (-ve):"), fraRndm), 2, 0);
    rl->addWidget(txtMn, 2, 1);
    rl->addWidget(new QLabel(QStringLiteral("Max (+ve):"), fraRndm), 3, 0);
    rl->addWidget(txtMx, 3, 1);
    cmdRndCh = ui::makeButton(fraRndm, "cmdRndCh", QStringLiteral("Change"));
    rl->addWidget(cmdRndCh, 4, 1);
    middle->addWidget(fraRndm);

    // "Berm Widths.".
    fra3 = new QGroupBox(QStringLiteral("Berm Widths."), this);
    auto* bl = new QGridLayout(fra3);
    bl->addWidget(new QLabel(QStringLiteral("Left"), fra3), 0, 1, Qt::AlignCenter);
    bl->addWidget(new QLabel(QStringLiteral("Right"), fra3), 0, 2, Qt::AlignCenter);
    bl->addWidget(new QLabel(QStringLiteral("Dist(Gut-OutPt):"), fra3), 1, 0);
    txtDGNp[0] = ui::makeLineEdit(fra3, "txtDGNp0", QStringLiteral("0"),
                                  {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    txtDGNp[1] = ui::makeLineEdit(fra3, "txtDGNp1", QStringLiteral("0"),
                                  {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
    txtDGNp[0]->setToolTip(QStringLiteral("Left side Dist between Gutter and null point."));
    txtDGNp[1]->setToolTip(QStringLiteral("Right side Dist between Gutter and null point."));
    bl->addWidget(txtDGNp[0], 1, 1);
    bl->addWidget(txtDGNp[1], 1, 2);
    cmdOk3 = ui::makeButton(fra3, "cmdOk3", QStringLiteral("Apply"));
    bl->addWidget(cmdOk3, 2, 2);
    middle->addWidget(fra3);

    // "Side Change".
    fra2 = new QGroupBox(QStringLiteral("Side Change"), this);
    auto* sl = new QVBoxLayout(fra2);
    cmdSide = ui::makeButton(fra2, "cmdSide", QStringLiteral("Side Change (Left to Right)"));
    sl->addWidget(cmdSide);
    middle->addWidget(fra2);

    // Kilometre digits.
    auto* km = new QHBoxLayout;
    km->addWidget(new QLabel(QStringLiteral("Km. Digit Format:"), this));
    cboKmDgt = new QComboBox(this);
    cboKmDgt->setObjectName(QStringLiteral("cboKmDgt"));
    cboKmDgt->setEditable(true);
    cboKmDgt->addItems({"2", "3", "4"});
    // Two km digits is the default, and cmdChange_Click returns the combo to this first item when
    // reformatDigits asks for a reset.
    cboKmDgt->setCurrentIndex(0);
    km->addWidget(cboKmDgt);
    cmdChange = ui::makeButton(this, "cmdChange", QStringLiteral("&Change"));
    cmdAChn = ui::makeButton(this, "cmdAChn", QStringLiteral("..."));
    cmdAChn->setMaximumWidth(30);
    km->addWidget(cmdChange);
    km->addWidget(cmdAChn);
    middle->addLayout(km);
    middle->addStretch(1);
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Close is the default button; keyPressEvent limits when Enter reaches it.
    cmdClose->setDefault(true);
    middle->addWidget(cmdClose);

    // "Box" and its grid.
    fra1 = new QGroupBox(QStringLiteral("Box"), this);
    auto* xl = new QGridLayout(fra1);
    xl->addWidget(new QLabel(QStringLiteral("Left"), fra1), 0, 1, Qt::AlignCenter);
    xl->addWidget(new QLabel(QStringLiteral("Right"), fra1), 0, 2, Qt::AlignCenter);
    const char* rows[4] = {"Take BOX", "Box Depth", "Box Length", "B.C.S."};
    for (int r = 0; r < 4; ++r) xl->addWidget(new QLabel(QString::fromLatin1(rows[r]), fra1), r + 1, 0);
    for (int s = 0; s < 2; ++s) {
        chkMid[size_t(s)] = new QCheckBox(fra1);
        chkBCS[size_t(s)] = new QCheckBox(fra1);
        txtMidA[size_t(s)] =
            ui::makeLineEdit(fra1, s ? "txtMidA1" : "txtMidA0", QStringLiteral("0.3"),
                             {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
        txtBoxLen[size_t(s)] =
            ui::makeLineEdit(fra1, s ? "txtBoxLen1" : "txtBoxLen0", QStringLiteral("1.8"),
                             {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .align = Qt::AlignCenter});
        // Depth, length and B.C.S. stay hidden until "Take BOX" is ticked on that side
        // (chkMid_Click).
        for (QWidget* w : std::initializer_list<QWidget*>{txtMidA[size_t(s)], txtBoxLen[size_t(s)], chkBCS[size_t(s)]})
            w->setHidden(true);
        xl->addWidget(chkMid[size_t(s)], 1, s + 1, Qt::AlignCenter);
        xl->addWidget(txtMidA[size_t(s)], 2, s + 1);
        xl->addWidget(txtBoxLen[size_t(s)], 3, s + 1);
        xl->addWidget(chkBCS[size_t(s)], 4, s + 1, Qt::AlignCenter);
    }
    cmdApply = ui::makeButton(fra1, "cmdApply", QStringLiteral("Apply"));
    cmdUpdate = ui::makeButton(fra1, "cmdUpdate", QStringLiteral("Update Table"));
    xl->addWidget(cmdApply, 1, 3);
    xl->addWidget(cmdUpdate, 2, 3);
    xl->setColumnStretch(4, 1);
    right->addWidget(fra1);
    // The view shows the member `grid`, which Data1 fills and cmdUpdate_Click writes back.
    MSFG = new ui::GridView(grid, this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setFontFamily(QStringLiteral("MS Sans Serif"));
    right->addWidget(MSFG, 1);

    pbr2 = ui::makeProgressBar(this, "pbr2");
    main->addWidget(pbr2);

    // Events.
    connect(chkAll, &QCheckBox::toggled, this, [this] { chkAll_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDelOft, &QPushButton::clicked, this, [this] { cmdDelOft_Click(); });
    connect(cmdFRL, &QPushButton::clicked, this, [this] { cmdFRL_Click(); });
    connect(chkGRL, &QCheckBox::toggled, this, [this] { chkGRL_Click(); });
    connect(chkFRL, &QCheckBox::toggled, this, [this] { chkFRL_Click(); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cmdOk3, &QPushButton::clicked, this, [this] { cmdOk3_Click(); });
    connect(cmdSide, &QPushButton::clicked, this, [this] { cmdSide_Click(); });
    connect(cmdRndCh, &QPushButton::clicked, this, [this] { cmdRndCh_Click(); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
    connect(cmdAChn, &QPushButton::clicked, this, [this] { cmdAChn_Click(); });
    for (int s = 0; s < 2; ++s) {
        // The side index is captured by value, so each pair of boxes calls its own side.
        connect(chkMid[size_t(s)], &QCheckBox::toggled, this, [this, s] { chkMid_Click(s); });
        connect(chkBCS[size_t(s)], &QCheckBox::toggled, this, [this, s] { chkBCS_Click(s); });
    }
    // The left values are copied to the right as they are typed, one way only.
    connect(txtMidA[0], &QLineEdit::textChanged, this, [this](const QString& t) { txtMidA[1]->setText(t); });
    connect(txtBoxLen[0], &QLineEdit::textChanged, this, [this](const QString& t) { txtBoxLen[1]->setText(t); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    // Typed keys and Delete in the grid mark edited_ before keys_ handles them.
    MSFG->onKeyPress = [this](int& k) { MSFG_KeyPress(k); };
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
    // Esc is passed on from the grid, so it reaches keyPressEvent.
    MSFG->passesEscape = [] { return true; };
}

void frmChange::Form_Load() {
    // The range boxes are filled first, then the grid is laid out and its columns fitted, then
    // Data1 loads the box values, and the window is sized last.
    fillRangeBoxes(db_, cboFrChn, cboToChn);
    layoutBoxGrid(grid);
    ui::fitColumns(*MSFG, {.rows = ui::ColumnFit::Rows::Fixed, .mergedCells = false, .emptyCells = true});
    Data1();
    ui::sizeToGrid(*this, {vb::twipsToPixels(13005), vb::twipsToPixels(8175)});
}

// nullopt means the range boxes gave no usable range; every handler stops there.
std::optional<RangeChoice> frmChange::range() { return rangeOf(chkAll, cboFrChn, cboToChn); }

// The bool is what runCommand returns; the chainage-text buttons refresh the window only when it
// is true.
bool frmChange::run(bool withReadings, const std::function<Outcome(const std::vector<Section>&)>& command) {
    return runCommand(this, db_, withReadings, command, pbr2);
}

void frmChange::chkAll_Click() {
    const bool all = chkAll->isChecked();
    // With all chainages taken, the From and To boxes and their labels are hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{cboFrChn, cboToChn, lblFrom, lblTo}) w->setHidden(all);
}

void frmChange::cmdClose_Click() { close(); }

// ---- deletion ---------------------------------------------------------------------------------------

void frmChange::cmdDelOft_Click() {
    const std::optional<RangeChoice> r = range();
    if (!r) return;
    // No is the default answer, and any answer but Yes stops the deletion.
    if (ui::MsgBox(prompt::kDeleteOffsets, ui::Buttons::YesNoCancel, ui::Answer::No, prompt::kDeleteOffsetsTitle) !=
        ui::Answer::Yes)
        return;
    // CarriagewayWidth wins if optDel[1] is checked, then Offset if optDel[2] is, else
    // FormationWidth.
    const DeletionLimit limit = optDel[1]->isChecked()   ? DeletionLimit::CarriagewayWidth
                                : optDel[2]->isChecked() ? DeletionLimit::Offset
                                                         : DeletionLimit::FormationWidth;
    const QString offset = txtOft->text();
    // The lambda captures the locals by reference; run calls it before this function returns.
    run(true, [&](const auto& s) { return deleteReadings(s, *r, limit, offset); });
}

void frmChange::cmdFRL_Click() {
    const std::optional<RangeChoice> r = range();
    if (!r) return;
    const bool computedOnly = chkWithInsert->isChecked();
    // The question is built from the range and the "With Inserted Offsets" choice.
    if (ui::MsgBox(prompt::clearFormationLevels(*r, computedOnly), ui::Buttons::YesNo) != ui::Answer::Yes) return;
    run(true, [&](const auto& s) { return clearFormationLevels(s, *r, computedOnly); });
}

// ---- insertion and berms ----------------------------------------------------------------------------

void frmChange::chkGRL_Click() { txtIGrl->setHidden(!chkGRL->isChecked()); }
void frmChange::chkFRL_Click() { txtIFrl->setHidden(!chkFRL->isChecked()); }

// A return of 0 makes eventFilter swallow the key.
int frmChange::txtInsert_KeyPress(int keyAscii) { return G2().tXtN(keyAscii, txtInsert->text()); }

bool frmChange::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtInsert && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Keys that are not characters give 0 and pass unfiltered.
        const int typed = ui::typedCharacter(k->key(), k->modifiers(), k->text());
        // Returning true stops the refused key from reaching the box.
        if (typed && txtInsert_KeyPress(typed) == 0) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmChange::keyPressEvent(QKeyEvent* e) {
    // Esc closes the window while the box grid holds no typed change.
    if (e->key() == Qt::Key_Escape && edited_) {
        // Accepting without calling QDialog keeps the dialog open while the grid holds typed
        // changes.
        e->accept();
        return;
    }
    // Enter presses the default "C&lose" only while no other button has the focus.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused && focused != cmdClose) {
            e->accept();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void frmChange::cmdInsert_Click() {
    InsertChoice c;
    // Left wins if optI[1] is checked, then Right if optI[2] is, else Both.
    c.sides = optI[1]->isChecked() ? InsertSides::Left : optI[2]->isChecked() ? InsertSides::Right : InsertSides::Both;
    c.offsetText = txtInsert->text();
    c.withGrl = chkGRL->isChecked();
    c.grlText = txtIGrl->text();
    c.withFrl = chkFRL->isChecked();
    c.frlText = txtIFrl->text();
    const std::optional<RangeChoice> r = range();
    if (r) run(true, [&](const auto& s) { return insertReadings(s, *r, c); });
}

void frmChange::cmdOk3_Click() {
    const std::optional<RangeChoice> r = range();
    const QString left = txtDGNp[0]->text(), right = txtDGNp[1]->text();
    // Berm distances change only section rows, so readings are not loaded.
    if (r) run(false, [&](const auto& s) { return setBermDistances(s, *r, left, right); });
}

// ---- side swap, random levels, chainage texts -------------------------------------------------------

void frmChange::cmdSide_Click() {
    const std::optional<RangeChoice> r = range();
    if (r) run(true, [&](const auto& s) { return swapSides(s, *r); });
}

void frmChange::cmdRndCh_Click() {
    RandomChoice c;
    c.ground = optGRL[0]->isChecked();
    c.minText = txtMn->text();
    c.maxText = txtMx->text();
    c.leastCountText = cboLC->currentText();
    const std::optional<RangeChoice> r = range();
    if (!r) return;
    // The source is made once per click, before run; the refusal text is caught inside the lambda
    // because run returns only a bool.
    const std::unique_ptr<RandomSource> random = randomSource();
    QString refusal;
    run(true, [&](const auto& s) {
        Outcome o = randomLevels(s, *r, c, *random);
        if (o.refused) refusal = o.message;
        return o;
    });
    // Focus moves to Min only when the refusal is exactly kMinMaxMessage; other refusals leave
    // focus where it is.
    if (refusal == kMinMaxMessage) txtMn->setFocus();
}

// The chainage texts have changed, so the shared chainage lists (when the hook is set), the range
// boxes and the box grid are all read again.
void frmChange::afterRenames() {
    if (hooks().refillChainages) hooks().refillChainages();
    renewRangeBoxes(db_, cboFrChn, cboToChn);
    Data1();
}

void frmChange::cmdChange_Click() {
    bool reset = false;
    // When reformatDigits sets reset, the combo goes back to its first item, "2".
    const int digits = reformatDigits(cboKmDgt->currentText(), &reset);
    if (reset) cboKmDgt->setCurrentIndex(0);
    if (run(false, [&](const auto& s) { return reformatChainages(s, digits); })) afterRenames();
}

void frmChange::cmdAChn_Click() {
    if (run(false, [](const auto& s) { return stripLeadingBreaks(s); })) afterRenames();
}

// ---- box --------------------------------------------------------------------------------------------

void frmChange::chkMid_Click(int s) {
    const bool on = chkMid[size_t(s)]->isChecked();
    txtMidA[size_t(s)]->setHidden(!on);
    chkBCS[size_t(s)]->setHidden(!on);
    // The length box shows only while Take BOX is on and B.C.S. is off; when B.C.S. is ticked, the
    // box length box is not used.
    txtBoxLen[size_t(s)]->setHidden(!on || chkBCS[size_t(s)]->isChecked());
}

// Only the length box follows B.C.S.; whether chkBCS itself shows is decided by chkMid_Click.
void frmChange::chkBCS_Click(int s) { txtBoxLen[size_t(s)]->setHidden(chkBCS[size_t(s)]->isChecked()); }

void frmChange::cmdApply_Click() {
    BoxChoice c;
    for (int s = 0; s < 2; ++s) {
        c.take[s] = chkMid[size_t(s)]->isChecked();
        c.depth[s] = txtMidA[size_t(s)]->text();
        c.length[s] = txtBoxLen[size_t(s)]->text();
        c.bcs[s] = chkBCS[size_t(s)]->isChecked();
    }
    const std::optional<RangeChoice> r = range();
    if (!r) return;
    QString message;
    const auto apply = [&](const std::vector<Section>& s) {
        // The message is kept so it can be shown after the grid refresh, whatever it says.
        Outcome o = applyBox(s, *r, c);
        message = o.message;
        return o;
    };
    // The grid shows the new settings before the message.
    if (runCommand(this, db_, false, apply, pbr2, false)) {
        Data1();
        ui::MsgBox(message);
    }
}

void frmChange::cmdUpdate_Click() {
    // edited_ is cleared only when the update is stored, so Esc stays blocked after a refused
    // update.
    if (run(false, [this](const auto& s) { return updateBoxTable(grid, s); })) edited_ = false;
}

void frmChange::Data1() {
    // When the read fails, the grid keeps its old contents, yet edited_ is still cleared.
    const auto sections = readSections(db_, false);
    if (sections) fillBoxGrid(grid, *sections);
    edited_ = false;
}

void frmChange::MSFG_KeyPress(int& keyAscii) {
    // Every key typed into the grid counts as an edit, before keys_ sees it.
    edited_ = true;
    keys_.keyPress(keyAscii);
}

void frmChange::MSFG_KeyDown(int& keyCode, int) {
    // Delete is the only non-character key that marks an edit.
    if (keyCode == ui::key::Delete) edited_ = true;
    keys_.keyDown(keyCode);
}

void showChange(QWidget* parent, db::Database& db) {
    // The dialog lives on the stack; Form_Load runs before the modal show.
    frmChange w(db, parent);
    w.Form_Load();
    ui::dialogs().showModal(w);
}

bool openChange(QWidget* parent, db::Database& db, MainState& main) {
    // Returns false without opening the dialog when a section is being edited.
    if (refusedWhileEditing(main)) return false;
    showChange(parent, db);
    return true;
}

} // namespace alter

/*
 * Dialog for the longitudinal section. It loads the road's chainages into the From and To boxes,
 * fills its table MSFGS for a range under a progress bar, and draws the sheet into the CAD
 * document through drawLSection. boxes() copies every option widget into an LSectBoxes snapshot
 * for the non-widget code; the drawing may change some fields, which takeBack writes back into the
 * widgets. The grade-line and drain windows read and set the datum and scales through link_. On
 * their return backFrom re-activates the form, and after the grade line it shows the table again.
 * openLSect runs the dialog modally and reports whether stored levels changed.
 */
#include "lsection/frmLSect.h"

#include "core/AcadConct.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/SectionStore.h"
#include "core/StatementRange.h"
#include "core/clsOrvaneG2.h"
#include "levels/GridKeys.h"
#include "levels/LevelWindows.h"
#include "levels/RangeBoxes.h"
#include "levels/WindowSupport.h"
#include "lsection/LSectPreview.h"
#include "lsection/LSectSheet.h"
#include "lsection/LSectStore.h"
#include "lsection/LSectTable.h"
#include "lsection/LSectionWindows.h"
#include "lsection/frmPrvLSect.h"
#include "platform/cad/Document.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "levels/LevelsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace lsection {

namespace {

// The value a spin button starts from: the number its box shows.
int spinStart(const QString& text) {
    // ByLayer and ByBlock map to the two ends of the spin range; any other text is clamped into
    // it. Example: "300" gives 256 and "-5" gives 0.
    if (text == QLatin1String("ByLayer")) return 256;
    if (text == QLatin1String("ByBlock")) return 0;
    return std::clamp(int(numberOf(text)), 0, 256);
}

} // namespace

frmLSect::frmLSect(db::Database& db, MainState& main, QWidget* parent)
    : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmLSect"));
    setWindowTitle(QStringLiteral("Longitudinal-Section."));
    // Only the maximise button is removed; the window can still be resized.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // A default-constructed LSectBoxes supplies the starting text and check state of every box.
    const LSectBoxes defaults;

    // ---- range and table ---------------------------------------------------------------------
    cboFrChn = ui::makeChainageBox(this, "cboFrChn");
    cboToChn = ui::makeChainageBox(this, "cboToChn");
    cmdShow = ui::makeButton(this, "cmdShow", QStringLiteral("&Show"));
    txtPLName = ui::makeLineEdit(this, "txtPLName", defaults.txtPLName);
    txtPLName->setMinimumWidth(150);
    chkChn1 = ui::makeCheckBox(this, "chkChn1", QStringLiteral("Chainages in Meter"));
    MSFGS = new ui::GridView(this);
    MSFGS->setObjectName(QStringLiteral("MSFGS"));
    pbr1 = ui::makeProgressBar(this, "pbr1");

    // ---- levels ------------------------------------------------------------------------------
    lblMx = new QLabel(this);
    lblMx->setObjectName(QStringLiteral("lblMx"));
    lblMn = new QLabel(this);
    lblMn->setObjectName(QStringLiteral("lblMn"));
    for (QLabel* l : {lblMx, lblMn}) {
        l->setFrameStyle(QFrame::Box | QFrame::Sunken);
        l->setMinimumWidth(70);
    }
    txtDtm = ui::makeLineEdit(this, "txtDtm", {}, {.widthTwips = 1050, .width = ui::Look::Width::Exactly});

    // ---- formation, grade and side-line options ------------------------------------------------
    auto* formation = new QGroupBox(QStringLiteral("Formation as per"), this);
    chkFRL = ui::makeCheckBox(formation, "chkFRL", QStringLiteral("Curve Design"), {.checked = defaults.chkFRL});
    chkCrst = ui::makeCheckBox(formation, "chkCrst", QStringLiteral("Crust Design"), {.checked = defaults.chkCrst});
    auto* fl = new QHBoxLayout(formation);
    fl->addWidget(chkFRL);
    fl->addWidget(chkCrst);
    chkGrade =
        ui::makeCheckBox(this, "chkGrade", QStringLiteral("Grade in 1:Hor.Dst."), {.checked = defaults.chkGrade});
    auto* marking = new QGroupBox(QStringLiteral("Layers marking"), this);
    chkNtive = ui::makeCheckBox(marking, "chkNtive", QStringLiteral("Use \"(-ve)\" for cutting"),
                                {.checked = defaults.chkNtive});
    (new QHBoxLayout(marking))->addWidget(chkNtive);

    // Builds colour text box i with a spin bar beside it and stores both by index in txtCol and
    // spnCol, where boxes() and spnCol_Change find them. The inverted appearance puts the maximum
    // at the top, so the upper arrow raises the value. Each change of the bar rewrites the text.
    auto colourBox = [this, &defaults](int i, QWidget* parent) {
        txtCol[size_t(i)] = ui::makeLineEdit(parent, "txtCol", defaults.txtCol[size_t(i)],
                                             {.widthTwips = 870, .width = ui::Look::Width::Exactly});
        txtCol[size_t(i)]->setProperty("index", i);
        auto* spin = new QScrollBar(Qt::Vertical, parent);
        spin->setObjectName(QStringLiteral("spnCol"));
        spin->setRange(0, 256);
        spin->setSingleStep(1);
        spin->setPageStep(1);
        spin->setInvertedAppearance(true);
        spin->setFixedSize(16, 22);
        // The value is set before the connection below, so the starting value does not rewrite the
        // default text.
        spin->setValue(spinStart(defaults.txtCol[size_t(i)]));
        spnCol[size_t(i)] = spin;
        connect(spin, &QScrollBar::valueChanged, this, [this, i] { spnCol_Change(i); });
        auto* pair = new QHBoxLayout;
        pair->setSpacing(1);
        pair->addWidget(txtCol[size_t(i)]);
        pair->addWidget(spin);
        return pair;
    };

    auto* sides = new QGroupBox(this);
    auto* sl = new QGridLayout(sides);
    sl->addWidget(new QLabel(QStringLiteral("Left"), sides), 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("Right"), sides), 0, 2);
    // boxes() and showFor dereference chkSide for every index below kSideCount, so each Side needs
    // an entry in this list. Each row holds the check box and the left and right colour boxes at
    // the indexes its SideInfo names.
    const Side shown[] = {Side::PropGut, Side::Gut, Side::Toe, Side::Carg, Side::Berm};
    int row = 1;
    for (Side s : shown) {
        const SideInfo& info = sideInfo(s);
        QCheckBox* c = ui::makeCheckBox(sides, info.control, QString::fromLatin1(info.caption));
        chkSide[size_t(s)] = c;
        sl->addWidget(c, row, 0);
        sl->addLayout(colourBox(info.leftColour, sides), row, 1);
        sl->addLayout(colourBox(info.rightColour, sides), row, 2);
        connect(c, &QCheckBox::clicked, this, [this, s] { chkSide_Click(s); });
        ++row;
    }
    // These are named aliases of the same check boxes; chkNull is the Toe option.
    chkPropGut = chkSide[size_t(Side::PropGut)];
    chkGut = chkSide[size_t(Side::Gut)];
    chkNull = chkSide[size_t(Side::Toe)];
    chkCarg = chkSide[size_t(Side::Carg)];
    chkBerm = chkSide[size_t(Side::Berm)];

    // ---- drawing frame -------------------------------------------------------------------------
    auto* drawing = new QGroupBox(this);
    auto* dl = new QGridLayout(drawing);
    cboHScale =
        ui::makeComboBox(drawing, "cboHScale", defaults.cboHScale,
                         {.editable = true, .items = QStringList{"500", "1000", "2000", "2500", "5000", "10000"}});
    txtVScale = ui::makeLineEdit(drawing, "txtVScale", defaults.txtVScale,
                                 {.widthTwips = 1050, .width = ui::Look::Width::Exactly});
    chkGLD = ui::makeCheckBox(drawing, "chkGLD", QStringLiteral("Dashed Ground Line"), {.checked = defaults.chkGLD});
    chkFLD = ui::makeCheckBox(drawing, "chkFLD", QStringLiteral("Dashed Formation Line"), {.checked = defaults.chkFLD});
    chkKmwise = ui::makeCheckBox(drawing, "chkKmwise", QStringLiteral("Part-Wise"), {.checked = defaults.chkKmwise});
    cboPart =
        ui::makeComboBox(drawing, "cboPart", defaults.cboPart, {.editable = true, .items = QStringList{"500", "1000"}});
    lblLap = new QLabel(QStringLiteral("Laping:"), drawing);
    txtLap =
        ui::makeLineEdit(drawing, "txtLap", defaults.txtLap, {.widthTwips = 750, .width = ui::Look::Width::Exactly});
    chkOnlyGRL = ui::makeCheckBox(drawing, "chkOnlyGRL", QStringLiteral("Only GRL"), {.checked = defaults.chkOnlyGRL});
    dl->addWidget(new QLabel(QStringLiteral("Hor. Scale 1:"), drawing), 0, 0);
    dl->addWidget(cboHScale, 0, 1);
    dl->addWidget(new QLabel(QStringLiteral("Ver. Scale 1:"), drawing), 1, 0);
    dl->addWidget(txtVScale, 1, 1);
    dl->addWidget(chkGLD, 0, 2);
    dl->addWidget(chkFLD, 1, 2);
    // Colour boxes 0 to 2 hold the ground line, formation and background colours, which the sheet
    // reads as txtCol[0], [1] and [2].
    const char* colourCaptions[] = {"Ground Line Color", "Formation Color", "Bkg. Lines Color"};
    for (int i = 0; i < 3; ++i) {
        dl->addWidget(new QLabel(QString::fromLatin1(colourCaptions[i]), drawing), i, 3);
        dl->addLayout(colourBox(i, drawing), i, 4);
    }
    auto* parts = new QHBoxLayout;
    parts->addWidget(chkKmwise);
    parts->addWidget(cboPart);
    parts->addWidget(lblLap);
    parts->addWidget(txtLap);
    parts->addStretch(1);
    dl->addLayout(parts, 2, 0, 1, 3);
    dl->addWidget(chkOnlyGRL, 0, 5);
    cmdDrawLSect = ui::makeButton(drawing, "cmdDrawLSect", QStringLiteral("Draw L-Section"));
    cmdConnect = ui::makeButton(drawing, "cmdConnect", QStringLiteral("...."));
    cmdConnect->setToolTip(QStringLiteral("Open the L-section drawing"));
    cmdFRL = ui::makeButton(drawing, "cmdFRL", QStringLiteral("FRL Calculations"));
    cmdDrainage = ui::makeButton(drawing, "cmdDrainage", QStringLiteral("Drainage Line"));
    cmdExit = ui::makeButton(drawing, "cmdExit", QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDrawLSect);
    buttons->addWidget(cmdConnect);
    buttons->addWidget(cmdFRL);
    buttons->addWidget(cmdDrainage);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    dl->addLayout(buttons, 3, 0, 1, 6);
    dl->setColumnStretch(6, 1);
    // These boxes start hidden and are shown or hidden with Part-Wise by chkKmwise_Click.
    cboPart->hide();
    lblLap->hide();
    txtLap->hide();

    // ---- the window (on a screen too small for it, a large text scale, it scrolls) ------------
    auto* root = new QVBoxLayout(ui::scrolledBody(this));
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("From Chn."), this));
    range->addWidget(cboFrChn);
    range->addWidget(new QLabel(QStringLiteral("To Chn."), this));
    range->addWidget(cboToChn);
    range->addWidget(cmdShow);
    range->addWidget(new QLabel(QStringLiteral("Layer Name:"), this));
    range->addWidget(txtPLName);
    range->addWidget(chkChn1);
    range->addStretch(1);
    root->addLayout(range);
    auto* levelsBox = new QGridLayout;
    levelsBox->addWidget(new QLabel(QStringLiteral("Max. RL"), this), 0, 0);
    levelsBox->addWidget(lblMx, 0, 1);
    levelsBox->addWidget(new QLabel(QStringLiteral("Min. RL"), this), 1, 0);
    levelsBox->addWidget(lblMn, 1, 1);
    levelsBox->addWidget(new QLabel(QStringLiteral("Datum :"), this), 2, 0);
    levelsBox->addWidget(txtDtm, 2, 1);
    levelsBox->setColumnStretch(2, 1);
    auto* middle = new QHBoxLayout;
    auto* tableSide = new QVBoxLayout;
    tableSide->addWidget(MSFGS, 1);
    tableSide->addWidget(pbr1);
    middle->addLayout(tableSide, 1);
    auto* options = new QVBoxLayout;
    options->addLayout(levelsBox);
    options->addWidget(formation);
    options->addWidget(chkGrade);
    options->addWidget(marking);
    options->addWidget(sides);
    options->addStretch(1);
    middle->addLayout(options);
    root->addLayout(middle, 1);
    root->addWidget(drawing);
    // The start size of 12240 by 8925 twips is cut down to fit the screen.
    resize(ui::withinScreen(this, QSize(vb::twipsToPixels(12240), vb::twipsToPixels(8925))));

    // ---- events --------------------------------------------------------------------------------
    for (QComboBox* c : {cboFrChn, cboToChn}) {
        // activated fires even when the same item is picked again, where currentTextChanged does
        // not, so either way the layer name is recomputed.
        connect(c, &QComboBox::currentTextChanged, this, [this] { cboRange_Change(); });
        connect(c, &QComboBox::activated, this, [this] { cboRange_Change(); });
    }
    connect(cboHScale, &QComboBox::currentTextChanged, this, [this] { cboHScale_Change(); });
    connect(cboHScale, &QComboBox::activated, this, [this] { cboHScale_Change(); });
    connect(chkFRL, &QCheckBox::clicked, this, [this] { chkFRL_Click(); });
    connect(chkCrst, &QCheckBox::clicked, this, [this] { chkCrst_Click(); });
    connect(chkGLD, &QCheckBox::clicked, this, [this] { chkGLD_Click(); });
    connect(chkFLD, &QCheckBox::clicked, this, [this] { chkFLD_Click(); });
    connect(chkKmwise, &QCheckBox::clicked, this, [this] { chkKmwise_Click(); });
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdDrawLSect, &QPushButton::clicked, this, [this] { cmdDrawLSect_Click(); });
    connect(cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
    connect(cmdFRL, &QPushButton::clicked, this, [this] { cmdFRL_Click(); });
    connect(cmdDrainage, &QPushButton::clicked, this, [this] { cmdDrainage_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // Ctrl+Enter on Show exports the table, and on FRL Calculations it opens the drain window;
    // both handlers act only on LineFeed, which is what they are given here.
    levels::onCtrlEnter(cmdShow, [this] { cmdShow_KeyPress(ui::key::LineFeed); });
    levels::onCtrlEnter(cmdFRL, [this] { cmdFRL_KeyPress(ui::key::LineFeed); });
    MSFGS->onKeyDown = [this](int& code, int shift) { MSFGS_KeyDown(code, shift); };
    // The table holds nothing to save: Esc in it closes the window, as Close does.
    MSFGS->onKeyPress = [this](int& key) {
        if (key != ui::key::Escape) return;
        // The key is passed by reference, and zeroing it leaves the grid no key to act on.
        key = 0;
        cmdExit_Click();
    };
    MSFGS->onMouseUp = [this](int button, int shift, float x, float y) { MSFGS_MouseUp(button, shift, x, y); };

    // The grade-line and drain windows call these through link_ to read the datum and scales from
    // this form and to set them back.
    link_.boxes = [this] { return sheetBoxes(); };
    link_.confirm = [this](const levels::PickBoxes& b) { confirmSheet(b); };
    // Runs from the constructor, before the window is first shown.
    Form_Load();
}

frmLSect::~frmLSect() = default;

ui::GridModel& frmLSect::table() { return MSFGS->model(); }

// Slots of txtCol that have no box keep the default text of LSectBoxes.
LSectBoxes frmLSect::boxes() const {
    LSectBoxes b;
    b.cboFrChn = cboFrChn->currentText();
    b.cboToChn = cboToChn->currentText();
    b.txtPLName = txtPLName->text();
    b.lblMx = lblMx->text();
    b.lblMn = lblMn->text();
    b.txtDtm = txtDtm->text();
    b.cboHScale = cboHScale->currentText();
    b.txtVScale = txtVScale->text();
    b.chkChn1 = chkChn1->isChecked();
    b.chkFRL = chkFRL->isChecked();
    b.chkCrst = chkCrst->isChecked();
    b.chkGrade = chkGrade->isChecked();
    b.chkNtive = chkNtive->isChecked();
    b.chkGLD = chkGLD->isChecked();
    b.chkFLD = chkFLD->isChecked();
    b.chkOnlyGRL = chkOnlyGRL->isChecked();
    b.chkKmwise = chkKmwise->isChecked();
    b.cboPart = cboPart->currentText();
    b.txtLap = txtLap->text();
    for (int s = 0; s < kSideCount; ++s) b.sides[size_t(s)] = chkSide[size_t(s)]->isChecked();
    for (int i = 0; i < 14; ++i)
        if (txtCol[size_t(i)]) b.txtCol[size_t(i)] = txtCol[size_t(i)]->text();
    return b;
}

// ---- load and activation ----------------------------------------------------------------------

void frmLSect::Form_Load() {
    // The columns are laid out and fitted before any data arrives, so an empty table already has
    // its shape.
    layoutTable(table());
    ui::fitColumns(*MSFGS, {.emptyCells = true});
    // The chainages and the table of the whole road are read under the wait
    // cursor (a long road takes seconds); what the load has to say shows
    // once the cursor is gone.
    QString message;
    {
        const ui::WaitCursor waiting(parentWidget());
        const MdlRoad::ChainageList read = MdlRoad::readChainageList(db_);
        // When there is no list or an empty one, the range boxes stay unfilled and the read's own
        // message is kept to show.
        if (!read.items || read.items->isEmpty()) {
            message = read.message;
        } else {
            {
                // Signals are blocked while filling, so cboRange_Change runs once afterwards
                // instead of once per item.
                const QSignalBlocker quietFrom(cboFrChn), quietTo(cboToChn);
                ui::fillChainageBoxes(cboFrChn, cboToChn, *read.items);
            }
            cboRange_Change();
            // The table is filled at once for the range the boxes now hold; its refusal message,
            // if any, shows after the cursor.
            message = showRange();
        }
    }
    if (!message.isEmpty()) ui::MsgBox(message);
    // The cursor stays while the window is laid out and first shown (its
    // boxes measure every chainage), which the code that made it does next.
    // A window not shown by the time the program is back at its event loop
    // (made for its table alone) lets it go then, as one destroyed does.
    comingUp_.emplace();
    // comingUp_ lasts until showEvent resets it or this queued call runs on the next pass of the
    // event loop, whichever comes first.
    QMetaObject::invokeMethod(this, [this] { comingUp_.reset(); }, Qt::QueuedConnection);
}

void frmLSect::showEvent(QShowEvent* e) {
    // activated_ makes Form_Activate run only on the first show; later re-activation comes through
    // backFrom.
    comingUp_.reset();
    QDialog::showEvent(e);
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frmLSect::Form_Activate() {
    // The layer name is derived again from the range, which overwrites any name typed since.
    cboRange_Change();
    cmdDrawLSect->setFocus();
}

// ---- boxes and options ---------------------------------------------------------------------------

void frmLSect::cboRange_Change() {
    txtPLName->setText(layerNameFor(cboFrChn->currentText(), cboToChn->currentText()));
}

// Each change of the horizontal scale overwrites the vertical scale with the one derived from it.
void frmLSect::cboHScale_Change() { txtVScale->setText(verticalScaleFor(cboHScale->currentText())); }

// Clicking one sets the other to its opposite, so exactly one stays checked. setChecked does not
// emit clicked, so the pair does not call each other back.
void frmLSect::chkFRL_Click() { chkCrst->setChecked(!chkFRL->isChecked()); }
void frmLSect::chkCrst_Click() { chkFRL->setChecked(!chkCrst->isChecked()); }

// At most one dashed option is on; unticking one leaves the other as it was.
void frmLSect::chkGLD_Click() {
    if (chkGLD->isChecked()) chkFLD->setChecked(false);
}

void frmLSect::chkFLD_Click() {
    if (chkFLD->isChecked()) chkGLD->setChecked(false);
}

void frmLSect::chkSide_Click(Side side) {
    const bool on = chkSide[size_t(side)]->isChecked();
    try {
        // Ticking Berm first asks for a crust value, then shows the columns and fills them with
        // the answer. Other options, and Berm when unticked, only show or hide their columns. A
        // failure is shown, and the check box stays as clicked.
        if (side == Side::Berm && on) {
            const QString answer = ui::InputBox(kCrustPrompt, kCrustTitle, kCrustDefault);
            showSideColumns(table(), side, on);
            fillCrust(table(), answer);
            return;
        }
        showSideColumns(table(), side, on);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmLSect::chkKmwise_Click() {
    const bool on = chkKmwise->isChecked();
    cboPart->setVisible(on);
    lblLap->setVisible(on);
    txtLap->setVisible(on);
}

// The spin value is turned into colour text by spinColourText.
void frmLSect::spnCol_Change(int index) {
    txtCol[size_t(index)]->setText(spinColourText(spnCol[size_t(index)]->value()));
}

void frmLSect::MSFGS_KeyDown(int& keyCode, int) {
    // F12 in the table steps its font size.
    if (keyCode == ui::key::F12) ui::stepFontSize(table());
}

// ---- Show and the export -----------------------------------------------------------------------

QString frmLSect::showFor(LSectBoxes& b) {
    // The table is filled for b's range while the callback drives pbr1. On a failure or refusal
    // the bar is hidden and the reason returned. On success the minimum, maximum and datum go both
    // into b and into the labels, so a caller holding b, such as the part-wise drawing through
    // hooks.show, sees the new levels.
    pbr1->setValue(0);
    pbr1->show();
    ShowOutcome out;
    try {
        out = showTable(table(), readRange(db_, b.cboFrChn, b.cboToChn),
                        [this](const QString& chn) { return readReadings(db_, chn); },
                        [this](int p) { pbr1->setValue(p); });
    } catch (const vb::Error& e) {
        pbr1->hide();
        return e.description();
    }
    pbr1->hide();
    if (!out.shown) return out.message;
    b.lblMn = out.lblMn;
    b.lblMx = out.lblMx;
    b.txtDtm = out.txtDtm;
    lblMn->setText(out.lblMn);
    lblMx->setText(out.lblMx);
    txtDtm->setText(out.txtDtm);
    // The side columns follow their options.
    for (int s = 0; s < kSideCount; ++s) showSideColumns(table(), Side(s), chkSide[size_t(s)]->isChecked());
    return {};
}

QString frmLSect::showRange() {
    // A refused range returns its message before the table is touched.
    const core::CheckedRange range = levels::takeRangeBoxes(cboFrChn, cboToChn, main_.kmDigits());
    if (!range) return range.message;
    // showFor is given a fresh snapshot, so the levels it writes reach the labels and a copy that
    // no one else holds.
    LSectBoxes b = boxes();
    return showFor(b);
}

void frmLSect::cmdShow_Click() {
    // The range's sections and readings are read under the wait cursor (a
    // long road takes seconds), this window put on the screen with it (what
    // a window closed over it uncovered drawn at once); why the table was
    // not shown, if it was not, shows once the cursor is gone.
    QString why;
    {
        const ui::WaitCursor waiting(this);
        why = showRange();
    }
    if (!why.isEmpty()) ui::MsgBox(why);
}

void frmLSect::cmdShow_KeyPress(int keyAscii) {
    if (keyAscii != ui::key::LineFeed) return;
    try {
        // The shown table is exported with the project folder, the name of work and the statement
        // range; the export's own text is shown as the result.
        const QString folder = main_.projectFolder();
        const core::ChainageRange range = core::statementRange(folder, store::sectionChainages(db_));
        ui::MsgBox(exportTable(table(), folder, main_.nameOfWork(), range));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// ---- the drawing -------------------------------------------------------------------------------

void frmLSect::takeBack(const LSectBoxes& b) {
    // The range and horizontal scale are set with signals blocked, so cboRange_Change and
    // cboHScale_Change do not overwrite the layer name and vertical scale that are set just after
    // from b.
    for (auto [c, text] : {std::pair{cboFrChn, b.cboFrChn}, std::pair{cboToChn, b.cboToChn}}) {
        const QSignalBlocker quiet(c);
        c->setCurrentText(text);
    }
    txtPLName->setText(b.txtPLName);
    {
        const QSignalBlocker quiet(cboHScale);
        cboHScale->setCurrentText(b.cboHScale);
    }
    txtVScale->setText(b.txtVScale);
}

void frmLSect::cmdDrawLSect_Click() {
    // When the range boxes are refused, nothing is read or drawn.
    if (!levels::readRangeBoxes(cboFrChn, cboToChn, main_.kmDigits())) return;
    // The name of work is asked for only when needsNameOfWork says so and the answer is Yes. An
    // empty input stores nothing, and a storage failure is shown while the drawing goes on.
    if (needsNameOfWork(main_.nameOfWork()) &&
        ui::MsgBox(kNameOfWorkQuestion, ui::Buttons::YesNoCancel, kNameOfWorkTitle) == ui::Answer::Yes) {
        const QString name = ui::InputBox(kNameOfWorkPrompt);
        if (!name.isEmpty()) {
            try {
                storeNameOfWork(db_, name);
                main_.setNameOfWork(name, false);
            } catch (const vb::Error& e) {
                ui::MsgBox(e.description());
            }
        }
    }
    // If the sheet data cannot be read, the command stops before any CAD connection.
    SheetData data;
    try {
        data = readSheetData(db_);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    data.nameOfWork = main_.nameOfWork();
    data.projectFolder = main_.projectFolder();
    data.kmDigits = main_.kmDigits();
    // This is the last item of the To box, or empty when the box has no items.
    data.lastChainage = cboToChn->count() > 0 ? cboToChn->itemText(cboToChn->count() - 1) : QString();

    LSectBoxes b = boxes();
    DrawHooks hooks;
    const QString folder = main_.projectFolder();
    // The document is handed over only when AcadConct succeeds; otherwise the hook gives nullptr.
    hooks.connect = [folder]() -> cad::Document* { return AcadConct(QStringLiteral("LRod"), folder) ? AcadDoc : nullptr; };
    hooks.show = [this](LSectBoxes& part) { return showFor(part); };
    // drawLSection may change b, for example the layer name or the range of a part. takeBack puts
    // those values into the widgets before its messages are shown.
    const DrawOutcome out = drawLSection(table(), b, refs_, data, hooks);
    takeBack(b);
    for (const QString& message : out.messages) ui::MsgBox(message);
}

void frmLSect::cmdConnect_Click() { AcadConct(QStringLiteral("LRod"), main_.projectFolder()); }

// ---- the grade-line and drain windows ----------------------------------------------------------

levels::PickBoxes frmLSect::sheetBoxes() {
    const LSectBoxes b = boxes();
    levels::PickBoxes p{b.txtDtm, {}, b.cboHScale, b.txtVScale};
    // Datum and start come from the same sheetFrame as the drawing only when the table has data
    // rows and both scales are positive, so the frame's divisions by the scales are defined.
    // Otherwise the typed datum goes out with an empty start. Example: a typed 40 with a minimum
    // of 100 gives "99".
    if (table().rows() > 2 && numberOf(b.cboHScale) > 0 && numberOf(b.txtVScale) > 0) {
        const SheetFrame f = sheetFrame(table(), b);
        p.datum = vb::CStr(f.D);
        p.start = G2().FtoS(f.S, main_.kmDigits());
    }
    return p;
}

void frmLSect::confirmSheet(const levels::PickBoxes& b) {
    txtDtm->setText(b.datum);
    // This change is not blocked, so cboHScale_Change rewrites txtVScale; the vertical scale is
    // set after it to keep the confirmed value.
    cboHScale->setCurrentText(b.hScale);
    txtVScale->setText(b.vScale);
}

void frmLSect::backFrom(bool storedLevels, Table table) {
    // changedSections_ is what openLSect returns; ShownAgain reads the range into the table again.
    if (storedLevels) changedSections_ = true;
    Form_Activate();
    if (table == Table::ShownAgain) cmdShow_Click();
}

void frmLSect::cmdFRL_Click() {
    // The grade line (and the vertical curves behind it) store formation
    // levels, which the table shows.
    backFrom(levels::openGradeLine(this, db_, main_, &link_), Table::ShownAgain);
}

void frmLSect::cmdFRL_KeyPress(int keyAscii) {
    // Ctrl+Enter on FRL Calculations opens the drain window, not the grade line.
    if (keyAscii != ui::key::LineFeed) return;
    cmdDrainage_Click();
}

void frmLSect::cmdDrainage_Click() {
    // The drains store invert levels, which the table does not show.
    backFrom(levels::openDrain(this, db_, main_, &link_), Table::Kept);
}

// ---- the preview -------------------------------------------------------------------------------

void frmLSect::MSFGS_MouseUp(int button, int, float, float) {
    // Only button 2 opens the preview.
    if (button != 2) return;
    try {
        PreviewInput in;
        in.txtDtm = txtDtm->text();
        in.lblMn = lblMn->text();
        in.lblMx = lblMx->text();
        in.cboHScale = cboHScale->currentText();
        in.txtVScale = txtVScale->text();
        in.nameOfWork = readNameOfWork(db_);
        // When no sectionChainage hook is set, the preview gets an empty chainage.
        in.txtChn = hooks().sectionChainage ? hooks().sectionChainage() : QString();
        PreviewSheet sheet = buildPreview(table(), in);
        frmPrvLSect preview(this);
        preview.Prv(std::move(sheet));
        ui::dialogs().showModal(preview);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    // Reached only after the preview closes without an error; a failure returns early without
    // re-activating the form.
    backFrom(false, Table::Kept);
}

// The dialog runs modally; the result is true when a grade-line or drain window stored levels
// during its life.
bool openLSect(QWidget* parent, db::Database& db, MainState& main) {
    frmLSect w(db, main, parent);
    ui::dialogs().showModal(w);
    return w.changedSections();
}

} // namespace lsection

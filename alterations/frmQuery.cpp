/*
 * Builds and runs the "Record Alternations" window, which rewrites the data in stored
 * cross-section records. Twenty-six tick boxes stand for section parameters, and most of them pair
 * a left-side index with a right-side twin. Ticking a box reveals its value control, while the
 * camber, new-carriageway and existing-carriageway switches decide which boxes are visible at all.
 * Apply gathers every tick and value into a ParameterChoice and hands applyParameters to
 * runCommand with the chainage range read from the range frame. The command buttons ask for a
 * figure and then run a chainage, ground-level or formation-level command over that same range.
 * openQuery returns without opening the window when refusedWhileEditing objects.
 */
#include "alterations/frmQuery.h"

#include "alterations/AlterationWindows.h"
#include "alterations/ChainageShift.h"
#include "alterations/LevelShifts.h"
#include "alterations/Prompts.h"
#include "alterations/SectionParameters.h"
#include "alterations/CarryOut.h"
#include "alterations/RangeBoxes.h"
#include "alterations/WindowSupport.h"
#include "platform/ui/KeyCodes.h"
#include "alterations/frmChange.h"
#include "core/MainState.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace alter {
namespace {

// The column captions at the window's edges: white capitals on red, reading upwards.
class SideLabel : public QWidget {
public:
    // The strip is one text line wide (font height plus padding) and at least as tall as the
    // caption is long, because the text is drawn turned on its side.
    SideLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        setFixedWidth(fontMetrics().height() + 8);
        setMinimumHeight(fontMetrics().horizontalAdvance(text_) + 16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::red);
        p.setPen(Qt::white);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // Moving the origin to the bottom-left corner and turning by -90 degrees makes x run
        // upwards, so the text rectangle takes the widget's height as its width and the widget's
        // width as its height; centring in it keeps the caption mid-strip.
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

// Indices 0 and 1 are the left fill and cut slopes, and 24 and 25 are the right ones. From 2 to
// 19, and for 22/23, an even index is a left-side parameter and the next odd one is its right-side
// twin. 20 and 21 are the two camber percentages, which sit in the camber row rather than in a
// pair.
const char* const kCaptions[26] = {
    "Slope in Filling",      "Slope in Cutting",         "Formation Width",          "Formation Width",
    "Gutter ON/OFF",         "Gutter ON/OFF",            "Gutter Bottom Width",      "Gutter Bottom Width",
    "Gutter Depth / Height", "Gutter Depth / Height",    "Gutter Inner Side Slope",  "Gutter Inner Side Slope",
    "Gutter Outer Side Slope", "Gutter Outer Side Slope", "Half Carrage Width",      "Half Carrage Width",
    "Carrage Height(Camber)", "Carrage Height(Camber)",  "Full Camber (W.Shoulder)", "Full Camber (W.Shoulder)",
    "Carrage Camber %",      "Shoulder Camber %",        "Existing Carriage Way",    "Existing Carriage Way",
    "Slope in Filling",      "Slope in Cutting"};

// Only these indices get a line edit, so txt stays null for 0, 1, 24 and 25 (edited through combo
// boxes) and for 4 and 5 (edited through the gutter ON/OFF frames).
bool hasText(int i) { return i == 2 || i == 3 || (i >= 6 && i <= 23); }

// Puts the ON and OFF options of a gutter side in their frame, ON chosen.
void fillGutterFrame(QGroupBox* g, std::array<QRadioButton*, 2>& opt) {
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(4, 0, 4, 0);
    opt[0] = ui::makeOption(g, {}, QStringLiteral("ON"), {.checked = true});
    opt[1] = ui::makeOption(g, {}, QStringLiteral("OFF"));
    l->addWidget(opt[0]);
    l->addWidget(opt[1]);
    // The frame stays hidden until its tick box, 4 or 5, is ticked.
    g->setHidden(true);
}

} // namespace

frmQuery::frmQuery(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmQuery"));
    setWindowTitle(QStringLiteral("Record Alternations"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    ui::setBackground(this, 0xC0FFC0);   // light green
    buildLayout();
    // The fixed window size is given in twips and converted to pixels before sizeToGrid applies
    // it.
    ui::sizeToGrid(*this, {vb::twipsToPixels(8160), vb::twipsToPixels(8460)});
}

void frmQuery::buildLayout() {
    auto* main = new QVBoxLayout(ui::scrolledBody(this));
    main->setSpacing(6);

    // The parameters: left column, divider, right column, each with its value controls.
    auto* params = new QGridLayout;
    params->setHorizontalSpacing(6);
    params->setVerticalSpacing(2);
    main->addLayout(params);
    // Every index gets a tick box, but only those accepted by hasText also get a hidden line edit.
    // The edit is watched by eventFilter so that typed characters can be screened by txt_KeyPress.
    for (int i = 0; i < 26; ++i) {
        chk[size_t(i)] = new QCheckBox(QString::fromLatin1(kCaptions[i]), this);
        chk[size_t(i)]->setObjectName(QStringLiteral("chk%1").arg(i));
        if (hasText(i)) {
            auto* t = new QLineEdit(this);
            t->setObjectName(QStringLiteral("txt%1").arg(i));
            t->setHidden(true);
            t->setMaximumWidth(90);
            t->installEventFilter(this);
            txt[size_t(i)] = t;
        }
    }
    // Following the captions, the carriage and shoulder camber percentages start at 3 and 5; their
    // edits stay hidden until the boxes are ticked.
    txt[20]->setText(QStringLiteral("3"));
    txt[21]->setText(QStringLiteral("5"));
    const QStringList fill{"1.0", "1.5", "2.0", "2.5", "3.0"}, cut{"0.5", "1.0", "1.5", "2.0"};
    // Both sides offer the same editable lists. The starting texts 1.3 and 0.5 need not be list
    // items, because the combos accept typed values.
    for (int s = 0; s < 2; ++s) {
        cboFill[size_t(s)] =
            ui::makeComboBox(this, {}, QStringLiteral("1.3"), {.editable = true, .items = fill, .hidden = true});
        cboCut[size_t(s)] =
            ui::makeComboBox(this, {}, QStringLiteral("0.5"), {.editable = true, .items = cut, .hidden = true});
    }
    fGutL = new QGroupBox(this);
    fGutL->setObjectName(QStringLiteral("fGutL"));
    fillGutterFrame(fGutL, optLGut);
    fGutR = new QGroupBox(this);
    fGutR->setObjectName(QStringLiteral("fGutR"));
    fillGutterFrame(fGutR, optRGut);
    cmdTW = ui::makeButton(this, "cmdTW", QStringLiteral("..."));
    cmdCW = ui::makeButton(this, "cmdCW", QStringLiteral("..."));
    cmdCW->setHidden(true);
    for (QPushButton* b : {cmdTW, cmdCW}) b->setMaximumWidth(30);
    chkExt = new QCheckBox(QStringLiteral("Existing Carriageway(Camber)"), this);
    chkCam = new QCheckBox(QStringLiteral("New Carriageway (Camber Correction)"), this);
    chkPer = new QCheckBox(QStringLiteral("Camber"), this);
    // This box is ticked before any signal is connected, so chkPer_Click does not run here; the
    // matching starting visibility is set by hand further down.
    chkPer->setChecked(true);
    fraCam = new QGroupBox(this);
    auto* camLayout = new QHBoxLayout(fraCam);
    camLayout->setContentsMargins(4, 0, 4, 0);
    optCam[0] = new QRadioButton(QStringLiteral("% ge"), fraCam);
    optCam[1] = new QRadioButton(QStringLiteral("Hight"), fraCam);
    optCam[0]->setChecked(true);
    camLayout->addWidget(optCam[0]);
    camLayout->addWidget(optCam[1]);

    // Columns: 0 LEFT SIDE, 1 box, 2 value, 3 "...", 4 divider, 5 box, 6 value, 7 "...", 8 RIGHT SIDE.
    auto value = [&](int i) -> QWidget* {
        // Maps a parameter index to the control holding its value: the slope combos for 0, 1, 24
        // and 25, the gutter frames for 4 and 5, and otherwise the line edit.
        switch (i) {
        case 0: return cboFill[0];
        case 1: return cboCut[0];
        case 4: return fGutL;
        case 5: return fGutR;
        case 24: return cboFill[1];
        case 25: return cboCut[1];
        default: return txt[size_t(i)];
        }
    };
    int row = 0;
    // Lays one left/right pair on the current grid row, puts the optional "..." button in column 3
    // beside the left value, and advances the row.
    auto pair = [&](int left, int right, QWidget* extra = nullptr) {
        params->addWidget(chk[size_t(left)], row, 1);
        params->addWidget(value(left), row, 2);
        if (extra) params->addWidget(extra, row, 3);
        params->addWidget(chk[size_t(right)], row, 5);
        params->addWidget(value(right), row, 6);
        ++row;
    };
    pair(0, 24);
    pair(1, 25);
    pair(2, 3, cmdTW);
    // These rows cover pairs 4/5 up to 12/13: gutter on/off, bottom width, depth, inner slope and
    // outer slope.
    for (int i = 4; i <= 12; i += 2) pair(i, i + 1);
    // The existing-carriageway switch spans its own row directly above pair 22/23, which it
    // reveals; chkCam likewise sits above pairs 14/15 to 18/19.
    params->addWidget(chkExt, row++, 1, 1, 6);
    pair(22, 23);
    params->addWidget(chkCam, row++, 1, 1, 6);
    pair(14, 15, cmdCW);
    pair(16, 17);
    pair(18, 19);
    auto* left = new SideLabel(QStringLiteral("LEFT SIDE"), this);
    auto* right = new SideLabel(QStringLiteral("RIGHT SIDE"), this);
    // The side labels and the divider span every row laid so far, so they must be added after the
    // last pair.
    params->addWidget(left, 0, 0, row, 1);
    params->addWidget(right, 0, 8, row, 1);
    auto* line2 = new QFrame(this);
    line2->setFrameShape(QFrame::VLine);
    line2->setFrameShadow(QFrame::Sunken);
    params->addWidget(line2, 0, 4, row, 1);
    params->setColumnStretch(1, 1);
    params->setColumnStretch(5, 1);

    auto* camber = new QHBoxLayout;
    camber->addWidget(chkPer);
    camber->addWidget(fraCam);
    camber->addWidget(chk[20]);
    camber->addWidget(txt[20]);
    camber->addWidget(chk[21]);
    camber->addWidget(txt[21]);
    camber->addStretch(1);
    main->addLayout(camber);
    // These lines match the starting switches. chkCam and chkExt start unticked, so their
    // parameter boxes start hidden, while boxes 20 and 21 stay visible because chkPer starts
    // ticked.
    for (int i = 14; i <= 19; ++i) chk[size_t(i)]->setHidden(true);
    for (int i : {22, 23}) chk[size_t(i)]->setHidden(true);

    // Range, commands and the note.
    auto* lower = new QHBoxLayout;
    main->addLayout(lower);
    auto* leftPart = new QVBoxLayout;
    lower->addLayout(leftPart, 1);
    const ui::RangeFrame range = ui::makeRangeFrame(this);
    f1 = range.frame;
    f1->setObjectName(QStringLiteral("f1"));
    chkAll = range.takeAll;
    lblFrom = range.lblFrom;
    lblTo = range.lblTo;
    cboFrChn = range.from;
    cboToChn = range.to;
    leftPart->addWidget(f1);
    auto* buttons = new QHBoxLayout;
    cmdOK = ui::makeButton(this, "cmdOK", QStringLiteral("&Apply"),
                           {.tip = QStringLiteral("to Apply above Changes and Close window")});
    cmdRec = ui::makeButton(this, "cmdRec", QStringLiteral("Records"), {.tip = QStringLiteral("to See Records")});
    cmdClose = ui::makeButton(this, "cmdClose", QStringLiteral("&Close"), {.tip = QStringLiteral("to Close Window")});
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdRec);
    buttons->addWidget(cmdClose);
    leftPart->addLayout(buttons);
    Label1 = new QLabel(QStringLiteral("NOTE: It will Only changes the Data in the saved Records not changes the Area or "
                                       "Quantityes you must check the all Chainages to get accurate Quantityes."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: red"));
    leftPart->addWidget(Label1);

    f = new QGroupBox(this);
    f->setObjectName(QStringLiteral("f"));
    auto* fl = new QVBoxLayout(f);
    cmdChn = ui::makeButton(f, "cmdChn", QStringLiteral("+/- Chainages"),
                            {.tip = QStringLiteral("to modify chainages by specific distances.")});
    cmdGRL = ui::makeButton(f, "cmdGRL", QStringLiteral("+/-  All GRL's"),
                            {.tip = QStringLiteral("to Modify all GRLs by given Distance.")});
    cmdFRL =
        ui::makeButton(f, "cmdFRL", QStringLiteral("+/-  FRL's"), {.tip = QStringLiteral("to Change Center FRL's")});
    cmdGRLFRL = ui::makeButton(f, "cmdGRLFRL", QStringLiteral("FRL = GRL + X?"),
                               {.tip = QStringLiteral("take GRL as a FRL with some distance Change")});
    cmdFRLGRL = ui::makeButton(f, "cmdFRLGRL", QStringLiteral("FRL trns. to  GRL"),
                               {.tip = QStringLiteral("FRL transfer as a GRL.")});
    for (QPushButton* b : {cmdChn, cmdGRL, cmdFRL, cmdGRLFRL, cmdFRLGRL}) fl->addWidget(b);
    lower->addWidget(f);

    auto* bottom = new QHBoxLayout;
    cmdLayer = ui::makeButton(this, "cmdLayer", QStringLiteral("Layer"));
    cmdChange = ui::makeButton(this, "cmdChange", QStringLiteral("Change"));
    pbr1 = ui::makeProgressBar(this, "pbr1");
    bottom->addWidget(cmdLayer);
    bottom->addWidget(cmdChange);
    bottom->addWidget(pbr1, 1);
    bottom->addStretch(0);
    main->addLayout(bottom);

    // Events.
    for (int i = 0; i < 26; ++i) connect(chk[size_t(i)], &QCheckBox::toggled, this, [this, i] { chk_Click(i); });
    connect(chkExt, &QCheckBox::toggled, this, [this] { chkExt_Click(); });
    connect(chkCam, &QCheckBox::toggled, this, [this] { chkCam_Click(); });
    connect(chkPer, &QCheckBox::toggled, this, [this] { chkPer_Click(); });
    // Both option buttons emit toggled on a switch; reacting only to the one turned on runs
    // optCam_Click once per change.
    for (QRadioButton* o : optCam)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optCam_Click();
        });
    connect(chkAll, &QCheckBox::toggled, this, [this] { chkAll_Click(); });
    connect(cmdTW, &QPushButton::clicked, this, [this] { cmdTW_Click(); });
    connect(cmdCW, &QPushButton::clicked, this, [this] { cmdCW_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdRec, &QPushButton::clicked, this, [this] { cmdRec_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdChn, &QPushButton::clicked, this, [this] { cmdChn_Click(); });
    connect(cmdGRL, &QPushButton::clicked, this, [this] { cmdGRL_Click(); });
    connect(cmdFRL, &QPushButton::clicked, this, [this] { cmdFRL_Click(); });
    connect(cmdGRLFRL, &QPushButton::clicked, this, [this] { cmdGRLFRL_Click(); });
    connect(cmdFRLGRL, &QPushButton::clicked, this, [this] { cmdFRLGRL_Click(); });
    connect(cmdLayer, &QPushButton::clicked, this, [this] { cmdLayer_Click(); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
    // Each button is usable only when the matching hook has been supplied, and the click handlers
    // check the hook again before calling it.
    cmdLayer->setEnabled(bool(hooks().openLayersForAll));
    cmdRec->setEnabled(bool(hooks().openRecords));
}

// Fills the from/to chainage boxes from the database; openQuery calls it before the window is
// shown.
void frmQuery::Form_Load() { fillRangeBoxes(db_, cboFrChn, cboToChn); }

// ---- parameters -------------------------------------------------------------------------------------

void frmQuery::showTicked(int from, int to) {
    // Shows the tick boxes from..to inclusive, but reveals a value edit only for boxes already
    // ticked, so unticked parameters reappear without their values.
    for (int i = from; i <= to; ++i) {
        chk[size_t(i)]->setHidden(false);
        if (txt[size_t(i)] && chk[size_t(i)]->isChecked()) txt[size_t(i)]->setHidden(false);
    }
}

void frmQuery::hideBoxes(int from, int to, bool withText) {
    // Hides the tick boxes from..to. With withText the edits are hidden too; with false, any shown
    // edits stay in place.
    for (int i = from; i <= to; ++i) {
        chk[size_t(i)]->setHidden(true);
        if (withText && txt[size_t(i)]) txt[size_t(i)]->setHidden(true);
    }
}

void frmQuery::chk_Click(int i) {
    // Ticking shows the value control and unticking hides it; the text in the control is kept
    // either way.
    const bool on = chk[size_t(i)]->isChecked();
    if (hasText(i)) {
        QLineEdit* t = txt[size_t(i)];
        t->setHidden(!on);
        if (!on) return;
        t->setFocus();
        // An even index pairs with the next odd one, and an odd index with the previous one. For
        // example, ticking 7 (the right gutter bottom width) while txt[6] shows 0.6 copies 0.6
        // into txt[7]. Nothing is copied from a hidden partner.
        const int partner = i % 2 == 0 ? i + 1 : i - 1;
        if (txt[size_t(partner)] && !txt[size_t(partner)]->isHidden()) t->setText(txt[size_t(partner)]->text());
        // The text is selected so that the first keystroke replaces the proposed value.
        t->selectAll();
        return;
    }
    switch (i) {
    case 0: cboFill[0]->setHidden(!on); break;
    case 1: cboCut[0]->setHidden(!on); break;
    case 24:
        cboFill[1]->setHidden(!on);
        // The right-side slope starts at the left side's text, so equal slopes need no retyping.
        if (on) cboFill[1]->setCurrentText(cboFill[0]->currentText());
        break;
    case 25:
        cboCut[1]->setHidden(!on);
        if (on) cboCut[1]->setCurrentText(cboCut[0]->currentText());
        break;
    case 4:
    case 5: {
        QGroupBox* frame = i == 4 ? fGutL : fGutR;
        frame->setHidden(!on);
        if (on) (i == 4 ? optLGut : optRGut)[0]->setFocus();
        break;
    }
    default: break;
    }
}

void frmQuery::chkExt_Click() {
    if (chkExt->isChecked()) showTicked(22, 23);
    else hideBoxes(22, 23, true);
}

void frmQuery::chkCam_Click() {
    // Reveals pairs 14/15 to 18/19 and the "..." button for total carriage width. While chkPer is
    // ticked, boxes 16 to 19 are hidden again because camber is then entered in the camber row.
    if (chkCam->isChecked()) {
        showTicked(14, 19);
        if (chkPer->isChecked()) hideBoxes(16, 19, false);
        cmdCW->setHidden(false);
    } else {
        hideBoxes(14, 19, true);
        cmdCW->setHidden(true);
    }
}

void frmQuery::chkPer_Click() {
    if (chkPer->isChecked()) {
        showTicked(20, 21);
        hideBoxes(16, 19, true);
        fraCam->setHidden(false);
        // Re-applies the chosen optCam option so that the percent or height boxes match it.
        optCam_Click();
    } else {
        hideBoxes(20, 21, true);
        hideBoxes(16, 19, true);
        fraCam->setHidden(true);
    }
}

void frmQuery::optCam_Click() {
    // The percent option shows 20 and 21 and hides the height boxes 16 to 19. The height option
    // does the reverse, showing 16 to 19 only while chkCam is ticked.
    if (optCam[0]->isChecked()) {
        showTicked(20, 21);
        hideBoxes(16, 19, true);
        return;
    }
    hideBoxes(20, 21, true);
    if (chkCam->isChecked()) showTicked(16, 19);
}

void frmQuery::cmdTW_Click() {
    const prompt::Input& q = prompt::kTotalFormationWidth;
    const std::optional<QString> half = halfWidthText(ui::InputBox(q.prompt, q.title, q.defaultText));
    // When halfWidthText yields no text, both sides are left untouched.
    if (!half) return;
    // Each box is ticked before its text is set. Ticking runs chk_Click, which may copy the
    // partner's text into the edit, and the assignment after it makes the returned value win.
    chk[2]->setChecked(true);
    txt[2]->setText(*half);
    chk[3]->setChecked(true);
    txt[3]->setText(*half);
}

void frmQuery::cmdCW_Click() {
    const prompt::Input& q = prompt::kTotalCarriageWidth;
    const std::optional<QString> half = halfWidthText(ui::InputBox(q.prompt, q.title, q.defaultText));
    if (!half) return;
    // Works as cmdTW_Click does, here for the carriageway pair 14/15.
    chk[14]->setChecked(true);
    txt[14]->setText(*half);
    chk[15]->setChecked(true);
    txt[15]->setText(*half);
}

int frmQuery::txt_KeyPress(int index, int keyAscii) {
    // An index without a line edit passes the key through unchanged. Otherwise parameterKey
    // decides from the key and the current text, and a result of 0 drops the key.
    return txt[size_t(index)] ? parameterKey(keyAscii, txt[size_t(index)]->text()) : keyAscii;
}

bool frmQuery::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // A key that produces no character gives 0 and reaches the edit unscreened.
        const int typed = ui::typedCharacter(k->key(), k->modifiers(), k->text());
        if (typed) {
            // The null slots of txt never match, so only the parameter edits are screened;
            // returning true swallows the keystroke.
            for (int i = 0; i < int(txt.size()); ++i)
                if (txt[size_t(i)] == watched && txt_KeyPress(i, typed) == 0) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmQuery::cmdOK_Click() {
    // Every tick is recorded even when its control is hidden, and each index's value is read from
    // whichever control holds it.
    ParameterChoice c;
    for (int i = 0; i < ParameterChoice::Count; ++i) {
        c.ticked[size_t(i)] = chk[size_t(i)]->isChecked();
        switch (i) {
        case 0: c.value[0] = cboFill[0]->currentText(); break;
        case 1: c.value[1] = cboCut[0]->currentText(); break;
        case 24: c.value[24] = cboFill[1]->currentText(); break;
        case 25: c.value[25] = cboCut[1]->currentText(); break;
        default:
            if (txt[size_t(i)]) c.value[size_t(i)] = txt[size_t(i)]->text();
        }
    }
    c.leftGutterOn = optLGut[0]->isChecked();
    c.rightGutterOn = optRGut[0]->isChecked();
    c.camber = chkPer->isChecked();
    c.camberInPercent = optCam[0]->isChecked();
    c.existingCarriageway = chkExt->isChecked();
    // The range is read after the choice is gathered; when rangeOf refuses an end, nothing is run.
    const std::optional<RangeChoice> range = rangeOf(chkAll, cboFrChn, cboToChn);
    if (!range) return;
    // applyParameters receives the sections handed over by runCommand, together with the range and
    // the choice gathered above.
    runCommand(this, db_, false, [&](const std::vector<Section>& s) { return applyParameters(s, *range, c); }, pbr1);
}

// ---- range ------------------------------------------------------------------------------------------

void frmQuery::chkAll_Click() {
    const bool all = chkAll->isChecked();
    // When all chainages are taken, the from/to boxes and their labels are hidden; the boxes keep
    // their selection for when the tick is removed.
    for (QWidget* w : std::initializer_list<QWidget*>{cboFrChn, cboToChn, lblFrom, lblTo}) w->setHidden(all);
}

// ---- range commands ---------------------------------------------------------------------------------

void frmQuery::cmdChn_Click() {
    const std::optional<RangeChoice> range = rangeOf(chkAll, cboFrChn, cboToChn);
    if (!range) return;
    const prompt::Input& q = prompt::kShiftChainages;
    const QString answer = ui::InputBox(q.prompt, q.title, q.defaultText);
    // A blank or whitespace-only answer ends the command without running it.
    if (answer.trimmed().isEmpty()) return;
    // The kilometre digit count is read from the main state at the moment of the click and passed
    // to shiftChainages with the answer.
    const int kmDigits = main_.kmDigits();
    const auto shift = [&](const std::vector<Section>& s) { return shiftChainages(s, *range, answer, kmDigits); };
    // The chainage lists are refreshed only after a successful run, because the shifted chainages
    // no longer match the old entries. The main window's list is refreshed through its hook, then
    // this window's range boxes.
    if (!runCommand(this, db_, false, shift, pbr1)) return;
    if (hooks().refillChainages) hooks().refillChainages();
    fillRangeBoxes(db_, cboFrChn, cboToChn);
}

void frmQuery::cmdFRL_Click() {
    const std::optional<RangeChoice> range = rangeOf(chkAll, cboFrChn, cboToChn);
    if (!range) return;
    const prompt::Input& q = prompt::kShiftFormation;
    const QString answer = ui::InputBox(q.prompt, q.title, q.defaultText);
    if (answer.trimmed().isEmpty()) return;
    // True is passed here, as the ground-level commands do, whereas the chainage and parameter
    // commands pass false.
    runCommand(this, db_, true, [&](const std::vector<Section>& s) { return shiftFormationLevels(s, *range, answer); },
               pbr1);
}

void frmQuery::cmdGRL_Click() {
    const std::optional<RangeChoice> range = rangeOf(chkAll, cboFrChn, cboToChn);
    if (!range) return;
    const prompt::Input& q = prompt::kShiftGround;
    const QString answer = ui::InputBox(q.prompt, q.title, q.defaultText);
    if (answer.trimmed().isEmpty()) return;
    runCommand(this, db_, true, [&](const std::vector<Section>& s) { return shiftGroundLevels(s, *range, answer); },
               pbr1);
}

void frmQuery::cmdGRLFRL_Click() {
    const std::optional<RangeChoice> range = rangeOf(chkAll, cboFrChn, cboToChn);
    if (!range) return;
    const prompt::Input& q = prompt::kFormationFromGround;
    // Unlike the other shifts, an empty answer is not treated as a cancel. Only a cancelled dialog
    // stops here, and the optional answer goes on to formationFromGround.
    const std::optional<QString> answer = ui::dialogs().input(q.prompt, q.title, q.defaultText);
    if (!answer) return;
    runCommand(this, db_, true, [&](const std::vector<Section>& s) { return formationFromGround(s, *range, answer); },
               pbr1);
}

void frmQuery::cmdFRLGRL_Click() {
    const std::optional<RangeChoice> range = rangeOf(chkAll, cboFrChn, cboToChn);
    if (!range) return;
    // Only Yes proceeds; No and Cancel both leave the records unchanged.
    if (ui::MsgBox(prompt::kGroundFromFormation, ui::Buttons::YesNoCancel) != ui::Answer::Yes) return;
    runCommand(this, db_, true, [&](const std::vector<Section>& s) { return groundFromFormation(s, *range); }, pbr1);
}

// ---- other windows ----------------------------------------------------------------------------------

void frmQuery::cmdRec_Click() {
    if (hooks().openRecords) hooks().openRecords(this);
}

void frmQuery::cmdLayer_Click() {
    if (hooks().openLayersForAll) hooks().openLayersForAll(this);
}

void frmQuery::cmdChange_Click() {
    // showChange is modal, so the range boxes below are renewed only after that window has closed.
    showChange(this, db_);
    // The other window may have rewritten chainage texts.
    renewRangeBoxes(db_, cboFrChn, cboToChn);
}

void frmQuery::cmdClose_Click() { close(); }

bool openQuery(QWidget* parent, db::Database& db, MainState& main) {
    // When refusedWhileEditing objects, the window is not opened and false is returned.
    if (refusedWhileEditing(main)) return false;
    // The window lives on the stack for the modal session, and Form_Load fills the range boxes
    // before it is shown.
    frmQuery w(db, main, parent);
    w.Form_Load();
    ui::dialogs().showModal(w);
    return true;
}

} // namespace alter

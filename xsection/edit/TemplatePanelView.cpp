/*
 * Builds the road-template panel's widgets and keeps them in step with a design::TemplatePanel.
 * Each stored box or combo is registered with a pointer to its text in the panel object and a
 * "name#index" key for focus lookups. Its handlers send user edits through the panel's setters and
 * typed keys through templateKeyPress. refresh() copies the panel's state back into every widget,
 * enabling and showing each one, under the refreshing_ guard. That guard stops the copying's own
 * signals from being fed back as edits. The constructor builds the frames, wires the clicks to the
 * panel's rules, then refreshes and starts read-only.
 */
#include "xsection/edit/TemplatePanelView.h"

#include "platform/vb/VbError.h"
#include "xsection/design/TemplateRecord.h"
#include "xsection/edit/TemplateKeys.h"
#include "platform/widgets/WidgetEvents.h"
#include "platform/widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace edit {

namespace {
// A stored check box's caption and tool tip, from the template record.
const design::TemplateFlag& flag(const char* control) {
    // A control name that the template record does not know goes to vb::raise(InvalidCall) instead
    // of being dereferenced.
    const design::TemplateFlag* f = design::templateFlag(control);
    if (!f) vb::raise(vb::err::InvalidCall);
    return *f;
}
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// Key of byName_: the name, '#', then the index. key("txtCamWt", 1) gives "txtCamWt#1", and the
// unindexed controls, which use index -1, give for example "txtLW#-1".
QString key(const char* name, int index) { return QString::fromLatin1(name) + u'#' + QString::number(index); }
} // namespace

// A stored box: its text in the panel and its tool tip come from the template record.
QLineEdit* TemplatePanelView::box(const char* name, int index) {
    const design::TemplateBox* stored = design::templateBox(name, index);
    if (!stored) vb::raise(vb::err::InvalidCall);
    // The box reads from and writes to the panel object's own string, so tpl_ must outlive this
    // view.
    QString* field = &stored->text(tpl_);
    const QString tip = QString::fromLatin1(stored->tip);
    auto* e = new QLineEdit(this);
    // Indexed boxes get "name#index" as their object name and unindexed ones the bare name, but
    // byName_ always takes the full key, so focusTarget needs index -1 for these.
    e->setObjectName(index >= 0 ? key(name, index) : QString::fromLatin1(name));
    e->setMaximumWidth(66);
    e->setMinimumWidth(44);
    e->setToolTip(tip);
    // The Box is captured by value in the handlers below, so they do not depend on boxes_ staying
    // unchanged.
    const Box b{e, field, QString::fromLatin1(name), index};
    boxes_ << b;
    byName_.insert(key(name, index), e);
    // textEdited fires for the user's typing only, not for setText in refresh; edited() still
    // checks refreshing_.
    connect(e, &QLineEdit::textEdited, this, [this, b](const QString& t) { edited(b, t); });
    ui::WidgetEvents* ev = ui::WidgetEvents::on(e);
    // The filter may hand back another key code, or 0 to cancel the key. Unindexed boxes (-1)
    // reach the filter as index 0.
    ev->keyPress = [this, b](int& k) { k = templateKeyPress(tpl_, b.name, b.index < 0 ? 0 : b.index, k); };
    // Only the total-width box runs a rule when it loses focus.
    if (b.name == u"txtTW") ev->lostFocus = [this] { tpl_.txtTWLostFocus(); };
    return e;
}

// Works like box() for the editable slope combos, which also have preset items.
QComboBox* TemplatePanelView::combo(const char* name, int index, const QStringList& items) {
    const design::TemplateBox* stored = design::templateBox(name, index);
    if (!stored) vb::raise(vb::err::InvalidCall);
    QString* field = &stored->text(tpl_);
    const QString tip = QString::fromLatin1(stored->tip);
    auto* c = new QComboBox(this);
    c->setEditable(true);
    c->addItems(items);
    c->setToolTip(tip);
    c->setMaximumWidth(62);
    c->setObjectName(key(name, index));
    combos_ << qMakePair(c, field);
    byName_.insert(key(name, index), c);
    // A copy of the name is kept so that the lambda does not hold the caller's pointer.
    const QByteArray n(name);
    // editTextChanged also fires for setEditText in refresh and when an item is picked. Only the
    // first is held back, by refreshing_.
    connect(c, &QComboBox::editTextChanged, this, [this, field, n, index](const QString& t) {
        if (!refreshing_) tpl_.setText(*field, t, n.constData(), index);
    });
    return c;
}

// The two camber-width rows go through their own setters, with the index. Every other box goes
// through setText with its field, name and index, which here may be -1.
void TemplatePanelView::edited(const Box& b, const QString& text) {
    if (refreshing_) return;
    if (b.name == u"txtCamWt")
        tpl_.setTxtCamWt(b.index, text);
    else if (b.name == u"txtExCamWt")
        tpl_.setTxtExCamWt(b.index, text);
    else
        tpl_.setText(*b.field, text, b.name.toLatin1().constData(), b.index);
}

TemplatePanelView::TemplatePanelView(design::TemplatePanel& tpl, QWidget* parent, bool wide)
    : QWidget(parent), tpl_(tpl) {
    // One column of frames, or (wide) three columns: camber; width, super
    // elevation and slopes; drainage.
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(4);
    // All three columns are always added. In narrow mode column() maps every index to columns[0],
    // so the other two stay empty.
    QVBoxLayout* columns[3] = {new QVBoxLayout, new QVBoxLayout, new QVBoxLayout};
    for (QVBoxLayout* c : columns) {
        c->setSpacing(3);
        top->addLayout(c);
    }
    QVBoxLayout* outer = columns[0];
    auto column = [&](int i) { return wide ? columns[i] : columns[0]; };

    // Frame "Camber".
    F4 = new QGroupBox(QStringLiteral("Camber"), this);
    auto* g = new QGridLayout(F4);
    g->setSpacing(2);
    // flag() is looked up twice for each check box, once for the caption and once for the tip.
    chkMirror = ui::makeCheckBox(F4, "chkMirror", QString::fromLatin1(flag("chkMirror").caption),
                                 {.tip = QString::fromLatin1(flag("chkMirror").tip)});
    chkPer = ui::makeCheckBox(F4, "chkPer", QString::fromLatin1(flag("chkPer").caption),
                              {.tip = QString::fromLatin1(flag("chkPer").tip)});
    chkExCamWt = ui::makeCheckBox(F4, "chkExCamWt", QString::fromLatin1(flag("chkExCamWt").caption),
                                  {.tip = QString::fromLatin1(flag("chkExCamWt").tip)});
    chkMid = ui::makeCheckBox(F4, "chkMid", QString::fromLatin1(flag("chkMid").caption),
                              {.tip = QString::fromLatin1(flag("chkMid").tip)});
    chkBCS = ui::makeCheckBox(F4, "chkBCS", QString::fromLatin1(flag("chkBCS").caption),
                              {.tip = QString::fromLatin1(flag("chkBCS").tip)});
    // Camber Correction is not in the template record and gets no object name. It is not added to
    // singles below, so focusTarget cannot find it.
    chkCmCr = ui::makeCheckBox(F4, {}, QStringLiteral("Camber Correction"));
    auto* flags = new QHBoxLayout;
    for (QCheckBox* c : {chkMirror, chkPer, chkExCamWt, chkMid, chkBCS}) flags->addWidget(c);
    flags->addStretch();
    g->addLayout(flags, 0, 0, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Left"), F4), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Right"), F4), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("%-%  Left"), F4), 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Right"), F4), 1, 5);
    for (int i = 0; i < 2; ++i) {
        txtCamWt[i] = box("txtCamWt", i);
        txtCamHt[i] = box("txtCamHt", i);
        txtCamber[i] = box("txtCamber", i);
        txtCrgCam[i] = box("txtCrgCam", i);
        txtSldCam[i] = box("txtSldCam", i);
        txtExCamWt[i] = box("txtExCamWt", i);
        txtMidA[i] = box("txtMidA", i);
        txtBoxLen[i] = box("txtBoxLen", i);
    }
    // Each row puts left[0] and left[1] in grid columns 1–2. When pct is set it also puts pct[0]
    // and pct[1] in columns 4–5, under the "%-%" headings. For example, "Cmb. Ht:" puts txtCamHt
    // and txtCrgCam in grid row 3.
    const struct {
        const char* caption;
        QLineEdit** left;
        QLineEdit** pct;
    } rows[] = {{"Crg. Wt:", txtCamWt, nullptr},       {"Cmb. Ht:", txtCamHt, txtCrgCam},
                {"Shld.Ht:", txtCamber, txtSldCam},     {"Ex.Carrage", txtExCamWt, nullptr},
                {"Cut Depth", txtMidA, nullptr},        {"Box Length", txtBoxLen, nullptr}};
    // Rows start at 2, below the check boxes (row 0) and the Left/Right headings (row 1).
    int row = 2;
    for (const auto& r : rows) {
        QLabel* caption = ui::makeLabel(F4, {}, QString::fromLatin1(r.caption), {.align = kRight});
        // These two captions are kept so that refresh can hide each one when both boxes of its row
        // are hidden.
        if (r.left == txtMidA) lblMidA_ = caption;
        if (r.left == txtBoxLen) lblBoxLen_ = caption;
        g->addWidget(caption, row, 0);
        g->addWidget(r.left[0], row, 1);
        g->addWidget(r.left[1], row, 2);
        if (r.pct) {
            g->addWidget(r.pct[0], row, 4);
            g->addWidget(r.pct[1], row, 5);
        }
        ++row;
    }
    // After the six rows, row is 8, so Camber Correction goes below the last row.
    g->addWidget(chkCmCr, row, 0, 1, 4);
    auto* divider = new QFrame(F4);
    divider->setFrameShape(QFrame::VLine);
    // The divider takes column 3, rows 1 to 3, between the left/right boxes and the percent boxes.
    g->addWidget(divider, 1, 3, 3, 1);
    outer->addWidget(F4);
    if (wide) outer->addStretch();
    // In wide mode the stretch closes column 0 and the next frames go into column 1. In narrow
    // mode column(1) is column 0 again.
    outer = column(1);

    // Frame "Formation Width".
    // The choice above the widths, so that the frame stays narrow.
    fRW = new QGroupBox(QStringLiteral("Formation Width"), this);
    auto* wv = new QVBoxLayout(fRW);
    wv->setSpacing(2);
    auto* modes = new QHBoxLayout;
    auto* w = new QHBoxLayout;
    w->setSpacing(3);
    wv->addLayout(modes);
    wv->addLayout(w);
    optWLR = new QRadioButton(QStringLiteral("Left"), fRW);
    optWTot = new QRadioButton(QStringLiteral("Total"), fRW);
    // The width boxes are unindexed (-1): one each for left, right and total.
    txtLW = box("txtLW", -1);
    txtRW = box("txtRW", -1);
    txtTW = box("txtTW", -1);
    modes->addWidget(optWLR);
    // "Right" is a plain label, so the single option optWLR reads as "Left Right" against "Total".
    modes->addWidget(new QLabel(QStringLiteral("Right"), fRW));
    modes->addSpacing(12);
    modes->addWidget(optWTot);
    modes->addStretch();
    w->addWidget(txtLW);
    w->addWidget(new QLabel(QStringLiteral("+"), fRW));
    w->addWidget(txtRW);
    w->addWidget(new QLabel(QStringLiteral("="), fRW));
    w->addWidget(txtTW);
    outer->addWidget(fRW);

    // Frame "Super Elev.".
    FSlv = new QGroupBox(QStringLiteral("Super Elev."), this);
    FSlv->setToolTip(QStringLiteral("For Super Elevation"));
    auto* s = new QHBoxLayout(FSlv);
    optN = new QRadioButton(QStringLiteral("None"), FSlv);
    optN->setToolTip(QStringLiteral("No Super-Elevation."));
    optL[0] = new QRadioButton(QStringLiteral("Left"), FSlv);
    optL[0]->setToolTip(QStringLiteral("Left side (up) SuperElevation"));
    optL[1] = new QRadioButton(QStringLiteral("Right"), FSlv);
    optL[1]->setToolTip(QStringLiteral("Right side (up) SuperElevation"));
    s->addWidget(optN);
    s->addWidget(optL[0]);
    s->addWidget(optL[1]);
    outer->addWidget(FSlv);

    // Frame "Drainage".
    fG = new QGroupBox(QStringLiteral("Drainage"), this);
    auto* d = new QGridLayout(fG);
    d->setSpacing(2);
    chkLG = ui::makeCheckBox(fG, "chkLG", QString::fromLatin1(flag("chkLG").caption),
                             {.tip = QString::fromLatin1(flag("chkLG").tip)});
    chkRg = ui::makeCheckBox(fG, "chkRg", QString::fromLatin1(flag("chkRg").caption),
                             {.tip = QString::fromLatin1(flag("chkRg").tip)});
    d->addWidget(new QLabel(QStringLiteral("Left"), fG), 0, 1);
    d->addWidget(new QLabel(QStringLiteral("Right"), fG), 0, 2);
    d->addWidget(chkLG, 1, 1);
    d->addWidget(chkRg, 1, 2);
    // txtDGNp has four entries: 0 and 1 are the inner berms, 2 and 3 the outer ones.
    for (int i = 0; i < 2; ++i) {
        txtWDrn[i] = box("txtWDrn", i);
        txtDDrn[i] = box("txtDDrn", i);
        txtGSlp[i] = box("txtGSlp", i);
        txtGOSlp[i] = box("txtGOSlp", i);
        txtDGNp[i] = box("txtDGNp", i);
        txtDGNp[i + 2] = box("txtDGNp", i + 2);
        txtInvLvl[i] = box("txtInvLvl", i);
    }
    const struct {
        const char* caption;
        QLineEdit* l;
        QLineEdit* r;
    } drows[] = {{"Bottom Width:", txtWDrn[0], txtWDrn[1]},     {"Depth/Height:", txtDDrn[0], txtDDrn[1]},
                 {"Inner Side Slp:", txtGSlp[0], txtGSlp[1]},   {"Outer Side Slp:", txtGOSlp[0], txtGOSlp[1]},
                 {"Berm (inSide) :", txtDGNp[0], txtDGNp[1]},   {"Berm (outSide) :", txtDGNp[2], txtDGNp[3]},
                 {"Invert Level: ", txtInvLvl[0], txtInvLvl[1]}};
    // Drainage rows also start at 2; row 1 holds the two check boxes.
    row = 2;
    for (const auto& r : drows) {
        d->addWidget(ui::makeLabel(fG, {}, QString::fromLatin1(r.caption), {.align = kRight}), row, 0);
        d->addWidget(r.l, row, 1);
        d->addWidget(r.r, row, 2);
        ++row;
    }
    cmdTW = new QPushButton(QStringLiteral("T.W."), fG);
    cmdTW->setToolTip(QStringLiteral("TOP WIDTH for Calculating Inner & Outer Side Slope of Gutter."));
    cmdTW->setMaximumWidth(48);
    // Grid row 4 is the "Inner Side Slp:" row, so T.W. sits beside it in column 3.
    d->addWidget(cmdTW, 4, 3);
    // In narrow mode the order in column 0 becomes: Camber, Formation Width, Super Elev.,
    // Drainage, then the Work Complete box, Slopes and Meet Points.
    column(2)->addWidget(fG);
    if (wide) column(2)->addStretch();

    // Frame "Slopes ( X : 1 )" and, in its place, the known meet points.
    chkWC = ui::makeCheckBox(this, "chkWC", QString::fromLatin1(flag("chkWC").caption),
                             {.tip = QString::fromLatin1(flag("chkWC").tip)});
    // This check box lies outside every frame, so setEditable enables it by itself.
    outer->addWidget(chkWC);
    FSlp = new QGroupBox(QStringLiteral("Slopes ( X : 1 )"), this);
    auto* sl = new QGridLayout(FSlp);
    const QStringList fills{"1.0", "1.5", "2.0", "2.5", "3.0"};
    const QStringList cuts{"0.5", "1.0", "1.5", "2.0"};
    for (int i = 0; i < 2; ++i) {
        // The preset ratios are only choices; the combo text stays free to edit.
        cboFill[i] = combo("cboFill", i, fills);
        cboCut[i] = combo("cboCut", i, cuts);
    }
    sl->addWidget(new QLabel(QStringLiteral("Left"), FSlp), 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("Right"), FSlp), 0, 2);
    sl->addWidget(ui::makeLabel(FSlp, {}, QStringLiteral("Filling"), {.align = kRight}), 1, 0);
    sl->addWidget(cboFill[0], 1, 1);
    sl->addWidget(cboFill[1], 1, 2);
    sl->addWidget(ui::makeLabel(FSlp, {}, QStringLiteral("Cutting"), {.align = kRight}), 2, 0);
    sl->addWidget(cboCut[0], 2, 1);
    sl->addWidget(cboCut[1], 2, 2);
    outer->addWidget(FSlp);
    // Meet Points takes the place of Slopes: refresh shows exactly one of the two, chosen by
    // chkWC.
    fWC = new QGroupBox(QStringLiteral("Meet Points"), this);
    auto* mc = new QGridLayout(fWC);
    txtLOft = box("txtLOft", -1);
    txtROft = box("txtROft", -1);
    txtLrl = box("txtLrl", -1);
    txtRrl = box("txtRrl", -1);
    mc->addWidget(new QLabel(QStringLiteral("Left"), fWC), 0, 1);
    mc->addWidget(new QLabel(QStringLiteral("Right"), fWC), 0, 2);
    mc->addWidget(ui::makeLabel(fWC, {}, QStringLiteral("Offset"), {.align = kRight}), 1, 0);
    mc->addWidget(txtLOft, 1, 1);
    mc->addWidget(txtROft, 1, 2);
    mc->addWidget(ui::makeLabel(fWC, {}, QStringLiteral("Meet RL"), {.align = kRight}), 2, 0);
    mc->addWidget(txtLrl, 2, 1);
    mc->addWidget(txtRrl, 2, 2);
    outer->addWidget(fWC);
    outer->addStretch();

    // Clicks of the check boxes and options run the panel's rules.
    connect(chkMirror, &QCheckBox::clicked, this, [this](bool on) { tpl_.setChkMirror(on); });
    connect(chkPer, &QCheckBox::clicked, this, [this](bool on) { tpl_.setChkPer(on); });
    connect(chkExCamWt, &QCheckBox::clicked, this, [this](bool on) { tpl_.setChkExCamWt(on); });
    connect(chkMid, &QCheckBox::clicked, this, [this](bool on) { tpl_.setChkMid(on); });
    connect(chkBCS, &QCheckBox::clicked, this, [this](bool on) { tpl_.setChkBCS(on); });
    // Camber Correction writes its flag straight to the panel object, with no setter rule.
    connect(chkCmCr, &QCheckBox::clicked, this, [this](bool on) { tpl_.chkCmCr = on; });
    connect(chkLG, &QCheckBox::clicked, this, [this](bool on) { tpl_.setChkLG(on); });
    connect(chkRg, &QCheckBox::clicked, this, [this](bool on) { tpl_.setChkRg(on); });
    // The flag is set first, then the editor's hook runs if one is set, then refresh swaps the
    // Slopes and Meet Points frames.
    connect(chkWC, &QCheckBox::clicked, this, [this](bool on) {
        tpl_.chkWC = on;
        if (chkWCClicked) chkWCClicked();
        refresh();
    });
    connect(optWLR, &QRadioButton::clicked, this, [this] { tpl_.setWidthMode(design::WidthMode::Sides); });
    connect(optWTot, &QRadioButton::clicked, this, [this] { tpl_.setWidthMode(design::WidthMode::Total); });
    connect(optN, &QRadioButton::clicked, this, [this] { tpl_.setSuperElevation(design::SuperElevation::None); });
    connect(optL[0], &QRadioButton::clicked, this, [this] { tpl_.setSuperElevation(design::SuperElevation::Left); });
    connect(optL[1], &QRadioButton::clicked, this, [this] { tpl_.setSuperElevation(design::SuperElevation::Right); });
    connect(cmdTW, &QPushButton::clicked, this, [this] { tpl_.cmdTWClick(); });

    // These widgets are given their names here and put in byName_ under index -1. optN, optL and
    // chkCmCr are left out, so focusTarget returns nullptr for them.
    const QHash<QString, QWidget*> singles{{"chkMirror", chkMirror}, {"chkPer", chkPer},   {"chkExCamWt", chkExCamWt},
                                           {"chkMid", chkMid},       {"chkBCS", chkBCS},   {"chkLG", chkLG},
                                           {"chkRg", chkRg},         {"chkWC", chkWC},     {"optWLR", optWLR},
                                           {"optWTot", optWTot},     {"cmdTW", cmdTW}};
    for (auto it = singles.begin(); it != singles.end(); ++it) {
        it.value()->setObjectName(it.key());
        byName_.insert(key(it.key().toLatin1().constData(), -1), it.value());
    }
    // setEditable refreshes as well. The panel starts read-only, with every frame disabled.
    refresh();
    setEditable(false);
}

QWidget* TemplatePanelView::focusTarget(const char* control, int index) const {
    // Uses the same key as the registration, so unindexed controls must be asked for with index
    // -1.
    return byName_.value(key(control, index), nullptr);
}

void TemplatePanelView::setShown(QWidget* w, bool shown) {
    // Visibility within the panel, whether or not the panel itself is shown.
    w->setVisible(shown);
}

void TemplatePanelView::setEditable(bool on) {
    editable_ = on;
    // Only the frames and chkWC are switched; the boxes inside follow their frame's enabled state.
    // The refresh that follows applies the box-length rule that depends on editable_.
    for (QWidget* f : {static_cast<QWidget*>(F4), static_cast<QWidget*>(fRW), static_cast<QWidget*>(FSlv),
                       static_cast<QWidget*>(fG), static_cast<QWidget*>(FSlp), static_cast<QWidget*>(fWC),
                       static_cast<QWidget*>(chkWC)})
        f->setEnabled(on);
    refresh();
}

void TemplatePanelView::refresh() {
    // The guard covers the combos' editTextChanged and any edit handler that the setText calls
    // below would trigger.
    refreshing_ = true;
    // Only texts that differ are set, so a box whose text already matches keeps its caret.
    for (const Box& b : boxes_)
        if (b.edit->text() != *b.field) b.edit->setText(*b.field);
    for (const auto& c : combos_)
        if (c.first->currentText() != *c.second) c.first->setEditText(*c.second);
    chkMirror->setChecked(tpl_.chkMirror);
    chkPer->setChecked(tpl_.chkPer);
    chkExCamWt->setChecked(tpl_.chkExCamWt);
    chkMid->setChecked(tpl_.chkMid);
    chkBCS->setChecked(tpl_.chkBCS);
    chkCmCr->setChecked(tpl_.chkCmCr);
    chkLG->setChecked(tpl_.chkLG);
    chkRg->setChecked(tpl_.chkRg);
    chkWC->setChecked(tpl_.chkWC);
    optWLR->setChecked(tpl_.widthMode == design::WidthMode::Sides);
    optWTot->setChecked(tpl_.widthMode == design::WidthMode::Total);
    optN->setChecked(tpl_.superElevation == design::SuperElevation::None);
    optL[0]->setChecked(tpl_.superElevation == design::SuperElevation::Left);
    optL[1]->setChecked(tpl_.superElevation == design::SuperElevation::Right);

    // The layout holds what the panel's rules last decided about enabling and showing.
    const design::TemplateLayout& l = tpl_.layout;
    for (int i = 0; i < 2; ++i) {
        txtCrgCam[i]->setEnabled(l.percentEnabled);
        txtSldCam[i]->setEnabled(l.percentEnabled);
        txtCamHt[i]->setEnabled(l.heightsEnabled);
        txtCamber[i]->setEnabled(l.heightsEnabled);
    }
    // Left inputs follow the box rule as it last ran; the right ones are shown
    // with Mirror clear, as the same rule gives them.
    setShown(chkMid, l.boxVisible);
    setShown(chkBCS, l.bcsVisible);
    txtExCamWt[0]->setEnabled(l.exCamWtEnabled[0]);
    setShown(txtMidA[0], l.midAVisible[0]);
    txtMidA[0]->setEnabled(l.midAEnabled[0]);
    setShown(txtBoxLen[0], l.boxLenVisible[0]);
    txtBoxLen[0]->setEnabled(l.boxLenEnabled[0] && editable_);
    // The right-hand camber inputs are derived here. With Mirror on, all six right boxes are
    // hidden. With Ex.Carrage and Mid on and BCS off, the right cut depth and box length are both
    // shown; BCS on hides only the right box length.
    const bool right = !tpl_.chkMirror;
    const bool ex = tpl_.chkExCamWt, boxOn = ex && tpl_.chkMid;
    for (QLineEdit* e : {txtCamber[1], txtCamHt[1], txtCamWt[1], txtExCamWt[1], txtSldCam[1], txtCrgCam[1]})
        setShown(e, right);
    txtExCamWt[1]->setEnabled(ex);
    setShown(txtMidA[1], right && boxOn);
    txtMidA[1]->setEnabled(boxOn);
    setShown(txtBoxLen[1], right && boxOn && !tpl_.chkBCS);
    // A box length is enabled only when its rule allows it and the view is in edit mode.
    txtBoxLen[1]->setEnabled(boxOn && editable_);
    // isHidden reads the state that setShown set, so the captions come out right even while the
    // panel itself is hidden.
    lblMidA_->setVisible(!txtMidA[0]->isHidden() || !txtMidA[1]->isHidden());
    lblBoxLen_->setVisible(!txtBoxLen[0]->isHidden() || !txtBoxLen[1]->isHidden());
    txtLW->setEnabled(l.lwEnabled);
    txtRW->setEnabled(l.rwEnabled);
    txtTW->setEnabled(l.twEnabled);
    // Exactly one of Meet Points and Slopes is shown.
    setShown(fWC, tpl_.chkWC);
    setShown(FSlp, !tpl_.chkWC);
    refreshing_ = false;
}

} // namespace edit

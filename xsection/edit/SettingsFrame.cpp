/*
 * Builds the editor's settings frame: a three-column form of combo boxes, check boxes, radio
 * buttons and colour boxes. The controls are bound to three stores: the main settings, the
 * template panel and the editor's own options. The constructor can reuse the round, km-digit and
 * OK controls a caller passes in, and then it leaves out their rows or the tinted background. It
 * connects each control so that a user's change is written back, and ends by calling refresh().
 * refresh() copies the stored values into the controls while refreshing_ is set; the change
 * handlers check that flag, so these copies are not written back. Callbacks such as okClicked or
 * colLostFocus are called only when set.
 */
#include "xsection/edit/SettingsFrame.h"

#include "core/MainState.h"
#include "xsection/design/TemplatePanel.h"
#include "xsection/edit/SectionEditor.h"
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
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace edit {

namespace {
// Wide enough to show the sample whole in the box's font, and no wider
// than it needs.
void fitTo(QLineEdit* box, const QString& sample) {
    // The minimum is the sample's advance in the box's font plus 14 pixels, so a sample 40 px wide
    // needs 54.
    const int need = box->fontMetrics().horizontalAdvance(sample) + 14;
    box->setMinimumWidth(need);
    // The maximum only ever grows: a maximum of 50 with a need of 54 becomes 54, while a maximum
    // of 70 with a need of 40 stays 70.
    box->setMaximumWidth(std::max(need, box->maximumWidth()));
}
void setCombo(QComboBox* c, const QString& text) {
    // The text is set only when it differs, so an unchanged value raises no editTextChanged.
    if (c->currentText() != text) c->setEditText(text);
}
} // namespace

SettingsFrame::SettingsFrame(MainState& main, design::TemplatePanel& tpl, EditorSettings& opts, QWidget* parent,
                             QComboBox* round, QComboBox* kmDigits, QPushButton* ok)
    : QWidget(parent), main_(main), tpl_(tpl), opts_(opts) {
    setObjectName(QStringLiteral("fraSetBody"));
    // With a caller's round combo, the frame shows no row for it, and refresh copies its text into
    // the template rather than the other way round.
    ownRound_ = round == nullptr;
    // Only a frame without a caller's OK button paints its own tinted background.
    if (!ok) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0xC0));   // &H00C0C0FF&
        setPalette(pal);
    }

    auto* outer = new QGridLayout(this);
    outer->setSpacing(4);
    outer->setContentsMargins(6, 4, 6, 4);

    // Three columns, so that the frame is low enough to lie over the grid:
    // sheet, new sections and offsets; the options and the area annotation;
    // the colours.
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    middle->setSpacing(0);
    auto* f = new QGridLayout;
    txtTmpl = new QLineEdit(this);
    txtTmpl->setMaximumWidth(60);
    cboCIncr = ui::makeComboBox(this, {}, {},
                                {.widthTwips = 1200,
                                 .width = ui::Look::Width::AtMost,
                                 .editable = true,
                                 .items = {"10", "15", "20", "25", "30", "50", "100"}});
    // A combo passed in is used as it is; only a missing one is made here with its own items.
    cboRound = round ? round
                     : ui::makeComboBox(this, {}, {},
                                        {.widthTwips = 1200,
                                         .width = ui::Look::Width::AtMost,
                                         .editable = true,
                                         .items = {"0.001", "0.005", "0.01", "0.05", "0.1", "0.5", "1"}});
    cboDgOft = ui::makeComboBox(this, {}, {},
                                {.widthTwips = 1200,
                                 .width = ui::Look::Width::AtMost,
                                 .editable = true,
                                 .items = {"0.001", "0.005", "0.01", "0.05", "0.1"}});
    cboKmDgt =
        kmDigits
            ? kmDigits
            : ui::makeComboBox(
                  this, {}, {},
                  {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .editable = false, .items = {"2", "3", "4"}});
    cboDigit = ui::makeComboBox(
        this, {}, {},
        {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .editable = false, .items = {"0", "1", "2", "3"}});
    // r grows only for the rows actually added, so leaving out the round or km-digit row leaves no
    // gap.
    int r = 0;
    f->addWidget(new QLabel(QStringLiteral("Mid(0.00) Reading X-Coord."), this), r, 0);
    f->addWidget(txtTmpl, r++, 1);
    f->addWidget(new QLabel(QStringLiteral("Chainage Increment:"), this), r, 0);
    f->addWidget(cboCIncr, r++, 1);
    if (!round) {
        f->addWidget(new QLabel(QStringLiteral("Round Figure for Rls:"), this), r, 0);
        f->addWidget(cboRound, r++, 1);
    }
    f->addWidget(new QLabel(QStringLiteral("Round Figure for Offset :"), this), r, 0);
    f->addWidget(cboDgOft, r++, 1);
    if (!kmDigits) {
        f->addWidget(new QLabel(QStringLiteral("Km. Digit:"), this), r, 0);
        f->addWidget(cboKmDgt, r++, 1);
    }
    f->addWidget(new QLabel(QStringLiteral("Number of Digits for Area"), this), r, 0);
    f->addWidget(cboDigit, r++, 1);
    left->addLayout(f);
    chkNewSame = new QCheckBox(QStringLiteral("Maintain OFFSETS for New Chainage"), this);
    chkCal = new QCheckBox(QStringLiteral("Clear row for CAL"), this);
    chkSameGrl = new QCheckBox(QStringLiteral("Increase Offset with Same GRL."), this);
    chkNilQty = new QCheckBox(QStringLiteral("Don't Write -Nil- Qty."), this);
    chkGutArea = new QCheckBox(QStringLiteral("Show Gutter Area"), this);
    for (QCheckBox* c : {chkNewSame, chkCal, chkSameGrl, chkNilQty, chkGutArea}) middle->addWidget(c);
    auto* oft = new QGroupBox(QStringLiteral("Oft Incr."), this);
    auto* oh = new QHBoxLayout(oft);
    optTy = new QRadioButton(QStringLiteral("Typing"), oft);
    optFx = new QRadioButton(QStringLiteral("Fix."), oft);
    txtOIncr = new QLineEdit(oft);
    txtOIncr->setMaximumWidth(50);
    fitTo(txtOIncr, QStringLiteral("0.000"));
    oh->addWidget(optTy);
    oh->addWidget(optFx);
    oh->addWidget(txtOIncr);
    left->addWidget(oft);
    auto* dist = new QHBoxLayout;
    chkDist = new QCheckBox(QStringLiteral("Keep Miniumn Distance between TEXT"), this);
    txtDist = new QLineEdit(this);
    txtDist->setMaximumWidth(50);
    fitTo(txtDist, QStringLiteral("0.000"));
    dist->addWidget(chkDist);
    dist->addWidget(txtDist);
    left->addLayout(dist);
    auto* fill = new QHBoxLayout;
    lblFillTxt = new QLabel(QStringLiteral("Word for Filling/Embankment"), this);
    txtFillTxt = new QLineEdit(this);
    txtFillTxt->setMaximumWidth(90);
    fill->addWidget(lblFillTxt);
    fill->addWidget(txtFillTxt);
    left->addLayout(fill);
    chkAlignment = new QCheckBox(QStringLiteral("Offset alignment according to side"), this);
    chkCalClose = new QCheckBox(QStringLiteral("Cal-Close Section"), this);
    chkCOS = new QCheckBox(QStringLiteral("Close Open CSection"), this);
    left->addWidget(chkAlignment);
    left->addWidget(chkCalClose);
    left->addWidget(chkCOS);
    // These three start hidden; refresh shows chkAlignment according to alignmentShown.
    chkAlignment->hide();
    chkCalClose->hide();
    chkCOS->hide();
    left->addStretch();
    outer->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    auto* colours = new QGroupBox(QStringLiteral("Color Settings:"), this);
    auto* cg = new QGridLayout(colours);
    cg->setVerticalSpacing(2);
    cg->setContentsMargins(6, 2, 6, 4);
    static const char* names[7] = {"Ground Line:", "Formation Line:", "G. R. L. Text:", "F. R. L. Text:",
                                   "Offset Text:", "Height Text:", "Cutting Text:"};
    for (int i = 0; i < 7; ++i) {
        txtCol[i] = new QLineEdit(colours);
        txtCol[i]->setMaximumWidth(70);
        fitTo(txtCol[i], QStringLiteral("ByBlock"));
        UpDn[i] = new QSpinBox(colours);
        // The value is set to 256 before valueChanged is connected, so spinChanged is not called
        // for it.
        UpDn[i]->setRange(0, 256);
        UpDn[i]->setValue(256);
        UpDn[i]->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        UpDn[i]->setMaximumWidth(18);
        UpDn[i]->setMinimumWidth(18);
        cg->addWidget(new QLabel(QString::fromLatin1(names[i]), colours), i, 0);
        cg->addWidget(txtCol[i], i, 1);
        cg->addWidget(UpDn[i], i, 2);
        // textEdited comes only from typing, not from setText; the refreshing_ check guards it as
        // well.
        connect(txtCol[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            if (!refreshing_) main_.settings().txtCol[size_t(i)] = t;
        });
        // Losing focus goes to the optional colLostFocus callback with the row's index.
        ui::WidgetEvents::on(txtCol[i])->lostFocus = [this, i] {
            if (colLostFocus) colLostFocus(i);
        };
        connect(UpDn[i], &QSpinBox::valueChanged, this, [this, i](int v) {
            if (!refreshing_ && spinChanged) spinChanged(i, v);
        });
    }
    cmdcolor = new QPushButton(QStringLiteral("All Colors \"ByLayer\""), colours);
    cg->addWidget(cmdcolor, 7, 0, 1, 3);
    right->addWidget(colours);
    chkGLD = new QCheckBox(QStringLiteral("Dashed Ground Line"), this);
    chkFLD = new QCheckBox(QStringLiteral("Dashed Formation Line"), this);
    middle->addWidget(chkGLD);
    middle->addWidget(chkFLD);
    auto* area = new QGroupBox(QStringLiteral("Area Settings"), this);
    auto* av = new QVBoxLayout(area);
    av->setSpacing(0);
    av->setContentsMargins(6, 2, 6, 2);
    static const char* areas[4] = {"Area Calculation Details", "Area Details", "Total Area", "No Area Display"};
    for (int i = 0; i < 4; ++i) {
        optArea[i] = new QRadioButton(QString::fromLatin1(areas[i]), area);
        av->addWidget(optArea[i]);
        // clicked comes only from the user, so refresh's setChecked does not write the choice
        // back.
        connect(optArea[i], &QRadioButton::clicked, this, [this, i] { main_.settings().optArea = i; });
    }
    middle->addWidget(area);
    cmdOK = ok;
    if (!cmdOK) {
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        QFont bold = cmdOK->font();
        bold.setBold(true);
        cmdOK->setFont(bold);
        middle->addWidget(cmdOK);
    }
    middle->addStretch();
    right->addStretch();
    outer->addLayout(middle, 0, 1);
    outer->addLayout(right, 0, 2);

    // Values written back as the controls change.
    connect(txtTmpl, &QLineEdit::textEdited, this, [this](const QString& t) { main_.settings().txtTmpl = t; });
    connect(cboCIncr, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!refreshing_) main_.settings().cboCIncr = t;
    });
    connect(cboRound, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // A combo passed in also writes its changes into the template's round text.
        if (!refreshing_) tpl_.setText(tpl_.cboRound, t, "cboRound");
    });
    connect(cboDgOft, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!refreshing_) tpl_.setText(tpl_.cboDgOft, t, "cboDgOft");
    });
    // The text goes through main_, and the settings then keep main_'s text rather than the raw
    // selection.
    connect(cboKmDgt, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (refreshing_) return;
        main_.setKmDigitText(t);
        main_.settings().kmDigits = main_.kmDigitText();
    });
    connect(cboDigit, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!refreshing_) main_.settings().cboDigit = t;
    });
    // Each control writes back to its own store: opts_ for the editor's options, tpl_ for template
    // values, and main_.settings() for shared settings.
    connect(chkNewSame, &QCheckBox::clicked, this, [this](bool on) { opts_.chkNewSame = on; });
    connect(chkCal, &QCheckBox::clicked, this, [this](bool on) { tpl_.chkCal = on; });
    connect(chkSameGrl, &QCheckBox::clicked, this, [this](bool on) { main_.settings().chkSameGrl = on; });
    connect(chkNilQty, &QCheckBox::clicked, this, [this](bool on) { main_.settings().chkNilQty = on; });
    connect(chkGutArea, &QCheckBox::clicked, this, [this](bool on) { opts_.chkGutArea = on; });
    connect(optTy, &QRadioButton::clicked, this, [this] { opts_.optFx = false; });
    connect(optFx, &QRadioButton::clicked, this, [this] { opts_.optFx = true; });
    connect(txtOIncr, &QLineEdit::textEdited, this, [this](const QString& t) { opts_.txtOIncr = t; });
    connect(chkDist, &QCheckBox::clicked, this, [this](bool on) { opts_.chkDist = on; });
    connect(txtDist, &QLineEdit::textEdited, this, [this](const QString& t) { opts_.txtDist = t; });
    connect(txtFillTxt, &QLineEdit::textEdited, this, [this](const QString& t) { tpl_.txtFillTxt = t; });
    connect(chkAlignment, &QCheckBox::clicked, this, [this](bool on) { opts_.chkAlignment = on; });
    connect(chkCalClose, &QCheckBox::clicked, this, [this](bool on) { opts_.chkCalClose = on; });
    connect(chkCOS, &QCheckBox::clicked, this, [this](bool on) { opts_.chkCOS = on; });
    // The setting is stored before the optional callback runs, so the callback sees the new value.
    connect(chkGLD, &QCheckBox::clicked, this, [this](bool on) {
        main_.settings().chkGLD = on;
        if (gldClicked) gldClicked();
    });
    connect(chkFLD, &QCheckBox::clicked, this, [this](bool on) {
        main_.settings().chkFLD = on;
        if (fldClicked) fldClicked();
    });
    connect(cmdcolor, &QPushButton::clicked, this, [this] {
        if (colorClicked) colorClicked();
    });
    // The OK button may be the caller's; the handlers connect to whichever one is in use.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (okClicked) okClicked();
    });
    ui::WidgetEvents::on(cmdOK)->keyPress = [this](int& k) {
        if (okKeyPress) okKeyPress(k);
    };
    // refresh() runs last, once every handler is connected, so the controls show the stored values
    // without writing them back.
    refresh();
}

void SettingsFrame::refresh() {
    // refreshing_ stays set for the whole copy, so combo and spin signals raised by these setters
    // are ignored.
    refreshing_ = true;
    MainSettings& s = main_.settings();
    if (txtTmpl->text() != s.txtTmpl) txtTmpl->setText(s.txtTmpl);
    setCombo(cboCIncr, s.cboCIncr);
    // With the frame's own combo the template's text is shown; with a caller's combo its current
    // text goes into the template.
    if (ownRound_)
        setCombo(cboRound, tpl_.cboRound);
    else
        tpl_.setText(tpl_.cboRound, cboRound->currentText(), "cboRound");
    setCombo(cboDgOft, tpl_.cboDgOft);
    // On the non-editable combo, setCurrentText selects only a matching item, so a text other than
    // 2, 3 or 4 leaves the selection as it was.
    if (cboKmDgt->currentText() != main_.kmDigitText()) cboKmDgt->setCurrentText(main_.kmDigitText());
    cboDigit->setCurrentText(s.cboDigit);
    chkNewSame->setChecked(opts_.chkNewSame);
    chkCal->setChecked(tpl_.chkCal);
    chkSameGrl->setChecked(s.chkSameGrl);
    chkNilQty->setChecked(s.chkNilQty);
    chkGutArea->setChecked(opts_.chkGutArea);
    // Both radio buttons are set from the one flag, optFx.
    optTy->setChecked(!opts_.optFx);
    optFx->setChecked(opts_.optFx);
    if (txtOIncr->text() != opts_.txtOIncr) txtOIncr->setText(opts_.txtOIncr);
    chkDist->setChecked(opts_.chkDist);
    if (txtDist->text() != opts_.txtDist) txtDist->setText(opts_.txtDist);
    if (txtFillTxt->text() != tpl_.txtFillTxt) txtFillTxt->setText(tpl_.txtFillTxt);
    chkAlignment->setChecked(opts_.chkAlignment);
    chkAlignment->setVisible(opts_.alignmentShown);
    chkCalClose->setChecked(opts_.chkCalClose);
    chkCOS->setChecked(opts_.chkCOS);
    chkGLD->setChecked(s.chkGLD);
    chkFLD->setChecked(s.chkFLD);
    for (int i = 0; i < 4; ++i) optArea[i]->setChecked(s.optArea == i);
    // A colour box is only rewritten when its text differs from the stored one.
    for (int i = 0; i < 7; ++i)
        if (txtCol[i]->text() != s.txtCol[size_t(i)]) txtCol[i]->setText(s.txtCol[size_t(i)]);
    refreshing_ = false;
}

} // namespace edit

/*
 * Builds the ff5 panel: seven check boxes described by kOptions and stacked in kOrder, then two
 * editable chainage boxes. openAutoCal and openAutoDraw set which boxes are shown and ticked for
 * the mode, and options() reads them back into BatchOptions. drawing_, set by setDrawingAvailable,
 * decides whether AutoDraw ticks the draw box.
 */
#include "xsection/edit/BatchFrame.h"

#include "core/ChainageText.h"
#include "core/MdlRoad.h"
#include "platform/ui/DialogService.h"
#include "platform/widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace edit {

namespace {

// Caption and tooltip of one option, with whether it starts ticked and shown.
struct Option {
    const char* caption;
    const char* tip;
    bool ticked;
    bool shown;
};

// chkSS(0) .. chkSS(6) in index order.
const Option kOptions[7] = {
    {"Save Data While Calculation", "Given Chainages are saved to get updated Quantity.", true, true},
    {"Draw Sections to AutoCAD", "C/S of Given Chainages will be drawn to AutoCAD", false, true},
    {"Give Massage for not Completion", "If there is no any null (meet) point then it gives massage to you.", false,
     false},
    {"Use Cal Button Procedure", "It only calculates the Area", false, true},
    {"Increase Offset with Same GRL.", "if there is no null(meet) point then it increases last reading.", true, true},
    {"Use Check Button Procedure", "Given Chainages are checked.", true, true},
    {"Close Gutter (draw Top Line)", "Draw Top Line of Gutter", false, true},
};

// Top to bottom on the frame.
const int kOrder[7] = {0, 1, 6, 2, 3, 5, 4};

} // namespace

BatchFrame::BatchFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ff5Options"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    // Boxes are added in kOrder but stored in chkSS by option number, so chkSS[i] is chkSS(i)
    // wherever it sits on the frame.
    for (int i : kOrder) {
        auto* c = new QCheckBox(QString::fromLatin1(kOptions[i].caption), this);
        c->setObjectName(QStringLiteral("chkSS%1").arg(i));
        c->setToolTip(QString::fromLatin1(kOptions[i].tip));
        c->setChecked(kOptions[i].ticked);
        c->setVisible(kOptions[i].shown);
        // Option 6 follows option 1 in kOrder and is indented beneath it.
        if (i == 6) c->setStyleSheet(QStringLiteral("margin-left: 16px"));
        chkSS[size_t(i)] = c;
        l->addWidget(c);
    }
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("From Chainage:"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("To Chainage:"), this), 0, 1);
    cboFrChn = new QComboBox(this);
    cboToChn = new QComboBox(this);
    for (QComboBox* b : {cboFrChn, cboToChn}) {
        b->setEditable(true);
        // A chainage typed into a box is inserted in alphabetical order among the listed ones.
        b->setInsertPolicy(QComboBox::InsertAlphabetically);
    }
    cboFrChn->setObjectName(QStringLiteral("cboFrChn"));
    cboToChn->setObjectName(QStringLiteral("cboToChn"));
    g->addWidget(cboFrChn, 1, 0);
    g->addWidget(cboToChn, 1, 1);
    l->addLayout(g);
    // As wide as the widest option, shown or not, so that no caption is cut
    // when AutoCal shows the options AutoDraw hides.
    int widest = minimumSizeHint().width();
    // sizeHint does not depend on visibility, so hidden boxes count too.
    for (QCheckBox* c : chkSS) widest = std::max(widest, c->sizeHint().width());
    setMinimumWidth(widest);
    // The frame starts with the draw box unticked and disabled.
    setDrawingAvailable(false);
}

void BatchFrame::setDrawingAvailable(bool on) {
    drawing_ = on;
    QCheckBox* draw = chkSS[1];
    // Unticking comes first so options() never reports drawing while it is unavailable.
    if (!on) draw->setChecked(false);
    draw->setEnabled(on);
    draw->setToolTip(on ? QString::fromLatin1(kOptions[1].tip)
                        : QStringLiteral("Sections cannot be drawn yet in this version"));
}

void BatchFrame::fillChainages() {
    // When FillChn gives no list the boxes keep what they held.
    if (const std::optional<QStringList> items = MdlRoad::FillChn()) ui::fillChainageBoxes(cboFrChn, cboToChn, *items);
}

void BatchFrame::openAutoCal() {
    fillChainages();
    // Options 0 to 5 are shown, then Draw is hidden and unticked; option 6 keeps its visibility.
    // 0, 4 and 5 are ticked, while 2 and 3 keep their previous state.
    for (int i = 0; i <= 5; ++i) chkSS[size_t(i)]->setVisible(true);
    chkSS[1]->setChecked(false);
    chkSS[1]->setVisible(false);
    chkSS[0]->setChecked(true);
    chkSS[4]->setChecked(true);
    chkSS[5]->setChecked(true);
}

void BatchFrame::openAutoDraw() {
    fillChainages();
    // Every option from 0 to 5 is unticked and hidden, and only the draw box comes back, ticked
    // only when drawing is available.
    for (int i = 0; i <= 5; ++i) {
        chkSS[size_t(i)]->setChecked(false);
        chkSS[size_t(i)]->setVisible(false);
    }
    chkSS[1]->setVisible(true);
    chkSS[1]->setChecked(drawing_);
}

bool BatchFrame::readRange(int setting) {
    // True only when checkRange gives a range that takeRange accepts.
    return ui::takeRange(cboFrChn, cboToChn,
                         core::checkRange({cboFrChn->currentText(), cboToChn->currentText()},
                                          ui::listedTexts(cboFrChn), setting, QStringLiteral("From Chainage"),
                                          QStringLiteral("To Chainage")))
        .has_value();
}

BatchOptions BatchFrame::options() const {
    BatchOptions o;
    // isVisibleTo judges against this frame, so the mode reads correctly even while the frame
    // itself is hidden.
    o.drawMode = chkSS[1]->isVisibleTo(this);
    o.save = chkSS[0]->isChecked();
    o.draw = chkSS[1]->isChecked();
    o.useCal = chkSS[3]->isChecked();
    o.useCheck = chkSS[5]->isChecked();
    o.sameGrl = chkSS[4]->isChecked();
    o.from = cboFrChn->currentText();
    o.to = cboToChn->currentText();
    return o;
}

} // namespace edit

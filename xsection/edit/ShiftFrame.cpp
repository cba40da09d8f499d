/*
 * Builds the yellow "Shifting" group box, which stays hidden until open() is called. It holds the
 * side choice, the distance box and the Cancel and Shift buttons. Cancel only hides the frame.
 * Shift calls the shiftClicked callback when one is set. Each key typed into the distance box goes
 * through txtShiftKeyPress, and the code it returns replaces the key.
 */
#include "xsection/edit/ShiftFrame.h"

#include "core/clsOrvaneG2.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/WidgetEvents.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace edit {

ShiftFrame::ShiftFrame(QWidget* parent) : QGroupBox(QStringLiteral("Shifting"), parent) {
    setObjectName(QStringLiteral("fShift"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QGroupBox#fShift { background-color: #FFFFC0; }"));
    auto* l = new QGridLayout(this);
    optSLeft = new QRadioButton(QStringLiteral("Left Side"), this);
    optSRight = new QRadioButton(QStringLiteral("Right Side"), this);
    optSLeft->setChecked(true);
    txtShift = new QLineEdit(this);
    txtShift->setObjectName(QStringLiteral("txtShift"));
    txtShift->setAlignment(Qt::AlignCenter);
    cmdCancl = new QPushButton(QStringLiteral("Cancel"), this);
    cmdShift = new QPushButton(QStringLiteral("Shift"), this);
    // Neither button may become an auto-default button, so Enter in the distance box is left to
    // txtShiftKeyPress.
    for (QPushButton* b : {cmdCancl, cmdShift}) b->setAutoDefault(false);
    l->addWidget(optSLeft, 0, 0);
    l->addWidget(optSRight, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Shifting Distance :"), this), 1, 0, 1, 2);
    l->addWidget(txtShift, 2, 0, 1, 2);
    l->addWidget(cmdCancl, 3, 0);
    l->addWidget(cmdShift, 3, 1);
    // Hiding leaves the radio buttons and the distance untouched, so the next open() shows them as
    // they were left.
    connect(cmdCancl, &QPushButton::clicked, this, &QWidget::hide);
    connect(cmdShift, &QPushButton::clicked, this, [this] {
        if (shiftClicked) shiftClicked();
    });
    ui::WidgetEvents::on(txtShift)->keyPress = [this](int& k) { k = txtShiftKeyPress(k); };
    hide();
}

ShiftSide ShiftFrame::side() const {
    if (optSLeft->isChecked()) return ShiftSide::Left;
    if (optSRight->isChecked()) return ShiftSide::Right;
    // Reached only when neither radio button is checked; the constructor checks the left one.
    return ShiftSide::None;
}

void ShiftFrame::open() {
    show();
    raise();
    // The focus moves only while the window is on screen.
    if (window()->isVisible()) txtShift->setFocus();
}

int ShiftFrame::txtShiftKeyPress(int keyAscii) {
    // Enter moves the focus, but it is still passed on with the current text to G2().tXtN, whose
    // result is what the box receives.
    if (keyAscii == ui::key::Return && window()->isVisible()) cmdShift->setFocus();
    return G2().tXtN(keyAscii, txtShift->text());
}

} // namespace edit

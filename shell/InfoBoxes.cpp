/*
 * Builds, lays out and moves data through the four project-information line edits that a window
 * inherits. makeInfoBoxes must run before addInfoRows, info or setInfo, because those use the
 * pointers it sets.
 */
#include "shell/InfoBoxes.h"
#include "platform/widgets/Controls.h"

#include <QFormLayout>
#include <QLineEdit>

namespace shell {

void InfoBoxes::makeInfoBoxes(QWidget* owner) {
    // The boxes are made one after another, so their creation order is also the order in which
    // they first fall in the owner's tab order.
    txtWork = ui::makeLineEdit(owner, "txtWork", {});
    txtSubDiv = ui::makeLineEdit(owner, "txtSubDiv", {});
    txtDiv = ui::makeLineEdit(owner, "txtDiv", {});
    txtSurveyor = ui::makeLineEdit(owner, "txtSurveyor", {});
}

void InfoBoxes::addInfoRows(QFormLayout* form) const {
    // The label texts carry ampersand mnemonics; addRow with a text makes a label whose buddy is
    // the box, so Alt plus the letter focuses it.
    form->addRow("Name of &Work:", txtWork);
    form->addRow("Sub-&Division:", txtSubDiv);
    form->addRow("D&ivision:", txtDiv);
    form->addRow("Su&rveyor:", txtSurveyor);
}

ProjectInfo InfoBoxes::info() const {
    // The brace order follows ProjectInfo's member order: work, sub-division, division, surveyor.
    return {txtWork->text(), txtSubDiv->text(), txtDiv->text(), txtSurveyor->text()};
}

void InfoBoxes::setInfo(const ProjectInfo& info) {
    txtWork->setText(info.nameOfWork);
    txtSubDiv->setText(info.subDivision);
    txtDiv->setText(info.division);
    txtSurveyor->setText(info.surveyor);
}

} // namespace shell

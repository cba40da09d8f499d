/*
 * Builds the foot row of a window: a horizontal layout whose leading stretch pushes the given
 * buttons, in their order, to the right.
 */
#include "shell/ButtonRow.h"

#include <QAbstractButton>
#include <QHBoxLayout>

namespace shell {

void addButtonRow(QBoxLayout* box, std::initializer_list<QAbstractButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QAbstractButton* button : buttons) row->addWidget(button);
    box->addLayout(row);
}

} // namespace shell

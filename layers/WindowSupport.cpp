/*
 * Builds a framed row of buttons: a group box under the parent, laid out horizontally with the
 * given buttons in the order given.
 */
#include "layers/WindowSupport.h"

#include "platform/vb/Vb.h"
#include "platform/widgets/GridView.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace layers {

QGroupBox* buttonBar(QWidget* parent, std::initializer_list<QPushButton*> buttons) {
    auto* bar = new QGroupBox(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    for (QPushButton* b : buttons) {
        // The bar takes ownership of each button.
        b->setParent(bar);
        row->addWidget(b);
    }
    return bar;
}

} // namespace layers

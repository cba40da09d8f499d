#include "platform/widgets/Controls.h"

#include <QComboBox>
#include <QProgressBar>

namespace ui {

QComboBox* makeChainageBox(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    if (name) c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(10);
    return c;
}

QProgressBar* makeProgressBar(QWidget* parent, const char* name) {
    auto* bar = new QProgressBar(parent);
    if (name) bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setVisible(false);
    return bar;
}

} // namespace ui

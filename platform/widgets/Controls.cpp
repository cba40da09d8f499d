#include "platform/widgets/Controls.h"

#include "platform/vb/Vb.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

namespace ui {

QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void setBackground(QWidget* w, uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vb::toQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QComboBox* makeChainageBox(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    if (name) c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(10);
    return c;
}

void fillChainageBoxes(QComboBox* from, QComboBox* to, const QStringList& chainages) {
    for (QComboBox* c : {from, to}) {
        c->clear();
        c->addItems(chainages);
    }
    if (chainages.isEmpty()) return;
    from->setCurrentIndex(0);
    to->setCurrentIndex(int(chainages.size()) - 1);
}

QProgressBar* makeProgressBar(QWidget* parent, const char* name) {
    auto* bar = new QProgressBar(parent);
    if (name) bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setVisible(false);
    return bar;
}

} // namespace ui

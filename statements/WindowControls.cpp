#include "statements/WindowControls.h"

#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

namespace stmt {

QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QCheckBox* makeCheckBox(const QString& caption, const char* name, bool on, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
}

QComboBox* makeChainageBox(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(9);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

void setBackground(QWidget* w, uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vb::toQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

Progress barProgress(QProgressBar* bar) {
    return [bar](int percent) {
        if (bar->value() == percent) return;
        bar->setValue(percent);
        bar->repaint();
    };
}

} // namespace stmt

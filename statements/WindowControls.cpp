/*
 * Builds the statement windows' small controls. It provides a check box with its object name and
 * starting state, a chainage box narrowed to nine characters, and a progress callback that moves a
 * bar to the percent it is given.
 */
#include "statements/WindowControls.h"

#include "platform/widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>

namespace stmt {

QCheckBox* makeCheckBox(const QString& caption, const char* name, bool on, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
}

QComboBox* makeChainageBox(const char* name, QWidget* parent) {
    QComboBox* c = ui::makeChainageBox(parent, name);
    c->setMinimumContentsLength(9);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

Progress barProgress(QProgressBar* bar) {
    // The lambda keeps the raw bar pointer, so the bar must outlive every call of the returned
    // Progress.
    return [bar](int percent) {
        if (bar->value() == percent) return;
        bar->setValue(percent);
        bar->repaint();
    };
}

} // namespace stmt

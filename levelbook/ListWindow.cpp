/*
 * Builds the layout the book's list windows share: a bar of buttons pushed to the right by a
 * stretch, above a grid view that takes the rest of the height.
 */
#include "levelbook/ListWindow.h"

#include "platform/vb/Vb.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace levelbook {

ui::GridView* layOutListWindow(QWidget& window, ui::GridModel& grid, std::initializer_list<QPushButton*> buttons) {
    auto* l = new QVBoxLayout(&window);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    for (QPushButton* b : buttons) bar->addWidget(b);
    l->addLayout(bar);
    // Qt parenting gives the window both layouts and the view; the view is returned so the caller
    // can wire it.
    auto* view = new ui::GridView(grid, &window);
    view->setObjectName(QStringLiteral("MSFG"));
    view->setFontFamily(QStringLiteral("MS Sans Serif"));
    ui::fitColumns(*view);
    l->addWidget(view, 1);
    return view;
}

} // namespace levelbook

#include "levelbook/ListWindow.h"

#include "platform/vb/Vb.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace levelbook {

QPushButton* listButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    QFont f = b->font();
    f.setPointSizeF(9.75);
    b->setFont(f);
    b->setMinimumWidth(vb::twipsToPixels(1215));
    b->setAutoDefault(false);
    return b;
}

ui::GridView* layOutListWindow(QWidget& window, ui::GridModel& grid, std::initializer_list<QPushButton*> buttons) {
    auto* l = new QVBoxLayout(&window);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    for (QPushButton* b : buttons) bar->addWidget(b);
    l->addLayout(bar);
    auto* view = new ui::GridView(grid, &window);
    view->setObjectName(QStringLiteral("MSFG"));
    view->setFontFamily(QStringLiteral("MS Sans Serif"));
    ui::fitColumnsToHeadings(*view);
    l->addWidget(view, 1);
    return view;
}

} // namespace levelbook

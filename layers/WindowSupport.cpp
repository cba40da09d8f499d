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
        b->setParent(bar);
        row->addWidget(b);
    }
    return bar;
}

void fitColumns(ui::GridView& view, bool allRows) {
    ui::GridModel& g = view.model();
    QFont bold = view.gridFont();
    bold.setBold(true);
    const QFontMetrics plain(view.gridFont()), heading(bold);
    const int rows = allRows ? g.rows() : std::min(1, g.rows());
    for (int c = 0; c < g.cols(); ++c) {
        if (g.isColumnHidden(c)) continue;
        int pixels = 0;
        for (int r = 0; r < rows; ++r) {
            const QString t = g.text(r, c);
            if (t.isEmpty() || g.spanAt(r, c).col0 != g.spanAt(r, c).col1) continue;   // merged texts span columns
            pixels = std::max(pixels, (r == 0 ? heading : plain).horizontalAdvance(t) + 8);
        }
        const int twips = pixels * vb::TwipsPerPixel;
        const int now = g.colWidth(c) < 0 ? ui::GridModel::DefaultColWidth : g.colWidth(c);
        if (twips > now) g.setColWidth(c, twips);
    }
}

} // namespace layers

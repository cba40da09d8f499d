#include "tests/support/SmallScreen.h"

#include "platform/widgets/GridView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace testsupport {

bool expectWithinTheScreen(QWidget* window, QScrollArea* body) {
    for (int i = 0; i < 12; ++i) QApplication::processEvents();
    const QSize screen = window->screen()->availableGeometry().size();
    if (!body) body = window->findChild<QScrollArea*>();
    EXPECT_NE(body, nullptr) << "no scrolled body";
    if (!body) return false;
    const QSize controls = body->widget()->minimumSizeHint();
    const bool smaller = controls.width() > screen.width() || controls.height() > screen.height();
    EXPECT_LE(window->width(), screen.width());
    EXPECT_LE(window->height(), screen.height());
    EXPECT_GE(body->widget()->width(), controls.width());
    EXPECT_GE(body->widget()->height(), controls.height());
    EXPECT_EQ(body->horizontalScrollBar()->isVisible() || body->verticalScrollBar()->isVisible(), smaller)
        << "controls " << controls.width() << "x" << controls.height() << ", screen " << screen.width() << "x"
        << screen.height();
    return smaller;
}

QStringList cutCells(const ui::GridView& view) {
    QStringList cut;
    const ui::GridModel& g = view.model();
    const bool merging = g.mergeCells() != ui::GridModel::Merge::Never;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const QString text = g.text(r, c);
            if (g.isColumnHidden(c) || text.isEmpty()) continue;
            if (merging && g.spanAt(r, c).col0 != g.spanAt(r, c).col1) continue;
            const ui::CellStyle style = g.style(r, c);
            QFont f = view.gridFont();
            f.setPointSizeF(style.fontSize > 0 ? style.fontSize : g.fontSize());
            f.setBold(r < g.fixedRows() || style.bold);
            // The view leaves 5 of a column's pixels around its text.
            const int need = QFontMetrics(f).horizontalAdvance(text) + 5;
            const int has = view.colWidthPixels(c);
            if (has < need)
                cut << QStringLiteral("row %1 column %2 \"%3\" (%4 of %5 px)").arg(r).arg(c).arg(text).arg(has).arg(need);
        }
    return cut;
}

} // namespace testsupport

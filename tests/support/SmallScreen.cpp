#include "tests/support/SmallScreen.h"

#include "platform/widgets/GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

namespace {

// Each nested widget asks its parent for a new layout in a posted event of
// its own: enough rounds for the deepest nesting.
void settle() {
    for (int i = 0; i < 12; ++i) QApplication::processEvents();
}

// The scroll area ui::scrolledBody lays a window's controls in.
QScrollArea* scrolledBodyOf(QWidget* window) {
    if (auto* body = window->findChild<QScrollArea*>(QStringLiteral("scrolledBody"))) return body;
    return window->findChild<QScrollArea*>();
}

// The buttons of the window that lie outside it, or outside a frame around
// them, where no scrolling brings them into view.
QStringList buttonsOutOfReach(QWidget* window) {
    QStringList out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != window || b->size().isEmpty()) continue;
        QRect r = b->rect();
        for (QWidget* w = b; w != window; w = w->parentWidget()) {
            r.translate(w->pos());
            QWidget* around = w->parentWidget();
            if (!around->rect().contains(r)) {
                out << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 outside %7 (%8x%9)")
                           .arg(b->objectName(), b->text())
                           .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                           .arg(QString::fromLatin1(around->metaObject()->className()))
                           .arg(around->width()).arg(around->height());
                break;
            }
            // Inside a scroll area's contents, scrolling brings it into view.
            QWidget* viewport = around->parentWidget();
            const auto* area = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
            if (area && area->viewport() == viewport) break;
        }
    }
    return out;
}

} // namespace

bool expectWithinTheScreen(QWidget* window, QScrollArea* body) {
    settle();
    const QSize screen = window->screen()->availableGeometry().size();
    if (!body) body = scrolledBodyOf(window);
    EXPECT_NE(body, nullptr) << "no scrolled body";
    if (!body) return false;
    // What the controls need: with texts wrapped in lines, their height at the body's width.
    const QWidget* controlsOn = body->widget();
    QSize controls = controlsOn->minimumSizeHint();
    if (controlsOn->hasHeightForWidth())
        controls.setHeight(std::max(controls.height(), controlsOn->heightForWidth(controlsOn->width())));
    EXPECT_LE(window->width(), screen.width());
    EXPECT_LE(window->height(), screen.height());
    EXPECT_GE(body->widget()->width(), controls.width());
    EXPECT_GE(body->widget()->height(), controls.height());
    // The room the body has at most: the screen less what the window shows
    // around it (a menu bar); less a title bar and borders too, the room it
    // has at least.
    const QSize room = screen - (window->size() - body->size());
    const QSize usual = room - QSize(40, 60);
    const bool beyond = controls.width() > room.width() || controls.height() > room.height();
    const bool within = controls.width() <= usual.width() && controls.height() <= usual.height();
    const bool scrolls = body->horizontalScrollBar()->isVisible() || body->verticalScrollBar()->isVisible();
    const auto sizes = [&] {
        return QStringLiteral("controls %1x%2, room %3x%4, window %5x%6")
            .arg(controls.width()).arg(controls.height()).arg(room.width()).arg(room.height())
            .arg(window->width()).arg(window->height())
            .toStdString();
    };
    if (beyond) {
        EXPECT_TRUE(scrolls) << "the controls need more than the screen has: " << sizes();
    }
    if (within) {
        EXPECT_FALSE(scrolls) << "the screen has the room the controls need: " << sizes();
    }
    return scrolls;
}

bool expectFitsTheScreen(QWidget* window) {
    settle();
    // A screen's size at a text scale is rounded down (1280 / 1.5 = 853.3
    // is given as 853): a window may reach into that last part of a pixel.
    const QRect screen = window->screen()->availableGeometry().adjusted(0, 0, 1, 1);
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame))
        << "the window at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " on a screen of " << screen.width() - 1 << "x" << screen.height() - 1;
    EXPECT_EQ(buttonsOutOfReach(window), QStringList());
    QScrollArea* body = window->findChild<QScrollArea*>(QStringLiteral("scrolledBody"));
    if (body) return expectWithinTheScreen(window, body);
    // Without a scrolled body the window is at least as large as its controls need.
    const QSize least = window->minimumSizeHint();
    if (least.isValid()) {
        EXPECT_GE(window->width(), least.width()) << "the controls are squeezed";
        EXPECT_GE(window->height(), least.height()) << "the controls are squeezed";
    }
    return false;
}

QStringList cutTexts(QWidget* top) {
    QStringList cut;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() == 0) continue;
        QString text;
        int need = 0, has = w->width();
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = b->text();
            need = b->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 6;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
            need = b->minimumSizeHint().width();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored || l->wordWrap()) continue;
            text = l->text();
            need = l->minimumSizeHint().width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            need = g->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 6;
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            text = e->text();
            need = e->fontMetrics().horizontalAdvance(text);
            has = e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 4;
        }
        if (!text.isEmpty() && has < need) cut << QString("%1 (%2 of %3 px)").arg(text).arg(has).arg(need);
    }
    return cut;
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

bool onA1280x800Screen() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s && (QSizeF(s->geometry().size()) * s->devicePixelRatio()).toSize() == QSize(1280, 800);
}

} // namespace testsupport

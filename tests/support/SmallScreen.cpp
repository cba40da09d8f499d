#include "tests/support/SmallScreen.h"

#include <QApplication>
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

} // namespace testsupport

// LostFocus comes when the focus moves to another control of the window, not
// when the window itself loses the focus (another window made active, or the
// window closing while its handlers are being torn down).
#include "platform/widgets/WidgetEvents.h"
#include "tests/support/UserKeys.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

TEST(WidgetEvents, LostFocusOnlyWhenTheFocusMovesWithinTheWindow) {
    int lost = 0;
    auto first = std::make_unique<QDialog>();
    auto* box = new QLineEdit(first.get());
    auto* next = new QLineEdit(first.get());
    auto* layout = new QVBoxLayout(first.get());
    layout->addWidget(box);
    layout->addWidget(next);
    ui::WidgetEvents::on(box)->lostFocus = [&] { ++lost; };

    testsupport::UserKeys keys(first.get());
    keys.type(box, "1");
    keys.press(box, Qt::Key_Tab);
    EXPECT_EQ(lost, 1);

    // Another window made active: the box keeps its place as the window's focus.
    box->setFocus();
    QDialog other;
    testsupport::activate(&other);
    EXPECT_EQ(lost, 1);

    // The window closed and destroyed with the focus in the box.
    testsupport::activate(first.get());
    box->setFocus();
    first.reset();
    EXPECT_EQ(lost, 1);
}

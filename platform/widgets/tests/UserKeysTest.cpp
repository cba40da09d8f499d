// The test support's key presses go the way a user's keys go: through the
// default button of a dialog and the window's shortcuts, to the focused control.
#include "tests/support/UserKeys.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(UserKeys, EnterPressesTheDefaultButtonAndShortcutsFire) {
    QDialog dlg;
    auto* box = new QLineEdit(&dlg);
    auto* other = new QLineEdit(&dlg);
    auto* ok = new QPushButton("OK", &dlg);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(box);
    layout->addWidget(other);
    layout->addWidget(ok);
    ok->setDefault(true);
    int clicks = 0, f5 = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    auto* sc = new QShortcut(QKeySequence(Qt::Key_F5), &dlg);
    QObject::connect(sc, &QShortcut::activated, [&] { ++f5; });

    testsupport::UserKeys keys(&dlg);
    keys.type(box, "12.5");
    EXPECT_EQ(box->text(), "12.5");
    keys.press(box, Qt::Key_Tab);
    EXPECT_EQ(testsupport::UserKeys::focus(), other);
    keys.press(other, Qt::Key_F5);
    EXPECT_EQ(f5, 1);
    keys.press(box, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);

    // A button that is no default takes no Enter from a box.
    ok->setDefault(false);
    ok->setAutoDefault(false);
    keys.press(box, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

// A control the user cannot reach takes no key: a press on a hidden or
// disabled button fails the test and clicks nothing.
TEST(UserKeys, AControlTheUserCannotReachIsNoPress) {
    QDialog dlg;
    auto* shown = new QPushButton("Shown", &dlg);
    auto* hidden = new QPushButton("Hidden", &dlg);
    auto* disabled = new QPushButton("Disabled", &dlg);
    auto* layout = new QVBoxLayout(&dlg);
    for (QPushButton* b : {shown, hidden, disabled}) layout->addWidget(b);
    hidden->hide();
    disabled->setEnabled(false);
    int clicks = 0;
    for (QPushButton* b : {shown, hidden, disabled}) QObject::connect(b, &QPushButton::clicked, [&] { ++clicks; });

    testsupport::UserKeys keys(&dlg);
    EXPECT_NONFATAL_FAILURE(keys.press(hidden, Qt::Key_Space), "\"Hidden\" is hidden");
    EXPECT_NONFATAL_FAILURE(keys.press(disabled, Qt::Key_Space), "\"Disabled\" is disabled");
    EXPECT_EQ(clicks, 0);
    keys.press(shown, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
}

#pragma once
// Alt+letter of a button's caption ("&Edit"), pressed as a user presses it. The
// button is clicked as Qt clicks a button from its access key: shown pressed for
// a moment, then clicked, so the click has happened when this returns.
#include "tests/support/UserKeys.h"

#include <QTest>

namespace testsupport {

inline void pressAccessKey(UserKeys& keys, QWidget* control, Qt::Key letter) {
    keys.press(control, letter, Qt::AltModifier);
    QTest::qWait(250);   // the button's animated click
}

} // namespace testsupport

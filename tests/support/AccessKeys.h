#pragma once
// A key that is a button's shortcut (its access key Alt+letter of "&Edit", or
// a key set as its shortcut, as Esc on Cancel), pressed as a user presses it.
// Qt clicks such a button as it does a button clicked from the keyboard: shown
// pressed for a moment, then clicked; these return once the click happened.
#include "tests/support/UserKeys.h"

#include <QTest>

namespace testsupport {

inline void pressButtonShortcut(UserKeys& keys, QWidget* control, Qt::Key key,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    keys.press(control, key, modifiers);
    QTest::qWait(250);   // the button's animated click
}

inline void pressAccessKey(UserKeys& keys, QWidget* control, Qt::Key letter) {
    pressButtonShortcut(keys, control, letter, Qt::AltModifier);
}

} // namespace testsupport

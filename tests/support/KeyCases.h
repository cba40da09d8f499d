#pragma once
// A window's key rules as a table: each case opens a fresh window, brings it
// into a state (edit mode, a frame shown ...), presses one key on one control
// as a user does (UserKeys) and checks what the window did.
//
//   testsupport::runKeyCases<frmPlan>([&] { return std::make_unique<frmPlan>(db(), state); }, {
//       {"Esc in the grid in edit mode is Cancel", editMode, grid, Qt::Key_Escape, {}, viewMode},
//   });
#include "tests/support/UserKeys.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testsupport {

template <class W>
struct KeyCase {
    const char* what;
    std::function<void(W&)> before;        // the state the key is pressed in (may be empty)
    std::function<QWidget*(W&)> control;   // the control that has the focus
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<void(W&)> expect;        // what the window did
};

template <class W, class Open>
void runKeyCases(Open open, const std::vector<KeyCase<W>>& cases) {
    for (const KeyCase<W>& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<W> w = open();
        UserKeys keys(w.get());
        if (c.before) c.before(*w);
        keys.press(c.control(*w), c.key, c.modifiers);
        c.expect(*w);
    }
}

// Common expectations.
template <class W>
std::function<void(W&)> closes() {
    return [](W& w) { EXPECT_FALSE(w.isVisible()) << "the window should have closed"; };
}
template <class W>
std::function<void(W&)> staysOpen() {
    return [](W& w) { EXPECT_TRUE(w.isVisible()) << "the window should still be open"; };
}

} // namespace testsupport

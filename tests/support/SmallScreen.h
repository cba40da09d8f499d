#pragma once
// A window whose controls lie on ui::scrolledBody, on the test platform's
// screen (smaller at a large text scale).
#include <QWidget>

class QScrollArea;

namespace testsupport {

// Checks, for a shown window (`body` is the scroll area of its controls; by
// default the window's first), that the window lies within the screen, that
// its controls keep the size they need, and that a scroll bar shows exactly
// when the screen is smaller than the controls. Returns whether it is.
bool expectWithinTheScreen(QWidget* window, QScrollArea* body = nullptr);

} // namespace testsupport

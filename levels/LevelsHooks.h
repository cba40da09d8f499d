#pragma once
// What the grade-line, drain and level-list windows open of other parts of the
// program, set by the wiring: the help window (F1 in the grade-line grid) and
// the level book's field-book review ("Orginal FB" of the level list). A hook
// left unset is not offered: its key does nothing and its button is disabled.
#include <functional>

class QWidget;

namespace levels {

struct Hooks {
    // Shows a help page modally (page 2: the grade-line help).
    std::function<void(int page, QWidget* parent)> openHelp;
    // Shows the level book's field-book review modally.
    std::function<void(QWidget* parent)> openFieldBookReview;
};

// The hooks in use (one set for the program).
Hooks& hooks();

} // namespace levels

#pragma once
// How the rest of the program reaches the level windows: one open function per
// entry point (the main window's items, the L-section's grade-line and drain
// buttons), and the hooks the wiring sets where a level window opens another
// part of the program: the help window (F1 in the grade-line grid) and the
// level book's field-book review ("Orginal FB" of the level list). A hook left
// unset is not offered: its key does nothing and its button is disabled.
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <functional>

class QWidget;

namespace levels {

struct LSectLink;

struct Hooks {
    // Shows a help page modally (page 2: the grade-line help).
    std::function<void(int page, QWidget* parent)> openHelp;
    // Shows the level book's field-book review modally.
    std::function<void(QWidget* parent)> openFieldBookReview;
};
// The hooks in use (one set for the program).
Hooks& hooks();

// Opens the level list modally (the main window's "&Field Book").
void openLevelList(QWidget* parent, db::Database& db, MainState& main);
// Opens the table of minimum vertical-curve lengths modally ("&IRC Tables").
void openMinCurveTable(QWidget* parent);
// Opens the grade-line window modally; true when levels of sections were stored.
bool openGradeLine(QWidget* parent, db::Database& db, MainState& main, const LSectLink* link = nullptr);
// Opens the drain window modally; true when invert levels of sections were stored.
bool openDrain(QWidget* parent, db::Database& db, MainState& main, const LSectLink* link = nullptr);

} // namespace levels

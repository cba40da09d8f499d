#pragma once
// How the rest of the program reaches the level book's windows: one open
// function per entry point, and the hooks the wiring sets where a book reaches
// the main window.
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <QString>
#include <functional>

class QWidget;

namespace levelbook {

// Set by the wiring while the main window lives; a hook left unset does
// nothing when its moment comes.
struct Hooks {
    // Refills the main window's chainage list from the stored sections (after
    // the books were carried into the sections).
    std::function<void()> refreshChainages;
    // Makes item `index` of the main window's chainage list current and loads
    // that chainage (a double-click on a book line).
    std::function<void(int index)> openChainage;
    // Shows the level book's help page (F1 in a book) over `parent`.
    std::function<void(QWidget* parent)> openHelp;
};
// The hooks in use (one set for the program).
Hooks& hooks();

// Opens the level book modally at a chainage ("--" for none): the main
// window's "Field Book" and F11 of the section grid.
void openLevelBook(QWidget* parent, db::Database& d, MainState& main, const QString& chainage);

// Opens the review of the project's saved ground-level book modally (the
// level list's "Orginal FB").
void openFieldBookReview(QWidget* parent, db::Database& d, const QString& projectFolder);

} // namespace levelbook

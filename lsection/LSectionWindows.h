#pragma once
// How the rest of the program reaches the L-section window: its open function
// (the main window's "L-Section" button) and the hooks the wiring sets where
// the window reads the main window beyond MainState.
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <QString>
#include <functional>

class QWidget;

namespace lsection {

struct Hooks {
    // The chainage of the section in the main window's editor (txtChn), which
    // the preview's sheet names. Set by the wiring; the preview names no
    // section while this is unset.
    std::function<QString()> sectionChainage;
};
// The hooks in use (one set for the program).
Hooks& hooks();

// Opens the L-section window modally; true when levels of sections were
// stored while it was open (the section shown elsewhere is then out of date).
bool openLSect(QWidget* parent, db::Database& db, MainState& main);

} // namespace lsection

#pragma once
// How the rest of the program reaches the tabular data views: one open function
// per entry point. The views reach no other module's window, so the module has
// no hooks.
#include "core/MainState.h"
#include "platform/db/Database.h"

class QWidget;

namespace views {

// Shows "Road Widths information" modally over `parent` (the main window's
// "Road &Widths").
void openWidths(QWidget* parent, db::Database& db, MainState& main);
// Shows the section parameter table modally over `parent` ("Records" of
// "Record Alternations").
void openParameterTable(QWidget* parent, db::Database& db, MainState& main);
// Shows the stratum-wise data entry on tabbed grids modally over `parent`
// ("Stratawise &Dataentry").
void openStrata(QWidget* parent, const MainState& main);
// Shows the stratum-wise data entry in one wide grid modally over `parent`
// ("Stratawise &Grid").
void openStrata2(QWidget* parent, const MainState& main);

} // namespace views

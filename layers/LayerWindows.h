#pragma once
// How the rest of the program reaches the layer windows: one open function per
// entry point (the main window's items and Layer button, the earthwork
// statement's "&Layer", the plan window's "&GIS", "Record Alternations"'
// Layer button), and the upgrade of an older file's road-detail table that
// runs before any of them reads it. The layer windows reach no other module's
// window, so the module has no hooks.
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <QString>

class QWidget;

namespace layers {

// The layer editor's chainage text for list mode: one set of rows written to
// every chainage of a list.
inline const QString kAllChainages = QStringLiteral("All");

// Opens the layer editor modally for a chainage text, or for kAllChainages
// (list mode). True when an Apply wrote layer rows before the window closed.
bool openLayerEditor(QWidget* parent, db::Database& db, const QString& chainageOrAll);
// Opens the laying chart modally (the main window's "&Laying Chart").
void openLayingChart(QWidget* parent, db::Database& db, MainState& main);
// Opens the crust cases modally.
void openCrustCases(QWidget* parent, db::Database& db, MainState& main);
// Opens the layer statement modally (the earthwork statement's "&Layer").
void openLayerStatement(QWidget* parent, db::Database& db, MainState& main);
// Opens the road details register modally (the plan window's "&GIS").
void openRoadDetails(QWidget* parent, db::Database& db, MainState& main);

// What an older file lacked and was given.
struct OthrUpgrade {
    bool addedIndex = false;   // index "Chn" on chn
    bool addedWidt = false;    // field Widt, single precision
};
// Adds to table Othr of `d` the index "Chn" and the field "Widt" when either
// is missing (names matched ignoring case), in one transaction.
OthrUpgrade upgradeOthr(db::Database& d);
// Run when a project has been opened, before any window reads Othr: upgrades
// the open project's table and opens the shared Othr recordset again when its
// definition changed. A failure is shown; the project stays open.
void upgradeOpenProject();

} // namespace layers

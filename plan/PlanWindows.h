#pragma once
// How the rest of the program reaches the plan's windows: one open function
// per entry point of the main window, and the hooks the wiring sets where a
// plan window needs another module (the road-details register, the upgrade of
// older road-detail tables, the road template of the section editor).
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <QString>
#include <functional>

class QWidget;

namespace plan {

// The carriageway of the section editor's road template, as the horizontal-
// curve window reads it each time it comes to the front.
struct CarriagewayTemplate {
    bool chkMirror = true;    // "Mirror": the right side equals the left
    QString txtCamWt[2];      // carriageway widths left and right, m
    QString txtCrgCam0;       // camber of the left carriageway, %
};

// Set by the wiring while the main window lives.
struct Hooks {
    // Runs before the plan window loads its tables: brings an older road-
    // detail table up to date (its index "Chn" and its field Widt); while
    // unset the table is read as it is.
    std::function<void(db::Database&)> prepareRoadDetails;
    // The road-details register, modal over `parent` ("&GIS" of the plan
    // window; the button is disabled while this is unset).
    std::function<void(QWidget* parent)> openRoadDetails;
    // The section editor's road template; the horizontal-curve window leaves
    // its width and camber boxes alone while this is unset.
    std::function<CarriagewayTemplate()> carriageway;
};
// The hooks in use (one set for the program).
Hooks& hooks();

// The plan window's design speed and radius as it opens; the horizontal-curve
// window gives them to the curves it adds to the register.
inline const QString kDesignSpeed = QStringLiteral("60");
inline const QString kDesignRadius = QStringLiteral("100");

// "&Plan" (F4): the plan window, modal over the main window.
void openPlan(QWidget* parent, db::Database& project, MainState& main);
// "&Hor. Curve": the horizontal-curve window, modal.
void openHorCurve(QWidget* parent, db::Database& project, MainState& main);
// "&Design Tables": the design tables; from the main window not modal (the
// window deletes itself when closed), from the plan's windows modal.
void openDesignTables(QWidget* parent, bool modal);

} // namespace plan

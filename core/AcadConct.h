#pragma once
// The shared connection of the drawing windows to the drawing application:
// the application, the project drawing in use and its model space.
#include <QString>
#include <functional>

namespace cad {
class Application;
class Document;
class ModelSpace;
} // namespace cad

// Set only by AcadConct (and AcadConctCurrent); null until the first connection.
extern cad::Application* AcadApp;
extern cad::Document* AcadDoc;
extern cad::ModelSpace* AcadMS;

// Makes the drawing `name` (a base name: "Road", "LRod", "TotStn") of the
// project folder the current drawing: the drawing already open is taken as it
// is in memory, otherwise its ".dxf" file is read. Sets AcadApp, AcadDoc and
// AcadMS and makes the application visible. A drawing that cannot be opened is
// reported with the legacy message ("Road.dxf drawing file is not found in the
// specific project directory"), AcadDoc and AcadMS keep what they held, and
// the result is false: callers stop instead of drawing into another drawing.
// Once the project's folder left its place, a drawing not yet open is not
// read from the path (another project's may be there now): refused with
// MdlRoad::LeftPlaceMessage ("the drawing 'Road.dxf' was not opened from
// there"), nothing opened and the result false.
bool AcadConct(const QString& name, const QString& projectFolder);
// The same in the folder of the open project: the installed provider's
// folder (the main window's), which becomes PrjPath, else PrjPath as it is.
bool AcadConct(const QString& name);
void setAcadProjectFolderProvider(std::function<QString()> provider);

// Binds AcadApp, AcadDoc and AcadMS to the drawing current in the application
// (an empty new drawing when none is open), opening nothing.
bool AcadConctCurrent();

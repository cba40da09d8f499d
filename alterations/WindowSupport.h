#pragma once
// What the alteration and table windows share: the From and To chainage
// boxes and running a command's outcome on the open project. The hooks the
// wiring sets are in the module's face, alterations/AlterationWindows.h.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"
#include "platform/db/Database.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class MainState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QWidget;

namespace ui {
class GridView;
}

namespace alter {

// The alteration windows change stored sections, so they do not open while
// the main window edits one: "Current C/S is not saved, 1st save it" is shown
// and true returned.
bool refusedWhileEditing(const MainState& main);

// The chainage list entries of the project (MdlRoad::FillChn).
// An empty project shows "There is no Data Entry..." and gives nothing; a
// failure shows its description and gives nothing.
std::optional<QStringList> rangeChoices(db::Database& db);
// The "Chainages" frame: "Take All Chainages" above the From and To labels
// and boxes (cboFrChn and cboToChn), each box with its tip.
struct RangeFrame {
    QGroupBox* frame;
    QCheckBox* takeAll;
    QLabel* lblFrom;
    QLabel* lblTo;
    QComboBox* from;
    QComboBox* to;
};
RangeFrame makeRangeFrame(QWidget* parent);

// Fills both boxes with the entries, From on the first and To on the last;
// without entries the boxes stay as they were.
void fillRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to);
// Fills the boxes again after chainage texts may have changed, keeping a
// chosen text that is still listed; says nothing when there are none.
void renewRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to);
// The range the boxes and "Take All Chainages" give.
RangeChoice rangeOf(const QCheckBox* takeAll, const QComboBox* from, const QComboBox* to);

// Runs a command's outcome: a refusal shows its message (none when empty);
// otherwise the plan is stored in one transaction, `bar` (when given) showing
// its progress, and then the message is shown. A failure
// shows its description and stores nothing. True when the plan was stored.
bool carryOut(db::Database& db, const Outcome& outcome, QProgressBar* bar = nullptr, bool showMessage = true);

// Reads the project's sections (with or without their readings); a failure
// shows its description and gives nothing.
std::optional<std::vector<Section>> readSections(db::Database& db, bool withReadings);

// The character a key typed into a text box gives its key filter: a
// printable character or Backspace (8); 0 for keys the filter leaves alone
// (movement, Delete, Tab, Enter, shortcuts such as paste).
int typedCharacter(const QKeyEvent& key);

// Widens the columns whose heading in a fixed row (one not merged with its
// neighbours) would not show whole in the grid's font.
void fitHeadings(ui::GridView& view);

} // namespace alter

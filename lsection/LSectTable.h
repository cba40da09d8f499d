#pragma once
// The L-section table of frmLSect (grid MSFGS): one row per chainage of a
// range with its ground and formation level, bank height or cutting depth,
// the distance from the previous row and ten side levels taken from the
// section's readings; the columns the side-line options show, the crust
// columns, and the comma-separated export of what the grid shows.
#include "core/Records.h"
#include "core/StatementRange.h"
#include "lsection/LSectOptions.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Texts.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace lsection {

// The table reads of a section its chainage, centre levels (an empty one is
// no value) and carriageway half widths (an empty one is 0); of its readings
// the side, offset, levels (an empty one is 0) and remark ("12" drain, "4"
// carriageway end).

// The readings of one chainage text, in any order.
using ReadingsOf = std::function<std::vector<store::CSectRow>(const QString& chn)>;

// Headings (bold, centred) and widths; one empty data row numbered 1.
void layoutTable(ui::GridModel& g);

struct ShowOutcome {
    bool shown = false;
    QString message;              // why the table was not rebuilt
    QString lblMn, lblMx, txtDtm; // lowest and highest level, datum (when shown)
};

// "Show": rebuilds the table from the sections of a range (in chainage
// order). Of a run of repeated chainages (02-540, 02-540X) only the last row
// is shown. A range without sections, or whose levels are all 0, leaves the
// grid and the boxes as they were and says why. `progress` gets a percentage.
ShowOutcome showTable(ui::GridModel& g, const std::vector<store::LSectRow>& rows, const ReadingsOf& readingsOf,
                      const std::function<void(int)>& progress = {});

inline const QString& kNoDataEntry = ui::text::kNoDataEntry;
inline const QString kAllLevelsZero =
    QStringLiteral("Every ground and formation level of this range is 0: there is no level to show or draw.");

// A side-line option ticked or unticked: its two columns shown (830 twips)
// or hidden (1 twip).
void showSideColumns(ui::GridModel& g, Side side, bool on);

// "Crust Line" ticked: the crust columns become the carriageway-end levels
// less the thickness answered (empty or not a number: 0), rounded to 0.005;
// a row without a carriageway-end level shows "--".
void fillCrust(ui::GridModel& g, const QString& thicknessAnswer);
inline const QString kCrustPrompt = QStringLiteral("Enter Crust Thickness");
inline const QString kCrustTitle = QStringLiteral("Crust Thickness");
inline const QString kCrustDefault = QStringLiteral("0.3");

// The export file: the project folder, "DrainLSect", From, "TO", To and
// ".csv", From and To being the chainage characters of the statement range.
QString exportPath(const QString& projectFolder, const core::ChainageRange& statementRange);
// Writes the name of work and every grid row (the columns the grid shows,
// each followed by a comma) and returns the message to show. A file that
// cannot be written raises vb::Error.
QString exportTable(const ui::GridModel& g, const QString& projectFolder, const QString& nameOfWork,
                    const core::ChainageRange& statementRange);

} // namespace lsection

#pragma once
// The earthwork statement of a chainage range: chainage by chainage, from the
// areas stored with each section, the cutting, filling, gutter and
// camber-correction quantities by average end areas, into the statement grid
// MSFGS, whose last row holds the totals.
#include "platform/ui/BatchProgress.h"
#include "core/StatementRange.h"
#include "platform/ui/GridModel.h"
#include "statements/StoredSection.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace stmt {

struct StatementOptions {
    QString cboDigit = QStringLiteral("2"); // "Number of Digits for Area"
    bool chkCutArea = false;     // "Cutting w/o Gutter Area"
    bool chkSkip = false;        // "Skip Null Cross Section"
    bool chkCamberCorr = false;  // "with Camber Correction"
    bool chkImagine = false;     // "Create Imaginery C/S"
    int kmDigits = 2;            // kilometre digits of chainage texts (imaginary sections)
};

struct StatementTotals {
    double cut = 0, fill = 0, gutter = 0, camber = 0;
};

struct StatementOutcome {
    enum class Result {
        Done,    // the grid holds the statement
        NoRows,  // the range holds no section: nothing changed, nothing to say
        Failed,  // the grid is as it was before the run; show `message`
    };
    Result result = Result::NoRows;
    QString message;
    StatementTotals totals;
    // Captions of lblFQ(0) to lblFQ(3): "Filling Qty:", "Cutting W/o Gutter:",
    // "Gutter Qty:", "Cutting With Gutter:".
    std::array<QString, 4> lblFQ;
    // The export boxes "Cutting Qty.", "Filling Qty." and "Gutter Qty.".
    bool chkCut = false, chkFill = false, chkGutter = false;
};

using ui::Progress;

// Computes the statement of `range` (the LSect rows from From to To in
// chainage order, each with its readings) into `MSFGS`, laid out by
// layStatementGrid. The grid is hidden while it is filled and shown again at
// the end, also after a failure, which puts back what the grid held before.
// Totals are kept in double precision.
StatementOutcome computeStatement(ui::GridModel& MSFGS, const std::vector<StoredSection>& range,
                                  const StatementOptions& options, const Progress& progress = {});
// The same over sections handed out one at a time (two are held at once). A
// failure of the source puts back what the grid held and is raised again.
StatementOutcome computeStatement(ui::GridModel& MSFGS, const SectionSource& range,
                                  const StatementOptions& options, const Progress& progress = {});

// The statement grid with what the window knows about it: whether it holds a
// complete statement (the Total row can be read) and its totals.
class EarthworkStatement {
public:
    EarthworkStatement();

    ui::GridModel MSFGS;

    // The Show command: computes the statement and, when it is done, writes
    // sst.zq1 in `projectFolder` (unless empty) with the range texts as typed.
    StatementOutcome show(const core::ChainageRange& range, const std::vector<StoredSection>& rows,
                          const StatementOptions& options, const QString& projectFolder,
                          const Progress& progress = {});
    // The same over the sections as a source hands them out.
    StatementOutcome show(const core::ChainageRange& range, const SectionSource& rows,
                          const StatementOptions& options, const QString& projectFolder,
                          const Progress& progress = {});
    // Ctrl+Enter on Show: the 27-column side layout; the statement is gone.
    void sideLayout();
    // Lays the standard 23 columns out again (the window's load).
    void standardLayout();

    // A complete statement stands in the grid: its last row is the Total row.
    bool valid() const { return valid_; }
    const StatementTotals& totals() const { return totals_; }
    // Chainage rows of the statement (imaginary rows included).
    int chainageRows() const { return valid_ ? MSFGS.rows() - 2 : 0; }
    // A text of the Total row ("" while the statement is not valid).
    QString total(int col) const;

private:
    template <class Rows>
    StatementOutcome showRows(const core::ChainageRange& range, const Rows& rows, bool any,
                              const StatementOptions& options, const QString& projectFolder,
                              const Progress& progress);

    bool valid_ = false;
    StatementTotals totals_;
};

} // namespace stmt

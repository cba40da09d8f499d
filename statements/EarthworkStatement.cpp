/*
 * Builds the earthwork statement row by row into the statement grid. computeStatement wraps a
 * vector or a pull source in a `next` callable, and compute snapshots and hides the grid before
 * Run walks the sections. Run writes one row per processed section from its stored areas and from
 * what it carried over from the previous processed section. Quantities are mean areas times
 * distance, and they are summed into the totals that finish writes as the Total row and as outcome
 * captions. EarthworkStatement::show relays the grid when needed and records validity and totals
 * from the outcome.
 */
#include "statements/EarthworkStatement.h"

#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "statements/StatementGrid.h"
#include "statements/StatementStore.h"
#include "statements/StatementSteps.h"

#include <cmath>

namespace stmt {
namespace {

// Shown where a cell has no value; a camber text equal to it also means the camber area counts as
// zero.
const QString kNil = QStringLiteral("--");

// What one run carries from one processed section to the next.
struct Carried {
    bool any = false;         // a section has been processed
    double chainage = 0;      // metres
    double cutArea = 0;       // as shown in the Ct.Area cell
    // Carried rounded as it was used, so the next mean pairs like with like: a fill sum of 12.3456
    // is carried as 12.346.
    double fillArea = 0;      // stored sum to 0.001
    // Carried to 0.01, while the current gutter sum enters the mean rounded to 0.001.
    double gutterArea = 0;    // stored sum to 0.01
    // Zero when camber correction is off or the camber text was kNil.
    double camberArea = 0;
};

// Clears both text and style of each cell, so a row reused after a skipped null section, or the
// Total row, starts blank.
void emptyRow(ui::GridModel& g, int r) {
    for (int c = 0; c < g.cols(); ++c) {
        g.setText(r, c, QString());
        g.setStyle(r, c, ui::CellStyle{});
    }
}

// Holds one computation's state: the grid, the options, the area digits, what is carried, the
// totals and the imaginary-section stepper; compute builds one per call.
class Run {
public:
    // Area digits are worked out once from cboDigit; means are written with one digit more.
    Run(ui::GridModel& g, const StatementOptions& o) : g_(g), o_(o), digits_(areaDigits(o.cboDigit)) {}

    // `next` gives the sections in order (nothing after the last), each valid
    // until the call after the one that gave it; there are `count` of them.
    template <class Next>
    StatementOutcome operator()(Next next, size_t count, const Progress& progress) {
        // Setting rows to 1 and then 2 drops any earlier statement and leaves a single blank data
        // row; the reservation allows twice the section count plus two rows.
        g_.setRows(1);
        g_.reserveRows(int(count) * 2 + 2);
        g_.setRows(2);
        g_.setRow(1);
        // Each section is read with the one after it, because it is processed only when nothing
        // follows or isSupersededBy says the next one does not replace it.
        const StoredSection* s = next();
        for (size_t i = 0; s; ++i) {
            const StoredSection* after = next();
            if (!after || !isSupersededBy(*s, *after)) {
                section(*s);
                // Progress counts positions in the sequence, including superseded ones: with count
                // 4, i = 1 reports 50.
                if (progress) progress(int(double(i + 1) * 100.0 / double(count)));
            }
            s = after;
        }
        return finish();
    }

private:
    // One processed section, written into the grid's last row.
    void section(const StoredSection& s) {
        const store::LSectRow& row = s.row;
        // The section always writes the grid's last row, since each processed section appends a
        // new empty row after itself.
        const int r = g_.rows() - 1;
        if (leftOver_) emptyRow(g_, r); // a null section left out wrote here; a row added is empty
        leftOver_ = false;
        // The row number serves as the serial, so a row reused after a skipped null section keeps
        // that number.
        g_.setText(r, sc::Index, vb::CStr(r));
        g_.setText(r, sc::Chn, row.chn);
        g_.setText(r, sc::Grl, vb::CStr(row.Grl.value_or(0)));
        g_.setText(r, sc::Frl, vb::CStr(row.FRL.value_or(0)));
        if (row.Grl && row.FRL) {
            // A positive difference is embankment height and a negative one is cutting depth: FRL
            // 101.2 over GRL 100.5 gives 0.70 in HtEmb and kNil in DtCut; equal levels give kNil
            // in both.
            const double d = *row.FRL - *row.Grl;
            g_.setText(r, sc::HtEmb, d > 0 ? vb::Format(d, u"0.00#") : kNil);
            g_.setText(r, sc::DtCut, d < 0 ? vb::Format(std::fabs(d), u"#0.00#") : kNil);
        } else {
            g_.setText(r, sc::HtEmb, kNil);
            g_.setText(r, sc::DtCut, kNil);
        }

        const double cutSum = row.LcA + row.RcA;
        const double fillSum = row.LfA + row.RfA;
        const double gutterSum = row.LgA + row.RgA;
        g_.setText(r, sc::CtArea, nilOrRounded(cutSum, digits_));
        g_.setText(r, sc::FlArea, nilOrRounded(fillSum, digits_));
        g_.setText(r, sc::LGut, nilOrRounded(row.LgA, digits_));
        g_.setText(r, sc::RGut, nilOrRounded(row.RgA, digits_));
        g_.setText(r, sc::TotGut, nilOrRounded(gutterSum, digits_));
        // A section is null when cut, fill and both gutter areas all sum to zero.
        const bool nullSection = cutSum == 0 && fillSum == 0 && row.LgA == 0 && row.RgA == 0 && gutterSum == 0;

        // The shown cut area then excludes gutters, and the mean below reads it back from the
        // cell. A difference between -0.05 and 0 counts as zero: cut 2.00 less gutters 2.03 shows
        // 0. A value that is still negative is marked yellow.
        if (gutterSum != 0 && o_.chkCutArea) {
            double x = cutSum - gutterSum;
            if (x > -0.05 && x < 0) x = 0;
            const QString text = roundedText(x, digits_);
            g_.setText(r, sc::CtArea, text);
            if (vb::Val(text) < 0) g_.setBackColour(r, sc::CtArea, kYellow);
        }

        // Nothing is carried and no row is added, so distance for the next processed section runs
        // from the last one processed. If this is the final section, finish writes the Total row
        // here.
        if (o_.chkSkip && nullSection) { // the next section writes this row
            leftOver_ = true;
            return;
        }

        double camber = 0;
        if (o_.chkCamberCorr) {
            camber = statementCamberArea(s);
            const QString text = camberAreaText(camber, o_.cboDigit);
            // The kNil case adds nothing to the next camber mean.
            if (text == kNil) camber = 0;
            g_.setText(r, sc::CamCor, text);
        }

        const GutterLevels gut = gutterLevels(s);
        if (gut.left) g_.setText(r, sc::GutLRL, *gut.left);
        if (gut.right) g_.setText(r, sc::GutRRL, *gut.right);

        // The chainage in metres, used for the distance to the next processed section.
        const double chainage = G2().StoF(row.chn);
        // The cut mean uses the value as shown, with its rounding and any gutter deduction, not
        // the raw sum.
        const double cutArea = vb::Val(g_.text(r, sc::CtArea));
        double distance = 0, cutMean = 0, fillMean = 0, gutterMean = 0;
        if (carried_.any) {
            const QString over = vb::Trim(row.Rem2);
            // A non-empty Rem2 overrides the distance and is marked yellow; otherwise 120 after
            // 100 gives 20.00.
            if (!over.isEmpty()) {
                distance = vb::Val(over);
                g_.setBackColour(r, sc::Dist, kYellow);
            } else {
                distance = chainage - carried_.chainage;
            }
            g_.setText(r, sc::Dist, vb::Format(distance, u"#0.00"));
            cutMean = (cutArea + carried_.cutArea) / 2;
            // Both ends enter rounded to three places: 10.0004 with a carried 12.346 gives 11.173.
            fillMean = (vb::Round(fillSum, 3) + carried_.fillArea) / 2;
            // With no gutter area here, the mean is half the carried area, so a carried 1.20 gives
            // 0.60.
            gutterMean = gutterSum != 0 ? (vb::Round(gutterSum, 3) + carried_.gutterArea) / 2
                                        : carried_.gutterArea / 2;
            g_.setText(r, sc::CtMean, nilOrRounded(cutMean, digits_ + 1));
            g_.setText(r, sc::FlMean, nilOrRounded(fillMean, digits_ + 1));
            g_.setText(r, sc::GMean, nilOrRounded(gutterMean, digits_ + 1));
            // The camber quantity is rounded before it joins its total, unlike cut, fill and
            // gutter, and is shown only for a positive mean.
            const double camberMean = (camber + carried_.camberArea) / 2;
            if (camberMean > 0) {
                const double q = vb::Round(distance * camberMean, digits_ + 1);
                g_.setText(r, sc::CCMean, roundedText(camberMean, digits_ + 1));
                g_.setText(r, sc::CCQty, roundedText(q, digits_ + 1));
                totals_.camber += q;
            } else {
                g_.setText(r, sc::CCMean, kNil);
                g_.setText(r, sc::CCQty, kNil);
            }
        } else {
            // The first processed section has nothing behind it. The distance stays 0, so its
            // quantities below are all zero.
            g_.setText(r, sc::Dist, kNil);
            g_.setText(r, sc::CtMean, kNil);
            g_.setText(r, sc::FlMean, kNil);
            g_.setText(r, sc::CCMean, kNil);
        }

        // Quantities are mean area times distance: means of 5.0 over 20.00 give 100. The totals
        // add the unrounded products.
        const double cutQty = distance * cutMean;
        const double fillQty = distance * fillMean;
        const double gutterQty = gutterMean * distance;
        g_.setText(r, sc::CtQty, nilOrRounded(cutQty, digits_));
        g_.setText(r, sc::FlQty, nilOrRounded(fillQty, digits_));
        g_.setText(r, sc::GutQty, nilOrRounded(gutterQty, digits_));
        totals_.cut += cutQty;
        totals_.fill += fillQty;
        totals_.gutter += gutterQty;

        // Updated only for processed, non-skipped sections; these are the values the next
        // section's means pair with.
        carried_.any = true;
        carried_.camberArea = camber;
        carried_.cutArea = cutArea;
        carried_.chainage = chainage;
        carried_.gutterArea = vb::Round(gutterSum, 2);
        carried_.fillArea = vb::Round(fillSum, 3);

        // Steps the imaginary sections with the finished row before the next empty row is
        // appended.
        if (o_.chkImagine) imaginary_.step(g_, r, row, o_.kmDigits);
        // The appended empty row is where the next section or the Total row goes.
        g_.setRows(g_.rows() + 1);
    }

    StatementOutcome finish() {
        // The last row is the blank one after the final processed section, or one left by a
        // trailing skipped null section, so it is cleared first.
        const int t = g_.rows() - 1;
        emptyRow(g_, t);
        g_.setText(t, sc::Chn, QStringLiteral("Total"));
        g_.setText(t, sc::CtQty, vb::Format(totals_.cut, u"#0.00"));
        g_.setText(t, sc::FlQty, vb::Format(totals_.fill, u"#0.00"));
        g_.setText(t, sc::GutQty, vb::Format(totals_.gutter, u"#0.00"));
        g_.setText(t, sc::CCQty, vb::Format(totals_.camber, u"#0.00"));

        StatementOutcome out;
        out.result = StatementOutcome::Result::Done;
        out.totals = totals_;
        out.lblFQ[0] = G2().Fm22(totals_.fill);
        out.lblFQ[2] = G2().Fm22(totals_.gutter);
        // With chkCutArea the cut total already excludes gutters, so the gutter is added for "with
        // gutter"; otherwise it is subtracted for "without". For cut 500 and gutter 40: off gives
        // 460 and 500, on gives 500 and 540.
        if (o_.chkCutArea) {
            out.lblFQ[1] = G2().Fm22(totals_.cut);
            out.lblFQ[3] = G2().Fm22(totals_.cut + totals_.gutter);
        } else {
            out.lblFQ[1] = G2().Fm22(totals_.cut - totals_.gutter);
            out.lblFQ[3] = G2().Fm22(totals_.cut);
        }
        // A total above 9999 needs at least 950 width; wider columns are left alone.
        const auto widen = [&](int col, double total) {
            if (total > 9999 && g_.colWidth(col) < 950) g_.setColWidth(col, 950);
        };
        widen(sc::CtQty, totals_.cut);
        widen(sc::FlQty, totals_.fill);
        widen(sc::GutQty, totals_.gutter);
        widen(sc::CCQty, totals_.camber);
        // An export box is offered ticked only for a positive total.
        out.chkCut = totals_.cut > 0;
        out.chkFill = totals_.fill > 0;
        out.chkGutter = totals_.gutter > 0;
        return out;
    }

    ui::GridModel& g_;
    // Held by reference; Run lives only inside compute's call.
    const StatementOptions& o_;
    const int digits_;
    Carried carried_;
    bool leftOver_ = false;   // the last row holds what a null section left out wrote
    StatementTotals totals_;
    ImaginarySections imaginary_;
};

// A failure of the source (the database) rather than of the statement.
struct SourceFailure {
    // Gives the source's error its own type, so compute can rethrow it instead of reporting it as
    // a statement failure.
    vb::Error error;
};

template <class Next>
StatementOutcome compute(ui::GridModel& MSFGS, Next next, size_t count, const StatementOptions& options,
                         const Progress& progress) {
    // A full copy of the grid, taken before anything is written, so either failure path can
    // restore it.
    const ui::GridModel before = MSFGS;
    MSFGS.setVisible(false);
    try {
        StatementOutcome out = Run(MSFGS, options)(next, count, progress);
        MSFGS.setVisible(true);
        return out;
    } catch (const SourceFailure& f) {
        MSFGS = before;
        MSFGS.setVisible(true);
        // Rethrows the inner vb::Error, so callers see the source's own error after the grid is
        // restored.
        throw f.error;
    } catch (const vb::Error& e) {
        MSFGS = before;
        MSFGS.setVisible(true);
        StatementOutcome out;
        out.result = StatementOutcome::Result::Failed;
        out.message = failureMessage(e);
        return out;
    }
}

} // namespace

StatementOutcome computeStatement(ui::GridModel& MSFGS, const std::vector<StoredSection>& range,
                                  const StatementOptions& options, const Progress& progress) {
    // An empty range returns the default NoRows outcome without touching the grid.
    if (range.empty()) return {};
    size_t at = 0;
    // Pointers into the vector stay valid for the whole run, so one position counter is enough.
    const auto next = [&]() -> const StoredSection* { return at < range.size() ? &range[at++] : nullptr; };
    return compute(MSFGS, next, range.size(), options, progress);
}

StatementOutcome computeStatement(ui::GridModel& MSFGS, const SectionSource& range, const StatementOptions& options,
                                  const Progress& progress) {
    if (range.count == 0) return {};
    // Two sections in turn: the one given last stays as it was while the next is read.
    StoredSection held[2];
    int k = 0;
    bool done = false;
    const auto next = [&]() -> const StoredSection* {
        if (done) return nullptr;
        // Reads into the buffer not handed out last, so the section Run still holds survives while
        // the next is compared with it.
        StoredSection& s = held[k];
        k = 1 - k;
        try {
            if (range.next(s)) return &s;
        } catch (const vb::Error& e) {
            // A failure inside the source is rewrapped so compute can tell it apart from a
            // computing failure.
            throw SourceFailure{e};
        }
        // After the source reports its end, later calls return null without asking it again.
        done = true;
        return nullptr;
    };
    // range.count drives the progress percentage and the row reservation.
    return compute(MSFGS, next, range.count, options, progress);
}

// The grid starts with the standard statement layout.
EarthworkStatement::EarthworkStatement() : MSFGS(2, sc::Count, 1, 1) { layStatementGrid(MSFGS); }

StatementOutcome EarthworkStatement::show(const core::ChainageRange& range, const std::vector<StoredSection>& rows,
                                          const StatementOptions& options, const QString& projectFolder,
                                          const Progress& progress) {
    return showRows(range, rows, !rows.empty(), options, projectFolder, progress);
}

StatementOutcome EarthworkStatement::show(const core::ChainageRange& range, const SectionSource& rows,
                                          const StatementOptions& options, const QString& projectFolder,
                                          const Progress& progress) {
    return showRows(range, rows, rows.count > 0, options, projectFolder, progress);
}

template <class Rows>
StatementOutcome EarthworkStatement::showRows(const core::ChainageRange& range, const Rows& rows, bool any,
                                              const StatementOptions& options, const QString& projectFolder,
                                              const Progress& progress) {
    // After the side layout the statement comes back in its own columns.
    if (MSFGS.cols() != sc::Count && any) {
        // The grid is relaid only when there are rows; with none, computeStatement leaves the grid
        // untouched, so the side layout stays.
        layStatementGrid(MSFGS);
        showCamberColumns(MSFGS, options.chkCamberCorr);
    }
    StatementOutcome out = computeStatement(MSFGS, rows, options, progress);
    // NoRows keeps valid_ and totals_ as they were. Failed restores the grid's earlier contents
    // but clears valid_. Done records the totals.
    switch (out.result) {
    case StatementOutcome::Result::NoRows:
        break;
    case StatementOutcome::Result::Failed:
        valid_ = false;
        break;
    case StatementOutcome::Result::Done:
        valid_ = true;
        totals_ = out.totals;
        // The range file is written only after a completed statement and only when a folder is
        // given.
        if (!projectFolder.isEmpty())
            MdlRoad::WriteInFolder([&] { core::writeStatementRange(projectFolder, range); },
                                   QStringLiteral("the statement's range 'sst.zq1' could not be written there"),
                                   QStringLiteral("show the statement again"));
        break;
    }
    return out;
}

void EarthworkStatement::sideLayout() {
    laySideLayout(MSFGS);
    // The side layout replaces the statement, so the Total row can no longer be read.
    valid_ = false;
}

void EarthworkStatement::standardLayout() {
    // Going to 1 row and then 2 drops the statement before the layout is reapplied.
    MSFGS.setRows(1);
    MSFGS.setRows(2);
    layStatementGrid(MSFGS);
    valid_ = false;
}

QString EarthworkStatement::total(int col) const {
    // On a valid statement the last row is the Total row.
    return valid_ ? MSFGS.text(MSFGS.rows() - 1, col) : QString();
}

} // namespace stmt

/*
 * Runs the create command: checks the inputs, builds and measures the centre line, refuses an
 * oversized road, then places stations, derives section points, levels them from the survey points
 * when needed and converts them into transfer rows. Every refusal returns an outcome holding only
 * a message (and focusRemark for a missing remark), with done left false and no rows.
 */
#include "survey/CreateTransfer.h"

#include "survey/CentreLine.h"
#include "survey/SectionPoints.h"
#include "survey/SurveyLevels.h"
#include "survey/Transfer.h"
#include "core/ValueRange.h"
#include "platform/vb/Vb.h"

#include <cmath>

namespace survey {
namespace {

CreateOutcome refused(const QString& message, bool focusRemark = false) {
    CreateOutcome out;
    out.message = message;
    out.focusRemark = focusRemark;
    return out;
}

} // namespace

CreateOutcome checkCreateInputs(const CreateInputs& in) {
    if (in.points.empty()) return refused(kNoPointFile);
    if (in.source == CentreSource::Remark && !in.remarkChosen) return refused(kNoRemark, true);
    if (in.projectFolder.trimmed().isEmpty()) return refused(kNoProjectFolder);
    // The interval is the box's leading number ("25m" is 25); none reads 0.
    const core::LeadingNumber lead = core::leadingNumber(in.intervalText);
    // This refusal applies only when cutAt is null. Otherwise the check below supplies the
    // message.
    if (lead.cutAt.isNull() && !(lead.value.value_or(0) > 0)) return refused(kBadInterval);
    const core::CheckedNumber interval = core::checkLeadingNumber(
        in.intervalText, core::kDistance, QStringLiteral("\"Chainage Interval\""), core::NoNumber::ReadsZero);
    if (!interval) return refused(interval.message);
    return {};
}

// More stations than a road can have, or a centre line longer than a chainage holds.
static QString stationCountRefusal(const std::vector<CenRow>& cen, double interval) {
    double length = 0;
    // Row 0's dSt is 0 after measureLegs, so starting at 1 loses nothing.
    for (size_t k = 1; k < cen.size(); ++k) length += cen[k].dSt;
    // isfinite catches an infinite or NaN length from extreme coordinates before it is compared.
    if (!std::isfinite(length) || length > core::kMaxChainage)
        return QStringLiteral("The centre line is longer than a road can be (9999-999.999): nothing is built...");
    // This estimates the station count as one per interval plus one per centre-line point, which
    // covers the first station and includeCentrePoints. Example: 1000 m at 20 m with 11 points
    // gives 61.
    const double stations = length / interval + double(cen.size());
    if (stations > core::kMaxStations)
        return QStringLiteral("\"Chainage Interval\": %1 m over the centre line of %2 m would make about %3 sections, "
                              "more than a road can have (%4); give a longer interval...")
            .arg(vb::CStr(interval), vb::Format(length, u"#0.00"), QString::number(stations, 'f', 0))
            .arg(core::kMaxStations);
    return {};
}

CreateOutcome createAndTransfer(const CreateInputs& in) {
    if (CreateOutcome check = checkCreateInputs(in); !check.message.isEmpty()) return check;
    // Dereferenced without a test, relying on checkCreateInputs having passed just above.
    const double interval = *core::leadingNumber(in.intervalText).value;

    CreateOutcome out;
    if (in.source == CentreSource::Remark) {
        out.Cen = centreFromPoints(remarkPoints(in.points, in.remark));
        if (out.Cen.empty()) return refused(kNoRemarkPoints);
    } else {
        out.Cen = in.centreGrid ? centreFromGrid(*in.centreGrid) : std::vector<CenRow>{};
        if (out.Cen.size() < 2) return refused(kNoGridLine);
    }
    // The remark path only refuses an empty list, so a remark with a single point is caught here.
    if (out.Cen.size() < 2) return refused(kOnePoint);
    // Must run before stationCountRefusal, which sums the dSt values this fills.
    measureLegs(out.Cen, in.withZ);
    if (const QString tooMany = stationCountRefusal(out.Cen, interval); !tooMany.isEmpty()) return refused(tooMany);

    out.Mid = placeStations(out.Cen, interval, in.includeCentrePoints);
    out.Offset = sectionPoints(out.Mid, in.offsets);
    if (needsLevels(out.Offset)) {
        // Levels are built from the points only when some section point needs one. An unusable set
        // discards everything built so far.
        const SurveyLevels levels(in.points);
        if (!levels.usable()) return refused(kTooFewPoints);
        levelSectionPoints(out.Offset, levels);
    }
    out.rows = transferRows(out.Offset, out.Cen);
    out.done = true;
    // The counts come from the transfer rows, not from the stations placed.
    out.message = QStringLiteral("%1 sections with %2 readings and %3 plan apexes. Data is Updated")
                      .arg(out.rows.LSect.size())
                      .arg(out.rows.CSect.size())
                      .arg(out.rows.Plan.size());
    return out;
}

} // namespace survey

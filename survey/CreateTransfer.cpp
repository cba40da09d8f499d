#include "survey/CreateTransfer.h"

#include "survey/CentreLine.h"
#include "survey/SectionPoints.h"
#include "survey/SurveyLevels.h"
#include "survey/Transfer.h"
#include "platform/vb/Vb.h"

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
    if (!(vb::Val(in.intervalText) > 0)) return refused(kBadInterval);
    return {};
}

CreateOutcome createAndTransfer(const CreateInputs& in) {
    if (CreateOutcome check = checkCreateInputs(in); !check.message.isEmpty()) return check;
    const double interval = vb::Val(in.intervalText);

    CreateOutcome out;
    if (in.source == CentreSource::Remark) {
        out.Cen = centreFromPoints(remarkPoints(in.points, in.remark));
        if (out.Cen.empty()) return refused(kNoRemarkPoints);
    } else {
        out.Cen = in.centreGrid ? centreFromGrid(*in.centreGrid) : std::vector<CenRow>{};
        if (out.Cen.size() < 2) return refused(kNoGridLine);
    }
    if (out.Cen.size() < 2) return refused(kOnePoint);
    measureLegs(out.Cen, in.withZ);

    out.Mid = placeStations(out.Cen, interval, in.includeCentrePoints);
    out.Offset = sectionPoints(out.Mid, in.offsets);
    if (needsLevels(out.Offset)) {
        const SurveyLevels levels(in.points);
        if (!levels.usable()) return refused(kTooFewPoints);
        levelSectionPoints(out.Offset, levels);
    }
    out.rows = transferRows(out.Offset, out.Cen);
    out.done = true;
    out.message = QStringLiteral("%1 sections with %2 readings and %3 plan apexes. Data is Updated")
                      .arg(out.rows.LSect.size())
                      .arg(out.rows.CSect.size())
                      .arg(out.rows.Plan.size());
    return out;
}

} // namespace survey

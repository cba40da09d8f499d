/*
 * Computes the area between formation and ground from the reading grid. When the template panel
 * asks for it, the area is written as a text line in a DrawRun step.
 */
#include "xsection/draw/ProfileCorrection.h"

#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplatePanel.h"
#include "xsection/draw/DrawRun.h"

namespace draw {

double profileCorrectionArea(const ui::GridModel& g, double leftWidth, double rightWidth) {
    using namespace design;
    const double dC = num(g, 1, gc::Frl) - num(g, 1, gc::Grl);
    double area = 0, startOffset = 0, startHeight = dC;
    QChar last = u'L';
    for (int r = 2; r <= g.rows() - 1; ++r) {
        const QString sideText = g.text(r, gc::Side);
        const QChar side = sideText.isEmpty() ? QChar() : sideText.front();
        const double off = num(g, r, gc::Offset);
        const double d = num(g, r, gc::Frl) - num(g, r, gc::Grl);
        double width = leftWidth;
        if (side != u'L') {
            width = rightWidth;
            if (side != last) {
                startHeight = dC;
                startOffset = 0;
            }
        }
        if (off <= width) area += (off - startOffset) * (startHeight + d) / 2;
        startOffset = off;
        startHeight = d;
        last = side;
    }
    return area;
}

QString profileCorrectionText(double area, const QString& cboDigit) {
    // Three decimals only when the digit box reads exactly 3; any other value gives two.
    const bool three = vb::Val(cboDigit) == 3;
    return QStringLiteral("Profile Correction Area = ") + vb::Format(area, three ? u"#0.000" : u"#0.00") +
           QStringLiteral(" Sqm.");
}

void drawProfileCorrection(DrawRun& run) {
    const design::TemplatePanel& tpl = run.s.tpl;
    if (!tpl.chkCmCr) return;
    run.step([&] {
        // With Mirror ticked the right-hand box holds the left-hand value.
        const double left = vb::Val(tpl.txtExCamWt[0]);
        const double right = vb::Val(tpl.chkMirror ? tpl.txtExCamWt[0] : tpl.txtExCamWt[1]);
        const double area = profileCorrectionArea(run.s.grid, left, right);
        // Only a positive area is written.
        if (area > 0) run.text(profileCorrectionText(area, run.s.settings.cboDigit), {0.2, 0.4, 0});
    });
}

} // namespace draw

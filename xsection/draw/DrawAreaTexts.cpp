// The second stage of a drawing run: the datum text and level scale at the
// left edge, the area texts by the area mode with the nil rule and the gutter
// texts, and the scale text.
#include "platform/cad/Document.h"
#include "platform/vb/Vb.h"
#include "xsection/draw/AreaAnnotation.h"
#include "xsection/draw/DrawRun.h"
#include "xsection/draw/LevelScale.h"

#include <cmath>

namespace draw {

// One level text per drawing unit of height, where a unit is scale / 100 metres: maxRL 105, datum
// 100 and scale 100 give u = 1 and n = 105 + 1 - 100 = 6 texts. A non-positive count, or NaN,
// gives 0, and a large one stops at MaxLevelTexts.
int levelScaleCount(long maxRL, double datum, double scale) {
    const double u = scale / 100;
    const double n = std::floor(double(maxRL) / u) + 1 - datum / u;
    if (!(n > 0)) return 0;
    if (n >= MaxLevelTexts) return MaxLevelTexts;
    return int(vb::CLng(n));
}

// With datum 100 and scale 200, u is 2 and text 3 reads 106.
QString levelScaleText(double datum, double scale, int i) { return vb::CStr(datum + i * (scale / 100)); }

AreaTexts drawingAreaTexts(const std::vector<DrawRow>& rows, double centreX, double scale, int optArea,
                           const QString& cboDigit, int areaDgt, const QString& word,
                           const design::AreaLabels& labels) {
    std::vector<AreaRow> areaRows;
    areaRows.reserve(rows.size());
    for (const DrawRow& r : rows) {
        AreaRow a;
        a.left = r.x <= centreX;
        // Turns the drawing X back into metres from the centre line. With scale 100 and centre 12,
        // X 9.5 gives a left row at 2.5. A row exactly on the centre counts as left.
        a.dist = (a.left ? centreX - r.x : r.x - centreX) * scale / 100;
        a.fill = r.filling;
        a.cut = r.cutting;
        a.area = r.area;
        areaRows.push_back(a);
    }
    const double v = vb::Val(cboDigit);
    // The digit box is clamped to 0 to 3: "5" gives 3, a negative or non-numeric box gives 0.
    const QString pattern = areaPattern(v < 0 ? 0 : v > 3 ? 3 : int(vb::CLng(v)));
    return buildAreaTexts(
        areaRows, optArea, word, areaValues(labels), [&](double x) { return vb::Format(x, pattern); },
        [areaDgt](double x) { return vb::CStr(vb::Round(x, areaDgt)); });
}

void drawDatumScaleAndAreas(DrawRun& run) {
    const DrawSettings& set = run.s.settings;
    // The datum text stands at the left edge, just above the datum line.
    run.step([&] { run.text(run.s.tpl.txtDtm, {-0.601, 0.12, 0}); });

    const int n = levelScaleCount(run.table.maxRL, run.datum, run.scale);
    for (int i = 1; i <= n; ++i) {
        run.step([&] {
            const QString t = levelScaleText(run.datum, run.scale, i);
            // Text i stands just below level line i. Texts longer than four characters start
            // further left, at -0.9, so that they stay clear of the sheet.
            run.text(t, {t.size() > 4 ? -0.9 : -0.601, i - 0.1, 0});
        });
    }

    const int mode = set.optArea;
    AreaTexts t;
    run.step([&] {
        t = drawingAreaTexts(run.table.rows, run.centreX, run.scale, mode, set.cboDigit, run.areaDgt,
                             run.s.tpl.txtFillTxt, run.s.labels);
    });
    // Each multiline text runs in its own step, so one failure does not stop the texts after it.
    auto put = [&](const QString& text, double y) { run.step([&] { run.mtext(text, {0.2, y, 0}, 24); }); };
    if (mode == TotalArea) {
        put(t.FT, 8.5);
        put(t.CT, 7.9);
    } else if (mode == AreaCalculationDetails || mode == AreaDetails) {
        double y = 9.5;
        // The nil rule skips the whole filling block when its total ends in "--". The cutting
        // block then starts at 9.5; otherwise it starts at 7.1 (FL 9.5, FR 8.5, FT 7.5).
        if (!(set.chkNilQty && t.FT.endsWith(QLatin1String("--")))) {
            put(t.FL, y);
            put(t.FR, y - 1);
            put(t.FT, y - 2);
            y -= 2.4;
        }
        if (!(set.chkNilQty && t.CT.endsWith(QLatin1String("--")))) {
            put(t.CL, y);
            put(t.CR, y - 1);
            put(t.CT, y - 2);
            y -= 2.5;
            if (set.chkGutArea) {
                // Both labels are read with Val. The gutter lines are written only when the gutter
                // area is above 0, yet Y still drops 0.5: cutting 12.5 with gutter 2 writes 10.5.
                const double gt = vb::Val(run.s.labels.lblGT);
                const double ct = vb::Val(run.s.labels.lblCT);
                const int d = run.areaDgt;
                if (gt > 0)
                    put(QStringLiteral("Gutter Area = ") + vb::CStr(vb::Round(gt, d)) + QStringLiteral(" Sqm."), y);
                y -= 0.5;
                if (gt > 0)
                    put(QStringLiteral("Cutting without Gutter = ") + vb::CStr(vb::Round(ct - gt, d)) +
                            QStringLiteral(" Sqm."),
                        y);
            }
        }
    }

    run.step([&] {
        // A scale box reading 0 or no number prints as 1:100.
        const QString scale = vb::Val(set.cboScale) == 0 ? QStringLiteral("100") : vb::Trim(set.cboScale);
        run.text(QStringLiteral("SCALE 1:") + scale, {17.6, 11.3, 0});
    });
}

} // namespace draw

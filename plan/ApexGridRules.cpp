/*
 * Edit-mode rules of the apex grid, each a free function over one row's cells, called by the
 * window's key handlers. The Enter rules read the previous row (r - 1) to fill the current one, so
 * they depend on rows being filled from the top down. Insert and delete shift cell texts between
 * rows and leave the serial number column alone.
 */
#include "plan/ApexGridRules.h"

#include "core/clsOrvaneG2.h"
#include "plan/ApexGrid.h"
#include "platform/vb/Vb.h"

#include <cmath>

namespace plan {

void startFirstApex(ui::GridModel& g, int kmDigits) {
    // Only a grid made of the heading row plus one data row is started.
    if (g.rows() != 2) return;
    g.setText(1, ac::Apex, QStringLiteral("1"));
    g.setText(1, ac::Chainage, G2().FtoS(0, kmDigits));
    g.setCurrent(1, ac::Dist);
}

bool typeIntoApexCell(int col, QChar ch, QString& cell) {
    if (ch == u'.') {
        // A second point in the same cell is refused in every column.
        if (cell.contains(u'.')) return false;
        cell += ch;
        return true;
    }
    const char16_t c = ch.unicode();
    bool ok;
    if (col == ac::Apex) ok = c >= 47 && c <= 124;
    else if (col == ac::Chainage) ok = c == u'-' || (c >= u'0' && c <= u'9');
    else ok = c == u'/' || (c >= u'0' && c <= u'9');
    if (ok) cell += ch;
    return ok;
}

void chainageRule(ui::GridModel& g, int r, int kmDigits) {
    if (r < 2) return;
    const double p = G2().StoF(g.text(r - 1, ac::Chainage));
    const double d = vb::Val(g.text(r - 1, ac::Dist));
    // Example: previous chainage 1200 with a Dist of 85.456 gives 1285.456, rounded to 1285.46
    // before FtoS formats it with kmDigits.
    if (d != 0) {
        g.setText(r, ac::Chainage, G2().FtoS(vb::Round(p + d, 2), kmDigits));
        return;
    }
    // Without a distance, the gap is taken in kilometres as floats, scaled back to metres and
    // shown to whole metres.
    const float here = float(G2().StoF(g.text(r, ac::Chainage)) / 1000);
    const float before = float(p / 1000);
    g.setText(r - 1, ac::Dist, vb::Format(double(std::fabs(here - before)) * 1000, u"##0"));
}

void distanceRule(ui::GridModel& g, int r, int kmDigits) {
    // A chainage that has already been typed takes precedence over the distance.
    if (!g.text(r, ac::Chainage).isEmpty()) return;
    const float c = float(G2().StoF(g.text(r - 1, ac::Chainage)) + vb::Val(g.text(r, ac::Dist)));
    g.setText(r, ac::Chainage, G2().FtoS(vb::Round(double(c), 2), kmDigits));
}

void bearingRule(ui::GridModel& g, int r) {
    if (r < 2) {
        g.setText(r, ac::BB, QStringLiteral("--"));
        return;
    }
    const float f = float(vb::Val(g.text(r, ac::FB)));
    const float p = float(vb::Val(g.text(r - 1, ac::FB)));
    g.setText(r, ac::BB, vb::CStr(p < 180 ? p + 180.0f : p - 180.0f));
    // Same fold as CalMsfg: a difference over 180 is measured the other way round, so Included
    // stays within 0 to 180.
    float x = std::fabs(float(vb::Val(g.text(r, ac::BB))) - f);
    if (x > 180) x = 360 - x;
    g.setText(r, ac::Included, vb::CStr(x));
    g.setText(r, ac::Deflect, vb::CStr(180 - x));
}

QString widthFill(const QString& roadWidthText, const QString& cell) {
    const double w = vb::Val(roadWidthText);
    // A width of "7.5" gives "3.75".
    return w != 0 ? vb::Format(w / 2, u"#0.00#") : cell;
}

void insertApexRow(ui::GridModel& g, int r) {
    if (r < 1 || r >= g.rows()) return;
    g.setRows(g.rows() + 1);
    // Copies from the bottom up so that each row is read before it is overwritten.
    for (int row = g.rows() - 2; row >= r; --row)
        for (int c = ac::Apex; c <= ac::Radius; ++c) g.setText(row + 1, c, g.text(row, c));
    for (int c = ac::Apex; c <= ac::Radius; ++c) g.setText(r, c, QString());
    g.setCurrent(r, ac::Radius);
}

void deleteApexRow(ui::GridModel& g, int r) {
    if (r < 1 || r >= g.rows()) return;
    if (g.rows() == 2) {
        for (int c = ac::Apex; c <= ac::Radius; ++c) g.setText(1, c, QString());
        return;
    }
    // Copies from the top down, each row taking its lower neighbour's text before that neighbour
    // is itself overwritten.
    for (int row = r + 1; row < g.rows(); ++row)
        for (int c = ac::Apex; c <= ac::BB; ++c) g.setText(row - 1, c, g.text(row, c));
    g.setRows(g.rows() - 1);
}

} // namespace plan

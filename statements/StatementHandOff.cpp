/*
 * Derives the main window's captions and copies the statement's rows into the haulage grid, and
 * does both only when the statement is valid. The last grid row is left out of the copy; its
 * totals are read through s.total.
 */
#include "statements/StatementHandOff.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "statements/LeadStatement.h"
#include "statements/StatementGrid.h"

namespace stmt {

std::optional<std::pair<QString, QString>> exitCaptions(const EarthworkStatement& s) {
    // More than three rows are needed: the header, the Total row and at least two chainage rows.
    if (!s.valid() || s.MSFGS.rows() <= 3) return std::nullopt;
    return std::make_pair(QStringLiteral("Fill=") + s.total(sc::FlQty), QStringLiteral("Cut=") + s.total(sc::CtQty));
}

bool handOffToHaulage(const EarthworkStatement& s, ui::GridModel& h, const Progress& progress) {
    const ui::GridModel& g = s.MSFGS;
    if (!s.valid() || g.rows() <= 2) return false;
    // The header row and the last row are excluded, which leaves n rows; the haulage grid gets n +
    // 1 rows, counting its own header.
    const int n = g.rows() - 2;
    // The grid stays hidden while it is filled and is shown again afterwards.
    h.setVisible(false);
    h.setRows(n + 1);
    static constexpr std::pair<int, int> kCopied[] = {
        {lc::Dist, sc::Dist},     {lc::CtArea, sc::CtArea}, {lc::CtMean, sc::CtMean}, {lc::CtQty, sc::CtQty},
        {lc::FlArea, sc::FlArea}, {lc::FlMean, sc::FlMean}, {lc::FlQty, sc::FlQty},
    };
    for (int r = 1; r <= n; ++r) {
        h.setText(r, lc::SrNo, vb::CStr(r));
        // The chainage is divided by 1000 and shown with three or four decimals: 1250 gives
        // "1.250".
        h.setText(r, lc::Chan, vb::Format(G2().StoF(g.text(r, sc::Chn)) / 1000.0, u"#0.000#"));
        for (const auto& [to, from] : kCopied) h.setText(r, to, g.text(r, from));
        // The percentage is taken against every row of the statement grid, so it ends short of
        // 100.
        if (progress) progress(int(double(r) * 100.0 / double(g.rows())));
    }
    h.setVisible(true);
    return true;
}

} // namespace stmt

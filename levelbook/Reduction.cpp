/*
 * Reduces a book in its grid, one pass down the lines with the height of instrument carried from
 * line to line, and records the lines left without a level. missingSightMessage turns that record
 * into the message shown for them.
 */
#include "levelbook/Reduction.h"

#include "levelbook/BookGrid.h"
#include "platform/vb/Vb.h"

namespace levelbook {

namespace {
QString level(float v) { return vb::Format(v, "#0.000"); }
QString level(double v) { return vb::Format(v, "#0.000"); }
float sng(double v) { return float(v); }
} // namespace

ReductionOutcome reduceBook(ui::GridModel& g, float& curHI) {
    ReductionOutcome out;
    const int last = lastLine(g);
    // A book whose last line is below 2 is left as it is, and `curHI` keeps its value.
    if (last < 2) return out;
    ui::HiddenGrid hidden(g);

    curHI = sng(cellValue(g, 1, col::RL) + cellValue(g, 1, col::BS));
    g.setText(1, col::HI, level(curHI));
    for (int n = 2; n <= last; ++n) {
        const QString is = g.text(n, col::IS);
        const QString fs = g.text(n, col::FS);
        if (!vb::Trim(is).isEmpty()) {
            g.setText(n, col::RL, level(double(curHI) - cellValue(is)));
        } else if (!fs.isEmpty() || cellValue(fs) != 0) {
            g.setText(n, col::RL, level(double(curHI) - cellValue(fs)));
            // The fore sight closes the set-up and the line's back sight opens the next. Example:
            // H.I. 101.500, F.S. 1.200, B.S. 0.800 gives R.L. 100.300 and H.I. 101.100.
            curHI = sng(double(curHI) - cellValue(fs) + cellValue(g, n, col::BS));
            g.setText(n, col::HI, level(curHI));
        } else {
            // A bench mark: the line's own level, or a line without any sight.
            curHI = sng(cellValue(g, n, col::RL));
            // A level of exactly 0 is taken as no level. The last line is coloured but not listed.
            if (curHI == 0) {
                g.setBackColour(n, col::FS, colour::MissingSight);
                if (n != last) out.missingSight.push_back(n);
            }
            curHI = sng(double(curHI) + cellValue(g, n, col::BS));
            g.setText(n, col::HI, level(curHI));
        }
        const QString chn = g.text(n, col::Chn);
        // A chainage with a one-digit kilometre gets a leading zero: "2-540" becomes "02-540".
        if (chn.size() >= 2 && chn[1] == u'-') g.setText(n, col::Chn, QStringLiteral("0") + chn);
    }
    return out;
}

QString missingSightMessage(const ui::GridModel& g, const ReductionOutcome& outcome) {
    if (outcome.missingSight.empty()) return {};
    QString msg = QStringLiteral("Fore sight is missing");
    const size_t n = outcome.missingSight.size();
    msg += n == 1 ? QStringLiteral(" on line ") : QStringLiteral(" on ") + QString::number(n) + QStringLiteral(" lines: ");
    const size_t shown = std::min<size_t>(n, 10);
    QStringList lines;
    for (size_t k = 0; k < shown; ++k) {
        const int r = outcome.missingSight[k];
        const QString chn = vb::Trim(g.text(r, col::Chn));
        lines << (chn.isEmpty() ? QString::number(r) : QString::number(r) + QStringLiteral(" (") + chn + u')');
    }
    msg += lines.join(QStringLiteral(", "));
    if (n > shown) msg += QStringLiteral(" ...");
    return msg;
}

} // namespace levelbook

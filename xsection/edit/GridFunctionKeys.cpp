/*
 * Handles the reading grid's function keys. keyDown dispatches each key; its catch makes the grid
 * visible again and shows any vb::Error. F8 goes through meetRows, which clears the computed rows
 * through the host and then calls insertMeetRows. If that fails, meetRows puts the whole grid
 * back. insertMeetRows works on a copy of the rows and writes the grid once, only when something
 * was inserted.
 */
#include "xsection/edit/GridFunctionKeys.h"

#include "core/MdlRoad.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"

#include <vector>

namespace edit {

using namespace design::gc;

int insertMeetRows(ui::GridModel& g) {
    // Row 0 is the header. It is neither copied nor rewritten, and index 0 of rows stays empty.
    const int n = g.rows() - 1;   // the scan ends here however many rows go in
    const int cols = g.cols();
    std::vector<std::vector<QString>> rows(size_t(n) + 1);
    for (int r = 1; r <= n; ++r)
        for (int c = 0; c < cols; ++c) rows[size_t(r)].push_back(g.text(r, c));
    auto value = [&](size_t r, int c) { return design::sng(vb::Val(rows[r][size_t(c)])); };

    float pf = n >= 1 ? value(1, Filing) : 0, pc = n >= 1 ? value(1, Cuting) : 0;
    int inserted = 0;
    for (int i = 2; i <= n; ++i) {
        const size_t at = size_t(i);
        const float f = value(at, Filing), c = value(at, Cuting);
        // Each row is compared with the row before it in the copy. After an insert, the next index
        // holds the row just compared again, and comparing it with itself finds no change.
        if ((pf != 0 && pc == 0 && f == 0 && c != 0) || (pf == 0 && pc != 0 && f != 0 && c == 0)) {
            std::vector<QString> row(static_cast<size_t>(cols));
            row[Side] = rows[at][Side];
            rows.insert(rows.begin() + i, row);
            const float o1 = value(at - 1, Offset), g1 = value(at - 1, Grl), f1 = value(at - 1, Frl);
            const float o2 = value(at + 1, Offset), g2 = value(at + 1, Grl), f2 = value(at + 1, Frl);
            const float h1 = f1 - g1, h2 = f2 - g2;
            // t is where the height FRL−GRL crosses zero, found by linear interpolation. For o1=2,
            // h1=0.3, o2=5 and h2=−0.6: t = 0.3·3/0.9 = 1.0, so the new offset is "3.00".
            const float t = design::sng(design::divide(double(h1 * (o2 - o1)), double(h1 - h2)));
            rows[at][Offset] = vb::Format(o1 + t, u"#0.00");
            ++inserted;
        }
        pf = f;
        pc = c;
    }
    // No crossing leaves the grid untouched, not even hidden and shown again.
    if (inserted == 0) return 0;
    const bool visible = g.isVisible();
    g.setVisible(false);
    // The inserted rows hold only a side and an offset; their other cells are empty.
    g.setRows(int(rows.size()));
    for (size_t r = 1; r < rows.size(); ++r)
        for (int c = 0; c < cols; ++c) g.setText(int(r), c, rows[r][size_t(c)]);
    g.setVisible(visible);
    return inserted;
}

float nextGridFontSize(float points) {
    // The font sizes are matched exactly, so a size set by other means stays as it is.
    if (points == 8.25f) return 9.75f;
    if (points == 9.75f) return 12.0f;
    if (points == 12.0f) return 8.25f;
    return points;
}

void GridFunctionKeys::keyDown(int& keyCode, int) {
    try {
        switch (keyCode) {
        case ui::key::F2:
            // Wide enough for its header and the remark codes (300 twips
            // showed "Re").
            g_.setColWidth(Rem, RemarkWidth);
            break;
        case ui::key::F8:
            meetRows();
            break;
        case ui::key::F1:
            host_.showHelp(1);
            break;
        case ui::key::F11:
            host_.showLevelBook(host_.chainageText());
            break;
        case ui::key::F12:
            g_.setFontSize(nextGridFontSize(g_.fontSize()));
            break;
        case ui::key::Delete:
            if (!askToEdit(host_)) return;
            // The old value is kept so that Esc in the command keys can put it back.
            state_.oldVal = float(vb::Val(g_.text()));
            g_.setText(QString());
            break;
        default:
            break;
        }
    } catch (const vb::Error& e) {
        // A failed command may have hidden the grid, so it is shown before the message.
        g_.setVisible(true);
        ui::MsgBox(QStringLiteral("OrvaneMain-MSFG KD") + QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") +
                   e.description());
    }
}

void GridFunctionKeys::meetRows() {
    // The copy is taken before the host clears the computed rows, so a failure restores those rows
    // too. The rethrow reaches keyDown's message.
    const ui::GridModel before = g_;
    host_.clear();
    try {
        insertMeetRows(g_);
    } catch (const vb::Error&) {
        g_ = before;   // nothing of the command stays, the cleared rows included
        throw;
    }
}

} // namespace edit

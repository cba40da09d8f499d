/*
 * Implements the box-cutting frame and grid. applyBox turns the frame's choices into one box
 * string and plans it as the Rem of each section the range yields. fillBoxGrid splits every stored
 * string into flag and value columns, and BoxGridKeys edits and marks the cells. updateBoxTable
 * merges the marked cells of marked rows into each section's stored settings. core::boxText builds
 * the strings and returns nothing for out-of-range settings, which the commands turn into
 * refusals; core::readBoxText reads them, and columns are numbered by boxcol.
 */
#include "alterations/BoxSettings.h"

#include "core/BoxText.h"
#include "alterations/GridSupport.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/ui/Texts.h"

namespace alter {
namespace {

using namespace boxcol;

// The flag columns and Chn are outside isTypingColumn, so keyPress and Delete leave them alone.
bool isFlagColumn(int c) { return c == LBox || c == LBCS || c == RBox || c == RBCS; }
bool isValueColumn(int c) { return c == LDep || c == LLen || c == RDep || c == RLen; }
bool isTypingColumn(int c) { return isValueColumn(c) || c == Rem; }

// Gives at least one decimal and at most three: 2 shows "2.0", 1.25 shows "1.25".
QString number(double v) { return vb::Format(v, u"#0.0##"); }

// A Rem that readBoxText cannot read gives the default-constructed settings.
core::BoxSettings storedBox(const QString& rem) {
    return core::readBoxText(rem).value_or(core::BoxSettings{});
}

const Section* findSection(const std::vector<Section>& sections, const QString& chn) {
    for (const Section& s : sections)
        if (db::textEqual(s.row.chn, chn)) return &s;
    return nullptr;
}

} // namespace

// A side without take keeps the default-constructed values of b.
Outcome applyBox(const std::vector<Section>& sections, const RangeChoice& range, const BoxChoice& choice) {
    core::BoxSettings b;
    for (int s = 0; s < 2; ++s) {
        if (!choice.take[s]) continue;
        // The frame holds its values in single precision.
        b.depth[s] = float(vb::Val(choice.depth[s]));
        // A B.C.S. side gets length 0; otherwise the value is rounded through float, so "1.8" is
        // stored as the float nearest 1.8.
        b.length[s] = choice.bcs[s] ? 0.0 : double(float(vb::Val(choice.length[s])));
    }
    b.hasLengths = true;
    const std::optional<QString> text = core::boxText(b);
    // This check runs before the range is looked at, so a bad value refuses even when the range
    // holds no sections.
    if (!text) return Outcome::refuse(core::boxRangeMessage());
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    Outcome out;
    // Every row of the range gets the same text in Rem; no other field of the section changes.
    for (int i : work.rows) out.plan.sections.push_back({sections[size_t(i)].row.chn, {{fld::LSect::Rem, *text}}});
    out.message = QStringLiteral("OK");
    return out;
}

void layoutBoxGrid(ui::GridModel& g) {
    // Rem gets width 1, next to nothing beside the other columns.
    static const struct {
        const char* text;
        int width;
    } heads[Count] = {{"Chn", 900}, {"LBox", 500}, {"LDep", 700}, {"LBCS", 500}, {"LLen", 700},
                      {"RBox", 500}, {"RDep", 700}, {"RBCS", 500}, {"RLen", 700}, {"Rem", 1}};
    g.setCols(Count);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // Keeps one data row under the heading even without sections, so setCurrent(1, 1) has a cell
    // to go to.
    if (g.rows() < 2) g.setRows(2);
    g.setFontSize(9.75f);
    for (int c = 0; c < Count; ++c) {
        g.setText(0, c, QString::fromLatin1(heads[c].text));
        g.setColWidth(c, heads[c].width);
        if (isFlagColumn(c)) g.setColAlignment(c, ui::Align::Centre);
    }
    g.setCurrent(1, 1);
}

// The grid is hidden while it fills and then shown again only if it was visible before.
void fillBoxGrid(ui::GridModel& g, const std::vector<Section>& sections) {
    const bool wasVisible = g.isVisible();
    g.setVisible(false);
    // Shrinking to the heading row first drops every old data row along with its texts and marks.
    g.setRows(1);
    g.setRows(std::max<int>(2, int(sections.size()) + 1));
    for (size_t i = 0; i < sections.size(); ++i) {
        const int r = int(i) + 1;
        const core::BoxSettings b = storedBox(sections[i].row.Rem);
        // Index k puts its flag in column 1 + 2k and its value in column 2 + 2k: k = 1, the left
        // length, goes to LBCS (3) and LLen (4).
        const double values[4] = {b.depth[0], b.length[0], b.depth[1], b.length[1]};
        g.setText(r, Chn, sections[i].row.chn);
        for (int k = 0; k < 4; ++k) {
            g.setText(r, 1 + 2 * k, values[k] != 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
            g.setText(r, 2 + 2 * k, number(values[k]));
        }
    }
    g.setVisible(wasVisible);
}

// Marks the current cell through markCell.
void BoxGridKeys::mark() { markCell(g_, g_.row(), g_.col()); }

void BoxGridKeys::keyPress(int keyAscii) {
    const int r = g_.row(), c = g_.col();
    // Only value cells and Rem accept typed keys.
    if (!isTypingColumn(c)) return;
    const QChar ch = QChar(keyAscii).toLower();
    const QString t = g_.text();
    // The "s" key copies the cell above; row 1 has only the heading above it, so nothing happens
    // there.
    if (ch == u's') {
        if (r <= 1) return;
        g_.setText(g_.text(r - 1, c));
    } else if ((ch == u'+' || ch == u'-') && isValueColumn(c)) {
        const bool add = ch == u'+';
        const double x = vb::Val(add ? ui::InputBox(QStringLiteral("Enter Value to add:"), QStringLiteral("Addition"),
                                                    QStringLiteral("0"))
                                     : ui::InputBox(QStringLiteral("Enter Value to substract:"),
                                                    QStringLiteral("Substruction"), QStringLiteral("0")));
        const double v = vb::Val(t);
        g_.setText(number(add ? v + x : v - x));
    } else if (ch >= u'0' && ch <= u'9') {
        g_.setText(t + ch);
    } else if (ch == u'.') {
        // A second point is ignored, and the return skips the mark.
        if (t.contains(u'.')) return;
        g_.setText(t + ch);
    } else if (keyAscii == ui::key::Back) {
        if (!t.isEmpty()) g_.setText(t.left(t.size() - 1));
    } else if (keyAscii == ui::key::Return) {
        // Return moves down only while r is below rows() - 2, so it never reaches the last row.
        if (r < g_.rows() - 2) g_.setRow(r + 1);
    }
    // Every handled key marks the cell, including ones that changed nothing; the early returns
    // above do not.
    mark();
}

// Delete empties a typing cell without setting a mark.
void BoxGridKeys::keyDown(int keyCode) {
    if (keyCode == ui::key::Delete) {
        if (isTypingColumn(g_.col())) g_.setText(QString());
    } else if (keyCode == ui::key::F12) {
        ui::stepFontSize(g_);
    }
}

Outcome updateBoxTable(const ui::GridModel& g, const std::vector<Section>& sections) {
    Outcome out;
    for (int r = 1; r < g.rows(); ++r) {
        // A row counts only when its chainage cell is marked.
        if (!marked(g, r, Chn)) continue;
        const QString chn = g.text(r, Chn);
        const Section* s = findSection(sections, chn);
        // Returns at once with a refusal, which carries an empty plan, so rows planned before it
        // are dropped.
        if (!s) return Outcome::refuse(ui::text::kNoDataEntry);
        core::BoxSettings b = storedBox(s->row.Rem);
        b.hasLengths = true;
        // Only marked value cells replace stored values; Val reads an empty cell as 0.
        if (marked(g, r, LDep)) b.depth[0] = vb::Val(g.text(r, LDep));
        if (marked(g, r, LLen)) b.length[0] = vb::Val(g.text(r, LLen));
        if (marked(g, r, RDep)) b.depth[1] = vb::Val(g.text(r, RDep));
        if (marked(g, r, RLen)) b.length[1] = vb::Val(g.text(r, RLen));
        const std::optional<QString> text = core::boxText(b);
        if (!text) return Outcome::refuse(core::boxRangeMessage() + QStringLiteral("\n") + chn);
        SectionUpdate u{s->row.chn, {{fld::LSect::Rem, *text}}};
        // When the two sides match, Mir is left as it is.
        if (b.depth[0] != b.depth[1] || b.length[0] != b.length[1]) u.set.emplace_back(fld::LSect::Mir, QStringLiteral("0"));
        out.plan.sections.push_back(std::move(u));
    }
    out.message = QStringLiteral("Data updated..");
    return out;
}

} // namespace alter

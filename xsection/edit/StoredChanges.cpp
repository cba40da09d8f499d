/*
 * Compares three versions of a section: as last read, as stored now, and as on screen or about to
 * be saved. takeStoredChanges renders both stored versions into scratch reading grids, matches
 * rows by side and offset to the millimetre, and copies stored values only into cells the user
 * left unchanged. replacedChanges walks the stored rows, which are matched the same way, and lists
 * each value a save would overwrite, once per name. keptMessage and replaceQuestion turn such a
 * list into text for the user, cut off after twelve lines.
 */
#include "xsection/edit/StoredChanges.h"

#include "core/ProjectFields.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/SectionRecord.h"

#include <QStringList>

#include <cmath>
#include <map>
#include <utility>

namespace edit {

namespace ls = fld::LSect;
namespace cs = fld::CSect;
namespace gc = design::gc;

namespace {

// A reading's key, as the reading index has it: its side and its offset (to
// the millimetre).
using Key = std::pair<QChar, long long>;

// Rounds to the nearest millimetre, so 3.0004 and 3.0 share the key 3000, while 3.0006 gives 3001.
long long millimetres(double offset) { return std::llround(offset * 1000); }

// A blank side gives a null QChar; otherwise the upper-cased first letter counts, so " l" and
// "Left" both key as 'L'.
Key keyOf(const store::Row& r) {
    const QString side = r.text(cs::Side).trimmed().toUpper();
    return {side.isEmpty() ? QChar() : side.at(0), millimetres(r.number(cs::oft))};
}

// Grid row 1 is the centre reading: it always keys as ('C', 0), whatever its offset cell holds.
Key keyOf(const ui::GridModel& g, int row) {
    return {row == 1 ? QChar(u'C') : design::sideOf(g, row).toUpper(),
            row == 1 ? 0 : millimetres(g.number(row, gc::Offset))};
}

QString levelText(double v) { return vb::Format(v, u"#0.00#"); }

// For example, ('L', 3000) reads "Left 3.00", ('C', 0) reads "Centre", and ('X', 1500) reads "Side
// X 1.50".
QString readingName(const Key& k) {
    const QString side = k.first == u'C'   ? QStringLiteral("Centre")
                         : k.first == u'L' ? QStringLiteral("Left")
                         : k.first == u'R' ? QStringLiteral("Right")
                                           : QStringLiteral("Side %1").arg(k.first);
    if (k.first == u'C' && k.second == 0) return side;
    return side + u' ' + vb::Format(double(k.second) / 1000, u"#0.00");
}

// ---- the grid ---------------------------------------------------------------------------------------

// The cells a stored change reaches; the fill and cut follow the levels.
constexpr int kTaken[] = {gc::Grl, gc::Frl, gc::Area, gc::Rem};

// Renders a stored section the way the editor shows it, so its cell texts compare directly with
// the texts on screen.
ui::GridModel shown(const store::Section& s) {
    ui::GridModel g;
    design::initReadingGrid(g);
    showReadings(g, s.readings, false);
    return g;
}

// Row 1 is always indexed, even when empty. With two rows of the same key, emplace keeps the first
// one.
std::map<Key, int> rowsByKey(const ui::GridModel& g) {
    std::map<Key, int> rows;
    for (int r = 1; r < g.rows(); ++r)
        if (r == 1 || !design::isEmptyRow(g, r)) rows.emplace(keyOf(g, r), r);
    return rows;
}

// The fill and cut cells of a row from its levels, as a load shows them.
void showFillAndCut(ui::GridModel& g, int r) {
    const double grl = g.number(r, gc::Grl);
    const double frl = g.number(r, gc::Frl);
    // A zero level means no level, so the difference is 0 and both cells show "--". For example,
    // G.R.L. 100.25 and F.R.L. 101.00 give a fill of 0.75 and a cut of "--".
    const float d = grl != 0 && frl != 0 ? float(frl) - float(grl) : 0.0f;
    const QString dashes = QStringLiteral("--");
    g.setText(r, gc::Filing, d > 0 ? vb::Format(d, u"#0.00#") : dashes);
    g.setText(r, gc::Cuting, d < 0 ? vb::Format(std::fabs(d), u"#0.00#") : dashes);
}

void setComputed(ui::GridModel& g, int r, bool computed) {
    // Colours columns 1 through Rem of the row, marking it computed or plain.
    for (int c = 1; c <= gc::Rem; ++c) g.setBackColour(r, c, computed ? design::ComputedBack : design::PlainBack);
}

// ---- the stored rows --------------------------------------------------------------------------------

// Two values of a field differ as the screen tells them apart: numbers to the
// millimetre, texts without their surrounding blanks, flags as flags.
bool differ(const store::Row& a, const store::Row& b, const fld::Field& f) {
    switch (f.shape.type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return a.text(f).trimmed() != b.text(f).trimmed();
    case db::FieldType::Boolean:
        return a.flag(f) != b.flag(f);
    default:
        // Numbers count as equal when less than half a millimetre apart, so 1.0004 equals 1.0
        // here.
        return std::fabs(a.number(f) - b.number(f)) >= 0.0005;
    }
}

QString valueOf(const store::Row& r, const fld::Field& f) {
    switch (f.shape.type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return r.text(f).trimmed().isEmpty() ? QStringLiteral("(empty)") : r.text(f).trimmed();
    case db::FieldType::Boolean:
        return r.flag(f) ? QStringLiteral("yes") : QStringLiteral("no");
    default:
        return levelText(r.number(f));
    }
}

struct ReadingField {
    const fld::Field* field;
    const char* name;
};
const ReadingField kReadingFields[] = {
    {&cs::Grl, "G.R.L."}, {&cs::FRL, "F.R.L."}, {&cs::Area, "Area"}, {&cs::Rmk, "Remark"}, {&cs::Calc, "computed"},
};

// A reading in a few words: its levels.
QString levelsOf(const store::Row& r) {
    QString s = QStringLiteral("G.R.L. ") + levelText(r.number(cs::Grl));
    if (r.number(cs::FRL) != 0) s += QStringLiteral(", F.R.L. ") + levelText(r.number(cs::FRL));
    return s;
}

QString rowFieldName(const fld::Field& f) {
    if (f == ls::Grl) return QStringLiteral("Centre G.R.L.");
    if (f == ls::FRL) return QStringLiteral("Centre F.R.L.");
    return QStringLiteral("Section ") + f.text();
}

std::map<Key, const store::Row*> readingsByKey(const std::vector<store::Row>& rows) {
    std::map<Key, const store::Row*> out;
    // As in rowsByKey, a repeated key keeps its first row.
    for (const store::Row& r : rows) out.emplace(keyOf(r), &r);
    return out;
}

QString line(const KeptValue& k) {
    const QString here = k.shown.isEmpty() ? QStringLiteral("not on screen") : k.shown + QStringLiteral(" on screen");
    const QString there =
        k.stored.isEmpty() ? QStringLiteral("no longer in the project") : k.stored + QStringLiteral(" in the project");
    return k.what + QStringLiteral(": ") + here + QStringLiteral(", ") + there;
}

QString lines(const std::vector<KeptValue>& kept) {
    // For example, 15 entries give 12 lines followed by "... and 3 more".
    constexpr int kMostLines = 12;
    QStringList out;
    for (const KeptValue& k : kept) {
        if (out.size() == kMostLines) {
            out << QStringLiteral("... and %1 more").arg(qsizetype(kept.size()) - kMostLines);
            break;
        }
        out << line(k);
    }
    return out.join(u'\n');
}

} // namespace

// Works in three steps: it indexes the rendered "before" and "now" grids and the live grid by key,
// copies each changed stored cell that still shows its "before" text, and then brings the computed
// colouring across. It counts the cells taken this way plus the rows recoloured.
int takeStoredChanges(ui::GridModel& grid, const store::Section& before, const store::Section& now) {
    const ui::GridModel was = shown(before);
    const ui::GridModel is = shown(now);
    const std::map<Key, int> wasRows = rowsByKey(was);
    const std::map<Key, int> isRows = rowsByKey(is);
    const std::map<Key, int> here = rowsByKey(grid);
    int taken = 0;
    for (const auto& [key, r] : here) {
        const auto b = wasRows.find(key);
        const auto n = isRows.find(key);
        // A reading added or removed in the project has no counterpart to copy from, so the grid
        // keeps it as it is.
        if (b == wasRows.end() || n == isRows.end()) continue;
        bool levels = false;
        for (const int c : kTaken) {
            const QString old = was.text(b->second, c);
            const QString stored = is.text(n->second, c);
            if (old == stored || grid.text(r, c) != old) continue;   // unchanged, or corrected here
            grid.setText(r, c, stored);
            ++taken;
            levels = levels || c == gc::Grl || c == gc::Frl;
        }
        // The fill and cut cells are derived from the levels, so they are redone only after a
        // level was taken.
        if (levels) showFillAndCut(grid, r);
        const bool wasComputed = design::isComputed(was, b->second);
        const bool isComputed = design::isComputed(is, n->second);
        // The centre row is never recoloured. Another row is recoloured only when the stored
        // computed flag flipped and the screen still shows the old state.
        if (r > 1 && wasComputed != isComputed && design::isComputed(grid, r) == wasComputed) {
            setComputed(grid, r, isComputed);
            ++taken;
        }
    }
    return taken;
}

std::vector<KeptValue> replacedChanges(const store::Section& before, const store::Section& now, const store::Row& row,
                                       const std::vector<store::Row>& readings) {
    std::vector<KeptValue> out;
    // Entries are told apart by their name; the first entry with a name wins and later ones are
    // dropped.
    const auto add = [&out](KeptValue k) {
        for (const KeptValue& o : out)
            if (o.what == k.what) return;
        out.push_back(std::move(k));
    };
    const auto was = readingsByKey(before.readings);
    const auto is = readingsByKey(now.readings);
    const auto saved = readingsByKey(readings);
    for (const auto& [key, n] : is) {
        const auto b = was.find(key);
        const auto s = saved.find(key);
        // The save holds no reading with this key.
        if (s == saved.end()) {
            // Stored now and left out by the save: changed or added in the project.
            bool changed = b == was.end();
            // When b is at the end, changed is already true and the || skips differ, so the
            // missing "before" row is never dereferenced.
            for (const ReadingField& f : kReadingFields) changed = changed || differ(*b->second, *n, *f.field);
            if (changed) add({readingName(key), QString(), levelsOf(*n)});
            continue;
        }
        for (const ReadingField& f : kReadingFields) {
            const bool changedThere = b == was.end() || differ(*b->second, *n, *f.field);
            // A field is reported only when the project changed it since "before" and the save
            // would store something else.
            if (changedThere && differ(*s->second, *n, *f.field))
                add({readingName(key) + u' ' + QLatin1String(f.name), valueOf(*s->second, *f.field),
                     valueOf(*n, *f.field)});
        }
    }
    // Removed in the project and stored again by the save.
    for (const auto& [key, b] : was)
        if (!is.count(key))
            if (const auto s = saved.find(key); s != saved.end())
                add({readingName(key), levelsOf(*s->second), QString()});
    // Compares the section row field by field. The chainage field and the fields the saved row
    // leaves unassigned are skipped.
    for (const fld::Field& f : ls::def) {
        if (f == ls::chn || !row.isAssigned(f)) continue;
        if (differ(before.row, now.row, f) && differ(row, now.row, f))
            add({rowFieldName(f), valueOf(row, f), valueOf(now.row, f)});
    }
    return out;
}

// Names the section, explains which values stay on screen, and lists them.
QString keptMessage(const QString& chn, const std::vector<KeptValue>& kept) {
    return chn +
           QStringLiteral(" was changed in the project while your corrections to it were not saved. The cells you did "
                          "not correct now show the values stored there; these values on screen differ from the "
                          "project's, and a Save stores them over it:\n") +
           lines(kept);
}

// Same as keptMessage, but ends with a yes/no question before the save.
QString replaceQuestion(const QString& chn, const std::vector<KeptValue>& replaced) {
    return chn +
           QStringLiteral(" was changed in the project after it was read here. Saving the section as it is on screen "
                          "replaces these values of the project:\n") +
           lines(replaced) + QStringLiteral("\nDo you want to store the section as it is on screen?");
}

} // namespace edit

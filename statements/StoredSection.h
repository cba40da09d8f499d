#pragma once
// What the statements read of one chainage: its section row and its
// readings, as the store's records. The windows fill these from the project's
// rows; the computations work on them alone. The statements read the fields
// of readSections (StatementStore.h); of the section row, an empty centre
// level stays empty (the statement shows it differently from 0) and the
// other fields count an empty one as 0, as do a reading's levels.
#include "core/Records.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace stmt {

// A reading's levels as the statements use them: an empty level counts 0.
inline double groundOf(const store::CSectRow& r) { return r.Grl.value_or(0); }
inline double formationOf(const store::CSectRow& r) { return r.FRL.value_or(0); }

struct StoredSection {
    store::LSectRow row;
    // In the order of the index on chainage, side and offset: the centre
    // reading, the left readings outward, then the right readings outward.
    std::vector<store::CSectRow> readings;
};

// The side letter of a reading, upper case ("l" is a left reading).
inline QChar sideOf(const store::CSectRow& r) {
    if (r.Side.isEmpty()) return QChar();
    const char16_t c = r.Side.front().unicode();
    if (c < 0x80) return QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);   // read for every reading
    return r.Side.front().toUpper();
}

// Sections handed out one at a time in chainage order, for a range too large
// to hold at once: `next` fills the next section into its argument (its
// storage used again) and is false after the last; `count` is how many
// there are.
struct SectionSource {
    explicit SectionSource(size_t count, std::function<bool(StoredSection&)> next)
        : count(count), next(std::move(next)) {}
    size_t count;
    std::function<bool(StoredSection&)> next;
};

// Sorts readings into index order (side letter, then offset).
void sortReadings(std::vector<store::CSectRow>& readings);

// Of a run of rows whose chainages differ only by trailing "X", only the last
// one counts: true when `row` is followed by such a row, `next`.
bool isSupersededBy(const StoredSection& row, const StoredSection& next);
// The same of the row at `i` of `rows`.
bool isSupersededRepeat(const std::vector<StoredSection>& rows, size_t i);

} // namespace stmt

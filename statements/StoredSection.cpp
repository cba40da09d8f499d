/*
 * Puts readings into index order and finds repeated chainages whose rows are superseded by a later
 * one, comparing them after RemvX.
 */
#include "statements/StoredSection.h"

#include "core/clsOrvaneG2.h"

#include <algorithm>

namespace stmt {

void sortReadings(std::vector<store::CSectRow>& readings) {
    // The stable sort keeps readings with the same side and offset in their read order. Character
    // order puts C before L before R.
    std::stable_sort(readings.begin(), readings.end(), [](const store::CSectRow& a, const store::CSectRow& b) {
        const QChar sa = sideOf(a), sb = sideOf(b);
        if (sa != sb) return sa < sb;
        return a.oft < b.oft;
    });
}

bool isSupersededBy(const StoredSection& row, const StoredSection& next) {
    return G2().RemvX(next.row.chn) == G2().RemvX(row.row.chn);
}

bool isSupersededRepeat(const std::vector<StoredSection>& rows, size_t i) {
    return i + 1 < rows.size() && isSupersededBy(rows[i], rows[i + 1]);
}

} // namespace stmt

/*
 * Keeps the offset entries as sorted text. Every new entry goes in by a case-insensitive binary
 * search, and add and recount drop exact repeats afterwards, so the list stays in display order.
 * parsed turns each text back into its side letter and the number after it.
 */
#include "survey/OffsetList.h"

#include "core/ValueRange.h"
#include "platform/vb/Vb.h"

#include <algorithm>
#include <cmath>

namespace survey {
namespace {

// Text order, not numeric: "L10.00" sorts before "L2.00".
bool listOrder(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

// Count text rounded to a whole number, halves to even.
long long countOf(const QString& text) {
    // nearbyint follows the default round-to-nearest mode, so "2.5" gives 2 and "3.5" gives 4;
    // anything below 1 gives 0, and the count is capped at 1,000,000.
    const double n = std::nearbyint(vb::Val(text));
    return n < 1 ? 0 : (long long)std::min(n, 1.0e6);
}

} // namespace

QString OffsetList::entryText(QChar side, double offset) { return QString(side) + vb::Format(offset, u"#0.00"); }

void OffsetList::insertSorted(const QString& text) {
    // upper_bound puts a new text after any equal one, so repeats sit side by side for
    // std::unique.
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), text, listOrder), text);
}

void OffsetList::addSides(OffsetSide side, double offset) {
    if (side != OffsetSide::Right) insertSorted(entryText(u'L', offset));
    if (side != OffsetSide::Left) insertSorted(entryText(u'R', offset));
}

OffsetList::AddOutcome OffsetList::add(const QString& valueText, const QString& countText, OffsetMode mode,
                                       OffsetSide side) {
    // Offsets are distances from the centre line on the named side: a value
    // that shows as 0.00, or a negative one, is no offset.
    // The box's leading number ("12.5m" is 12.5); none reads 0.
    const core::LeadingNumber typed = core::leadingNumber(valueText);
    if (typed.decimalComma()) return {core::decimalCommaMessage(QStringLiteral("\"Offset\""), valueText), false};
    if (!typed.number()) return {kEnterOffset, false};
    const double value = *typed.number();
    // In Interval mode the range check is on the last multiple: 2.5 with count 4 checks 10, and a
    // count below 1 checks the value itself.
    const double farthest = mode == OffsetMode::Distance ? value : value * double(std::max(1LL, countOf(countText)));
    if (!core::inRange(farthest, core::kOffset) && value > 0)
        return {core::outOfRangeMessage(QStringLiteral("\"Offset\""),
                                        mode == OffsetMode::Distance ? valueText
                                                                     : valueText.trimmed() + QStringLiteral(" x ") +
                                                                           countText.trimmed(),
                                        core::kOffset),
                false};
    // The value is judged as it would be shown, so 0.004 formats to 0.00 and is refused.
    if (!(vb::Val(vb::Format(value, u"#0.00")) > 0)) return {kEnterOffset, false};
    if (mode == OffsetMode::Distance) {
        addSides(side, value);
    } else {
        const long long n = countOf(countText);
        for (long long i = 1; i <= n; ++i) addSides(side, double(i) * value);
    }
    // With fewer than two entries nothing can repeat, and the value box is left as typed.
    if (entries_.size() < 2) return {};
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
    return {QString(), true};
}

void OffsetList::removeAt(int index) {
    if (index >= 0 && index < entries_.size()) entries_.removeAt(index);
}

bool OffsetList::recount(const QString& countText) {
    if (entries_.size() != 1) return false;
    const long long n = countOf(countText);
    if (n < 1) return false;
    // The side is the entry's first letter and the offset the number after it, so "R2.50" with
    // count 3 gives R2.50, R5.00 and R7.50.
    const QChar side = entries_.front().at(0);
    const double offset = vb::Val(entries_.front().mid(1));
    entries_.clear();
    for (long long i = 1; i <= n; ++i) insertSorted(entryText(side, double(i) * offset));
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
    return true;
}

std::vector<OffsetEntry> OffsetList::parsed() const {
    std::vector<OffsetEntry> out;
    out.reserve(size_t(entries_.size()));
    for (const QString& e : entries_) out.push_back({e.at(0), vb::Val(e.mid(1))});
    return out;
}

} // namespace survey

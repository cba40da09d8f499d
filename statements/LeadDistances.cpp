/*
 * Keeps the lead distances sorted in kilometres. add parses and checks a text, then inserts it in
 * order; remove guards the first entry; texts, metres and refusal give what the window shows and
 * says.
 */
#include "statements/LeadDistances.h"

#include "platform/vb/Vb.h"

#include <algorithm>
#include <cmath>

namespace stmt {

LeadDistances::LeadDistances() : km_{0.05, 0.30, 0.50, 1.00} {}

LeadDistances::Added LeadDistances::add(const QString& text) {
    bool ok = false;
    const double km = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(km)) return Added::NotANumber;
    // Values above 1000 are also reported as TooShort and so share its message.
    if (km <= kFirst || km > 1000) return Added::TooShort;
    // Duplicates compare whole metres, so 0.3004 clashes with 0.30 because both give 300.
    const int m = vb::CLng(km * 1000);
    for (double k : km_)
        if (vb::CLng(k * 1000) == m) return Added::Duplicate;
    // The duplicate check runs first, so a duplicate on a full list reports Duplicate.
    if (count() >= kMax) return Added::Full;
    // upper_bound keeps the list ascending.
    km_.insert(std::upper_bound(km_.begin(), km_.end(), km), km);
    return Added::Yes;
}

bool LeadDistances::remove(int index) {
    // The entry equal to kFirst is never removed.
    if (index < 0 || index >= count() || km_[size_t(index)] == kFirst) return false;
    km_.erase(km_.begin() + index);
    return true;
}

QStringList LeadDistances::texts() const {
    QStringList out;
    for (double k : km_) out << vb::Format(k, u"0.00##");
    return out;
}

std::vector<int> LeadDistances::metres() const {
    std::vector<int> out;
    for (double k : km_) out.push_back(vb::CLng(k * 1000));
    return out;
}

QString LeadDistances::refusal(Added why) {
    switch (why) {
    case Added::Yes: return {};
    case Added::NotANumber:
    case Added::TooShort: return QStringLiteral("Enter a Lead Distance in Km. above 0.05...");
    case Added::Duplicate: return QStringLiteral("This Lead Distance is already in the List...");
    case Added::Full: return QStringLiteral("Not more than 10 Lead Distances can be used...");
    }
    return {};
}

} // namespace stmt

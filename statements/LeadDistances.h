#pragma once
// The lead distances of the haulage statement (list lst1), in kilometres:
// 0.05 always first, then up to nine more, each above 0.05, no two on the same
// metre, in increasing order.
#include <QString>
#include <QStringList>
#include <vector>

namespace stmt {

class LeadDistances {
public:
    static constexpr int kMax = 10;
    static constexpr double kFirst = 0.05;

    LeadDistances();  // 0.05, 0.30, 0.50, 1.00

    enum class Added { Yes, NotANumber, TooShort, Duplicate, Full };
    // cmdAdd with the text of txt.
    Added add(const QString& text);
    // Delete on entry `index`; the first entry (0.05) stays.
    bool remove(int index);

    int count() const { return int(km_.size()); }
    // The list's texts ("0.05", "0.30", "2.00", "0.125").
    QStringList texts() const;
    // Entries in whole metres (halves to the even metre): 50, 300, ...
    std::vector<int> metres() const;

    // What to tell the user when an entry is refused.
    static QString refusal(Added why);

private:
    std::vector<double> km_;
};

} // namespace stmt

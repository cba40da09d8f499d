#pragma once
// The list of offsets at which every cross section is sampled: entries such as
// "L2.00" and "R12.50" (side letter, then the offset with two decimals), kept
// in text order as the window's sorted list shows them, each text once.
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace survey {

enum class OffsetMode { Distance, Interval };
enum class OffsetSide { Both, Right, Left };

// One entry as the section points read it.
struct OffsetEntry {
    QChar side;        // 'L' or 'R'
    double offset = 0;
};

class OffsetList {
public:
    struct AddOutcome {
        QString message;        // "Enter Offset value..." when refused
        bool clearValue = false; // the value box is emptied and takes the focus
    };

    // ">>": in Distance mode the value itself, in Interval mode its multiples
    // 1, 2, ... up to the count (rounded, halves to even), on the chosen side
    // or both. A value that is not above 0 is refused.
    AddOutcome add(const QString& valueText, const QString& countText, OffsetMode mode, OffsetSide side);
    // "<<", double-click and Delete: removes the entry at index (-1: none selected).
    void removeAt(int index);
    void clear() { entries_.clear(); }
    // The count box changed while the list holds exactly one entry: the list
    // becomes the multiples 1 to n of that entry's offset on its side. A count
    // below 1 leaves the list as it is. True when the list was refilled.
    bool recount(const QString& countText);

    const QStringList& entries() const { return entries_; }
    int count() const { return int(entries_.size()); }
    std::vector<OffsetEntry> parsed() const;

    // The entry text of a side and an offset ("L" and 2 give "L2.00").
    static QString entryText(QChar side, double offset);

private:
    void insertSorted(const QString& text);
    void addSides(OffsetSide side, double offset);

    QStringList entries_;
};

inline const QString kEnterOffset = QStringLiteral("Enter Offset value...");

} // namespace survey

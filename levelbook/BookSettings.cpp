/*
 * Reads, writes and edits the level book's settings. The file holds one setting per line: a
 * two-digit code followed by its value. readSettings checks each value against its range and keeps
 * the default for any line that fails. The fixed-offset list is kept in entryLess order:
 * sortEntries sorts it after reading, insertEntry keeps it sorted on every edit, and offsetTables
 * turns it into count-prefixed float tables.
 */
#include "levelbook/BookSettings.h"

#include "core/ValueRange.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/ui/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace levelbook {

namespace {

const QString kFileName = QStringLiteral("OrvaneGRL.QJX");

// Only the first letter decides the side: "L" gives 0 and "R" gives 1. Anything else gives 2,
// which sorts after both sides and which validEntry refuses.
int sideOrder(const QString& entry) {
    if (entry.startsWith(u'L')) return 0;
    if (entry.startsWith(u'R')) return 1;
    return 2;
}

bool entryLess(const QString& a, const QString& b) {
    const int sa = sideOrder(a), sb = sideOrder(b);
    if (sa != sb) return sa < sb;
    // Offsets compare as numbers, so "L5.5" comes before "L10" although it sorts after it as text;
    // equal offsets fall back to text order.
    const double va = entryOffset(a), vb_ = entryOffset(b);
    if (va != vb_) return va < vb_;
    return a < b;
}

// A box value of the file: 1 ticked, 0 cleared, anything else refused.
bool readBox(const QString& value, bool& box) {
    const QString v = vb::Trim(value);
    if (v == QLatin1String("1")) box = true;
    else if (v == QLatin1String("0")) box = false;
    else return false;
    return true;
}

QString boxText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

bool validEntry(const QString& entry) {
    // An entry needs a side letter followed by a number above 0 in the offset range; "L" alone or
    // "X2" is refused.
    if (entry.size() < 2 || sideOrder(entry) == 2) return false;
    const std::optional<double> v = core::numberText(entry.mid(1));
    return v && *v > 0 && core::inRange(*v, core::kOffset);
}

} // namespace

QString BookSettings::sideText() const {
    if (cboSide == 0) return QStringLiteral("Left");
    if (cboSide == 1) return QStringLiteral("Right");
    return {};
}

QString settingsFilePath() {
    const QString folder = files::programFolder();
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& n : names)
        if (n.compare(kFileName, Qt::CaseInsensitive) == 0) return files::join(folder, n);
    return files::join(folder, kFileName);
}

BookSettings readSettings(const QString& path, QString* message) {
    BookSettings s;
    if (!files::exists(path)) return s;
    const QStringList lines = files::readLines(path);
    QStringList bad;
    int left = 0, right = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (vb::Trim(line).isEmpty()) continue;
        // A line is read only when its first two characters are ASCII digits; isDigit alone would
        // also pass other Unicode digits.
        bool good = line.size() >= 2 && line[0].isDigit() && line[1].isDigit() && line[0].unicode() < 128 &&
                    line[1].unicode() < 128;
        // The code is always exactly the first two digits, so "0120" sets the increment to "20"
        // and "51..." is code 51, not code 5.
        const int code = good ? line.left(2).toInt() : -1;
        const QString value = line.mid(2);
        switch (code) {
        case 1: {
            const std::optional<double> v = core::numberText(value);
            good = v && *v > 0 && core::inRange(*v, core::kDistance);
            // The value is kept as read, surrounding blanks included, not as the parsed number.
            if (good) s.cboIncr = value;
            break;
        }
        case 2: {
            const QString v = vb::Trim(value);
            if (v == QLatin1String("-1")) s.cboSide = -1;
            else if (v == QLatin1String("0")) s.cboSide = 0;
            else if (v == QLatin1String("1")) s.cboSide = 1;
            else good = false;
            break;
        }
        case 3: good = readBox(value, s.chk005); break;
        case 4: good = readBox(value, s.chkFinal); break;
        case 5: good = readBox(value, s.chkAdd); break;
        case 51: {
            const std::optional<double> v = core::numberText(value);
            good = vb::Trim(value).isEmpty() || (v && core::inRange(*v, core::kLevelShift));
            if (good) s.txtAdd = value;
            break;
        }
        case 6: good = readBox(value, s.chkOft); break;
        case 61: {
            // Any entry not starting with "L" counts against the right-side limit. The count rises
            // only for accepted entries, so only entries past the 200th valid one on a side are
            // reported.
            int& n = sideOrder(value) == 0 ? left : right;
            good = validEntry(value) && n < kMaxFixedOffsets;
            if (good) {
                ++n;
                s.lstOft << value;
            }
            break;
        }
        default: good = false; break;
        }
        if (!good) {
            const QString shown = line.size() > 20 ? line.left(17) + QStringLiteral("...") : line;
            bad << QStringLiteral("line %1 of %2: \"%3\"").arg(i + 1).arg(QFileInfo(path).fileName(), shown);
        }
    }
    // Sorting here puts a hand-edited file into the order that insertEntry's binary search relies
    // on.
    sortEntries(s.lstOft);
    if (message && !bad.isEmpty()) {
        // At most 10 bad lines are listed; with 14, the message shows 10 and ends "... (14
        // lines)".
        const qsizetype shown = std::min<qsizetype>(bad.size(), 10);
        *message = QStringLiteral("These settings lines are not read; their settings keep their defaults:\n") +
                   bad.mid(0, shown).join(u'\n') +
                   (bad.size() > shown ? QStringLiteral("\n... (%1 lines)").arg(bad.size()) : QString());
    }
    return s;
}

void writeSettings(const QString& path, const BookSettings& s) {
    QStringList lines;
    // Codes are written in the order 01, 02, 03, 04, 05, 51, 06, and the reader does not depend on
    // that order. cboSide is written as its number, so -1 is written as "02-1" and read back.
    lines << QStringLiteral("01") + s.cboIncr << QStringLiteral("02") + QString::number(s.cboSide)
          << QStringLiteral("03") + boxText(s.chk005) << QStringLiteral("04") + boxText(s.chkFinal)
          << QStringLiteral("05") + boxText(s.chkAdd) << QStringLiteral("51") + s.txtAdd
          << QStringLiteral("06") + boxText(s.chkOft);
    for (const QString& e : s.lstOft) lines << QStringLiteral("61") + e;
    files::writeLines(path, lines);
}

QString offsetEntry(QChar side, double offset) { return QString(side) + vb::Format(offset, "#00.00#"); }

double entryOffset(const QString& entry) { return vb::Val(entry.mid(1)); }

void sortEntries(QStringList& list) { std::stable_sort(list.begin(), list.end(), entryLess); }

void insertEntry(QStringList& list, const QString& entry) {
    // upper_bound places the new entry after any equal ones, which keeps the list in entryLess
    // order.
    const auto at = std::upper_bound(list.begin(), list.end(), entry, entryLess);
    list.insert(at, entry);
}

bool addFixedOffset(QStringList& list, const QString& txtOft, OffsetSide side) {
    const core::CheckedNumber typed = core::checkTypedOffset(txtOft);
    if (!typed) {
        ui::MsgBox(typed.message);
        return false;
    }
    // The number is known good from here. Both entries are formatted the same way so that
    // duplicates are found by exact text: 2.5 gives "L02.50" and "R02.50".
    const double v = *typed.value;
    const QString left = offsetEntry(u'L', v);
    const QString right = offsetEntry(u'R', v);
    switch (side) {
    case OffsetSide::Left:
        if (!list.contains(left)) insertEntry(list, left);
        break;
    case OffsetSide::Right:
        if (!list.contains(right)) insertEntry(list, right);
        break;
    case OffsetSide::Both:
        if (list.contains(left)) break;
        insertEntry(list, left);
        if (!list.contains(right)) insertEntry(list, right);
        break;
    }
    return true;
}

void deleteFixedOffset(QStringList& list, int selected) {
    if (selected < 0 || selected >= list.size()) {
        ui::MsgBox(ui::text::kSelectReadingFirst);
        return;
    }
    list.removeAt(selected);
}

void switchFixedOffsetSide(QStringList& list, int selected) {
    if (selected < 0 || selected >= list.size()) return;
    QString e = list.takeAt(selected);
    // Only the letter changes. The entry is inserted again because its place in the order depends
    // on its side.
    e[0] = e.startsWith(u'L') ? u'R' : u'L';
    insertEntry(list, e);
}

OffsetTables offsetTables(const QStringList& list) {
    OffsetTables t;
    int nl = 0, nr = 0;
    for (const QString& e : list) {
        OffsetTable& table = e.startsWith(u'L') ? t.LOft : t.ROft;
        // Slot 0 holds the count, so a side's first offset goes to index 1. The check before each
        // write stops at 200 per side, the table's last slot.
        int& n = e.startsWith(u'L') ? nl : nr;
        if (n >= kMaxFixedOffsets) vb::raise(vb::err::SubscriptRange);
        table[size_t(++n)] = float(entryOffset(e));
    }
    t.LOft[0] = float(nl);
    t.ROft[0] = float(nr);
    return t;
}

int digitCount(bool ticked, const QString& box) {
    if (!ticked) return 0;
    // Val reads the box's leading number and CInt rounds it, so "2.6" gives 3 and "abc" gives 0.
    return int(vb::CInt(vb::Val(box)));
}

} // namespace levelbook

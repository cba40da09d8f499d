/*
 * Keeps and edits the list of laying-chart offsets as texts of a side letter and a distance. Each
 * edit parses entries with parseOffset, compares them by side and numeric distance rather than by
 * text, and re-orders the result through orderOffsets, so the list stays sorted and free of
 * repeats. loadOffsets reads the list from the offsets file in the program folder and names the
 * lines it drops, and confirmOffsets writes it back.
 */
#include "layers/LayingOffsets.h"

#include "core/ValueRange.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace layers {
namespace {

bool sameOffset(const OffsetEntry& a, const OffsetEntry& b) { return a.side == b.side && a.distance == b.distance; }

// True when `text` parses and some parsable entry of `list` has its side and distance. A `text`
// that is no entry is never listed, and entries of `list` that do not parse are passed over.
bool listed(const QStringList& list, const QString& text) {
    const std::optional<OffsetEntry> e = parseOffset(text);
    for (const QString& t : list)
        if (const auto o = parseOffset(t); o && e && sameOffset(*o, *e)) return true;
    return false;
}

QString alreadyListed(const QString& text) { return text + QStringLiteral(" is already in the List..."); }

} // namespace

std::optional<OffsetEntry> parseOffset(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() < 2) return std::nullopt;
    // The side is upper-cased, so "l2" is accepted as a left offset; distanceText keeps the rest
    // of the trimmed text as typed.
    const QChar side = t[0].toUpper();
    if (side != u'L' && side != u'R') return std::nullopt;
    OffsetEntry e{side, t.mid(1), 0};
    const std::optional<double> d = core::numberText(e.distanceText);
    if (!d || !(*d > 0) || !core::inRange(*d, core::kOffset)) return std::nullopt;
    e.distance = *d;
    return e;
}

QString offsetText(QChar side, double distance) { return QString(side) + vb::Format(distance, u"#00.00#"); }

QStringList defaultOffsets() { return {QStringLiteral("L0.75"), QStringLiteral("R0.75")}; }

QStringList orderOffsets(const QStringList& entries) {
    std::vector<std::pair<OffsetEntry, QString>> kept;
    for (const QString& t : entries) {
        const std::optional<OffsetEntry> e = parseOffset(t);
        if (!e) continue;
        // Only the first entry of a side and distance is kept, with its trimmed text as written; a
        // later "L02.00" after "L2" is dropped.
        if (std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return sameOffset(k.first, *e); })) continue;
        kept.emplace_back(*e, t.trimmed());
    }
    // Left sorts before right, then by number, so "R1", "L10", "L2" come out "L2", "L10", "R1";
    // text order would put "L100" before "L20".
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        if (a.first.side != b.first.side) return a.first.side == u'L';
        return a.first.distance < b.first.distance;
    });
    QStringList out;
    for (const auto& k : kept) out << k.second;
    return out;
}

OffsetEdit addOffsets(const QStringList& list, const QString& txtOft, OffsetSide side) {
    OffsetEdit out{list, {}};
    const core::CheckedNumber typed = core::checkTypedOffset(txtOft);
    if (!typed) {
        out.message = typed.message;
        return out;
    }
    const double d = *typed.value;
    const QString left = offsetText(u'L', d), right = offsetText(u'R', d);
    QStringList add;
    // For Both, an already listed left entry refuses the whole add, while an already listed right
    // entry is only skipped and the left one is still added. For Right alone, a listed right entry
    // refuses it.
    if (side != OffsetSide::Right) {
        if (listed(list, left)) {
            out.message = alreadyListed(left);
            return out;
        }
        add << left;
    }
    if (side == OffsetSide::Right && listed(list, right)) {
        out.message = alreadyListed(right);
        return out;
    }
    if (side != OffsetSide::Left && !listed(list, right)) add << right;
    // The count is checked after repeats are left out. For example, 24 listed entries plus two new
    // ones (Both) give 26, which is refused.
    if (list.size() + add.size() > kMaxOffsets) {
        out.message = QStringLiteral("Maximum %1 Offsets can be taken...").arg(kMaxOffsets);
        return out;
    }
    // Re-ordering also drops any entry of `list` that does not parse.
    out.list = orderOffsets(list + add);
    return out;
}

OffsetEdit removeOffset(const QStringList& list, int selected) {
    OffsetEdit out{list, {}};
    if (selected < 0 || selected >= list.size()) {
        out.message = kSelectOffset;
        return out;
    }
    out.list.removeAt(selected);
    return out;
}

OffsetEdit switchOffsetSide(const QStringList& list, int selected) {
    OffsetEdit out{list, {}};
    if (selected < 0 || selected >= list.size()) {
        out.message = kSelectOffset;
        return out;
    }
    const QString t = list[selected];
    // The distance text is kept, and orderOffsets then moves the switched entry among the entries
    // of its new side by distance.
    const QString switched = (t.startsWith(u'L') ? QStringLiteral("R") : QStringLiteral("L")) + t.mid(1);
    QStringList others = list;
    others.removeAt(selected);
    if (listed(others, switched)) {
        out.message = alreadyListed(switched);
        return out;
    }
    out.list = orderOffsets(others + QStringList{switched});
    return out;
}

QString offsetsFile() {
    const QDir folder(files::programFolder());
    // The name is matched ignoring case, so an existing file spelled differently is read and
    // rewritten instead of a second one being created.
    for (const QString& name : folder.entryList(QDir::Files))
        if (name.compare(kOffsetsFileName, Qt::CaseInsensitive) == 0) return folder.filePath(name);
    return folder.filePath(kOffsetsFileName);
}

std::optional<QStringList> readOffsets(const QString& path) {
    if (!files::exists(path)) return std::nullopt;
    try {
        return files::readLines(path);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

void writeOffsets(const QString& path, const QStringList& entries) { files::writeLines(path, entries); }

QStringList loadOffsets(const QStringList& current, QString* message) {
    const QString path = offsetsFile();
    const std::optional<QStringList> stored = readOffsets(path);
    // When the file is missing or unreadable, `current` is returned and `message` is left as it
    // was.
    if (!stored) return current;
    // Line by line: a line that is no entry, a repeat, or one past the 25th is
    // left out and named.
    const QString name = QFileInfo(path).fileName();
    QStringList kept, bad;
    for (int i = 0; i < stored->size(); ++i) {
        const QString& line = (*stored)[i];
        // Blank lines are skipped without being named, yet still count in the line numbers.
        if (line.trimmed().isEmpty()) continue;
        const QString where = QStringLiteral("line %1 of %2: \"%3\" ")
                                  .arg(i + 1)
                                  .arg(name, line.trimmed().size() > 20 ? line.trimmed().left(17) + "..." : line.trimmed());
        if (!parseOffset(line)) bad << where + QStringLiteral("is not an offset (L or R and a distance above 0 "
                                                              "up to 9999.999)");
        else if (listed(kept, line)) bad << where + QStringLiteral("is listed already");
        else if (kept.size() >= kMaxOffsets) bad << where + QStringLiteral("is past the %1th offset").arg(kMaxOffsets);
        else kept << line;
    }
    if (message && !bad.isEmpty()) {
        // At most 10 refusals are listed; with 13, ten are shown followed by "... (13 lines)".
        const qsizetype shown = std::min<qsizetype>(bad.size(), 10);
        *message = bad.mid(0, shown).join(u'\n') + (bad.size() > shown ? QStringLiteral("\n... (%1 lines)").arg(bad.size())
                                                                          : QString()) +
                   QStringLiteral("\nThose lines are left out.");
    }
    // kept holds the lines as read; orderOffsets trims and sorts them.
    return orderOffsets(kept);
}

QString confirmOffsets(const QStringList& entries) {
    if (entries.size() < 2) return kTwoOffsets;
    writeOffsets(offsetsFile(), entries);
    return {};
}

} // namespace layers

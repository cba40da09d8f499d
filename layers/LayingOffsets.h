#pragma once
// The offsets of the laying chart (settings of frmLaying): entries of a side
// letter, "L" or "R", and a distance from the centre line ("L03.00",
// "R01.125"), kept in AGRL.QJX of the user's program folder. The list is
// ordered by side, left first, and then by numeric distance, so an offset of
// 100 m or more follows the shorter ones; it holds at most 25 entries and no
// two entries of one side and distance.
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/ui/Texts.h"

namespace layers {

inline constexpr int kMaxOffsets = 25;
inline const QString kOffsetsFileName = QStringLiteral("AGRL.QJX");
inline const QString& kEnterOffset = ui::text::kEnterOffsetFirst;
inline const QString& kSelectOffset = ui::text::kSelectReadingFirst;
inline const QString kTwoOffsets = QStringLiteral("Requires minimum 2 readings...");

struct OffsetEntry {
    QChar side;            // 'L' or 'R'
    QString distanceText;  // the text after the side letter
    double distance = 0;   // its numeric value
};
// An entry text read as side and distance; std::nullopt for a text that has
// no side letter L or R, or no distance after it above 0 and within the range
// of an offset (9999.999).
std::optional<OffsetEntry> parseOffset(const QString& text);
// "L" or "R" followed by the distance formatted "#00.00#".
QString offsetText(QChar side, double distance);

// The list as the window starts it: "L0.75", "R0.75".
QStringList defaultOffsets();
// Ordered by side and numeric distance; texts that are no entry and repeats of
// an earlier side and distance are dropped.
QStringList orderOffsets(const QStringList& entries);

enum class OffsetSide { Both, Left, Right };
struct OffsetEdit {
    QStringList list;   // the list after the edit (unchanged when refused)
    QString message;    // to show; "" when nothing is to be said
};
// "Add": the distance is the leading number of `txtOft` ("1.5m" is 1.5); none,
// 0 or less gives kEnterOffset, a decimal comma or a distance beyond 9999.999
// the range rule's message. A left or right entry already listed (same side
// and distance) or a list that would pass 25 entries is refused and nothing is
// added.
OffsetEdit addOffsets(const QStringList& list, const QString& txtOft, OffsetSide side);
// Delete key on the list: the selected entry (index, -1 for none) is removed.
OffsetEdit removeOffset(const QStringList& list, int selected);
// Backspace: the selected entry changes side ("L" to "R", anything else to
// "L"); refused when that entry is listed already.
OffsetEdit switchOffsetSide(const QStringList& list, int selected);

// AGRL.QJX: the file of the program folder whose name is AGRL.QJX in any case.
QString offsetsFile();
// Its entries in order; std::nullopt when the file is missing or unreadable.
std::optional<QStringList> readOffsets(const QString& path);
// One entry a line, CR LF, replacing the file.
void writeOffsets(const QString& path, const QStringList& entries);

// The list the settings start from (Init1): the entries of the offsets file,
// ordered, when it exists; else `current` as it is. The file is read line by
// line: a line that is no entry, a repeat or one past the 25th is left out,
// and `message` (when given) names each such line and the file.
QStringList loadOffsets(const QStringList& current, QString* message = nullptr);
// The settings' OK: fewer than 2 entries give kTwoOffsets and change nothing;
// otherwise the list is written to the offsets file and "" returned.
QString confirmOffsets(const QStringList& entries);

} // namespace layers

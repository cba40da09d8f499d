#pragma once
// Carrying the reduced levels of both books into the project's sections: the
// ground book gives the ground levels of the readings (table CSect) and, for
// centre readings, of the chainage rows (LSect); the formation book gives
// formation levels. The walk over the books makes a plan of what to write into
// which row; the plan is applied in one transaction, so a run either stores
// every line or none.
//
// Each reading is keyed by its chainage in the project's kilometre digits (the
// same text is looked up and written), its side and its offset. Change-point
// and bench-mark lines (no offset and no intermediate sight, "CP", "TBM") and
// empty lines hold no reading and are passed over. A reading line is left out
// and its cells marked orange when its chainage is not a chainage, when it has
// no offset or more than one (or an offset that is not a number), when its
// section is locked, or when its level is blank; the message counts them and
// says what the marks mean. A chainage row the transfer adds gets the template
// of a new section. Every row is written through the store's puts
// (core/SectionStore.h): a ground level put where a computed row stands makes
// it a reading, so for the ground book a computed row is no stored point.
#include "levelbook/BookGrid.h"

#include "core/SectionStore.h"
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace levelbook {

// The index of the pressed button: All Update writes every reading, New Update
// leaves readings whose point is already stored (ground book).
enum class UpdateMode { New = 0, All = 1 };

// One row to write; members named after the fields.
struct SectionWrite {
    enum class Table { CSect, LSect };
    Table table = Table::CSect;
    Book book = Book::Ground;   // the line it comes from
    int row = 0;
    QString chn;
    QChar Side;                 // CSect key
    float oft = 0;              // CSect key
    bool add = false;           // a new row (else the stored one is edited)
    std::optional<double> Grl, FRL;
    QString Rmk;                // "" leaves it
    std::optional<QString> Remk, RemRem;
};

struct TransferFailure {
    Book book = Book::Ground;
    int row = 0;
    int col = 0;
    QString message;
};

struct TransferPlan {
    std::vector<SectionWrite> writes;
    int badChainages = 0;                     // reading lines whose chainage is not a chainage
    int badOffsets = 0;                       // lines without exactly one offset that is a number
    int blankLevels = 0;                      // lines without a level
    int lockedLines = 0;                      // lines of a locked section
    int storedPoints = 0;                     // ground lines whose point was stored already
    std::optional<TransferFailure> failure;   // nothing may be written
};

// What the plan needs to know of the stored sections.
class SectionLookup {
public:
    virtual ~SectionLookup() = default;
    virtual store::Held pointAt(const QString& chn, QChar side, float oft) = 0;
    virtual bool hasChainage(const QString& chn) = 0;
    virtual bool isLocked(const QString& chn) = 0;
};

// The stored sections of a project database.
class StoredSections : public SectionLookup {
public:
    explicit StoredSections(db::Database& d) : d_(d) {}
    store::Held pointAt(const QString& chn, QChar side, float oft) override;
    bool hasChainage(const QString& chn) override;
    bool isLocked(const QString& chn) override;

private:
    db::Database& d_;
    QString lockChecked_;   // the lines of a chainage come together: its lock is asked once
    bool locked_ = false;
};

// The key chainage of a book line: blanks trimmed, "/" read as "-", a number
// without "-" taken as metres, written with `kmDigits` kilometre digits; a
// trailing "X" of a repeated chainage is kept. std::nullopt when the text is
// not a chainage (letters, another script's digits, beyond 9999-999.999).
std::optional<QString> bookChainage(const QString& text, int kmDigits);

// Walks both books (ground first) and plans the writes. Marks the lines as it
// goes: a ground line whose point is stored gets its chainage marked (and a
// missing one cleared), a line of a locked section its chainage too, a line
// without a level its R.Level. cell. A chainage typed as metres shows its
// chainage text afterwards.
TransferPlan planTransfer(ui::GridModel& ground, ui::GridModel& formation, UpdateMode mode, int kmDigits,
                          SectionLookup& sections);

struct TransferOutcome {
    bool done = false;
    QString message;
    std::optional<Book> failedBook;   // the book of the line that failed the run
};

// Applies a plan in one transaction. A failure rolls the whole run back, marks
// the failing line and gives the message by its cause (a duplicate key, a
// missing key value, a value that is not a number, or the description).
// `newSection` holds the template fields a chainage row that is added takes;
// `mode` words the message.
TransferOutcome applyTransfer(db::Database& d, const TransferPlan& plan, ui::GridModel& ground,
                              ui::GridModel& formation, const store::Row& newSection = {},
                              UpdateMode mode = UpdateMode::All);

// Plan and apply against a project database: "Data update successfully..."
// when it stored the run, followed by what was left out and what the marks mean.
TransferOutcome runTransfer(db::Database& d, ui::GridModel& ground, ui::GridModel& formation, UpdateMode mode,
                            int kmDigits, const store::Row& newSection = {});

// The message of a run that stored: "Data update successfully..." and, for
// lines left out or marked, their counts and what an orange cell means.
QString transferMessage(const TransferPlan& plan, UpdateMode mode);

// Double-click on a book line: the indexes of the chainage list's items whose
// text equals the line's chainage exactly; the main window loads each in turn.
QList<int> chainageListMatches(const QStringList& list, const QString& chainage);

} // namespace levelbook

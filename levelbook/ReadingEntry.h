#pragma once
// The key engine of the level book's grids: every character key typed into a
// book goes to keyPress, which edits the current cell (a character is only
// ever appended, Backspace removes the last one), runs the one-letter
// commands, copies and pastes blocks, completes entries by itself and hands
// Enter to the Enter processing. Enter checks and completes the reading,
// reduces it at once where it can and leads the cursor across the cross
// section: the centre, one side outward, the other side, the next chainage.
//
//   l, r   go to the left (right) side, moving a typed offset across
//   s, v   the value of the cell above (below)
//   p      change point           t   "TBM" into the remark
//   c, *   next chainage          +   next kilometre / offset from the one above / add to I.S.
//   -      sign of a sight        Ctrl+C, Ctrl+V, Ctrl+A   copy, paste, select all
#include "levelbook/BookSettings.h"

#include "platform/ui/GridModel.h"

#include <QChar>

namespace levelbook {

// The window's entry state, shared by both books.
struct EntryState {
    bool Chgd = false;          // the books hold changes not saved
    float CurHI = 0;            // current height of instrument
    QChar CurSide = u'C';       // side of the cross section being read: 'L', 'C' or 'R'
    int EntCnt = 0;             // Enter presses since the last periodic refresh
    OffsetTables offsets;       // LOft, ROft
    int DecIS = 0;              // digits that complete an I.S. entry (0: off)
    int DecOft = 0;             // digits that complete an offset entry (0: off)
};

// What the engine needs of the grid's widget; the default does nothing.
class EntryView {
public:
    virtual ~EntryView() = default;
    virtual void focusGrid() {}
};

class ReadingEntry {
public:
    ReadingEntry(ui::GridModel& grid, EntryState& state, const BookSettings& settings, EntryView* view = nullptr)
        : g_(grid), st_(state), set_(settings), view_(view) {}

    // KeyPress of the grid; returns the key code as handled (13 when the
    // automatic completion turned the key into Enter). A failure is shown by
    // its description; a permission-denied failure (70) passes silently.
    int keyPress(int keyAscii);
    // The selection-change check on the current cell: a leading "." gets a
    // "0", an I.S. below 10 loses its warning colour, a chainage without "-"
    // is told to use the "-" form.
    void selChange();
    // Enter on the current cell.
    void enter();
    // The next chainage on the current line: the nearest chainage above that
    // is not a change point plus the increment; cursor on I.S.
    void nextChainage();

private:
    int run(int key);
    void periodicRefresh();
    void offsetEnter(int column);
    void readingEnter(int column);
    void down();
    void offerFixedOffset(int column, const OffsetTable& table);
    float heightAbove(int row) const;
    bool startsLeft() const;

    ui::GridModel& g_;
    EntryState& st_;
    const BookSettings& set_;
    EntryView* view_;
};

// The chainage text that "Chainage must be ... format" proposes: every "."
// replaced by "-" when the text holds no "-".
QString dashedChainage(const QString& text);

} // namespace levelbook

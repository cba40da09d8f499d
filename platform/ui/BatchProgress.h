#pragma once
// What a run over many chainages tells as it works: the progress window
// (`frmFront`) shows it, tests and benchmarks take it silently.
#include <QString>

#include <functional>

namespace ui {

// How far a long piece of work has come, in percent (0 to 100); empty when
// nobody watches.
using Progress = std::function<void(int percent)>;

class BatchProgress {
public:
    virtual ~BatchProgress() = default;
    // Shown with the range and the number of chainages the run will work, its
    // notes emptied, at its short height, placed above the centre of the screen.
    virtual void start(const QString& from, const QString& to, int total) = 0;
    // The chainage being worked on, the `number`th (from 1) of `total`.
    virtual void showChainage(const QString& chainage, int number, int total) = 0;
    virtual void addNote(const QString& line) = 0;            // txtNotes, appended
    virtual void showNotes() = 0;                             // tall enough to show the notes
    virtual void finish() = 0;                                // hidden
};

} // namespace ui

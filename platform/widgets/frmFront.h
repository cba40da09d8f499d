#pragma once
// The progress window of a batch run: the range, the chainage being worked on,
// which of how many with a bar, a warning not to stop the run, and the check
// messages collected so far (below the visible part until a message makes the
// window taller). The run keeps the user-interface thread to its end, so the
// window gets its paint and window events itself, a few times a second.
#include "platform/ui/BatchProgress.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

class frmFront : public QDialog, public ui::BatchProgress {
    Q_OBJECT
public:
    explicit frmFront(QWidget* parent = nullptr);

    QLabel* lblF = nullptr;
    QLabel* lblT = nullptr;
    QLabel* lblC = nullptr;
    QLabel* lblN = nullptr;          // "12 of 300"
    QProgressBar* prgRun = nullptr;  // chainages worked of the run's
    QLabel* lbll2 = nullptr;
    QPlainTextEdit* txtNotes = nullptr;

    // Heights in twips, as the run sets them.
    static constexpr int ShortHeight = 4290;
    static constexpr int TallHeight = 7560;
    static constexpr int WidthTwips = 4860;
    // The least time between two repaints while a run works.
    static constexpr int RefreshMs = 50;

    // ui::BatchProgress. Without a total (the survey import's steps) the
    // count and the bar stay hidden.
    void start(const QString& from, const QString& to, int total = 0) override;
    void showChainage(const QString& chainage, int number = 0, int total = 0) override;
    void addNote(const QString& line) override;
    void showNotes() override;
    void finish() override;

    // Neither the title bar nor Esc closes the window while a run works.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void setHeightTwips(int twips);
    // Paints the window now and lets it take its window events, at most every
    // RefreshMs unless `now`.
    void refresh(bool now);
    QElapsedTimer sincePaint_;
    bool running_ = false;
};

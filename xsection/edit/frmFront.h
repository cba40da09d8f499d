#pragma once
// The progress window of a batch run: the range, the chainage being worked on,
// a warning not to stop the run, and the check messages collected so far
// (below the visible part until a message makes the window taller).
#include "xsection/edit/BatchRun.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

class frmFront : public QDialog, public edit::BatchProgress {
    Q_OBJECT
public:
    explicit frmFront(QWidget* parent = nullptr);

    QLabel* lblF = nullptr;
    QLabel* lblT = nullptr;
    QLabel* lblC = nullptr;
    QLabel* lbll2 = nullptr;
    QPlainTextEdit* txtNotes = nullptr;

    // Heights in twips, as the run sets them.
    static constexpr int ShortHeight = 3690;
    static constexpr int TallHeight = 6960;
    static constexpr int WidthTwips = 4860;

    // edit::BatchProgress
    void start(const QString& from, const QString& to) override;
    void showChainage(const QString& chainage) override;
    void addNote(const QString& line) override;
    void showNotes() override;
    void finish() override;

private:
    void setHeightTwips(int twips);
};

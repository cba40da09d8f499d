/*
 * Keeps the preview's background-graph choice in Prv.ini in the program folder. It counts zoom
 * steps together with the print font base, and it moves the main window's chainage list through
 * PreviewHost, redrawing the sheet.
 */
#include "xsection/draw/PreviewControls.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"

#include <QFileInfo>
#include <cmath>

namespace draw {

namespace {
QString settingsFile() { return files::programFile(QStringLiteral("Prv.ini")); }
} // namespace

bool readBackgroundGraph() {
    const QString path = settingsFile();
    // A missing file, or an empty one, leaves the graph on.
    if (!QFileInfo::exists(path)) return true;
    const QStringList lines = files::readLines(path);
    return lines.isEmpty() || lines.first() != QLatin1String("Tovrik");
}

void writeBackgroundGraph(bool on) {
    files::writeLines(settingsFile(), {on ? QStringLiteral("Pelmun") : QStringLiteral("Tovrik")});
}

bool PreviewZoom::zoomIn() {
    if (steps >= MaxSteps) return false;
    ++steps;
    // The font scales by 1.1 per step, matching factor(); at a limit nothing changes.
    PrnFont *= 1.1f;
    return true;
}

bool PreviewZoom::zoomOut() {
    if (steps <= MinSteps) return false;
    --steps;
    PrnFont /= 1.1f;
    return true;
}

void PreviewZoom::origin() {
    steps = 0;
    PrnFont = 0.25f;
}

double PreviewZoom::factor() const { return std::pow(1.1, steps); }

StepResult stepChainage(PreviewHost& host, bool next, const std::function<void()>& redraw) {
    if (host.inEditMode()) {
        ui::MsgBox(QStringLiteral("You are in edit mode, 1st Save this Section..."));
        return StepResult::Refused;
    }
    // The sheet is redrawn from the grid before moving. After the load it is redrawn again: at
    // index 4 of 5, "next" only redraws and returns AtEnd.
    redraw();
    const int at = host.listIndex();
    if (next ? at < host.listCount() - 1 : at > 0) {
        host.setListIndex(at + (next ? 1 : -1));
        host.loadCurrent();
        redraw();
        return StepResult::Moved;
    }
    ui::MsgBox(next ? QStringLiteral("This Last Section") : QStringLiteral("This 1st Section"));
    return StepResult::AtEnd;
}

} // namespace draw

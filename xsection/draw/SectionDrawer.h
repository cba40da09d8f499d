#pragma once
// The Draw command and the title button of the main window around the section
// drawing: the connection to the project drawing Road.dxf (made on the first
// Draw and kept while the drawing stays open), the zero-datum question, one
// report of a failing drawing step (a line of the project's check-message log
// Grr.grr in a batch run), and saving the drawing: after every Draw outside a
// batch run, once at the end of a batch run.
#include "xsection/draw/SectionDrawing.h"

#include <QString>
#include <functional>

class MainState;

namespace cad {
class Document;
}

namespace draw {

class SectionDrawer {
public:
    enum class Result {
        Drawn,          // the section was drawn (a failing step may have been reported)
        NotConnected,   // the project drawing could not be opened (reported by the connection)
        Declined,       // zero datum: the user answered No or Cancel
    };

    explicit SectionDrawer(QString drawingName = QStringLiteral("Road"));

    // Opens the project drawing and makes it AcadDoc; false when it cannot
    // (the connection reports why). Default: AcadConct with the drawing name.
    std::function<bool()> connect;
    // The project folder, home of Grr.grr. Default: the open project's folder.
    std::function<QString()> projectFolder;
    // A batch run's note of a failure (the progress window's notes and its
    // message flag); the line also goes to Grr.grr.
    std::function<void(const QString& line)> batchNote;

    // AcadCnctd: a Draw has connected to the project drawing, which is still open.
    bool connected() const;

    // Click of Draw. `askUser` is false during batch runs (a zero datum is
    // drawn without a question). A scale box that reads 0 is set to "100"
    // through `main` first.
    Result cmdDraw_Click(SectionSnapshot s, MainState* main, bool askUser = true);
    // The end of a batch run: the drawing is saved once when the run drew.
    void endBatch();

    // Click of the title button "T..": the name of work on layer "0" at
    // (4.5, 10.24); nothing before the first Draw connected.
    void cmdTitle_Click(const QString& nameOfWork);

    // The drawing the sections go into (AcadDoc while connected).
    cad::Document* document() const;
    int saveCount() const { return saves_; }

private:
    void save();
    void reportFailure(const QString& chainage, const QString& description, bool batch);

    QString name_;
    cad::Document* doc_ = nullptr;
    QString docFile_;                 // the file doc_ was connected with
    bool batchPending_ = false;       // a batch run drew: save at its end
    bool batchConnectFailed_ = false; // a batch run could not connect: it does not try again
    int saves_ = 0;
};

} // namespace draw

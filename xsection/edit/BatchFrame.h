#pragma once
// The options of the batch frame ff5 ("Automatic Calculations:"): what a run
// does with each chainage and its From and To chainages. AutoCal (F9) shows
// the calculation options and always saves; AutoDraw (F7) shows only "Draw
// Sections to AutoCAD". Drawing stays disabled until the program can draw
// sections.
#include "xsection/edit/BatchRun.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;

namespace edit {

class BatchFrame : public QWidget {
    Q_OBJECT
public:
    explicit BatchFrame(QWidget* parent = nullptr);

    // chkSS(0) .. chkSS(6) as the frame numbers them.
    std::array<QCheckBox*, 7> chkSS{};
    QComboBox* cboFrChn = nullptr;
    QComboBox* cboToChn = nullptr;

    // Whether sections can be drawn; "Draw Sections to AutoCAD" is disabled
    // (and unticked) while they cannot.
    void setDrawingAvailable(bool on);

    // Fill the From and To boxes from the section table and set the options of
    // the mode.
    void openAutoCal();
    void openAutoDraw();

    // The options as the frame shows them (a run in AutoDraw mode is the one
    // whose "Draw Sections to AutoCAD" box is shown).
    BatchOptions options() const;

    // Reads the From and To boxes before a run: each typed end read as a
    // chainage in the form of the chainages the boxes list (core::checkRange;
    // `setting`, the main window's kilometre digits, deciding when they do not
    // tell) and shown so in its box. An end that is no chainage is refused with
    // a message naming its box ("From Chainage", "To Chainage") and false given.
    bool readRange(int setting);

private:
    // Both boxes hold the project's chainages, From on the first and To on the last.
    void fillChainages();

    bool drawing_ = false;
};

} // namespace edit

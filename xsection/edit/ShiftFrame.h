#pragma once
// The "Shifting" frame fShift: the side the new centre line lies on and the
// shifting distance, with the buttons "Cancel" and "Shift". It keeps the last
// side and distance from one use to the next.
#include "xsection/edit/CentreLineShift.h"

#include <QGroupBox>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace edit {

class ShiftFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit ShiftFrame(QWidget* parent = nullptr);

    QRadioButton* optSLeft = nullptr;
    QRadioButton* optSRight = nullptr;
    QLineEdit* txtShift = nullptr;
    QPushButton* cmdCancl = nullptr;
    QPushButton* cmdShift = nullptr;

    ShiftSide side() const;
    // Click of "Shift" (the editor runs the shift on its grid).
    std::function<void()> shiftClicked;

    // Shows the frame with the focus in the distance box.
    void open();
    // KeyPress of txtShift: Enter moves the focus to "Shift"; digits, one "."
    // and Backspace pass. Returns the code that passes.
    int txtShiftKeyPress(int keyAscii);
};

} // namespace edit

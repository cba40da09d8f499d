#pragma once
// "Check Values.": the datum, starting chainage and scales of the L-section
// sheet a grade line is picked from, offered from the drawing and the
// L-section window and confirmed (or changed) by the user before the pick
// reads the polylines. OK is refused while a box cannot be read.
#include "levels/LinePick.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace levels {

class frmLsChk : public QDialog {
    Q_OBJECT
public:
    frmLsChk(const PickBoxes& defaults, int kmDigits, QWidget* parent = nullptr);

    QLineEdit* txtDatum = nullptr;
    QLineEdit* txtChn = nullptr;
    QLineEdit* txtHScale = nullptr;
    QLineEdit* txtVScale = nullptr;
    QLineEdit* txtX = nullptr;   // "X Co-ord..", shown only
    QLineEdit* txtY = nullptr;   // "Y Co-ord..", shown only
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

    // The boxes as confirmed; the frame they give (after OK).
    PickBoxes boxes() const;
    bool confirmed() const { return confirmed_; }
    const PickFrame& frame() const { return frame_; }

private:
    int kmDigits_;
    bool confirmed_ = false;
    PickFrame frame_;
};

} // namespace levels

#pragma once
// "Preview": the section in the editor as a cross-section sheet, opened
// modally over the main window. The sheet is the plain model of
// PreviewSheet.h, painted on demand; the mouse drags readings of the ground
// line and writes them back into the editor's grid, which then goes through
// Check (or the area calculation) and is drawn again. Zoom, origin, pan, the
// background graph kept in Prv.ini, paging through the chainages with PgUp and
// PgDn, Save, Close, and the hidden printer panel.
#include "xsection/draw/PreviewControls.h"
#include "xsection/draw/PreviewMouse.h"
#include "xsection/draw/PreviewSheet.h"

#include <QDialog>
#include <QPoint>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace print {
class Printer;
}

namespace draw {

class frmPrview : public QDialog {
    Q_OBJECT
public:
    explicit frmPrview(PreviewHost& host, QWidget* parent = nullptr);
    ~frmPrview() override;

    // ---- controls ----------------------------------------------------------------------------
    QCheckBox* chkBKG = nullptr;      // "With Background Graph"
    QCheckBox* chkUPto = nullptr;     // "Up to Max RL."
    QLabel* lblOrtho = nullptr;       // "Ortho ON" / "Ortho OFF"
    QCheckBox* chkchk = nullptr;      // "Check": Check after a drag, else the area calculation
    QPushButton *cmdP = nullptr, *cmdO = nullptr, *cmdM = nullptr, *cmdPa = nullptr;
    QLabel* lblCo = nullptr;          // pointer read-out
    QCheckBox* chkLSect = nullptr;    // "LSection"
    QPushButton *cmdSave = nullptr, *cmdShowPrint = nullptr, *cmdClose = nullptr;
    QWidget* pic2 = nullptr;          // the frame of the sheet
    QWidget* pic = nullptr;           // the sheet
    QWidget* picL = nullptr;          // the L-section panel
    // The printer panel (hidden; nothing shows its button).
    QGroupBox* f1 = nullptr;
    QLabel* lblPtrName = nullptr;
    QRadioButton* optLand[2] = {};
    QPushButton *cmdPrint = nullptr, *cmdCancel = nullptr;

    // ---- handlers ----------------------------------------------------------------------------
    void Form_Load();
    // Draws the sheet from the editor's grid and settings.
    void Prev();
    void NChn(bool next);
    void chkBKG_Click();
    void chkUPto_Click() { Prev(); }
    void chkLSect_Click();
    void lblOrtho_Click();
    void cmdP_Click();
    void cmdM_Click();
    void cmdO_Click();
    void cmdPa_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void cmdShowPrint_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void pic_MouseDown(int button, QPointF at);
    void pic_MouseMove(int buttons, QPointF at);
    void pic_MouseUp(int button, QPointF at);
    void pic_KeyDown(int keyCode);
    void pic2_MouseDown(QPointF at);
    void pic2_MouseMove(int buttons, QPointF at);

    const SheetModel& sheet() const { return sheet_; }
    PreviewMouse& mouse() { return mouse_; }
    const PreviewZoom& zoom() const { return zoom_; }
    QPoint panOffset() const { return pan_; }
    print::Printer& printer();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void placeSheet();
    void report(const QString& description);

    PreviewHost& host_;
    SheetModel sheet_;
    PreviewMouse mouse_;
    PreviewZoom zoom_;
    QPoint pan_;
    QSize fitted_;   // the sheet's size at zoom 1, following the window above its least size
    bool DshG_ = false, DshF_ = false;
    std::unique_ptr<print::Printer> printer_;
};

// Opens the preview of the editor's section modally (the grid's "p" key, its
// right-button release, the batch run's preview).
void openPreview(PreviewHost& host, QWidget* parent = nullptr);

} // namespace draw

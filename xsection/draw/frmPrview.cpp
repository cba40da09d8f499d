/*
 * A modal preview dialog of the section. The sheet is built from the host's input by buildSheet,
 * painted by SheetView and panned inside SheetFrame. Zoom, pan, ortho and drag state live in
 * zoom_, pan_ and mouse_. Mouse events from both widgets are turned into button codes and passed
 * to PreviewMouse. A drag that releases with Recalculate writes the dragged reading into the
 * host's grid, recalculates and rebuilds the sheet. Most actions call placeSheet to size and place
 * the sheet, then Prev to rebuild and repaint it. Close stores the background-graph setting, and
 * printing goes through a printer made on first use.
 */
#include "xsection/draw/frmPrview.h"

#include "platform/print/Printer.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "xsection/draw/SheetPainter.h"
#include "xsection/edit/LockedMessage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace draw {

namespace {

// Only the left, right and middle buttons map; any other button gives 0.
int legacyButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return button::Left;
    case Qt::RightButton: return button::Right;
    case Qt::MiddleButton: return button::Middle;
    default: return 0;
    }
}

// A bitwise union of the held buttons: left and right held together give Left | Right.
int legacyButtons(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? button::Left : 0) | (b & Qt::RightButton ? button::Right : 0) |
           (b & Qt::MiddleButton ? button::Middle : 0);
}

} // namespace

// The sheet: paints the model and the mouse's marks, passes the mouse on.
class SheetView : public QWidget {
public:
    SheetView(frmPrview& w, QWidget* parent) : QWidget(parent), w_(w) {
        setObjectName(QStringLiteral("pic"));
        setCursor(Qt::CrossCursor);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        // Opaque paint is allowed because paintSheet fills the whole sheet white itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintSheet(p, w_.sheet());
        paintMouse(p, w_.mouse());
    }
    // Press and release pass the one button that changed; move passes every button held.
    void mousePressEvent(QMouseEvent* e) override { w_.pic_MouseDown(legacyButton(e->button()), e->position()); }
    void mouseMoveEvent(QMouseEvent* e) override { w_.pic_MouseMove(legacyButtons(e->buttons()), e->position()); }
    void mouseReleaseEvent(QMouseEvent* e) override { w_.pic_MouseUp(legacyButton(e->button()), e->position()); }

private:
    frmPrview& w_;
};

// The frame around the sheet: pans it and reads out the pointer outside it.
class SheetFrame : public QWidget {
public:
    SheetFrame(frmPrview& w, QWidget* parent) : QWidget(parent), w_(w) {
        setObjectName(QStringLiteral("pic2"));
        setCursor(Qt::CrossCursor);
        setMouseTracking(true);
        // Filled white, so the area around a sheet smaller than the frame reads as paper.
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { w_.pic2_MouseDown(e->position()); }
    void mouseMoveEvent(QMouseEvent* e) override { w_.pic2_MouseMove(legacyButtons(e->buttons()), e->position()); }

private:
    frmPrview& w_;
};

frmPrview::frmPrview(PreviewHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("frmPrview"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // Maximised; the screen's size as well where no window manager maximises.
    if (QScreen* s = screen()) resize(s->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    root->addLayout(bar);
    auto* graph = new QVBoxLayout;
    chkBKG = new QCheckBox(QStringLiteral("With Background Graph"), this);
    chkBKG->setChecked(true);
    chkUPto = new QCheckBox(QStringLiteral("Up to Max RL."), this);
    chkUPto->setChecked(true);
    graph->addWidget(chkBKG);
    graph->addWidget(chkUPto);
    bar->addLayout(graph);
    lblOrtho = new QLabel(QStringLiteral("Ortho ON"), this);
    lblOrtho->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblOrtho->setMargin(4);
    // The label works as a button: eventFilter takes its mouse release.
    lblOrtho->installEventFilter(this);
    bar->addWidget(lblOrtho);
    chkchk = new QCheckBox(QStringLiteral("Check"), this);
    bar->addWidget(chkchk);
    // The bar is as narrow as its captions allow, so that it fits a small
    // screen at a large text scale (1280x800 at 150 %): small zoom buttons,
    // the readout as wide as a pointer's offset and level.
    const ui::Look small{.widthTwips = 450, .width = ui::Look::Width::Exactly};
    const ui::Look narrow{.widthTwips = 900, .width = ui::Look::Width::Exactly};
    cmdP = ui::makeButton(this, "cmdP", QStringLiteral("+"), small);
    cmdO = ui::makeButton(this, "cmdO", QStringLiteral("Orgn"), narrow);
    cmdM = ui::makeButton(this, "cmdM", QStringLiteral("-"), small);
    cmdPa = new QPushButton(this);
    // cmdPa is never shown. A middle press calls cmdPa_Click directly instead.
    cmdPa->hide();
    for (QPushButton* b : {cmdP, cmdO, cmdM}) bar->addWidget(b);
    lblCo = ui::makeLabel(this, "lblCo", {}, {.align = Qt::AlignCenter, .framed = true});
    // Wide enough for "R 0000.000, 0000.000" plus 8 pixels, so the readout keeps its width as the
    // values change.
    lblCo->setMinimumWidth(lblCo->fontMetrics().horizontalAdvance(QStringLiteral("R 0000.000, 0000.000")) + 8);
    bar->addWidget(lblCo);
    chkLSect = new QCheckBox(QStringLiteral("LSection"), this);
    bar->addWidget(chkLSect);
    bar->addStretch(1);
    cmdSave = ui::makeButton(this, "cmdSave", QStringLiteral("Save"), narrow);
    cmdShowPrint = ui::makeButton(this, "cmdShowPrint", QStringLiteral("&Plot"), {.hidden = true});
    cmdClose = ui::makeButton(this, "cmdClose", QStringLiteral("&Close"), narrow);
    for (QPushButton* b : {cmdSave, cmdShowPrint, cmdClose}) bar->addWidget(b);

    pic2 = new SheetFrame(*this, this);
    root->addWidget(pic2, 1);
    // The sheet is a child of the frame, so moving it by pan_ pans it inside the frame. It stays
    // hidden until the first Prev.
    pic = new SheetView(*this, pic2);
    pic->hide();
    // picL sits on the sheet at (20, 20), 320 × 160, in pale yellow. It is shown only while
    // LSection is checked.
    picL = new QWidget(pic);
    picL->setGeometry(20, 20, 320, 160);
    picL->setAutoFillBackground(true);
    QPalette pal = picL->palette();
    pal.setColor(QPalette::Window, vb::toQColor(0xFFFFC0));
    picL->setPalette(pal);
    picL->hide();

    f1 = new QGroupBox(QStringLiteral("Printer Setting"), this);
    auto* fl = new QVBoxLayout(f1);
    auto* dev = new QHBoxLayout;
    dev->addWidget(new QLabel(QStringLiteral("Device Name :"), f1));
    lblPtrName = new QLabel(f1);
    lblPtrName->setFrameStyle(QFrame::Box | QFrame::Plain);
    dev->addWidget(lblPtrName, 1);
    fl->addLayout(dev);
    auto* f2 = new QGroupBox(QStringLiteral("Orientation :"), f1);
    auto* ol = new QHBoxLayout(f2);
    optLand[0] = new QRadioButton(QStringLiteral("Land Scape"), f2);
    optLand[1] = new QRadioButton(QStringLiteral("Portrait"), f2);
    optLand[0]->setChecked(true);
    ol->addWidget(optLand[0]);
    ol->addWidget(optLand[1]);
    fl->addWidget(f2);
    auto* fb = new QHBoxLayout;
    cmdPrint = new QPushButton(QStringLiteral("&OK"), f1);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), f1);
    fb->addWidget(cmdPrint);
    fb->addWidget(cmdCancel);
    fl->addLayout(fb);
    // The printer panel is placed by hand over the dialog and stays hidden until Plot.
    f1->setGeometry(300, 200, 360, 180);
    f1->hide();

    // The filter on chkBKG turns a P key press into Close.
    chkBKG->installEventFilter(this);
    connect(chkBKG, &QCheckBox::toggled, this, [this] { chkBKG_Click(); });
    connect(chkUPto, &QCheckBox::toggled, this, [this] { chkUPto_Click(); });
    connect(chkLSect, &QCheckBox::toggled, this, [this] { chkLSect_Click(); });
    connect(cmdP, &QPushButton::clicked, this, [this] { cmdP_Click(); });
    connect(cmdM, &QPushButton::clicked, this, [this] { cmdM_Click(); });
    connect(cmdO, &QPushButton::clicked, this, [this] { cmdO_Click(); });
    connect(cmdPa, &QPushButton::clicked, this, [this] { cmdPa_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdShowPrint, &QPushButton::clicked, this, [this] { cmdShowPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    // Form_Load runs before the first show, so the stored background setting is in place for
    // showEvent's Prev.
    Form_Load();
}

frmPrview::~frmPrview() = default;

print::Printer& frmPrview::printer() {
    // Made on first use, so a preview that never prints never makes a printer.
    if (!printer_) printer_ = std::make_unique<print::Printer>();
    return *printer_;
}

void frmPrview::report(const QString& description) { ui::MsgBox(description); }

bool frmPrview::eventFilter(QObject* o, QEvent* e) {
    if (o == lblOrtho && e->type() == QEvent::MouseButtonRelease) {
        lblOrtho_Click();
        // Returning true keeps the release from reaching the label.
        return true;
    }
    if (o == chkBKG && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_P) {
            cmdClose_Click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmPrview::Form_Load() {
    // The dash settings are read once per opening; changes made in the host later are seen only on
    // the next opening.
    DshG_ = host_.dashedGround();
    DshF_ = host_.dashedFormation();
    try {
        const bool on = readBackgroundGraph();
        // A change here fires toggled, and so chkBKG_Click, which rebuilds the sheet.
        if (chkBKG->isChecked() != on) chkBKG->setChecked(on);
    } catch (const vb::Error& e) {
        report(e.description());
    }
    // Zoom returns to its defaults and pan mode is off each time the window loads.
    zoom_ = {};
    mouse_.panOn = false;
}

void frmPrview::placeSheet() {
    // A window of at most 11575 × 8850 twips keeps the sheet at the size that
    // window gives it in that direction (the frame shows a part of it); above
    // it the sheet fits the frame.
    const QSize least(vb::twipsToPixels(11575), vb::twipsToPixels(8850));
    // The sheet grows past the frame by however much the window falls short of the minimum.
    // Example: with a minimum of 800 px, a window 700 px wide gives the frame's width plus 100,
    // and a window 900 px wide gives the frame's width.
    fitted_ = QSize(pic2->width() + std::max(0, least.width() - width()),
                    pic2->height() + std::max(0, least.height() - height()));
    const double f = zoom_.factor();
    // Zoom scales the fitted size, with at least 1 pixel each way. The pan offset is the sheet's
    // position in the frame.
    pic->setGeometry(pan_.x(), pan_.y(), std::max(1, int(std::lround(fitted_.width() * f))),
                     std::max(1, int(std::lround(fitted_.height() * f))));
}

void frmPrview::Prev() {
    try {
        // The preview font defaults to 7. Printing applies 8.25 only while it is still 0, so after
        // a preview a print uses 7.
        if (zoom_.PrnFont == 0) zoom_.PrnFont = 7;
        SheetInput in = host_.sheetInput();
        in.grid = &host_.grid();
        // The sheet is built for the widget's current size, so placeSheet must run before Prev.
        in.picture = pic->size();
        in.chkBKG = chkBKG->isChecked();
        in.chkUPto = chkUPto->isChecked();
        in.dashGL = DshG_;
        in.dashFL = DshF_;
        sheet_ = buildSheet(in);
        mouse_.setSheet(&sheet_);
        // When the build fell back to scale 100, the host's scale box is set to match.
        if (sheet_.scaleReset) host_.setScaleText(QStringLiteral("100"));
        pic->show();
        pic->update();
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPrview::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    chkLSect_Click();
    // Order matters: the sheet is placed and sized before Prev builds for that size.
    placeSheet();
    Prev();
}

void frmPrview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Each resize fits the sheet again and rebuilds it.
    placeSheet();
    Prev();
}

void frmPrview::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        // Esc leaves what is open: the printer panel, else pan mode (and the
        // hover marker); with neither it closes the window as Close does.
        if (f1->isVisibleTo(this)) cmdCancel_Click();
        else if (mouse_.panOn || mouse_.marker.visible) pic_KeyDown(ui::key::Escape);
        else cmdClose_Click();
        return;
    case Qt::Key_PageUp: pic_KeyDown(ui::key::PageUp); return;
    case Qt::Key_PageDown: pic_KeyDown(ui::key::PageDown); return;
    default: QDialog::keyPressEvent(e);
    }
}

void frmPrview::pic_KeyDown(int keyCode) {
    // Escape clears the mouse modes and restores the cross cursor. PageUp and PageDown show the
    // next or previous chainage.
    if (keyCode == ui::key::Escape) {
        mouse_.escape();
        pic->setCursor(Qt::CrossCursor);
        pic->update();
    } else if (keyCode == ui::key::PageUp) {
        NChn(true);
    } else if (keyCode == ui::key::PageDown) {
        NChn(false);
    }
}

void frmPrview::NChn(bool next) {
    try {
        // stepChainage calls back into Prev to show the new chainage.
        stepChainage(host_, next, [this] { Prev(); });
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPrview::chkBKG_Click() {
    // The Max-RL option is shown only while the background graph is on.
    chkUPto->setVisible(chkBKG->isChecked());
    Prev();
}

void frmPrview::chkLSect_Click() { picL->setVisible(chkLSect->isChecked()); }

void frmPrview::lblOrtho_Click() {
    mouse_.toggleOrtho();
    lblOrtho->setText(mouse_.ortho ? QStringLiteral("Ortho ON") : QStringLiteral("Ortho OFF"));
    // A plain box frame while ortho is on, a raised panel while it is off.
    lblOrtho->setFrameStyle(mouse_.ortho ? QFrame::Box | QFrame::Plain : QFrame::Panel | QFrame::Raised);
}

void frmPrview::cmdP_Click() {
    // When zoomIn returns false the sheet is left as it is.
    if (!zoom_.zoomIn()) return;
    placeSheet();
    Prev();
}

void frmPrview::cmdM_Click() {
    if (!zoom_.zoomOut()) return;
    placeSheet();
    Prev();
}

void frmPrview::cmdO_Click() {
    // Origin resets the zoom and clears the pan.
    zoom_.origin();
    pan_ = {};
    placeSheet();
    Prev();
}

void frmPrview::cmdPa_Click() {
    mouse_.panOn = true;
    pic->setCursor(Qt::SizeAllCursor);
}

void frmPrview::cmdSave_Click() {
    // A locked section cannot be saved from the preview.
    if (host_.locked()) {
        ui::MsgBox(edit::lockedMessage());
        return;
    }
    try {
        // The check runs and is shown before the save, so the user sees the checked section that
        // gets stored.
        host_.check();
        Prev();
        host_.save();
        Prev();   // the section as saved, or as shown again when nothing was stored
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPrview::cmdClose_Click() {
    try {
        // Close stores the background setting. A write failure keeps the window open.
        writeBackgroundGraph(chkBKG->isChecked());
    } catch (const vb::Error& e) {
        report(e.description());
        return;
    }
    accept();
}

void frmPrview::cmdShowPrint_Click() {
    f1->show();
    f1->raise();
    // The panel then shows the chosen device and its orientation.
    printer().choose();   // a cancelled dialog keeps the printer as it was
    lblPtrName->setText(printer().deviceName());
    optLand[printer().orientation() == print::Printer::Landscape ? 0 : 1]->setChecked(true);
}

void frmPrview::cmdCancel_Click() { f1->hide(); }

void frmPrview::cmdPrint_Click() {
    try {
        // 8.25 applies only when no preview has set a font, since Prev sets 7.
        if (zoom_.PrnFont == 0) zoom_.PrnFont = 8.25f;
        printSheet(sheet_, printer(), zoom_.PrnFont);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPrview::pic_MouseDown(int b, QPointF at) {
    try {
        mouse_.press(b, at);
        // A middle press also starts pan mode.
        if (b == button::Middle) cmdPa_Click();
        pic->update();
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPrview::pic_MouseMove(int buttons, QPointF at) {
    try {
        const QPointF by = mouse_.move(buttons, at);
        // A non-zero offset means the mouse is panning. The sheet moves, and the readout and
        // repaint are skipped.
        if (!by.isNull()) {
            pan_ += by.toPoint();
            placeSheet();
            return;
        }
        lblCo->setText(mouse_.readout);
        pic->update();
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPrview::pic_MouseUp(int b, QPointF at) {
    try {
        const PreviewMouse::Release r = mouse_.release(b, at);
        // A middle release restores the cross cursor on both widgets.
        if (b == button::Middle) {
            pic->setCursor(Qt::CrossCursor);
            pic2->setCursor(Qt::CrossCursor);
        }
        if (r == PreviewMouse::Release::Close) {
            reject();   // without writing Prv.ini
            return;
        }
        if (r == PreviewMouse::Release::Recalculate) {
            {
                // The HiddenGrid lives only over the write and the recalculation; it ends before
                // Prev rebuilds the sheet.
                ui::HiddenGrid hidden(host_.grid());
                writeDraggedReading(host_.grid(), mouse_.released, host_.roundStep(), mouse_.ortho);
                // With Check ticked the host's full check runs; otherwise only the areas are
                // recalculated.
                if (chkchk->isChecked())
                    host_.check();
                else
                    host_.calcAreas();
            }
            Prev();
        }
        pic->update();
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

// Frame presses and moves go to the mouse's frame handlers. Unlike the sheet's handlers, they are
// not wrapped in error reporting.
void frmPrview::pic2_MouseDown(QPointF at) { mouse_.framePress(at); }

void frmPrview::pic2_MouseMove(int buttons, QPointF at) {
    const QPointF by = mouse_.frameMove(buttons, at);
    if (!by.isNull()) {
        pan_ += by.toPoint();
        placeSheet();
        return;
    }
    lblCo->setText(mouse_.readout);
}

void openPreview(PreviewHost& host, QWidget* parent) {
    // The dialog lives on the stack for the length of the modal run.
    frmPrview w(host, parent);
    ui::dialogs().showModal(w);
}

} // namespace draw

/*
 * Builds the progress window of a batch run and drives it through the ui::BatchProgress calls.
 * start fills the range, shows the window modeless and centred, and waits briefly for it to be
 * mapped. showChainage and addNote update it as the run goes on, showNotes makes it tall, and
 * finish hides it. While running_ is set, the title bar and Esc cannot close it. The run holds the
 * user-interface thread, so refresh hands out the waiting non-input events and repaints, spaced by
 * sincePaint_ unless forced.
 */
#include "platform/widgets/frmFront.h"

#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

frmFront::frmFront(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFront"));
    setWindowTitle(QStringLiteral("==>> Please Wait....."));
    // A title without a close button: the run cannot be stopped.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Not modal, to match the showModeless call in start, which shows the window without a modal
    // loop of its own.
    setModal(false);
    auto* l = new QVBoxLayout(this);
    l->setSpacing(4);
    auto* range = new QGridLayout;
    range->addWidget(new QLabel(QStringLiteral("From Chainage"), this), 0, 0, Qt::AlignHCenter);
    range->addWidget(new QLabel(QStringLiteral("  To  Chainage"), this), 0, 1, Qt::AlignHCenter);
    // Boxed, centred labels, used for the two range values and the current chainage.
    auto framed = [this](QLabel* lbl) {
        lbl->setFrameShape(QFrame::Box);
        lbl->setAlignment(Qt::AlignCenter);
        return lbl;
    };
    lblF = framed(new QLabel(this));
    lblT = framed(new QLabel(this));
    // The bold font is a copy of the label's own font, so only the weight changes.
    QFont bold = lblF->font();
    bold.setBold(true);
    lblF->setFont(bold);
    lblT->setFont(bold);
    range->addWidget(lblF, 1, 0);
    range->addWidget(lblT, 1, 1);
    l->addLayout(range);
    lblC = framed(new QLabel(this));
    lblC->setObjectName(QStringLiteral("lblC"));
    QFont big(QStringLiteral("Verdana"));
    big.setPointSizeF(22.5);
    lblC->setFont(big);
    l->addWidget(lblC);
    auto* count = new QHBoxLayout;
    lblN = new QLabel(this);
    lblN->setObjectName(QStringLiteral("lblN"));
    prgRun = new QProgressBar(this);
    prgRun->setObjectName(QStringLiteral("prgRun"));
    prgRun->setTextVisible(false);
    count->addWidget(lblN);
    // Stretch 1 gives the bar all the row's room that the count text leaves.
    count->addWidget(prgRun, 1);
    l->addLayout(count);
    lbll2 = new QLabel(QStringLiteral("You must complete this process do not try to stop this Process..."), this);
    lbll2->setWordWrap(true);
    lbll2->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    l->addWidget(lbll2);
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setReadOnly(true);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The notes box takes the vertical stretch, so the extra height from showNotes goes to it.
    l->addWidget(txtNotes, 1);
    // Fixed size in twips; where a pixel is 15 twips, 4860 twips gives 324 pixels.
    setFixedWidth(vb::twipsToPixels(WidthTwips));
    setHeightTwips(ShortHeight);
}

void frmFront::setHeightTwips(int twips) { setFixedHeight(vb::twipsToPixels(twips)); }

void frmFront::start(const QString& from, const QString& to, int total) {
    lblF->setText(from);
    lblT->setText(to);
    lblC->clear();
    lblN->setVisible(total > 0);
    prgRun->setVisible(total > 0);
    lblN->clear();
    // Qt shows a busy indicator for a 0 to 0 range, so without a total the maximum is 1 (the bar
    // is hidden then).
    prgRun->setRange(0, total > 0 ? total : 1);
    prgRun->setValue(0);
    // Set before the window shows, so a close or Esc is refused from the first moment.
    running_ = true;
    ui::dialogs().showModeless(*this);
    // Set again after showing, so a window left tall by the last run's showNotes starts short.
    setHeightTwips(ShortHeight);
    txtNotes->clear();
    // Centred on the screen, 1000 twips higher.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // The frame geometry, title bar included, is centred and then raised by 1000 twips (about
        // 67 pixels at 15 twips a pixel).
        QRect r = frameGeometry();
        r.moveCenter(area.center());
        move(r.topLeft() - QPoint(0, vb::twipsToPixels(1000)));
    }
    // A window just shown is painted only once the window system has mapped
    // it: wait for that (briefly) before the run takes the thread.
    if (isVisible()) {
        QElapsedTimer waited;
        waited.start();
        // Polls every 5 ms and gives up after one second, so a window system that never reports
        // exposure cannot hold the run.
        while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(5);
        }
    }
    refresh(true);
    sincePaint_.invalidate();   // the first chainage is painted at once
}

void frmFront::showChainage(const QString& chainage, int number, int total) {
    lblC->setText(chainage);
    if (total > 0) {
        // For example, number 12 of total 300 shows "12 of 300" with the bar at 12 of 300; without
        // a total only the chainage text changes.
        lblN->setText(QStringLiteral("%1 of %2").arg(number).arg(total));
        prgRun->setMaximum(total);
        prgRun->setValue(number);
    }
    refresh(false);
}

void frmFront::addNote(const QString& line) {
    // Appended at the end: the box is never rewritten as a whole.
    txtNotes->appendPlainText(line);
    // Scrolls to the last line, so the newest message stays in view.
    txtNotes->verticalScrollBar()->setValue(txtNotes->verticalScrollBar()->maximum());
}

void frmFront::showNotes() {
    // Compares pixel heights; an already tall window is not resized or repainted again.
    if (height() == vb::twipsToPixels(TallHeight)) return;
    setHeightTwips(TallHeight);
    refresh(true);
}

void frmFront::finish() {
    running_ = false;
    hide();
}

void frmFront::closeEvent(QCloseEvent* e) {
    if (running_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmFront::reject() {
    if (!running_) QDialog::reject();
}

void frmFront::refresh(bool now) {
    if (!isVisible()) return;
    // With RefreshMs 50, a call 30 ms after the last paint returns at once and one at 60 ms
    // paints; the new label text then waits for the next paint. An invalid timer lets the first
    // call through.
    if (!now && sincePaint_.isValid() && sincePaint_.elapsed() < RefreshMs) return;
    // The events waiting (the window system's among them) without key or
    // mouse input: nothing the user does reaches a window while the run works.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // repaint paints before returning, where update would only queue a paint that the busy thread
    // would not reach.
    repaint();
    sincePaint_.start();
}

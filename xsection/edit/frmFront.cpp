/*
 * Progress window of a batch run, serving edit::BatchProgress. start fills the range labels, shows
 * the window modeless at the short height, clears the notes and places it on the screen.
 * showChainage is called for each section, addNote appends check messages, showNotes enlarges the
 * window to the tall height, and finish hides it. Width and heights are kept in twips and
 * converted to pixels.
 */
#include "xsection/edit/frmFront.h"

#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

frmFront::frmFront(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFront"));
    setWindowTitle(QStringLiteral("==>> Please Wait....."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setModal(false);
    auto* l = new QVBoxLayout(this);
    l->setSpacing(4);
    auto* range = new QGridLayout;
    range->addWidget(new QLabel(QStringLiteral("From Chainage"), this), 0, 0, Qt::AlignHCenter);
    range->addWidget(new QLabel(QStringLiteral("  To  Chainage"), this), 0, 1, Qt::AlignHCenter);
    auto framed = [this](QLabel* lbl) {
        lbl->setFrameShape(QFrame::Box);
        lbl->setAlignment(Qt::AlignCenter);
        return lbl;
    };
    lblF = framed(new QLabel(this));
    lblT = framed(new QLabel(this));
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
    lbll2 = new QLabel(QStringLiteral("You must complete this process do not try to stop this Process..."), this);
    lbll2->setWordWrap(true);
    lbll2->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    l->addWidget(lbll2);
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setReadOnly(true);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->addWidget(txtNotes, 1);
    // The width stays fixed at 4860 twips; only the height changes.
    setFixedWidth(vb::twipsToPixels(WidthTwips));
    setHeightTwips(ShortHeight);
}

void frmFront::setHeightTwips(int twips) { setFixedHeight(vb::twipsToPixels(twips)); }

void frmFront::start(const QString& from, const QString& to) {
    lblF->setText(from);
    lblT->setText(to);
    lblC->clear();
    // The window is shown before it is sized and moved, so the move below starts from its frame
    // geometry.
    ui::dialogs().showModeless(*this);
    setHeightTwips(ShortHeight);
    txtNotes->clear();
    // Centred on the screen, 1000 twips higher.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        QRect r = frameGeometry();
        r.moveCenter(area.center());
        // The twips are converted to pixels and subtracted from y, which moves the window up.
        move(r.topLeft() - QPoint(0, vb::twipsToPixels(1000)));
    }
}

void frmFront::showChainage(const QString& chainage) {
    lblC->setText(chainage);
    // repaint paints at once, without waiting for the event loop, so the chainage appears while
    // the run keeps working.
    repaint();
}

void frmFront::addNote(const QString& line) {
    // Appended at the end: the box is never rewritten as a whole.
    txtNotes->appendPlainText(line);
    // Scrolled to the bottom so that the newest note stays in view.
    txtNotes->verticalScrollBar()->setValue(txtNotes->verticalScrollBar()->maximum());
}

void frmFront::showNotes() { setHeightTwips(TallHeight); }

void frmFront::finish() { hide(); }

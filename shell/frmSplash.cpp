/*
 * Builds a frameless splash with the product name, description and version in white on a dark blue
 * background. Its single-shot timer starts in showEvent, so the 2 seconds count from showing, not
 * from construction. When it fires, the window hides, schedules its own deletion and shows the
 * login window.
 */
#include "shell/frmSplash.h"

#include "shell/AppInfo.h"
#include "shell/Shell.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setWindowTitle(shell::productName());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 64, 96));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(36, 28, 36, 24);
    lblProductName = new QLabel(shell::productName(), this);
    QFont big = lblProductName->font();
    big.setPointSize(28);
    big.setBold(true);
    lblProductName->setFont(big);
    lblDescription = new QLabel(shell::productDescription(), this);
    lblDescription->setWordWrap(true);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    lblVersion = new QLabel("Version " + shell::version(), this);
    box->addWidget(lblProductName);
    box->addWidget(lblDescription);
    box->addWidget(rule);
    box->addWidget(lblVersion);
    setFixedSize(460, 200);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmSplash::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Each show starts the timer again from zero.
    Timer1->start();
}

void frmSplash::Timer1_Timer() {
    Timer1->stop();
    hide();
    // deleteLater defers destruction until control returns to the event loop, so the object is not
    // deleted while its own timer slot is still running.
    deleteLater();
    shell::showLogin();
}

#pragma once
// The splash window shown at start-up; its timer unloads it after 2 seconds
// and shows the login window.
#include <QWidget>

class QLabel;
class QTimer;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* lblProductName = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblVersion = nullptr;
    QTimer* Timer1 = nullptr;   // 2000 ms, started when the window is shown

    // Unloads the window and shows the login window.
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent* e) override;
};

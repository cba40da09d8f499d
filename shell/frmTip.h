#pragma once
// Tip of the day: one tip of TIPOFDAY.TXT (one tip a line) at a time, in
// turn from one showing to the next. Whether tips are shown at start-up is
// kept in the user's settings.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class frmTip : public QDialog {
    Q_OBJECT
public:
    explicit frmTip(QWidget* parent = nullptr);

    QLabel* lblTipText = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdNextTip_Click();
    void cmdOK_Click();
    void chkLoadTipsAtStartup_Click();

    const QStringList& tips() const { return tips_; }
    int currentTip() const { return current_; }

    // The user's choice (on until turned off).
    static bool showAtStartup();
    static void setShowAtStartup(bool on);

private:
    void showTip();
    QStringList tips_;
    int current_ = -1;
};

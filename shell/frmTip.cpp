/*
 * Shows one line at a time from TIPOFDAY.TXT, which is found through findProgramFile; blank lines
 * are dropped and every tip is trimmed. The index of the last tip shown and the show-at-startup
 * choice are kept in per-user QSettings. The constructor reads the saved index (-1 when none) and
 * calls cmdNextTip_Click, so each showing starts one past the last tip seen. Each advance saves
 * the new index at once.
 */
#include "shell/frmTip.h"

#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "shell/ProjectFiles.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
constexpr const char* ShowKey = "Tips/Show Tips at Startup";
constexpr const char* CurrentKey = "Tips/CurrentTip";

// Each call builds a fresh QSettings with the same organisation and application names, so every
// read and write reaches the same user store.
QSettings userSettings() { return QSettings("Orvane", "Orvane"); }
} // namespace

bool frmTip::showAtStartup() { return userSettings().value(ShowKey, true).toBool(); }

void frmTip::setShowAtStartup(bool on) { userSettings().setValue(ShowKey, on); }

frmTip::frmTip(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTip");
    setWindowTitle("Tip of the Day");

    auto* title = new QLabel("Did you know...", this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    title->setFont(f);
    lblTipText = new QLabel(this);
    lblTipText->setObjectName("lblTipText");
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setMinimumHeight(110);
    lblTipText->setFrameShape(QFrame::StyledPanel);
    lblTipText->setMargin(10);
    chkLoadTipsAtStartup = new QCheckBox("&Show Tips at Startup", this);
    chkLoadTipsAtStartup->setChecked(showAtStartup());
    cmdNextTip = new QPushButton("&Next Tip", this);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setDefault(true);

    auto* box = new QVBoxLayout(this);
    box->addWidget(title);
    box->addWidget(lblTipText, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(chkLoadTipsAtStartup);
    row->addStretch(1);
    row->addWidget(cmdNextTip);
    row->addWidget(cmdOK);
    box->addLayout(row);
    resize(480, 240);

    connect(cmdNextTip, &QPushButton::clicked, this, [this] { cmdNextTip_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, [this] { chkLoadTipsAtStartup_Click(); });

    const QString path = shell::findProgramFile("TIPOFDAY.TXT");
    if (!path.isEmpty()) {
        for (const QString& line : files::readLines(path))
            if (!vb::Trim(line).isEmpty()) tips_ << vb::Trim(line);
    }
    // Each showing starts at the tip after the one shown last time.
    current_ = userSettings().value(CurrentKey, -1).toInt();
    cmdNextTip_Click();
}

void frmTip::showTip() {
    // current_ is used only when tips exist; cmdNextTip_Click has brought it into 0..n-1 by then.
    lblTipText->setText(tips_.isEmpty() ? QStringLiteral("There are no tips to show.") : tips_.at(current_));
}

void frmTip::cmdNextTip_Click() {
    if (!tips_.isEmpty()) {
        const int n = int(tips_.size());
        // With n = 5: -1 gives 0 and 4 wraps to 0. A stored value outside the range is brought
        // back: 12 gives 13 % 5 = 3, and -3 gives (-2 % 5 + 5) % 5 = 3.
        current_ = ((current_ + 1) % n + n) % n;
        userSettings().setValue(CurrentKey, current_);
    }
    showTip();
}

void frmTip::cmdOK_Click() { accept(); }

void frmTip::chkLoadTipsAtStartup_Click() { setShowAtStartup(chkLoadTipsAtStartup->isChecked()); }

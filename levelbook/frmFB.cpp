/*
 * Shows the read-only field-book review. The constructor prepares the grid with setupReview and
 * lays it out with Show, CSV file and Close buttons, with a progress bar underneath. Show fills
 * the grid from the database through buildReview while pbr1 reports progress. CSV file writes the
 * grid as it currently stands, so it exports whatever the last Show produced. openFieldBookReview
 * runs the window modally.
 */
#include "levelbook/frmFB.h"

#include "levelbook/FieldBookReview.h"
#include "levelbook/LevelBookWindows.h"
#include "levelbook/ListWindow.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

namespace levelbook {

frmFB::frmFB(db::Database& d, const QString& projectFolder, QWidget* parent)
    : QDialog(parent), db_(d), folder_(projectFolder) {
    setObjectName(QStringLiteral("frmFB"));
    setWindowTitle(QStringLiteral("Field Book"));
    // The usual size of 12870 by 8610 twips, kept within the screen. The window cannot shrink
    // below 6000 by 3000 twips.
    resize(ui::withinScreen(this, QSize(vb::twipsToPixels(12870), vb::twipsToPixels(8610))));
    setMinimumSize(vb::twipsToPixels(6000), vb::twipsToPixels(3000));

    setupReview(grid);
    cmdShow = ui::makeButton(this, {}, QStringLiteral("Show"), {.widthTwips = 1215, .points = 9.75});
    cmdExport = ui::makeButton(this, {}, QStringLiteral("CSV file"), {.widthTwips = 1215, .points = 9.75});
    cmdClose = ui::makeButton(this, {}, QStringLiteral("Close"), {.widthTwips = 1215, .points = 9.75});
    MSFG = layOutListWindow(*this, grid, {cmdShow, cmdExport, cmdClose});
    pbr1 = ui::makeProgressBar(this, "pbr1");
    // The bar goes into the layout that layOutListWindow set on the dialog, so it sits below the
    // grid and buttons.
    layout()->addWidget(pbr1);

    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
    // The review holds nothing to save: Esc in its grid closes it, as Close does.
    MSFG->onKeyPress = [this](int& k) {
        if (k != ui::key::Escape) return;
        // Zeroing the key stops the grid from handling Esc after the window has closed.
        k = 0;
        cmdClose_Click();
    };
}

frmFB::~frmFB() = default;

void frmFB::cmdShow_Click() {
    QString message;
    {
        ui::ProgressScope shown(pbr1);
        message = buildReview(db_, grid, shown.progress());
    }
    if (!message.isEmpty()) ui::MsgBox(message);
}

void frmFB::cmdExport_Click() {
    const ExportOutcome out = exportReview(grid, folder_);
    if (!out.message.isEmpty()) ui::MsgBox(out.message);
}

void frmFB::MSFG_KeyDown(int& keyCode, int) {
    // The font cycles; the columns keep their widths.
    if (keyCode == ui::key::F12) ui::stepFontSize(grid);
}

void openFieldBookReview(QWidget* parent, db::Database& d, const QString& projectFolder) {
    // The dialog exists only for its modal run. Nothing comes back from it, since it changes
    // nothing.
    frmFB w(d, projectFolder, parent);
    ui::dialogs().showModal(w);
}

} // namespace levelbook

/*
 * Builds the change-point list for a book and runs it as a dialog. The constructor makes the list
 * from the book with buildChangePointList, lays it out with Export and Close buttons, and routes
 * the grid's double-click and key events to the handlers. A double-click stores the chosen book
 * line in jumpRow and accepts. Close and Esc reject and leave jumpRow empty. openChangePointList
 * shows the dialog modally and reads jumpRow only after the modal loop has ended.
 */
#include "levelbook/frmCP.h"

#include "levelbook/ChangePointList.h"
#include "levelbook/ListWindow.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QPushButton>
#include <QScreen>

namespace levelbook {

// Only the book's row count is kept beside the copied list; it is handed to jumpTarget on a
// double-click.
frmCP::frmCP(const ui::GridModel& book, const QString& projectFolder, const QString& nameOfWork, QWidget* parent)
    : QDialog(parent), bookRows_(book.rows()), folder_(projectFolder), name_(nameOfWork) {
    setObjectName(QStringLiteral("frmCP"));
    setWindowTitle(QStringLiteral("All Change Points."));

    list = buildChangePointList(book);
    cmdExport = ui::makeButton(this, {}, QStringLiteral("Export"), {.widthTwips = 1215, .points = 9.75});
    cmdClose = ui::makeButton(this, {}, QStringLiteral("Close"), {.widthTwips = 1215, .points = 9.75});
    MSFG = layOutListWindow(*this, list, {cmdExport, cmdClose});
    // The usual size of 9510 by 6585 twips, converted to pixels.
    ui::sizeToGrid(*this, {vb::twipsToPixels(9510), vb::twipsToPixels(6585)});

    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    MSFG->onDblClick = [this] { MSFG_DblClick(); };
    MSFG->onKeyPress = [this](int& k) { MSFG_KeyPress(k); };
    MSFG->onKeyDown = [this](int& k, int shift) { MSFG_KeyDown(k, shift); };
}

frmCP::~frmCP() = default;

void frmCP::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window smaller than half the screen springs back to half of it.
    if (QScreen* s = screen()) setMinimumSize(minimumSizeHint().expandedTo(s->availableGeometry().size() / 2));
}

void frmCP::MSFG_DblClick() {
    // jumpTarget maps the list's current entry to a book line using the kept row count; when it
    // yields none, the dialog stays open.
    const std::optional<int> target = jumpTarget(list, bookRows_);
    if (!target) return;
    // jumpRow is set before accept() so that openChangePointList finds it once showModal returns.
    jumpRow = target;
    accept();
}

void frmCP::MSFG_KeyPress(int& keyAscii) {
    // The list holds nothing to save: Esc closes it, as Close does.
    if (keyAscii == ui::key::Escape) {
        // Zeroing the key stops the grid from handling Esc any further.
        keyAscii = 0;
        cmdClose_Click();
        return;
    }
    // Errors raised while the list handles a key are shown in a message box and do not leave the
    // event handler.
    try {
        changePointKeyPress(list, keyAscii);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmCP::MSFG_KeyDown(int& keyCode, int) {
    try {
        changePointKeyDown(list, keyCode);
    } catch (const vb::Error& e) {
        // A PermissionDenied error is dropped without a message; any other error's description is
        // shown.
        if (e.number() != vb::err::PermissionDenied) ui::MsgBox(e.description());
    }
}

void frmCP::cmdExport_Click() {
    const ExportOutcome out = exportTbmList(list, folder_, name_);
    // An empty message means there is nothing to tell, so no box appears.
    if (!out.message.isEmpty()) ui::MsgBox(out.message);
}

std::optional<int> openChangePointList(QWidget* parent, const ui::GridModel& book, const QString& projectFolder,
                                       const QString& nameOfWork) {
    // The dialog lives on the stack for the modal run; its jumpRow is read after it closes and
    // before it is destroyed.
    frmCP w(book, projectFolder, nameOfWork, parent);
    ui::dialogs().showModal(w);
    return w.jumpRow;
}

} // namespace levelbook

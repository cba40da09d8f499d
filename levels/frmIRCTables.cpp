/*
 * Shows the fixed table of minimum curve lengths in a read-only grid under a bold caption. The
 * constructor builds the label and grid, sends F12 in the grid to a font-size step, and calls
 * Form_Load to fill the table and set its column widths. It then sizes the window to those widths.
 * openMinCurveTable runs the dialog modally.
 */
#include "levels/frmIRCTables.h"

#include "levels/GridKeys.h"
#include "levels/LevelWindows.h"
#include "levels/MinCurveTable.h"
#include "levels/WindowSupport.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/Controls.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace levels {

frmIRCTables::frmIRCTables(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIRCTables"));
    setWindowTitle(QStringLiteral("IRC-Tables"));
    Label1 = ui::makeLabel(this, {}, QString::fromLatin1(kMinCurveCaption), {.bold = true});
    MSFG1 = new ui::GridView(this);
    MSFG1->setObjectName(QStringLiteral("MSFG1"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addWidget(MSFG1, 1);
    MSFG1->onKeyDown = [this](int& code, int shift) { MSFG1_KeyDown(code, shift); };
    Form_Load();
    // The three twip widths are those Form_Load gives the columns, 5600 twips in all, plus 60
    // pixels of margin.
    resize(vb::twipsToPixels(1500 + 2600 + 1500) + 60, 250);
}

void frmIRCTables::Form_Load() {
    try {
        fillMinCurveTable(MSFG1->model());
        // Wide enough for the headings to be read whole.
        const int widths[] = {1500, 2600, 1500};
        for (int c = 0; c < 3; ++c) MSFG1->model().setColWidth(c, widths[c]);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmIRCTables::MSFG1_KeyDown(int& keyCode, int) {
    if (keyCode == ui::key::F12) ui::stepFontSize(MSFG1->model());
}

void openMinCurveTable(QWidget* parent) {
    frmIRCTables w(parent);
    ui::dialogs().showModal(w);
}

} // namespace levels

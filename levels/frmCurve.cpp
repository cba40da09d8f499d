/*
 * The vertical curve dialog, with the apex grid MSFG1 above and the design grid MSFG below. The
 * constructor builds and arranges the widgets, wires keys and buttons, then calls Form_Load to lay
 * out both grids and fill them from the grade-line grid and table VCur. Design fills the design
 * grid from the apex grid. Save && Attach stores its rows in VCur and changes section levels,
 * which sets changedSections_ for openCurves to return after the modal dialog closes. Export
 * writes the design grid as CSV into the project folder.
 */
#include "levels/frmCurve.h"

#include "core/MainState.h"
#include "core/SectionStore.h"
#include "levels/GridKeys.h"
#include "levels/LevelsStore.h"
#include "levels/VerticalCurveAttach.h"
#include "levels/VerticalCurveDesign.h"
#include "levels/VerticalCurveGrids.h"
#include "levels/WindowSupport.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace levels {

frmCurve::frmCurve(db::Database& db, MainState& main, const ui::GridModel& gradeLine, QWidget* parent)
    : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmCurve"));
    setWindowTitle(QStringLiteral("Vertical Curve Design."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window background doubles as the colour of plain curve points, so those rows blend with
    // it.
    ui::setBackground(this, kCurveWindowBack);

    MSFG1 = new ui::GridView(this);
    MSFG1->setObjectName(QStringLiteral("MSFG1"));
    MSFG = new ui::GridView(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    lbl = ui::makeLabel(this, {}, QStringLiteral("Enter Curve Interval :"));
    cboCI = new QComboBox(this);
    cboCI->setObjectName(QStringLiteral("cboCI"));
    // Curve interval choices in metres; Form_Load selects 5.
    cboCI->addItems({"1", "2", "3", "4", "5"});
    cmdDesign = ui::makeButton(this, "cmdDesign", QStringLiteral("&Design"));
    cmdClear = ui::makeButton(this, "cmdClear", QStringLiteral("Clear Grid"));
    cmdAttach = ui::makeButton(this, "cmdAttach", QStringLiteral("Save && &Attach"));
    QFont larger = cmdAttach->font();
    // The attach button's font is enlarged by a quarter and made bold.
    larger.setPointSizeF(larger.pointSizeF() * 1.25);
    larger.setBold(true);
    cmdAttach->setFont(larger);
    cmdExport = ui::makeButton(this, "cmdExport", QStringLiteral("Export TO &Excel"));
    cmdClose = ui::makeButton(this, "cmdClose", QStringLiteral("&Close"));
    pbr1 = ui::makeProgressBar(this, "pbr1");

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(MSFG1, 1);
    auto* side = new QGridLayout;
    side->addWidget(lbl, 0, 0);
    side->addWidget(cboCI, 0, 1);
    side->addWidget(cmdDesign, 1, 0, 1, 2);
    side->addWidget(cmdClear, 2, 0, 1, 2);
    side->addWidget(cmdAttach, 3, 0, 1, 2);
    side->addWidget(cmdExport, 4, 0, 1, 2);
    side->addWidget(cmdClose, 5, 0, 1, 2);
    side->setRowStretch(6, 1);
    top->addLayout(side);
    root->addLayout(top, 2);
    root->addWidget(MSFG, 3);
    root->addWidget(pbr1);
    resize(ui::withinScreen(this, QSize(840, 620)));

    MSFG1->onKeyDown = [this](int& code, int shift) { MSFG1_KeyDown(code, shift); };
    MSFG1->onKeyPress = [this](int& key) { MSFG1_KeyPress(key); };
    MSFG->onKeyDown = [this](int& code, int shift) { MSFG_KeyDown(code, shift); };
    connect(cmdDesign, &QPushButton::clicked, this, [this] { cmdDesign_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdAttach, &QPushButton::clicked, this, [this] { cmdAttach_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Called last, once every widget it touches exists.
    Form_Load(gradeLine);
}

ui::GridModel& frmCurve::apexGrid() { return MSFG1->model(); }
ui::GridModel& frmCurve::designGrid() { return MSFG->model(); }

void frmCurve::Form_Load(const ui::GridModel& gradeLine) {
    layoutApexGrid(apexGrid());
    layoutDesignGrid(designGrid());
    ui::fitColumns(*MSFG1, {.emptyCells = true});
    ui::fitColumns(*MSFG, {.emptyCells = true});
    cboCI->setCurrentText(QStringLiteral("5"));
    // If reading VCur fails, the error is shown and both grids stay laid out but unfilled.
    try {
        const std::vector<VcurRow> stored = readCurves(db_);
        fillApexGrid(apexGrid(), gradeLine, stored);
        showStoredCurves(designGrid(), stored);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmCurve::cmdDesign_Click() {
    try {
        const CurveDesign design =
            designCurves(apexGrid(), int(vb::Int(vb::Val(cboCI->currentText()))), main_.kmDigits());
        // The grid is rewritten only after the design succeeds, so a refused design leaves the
        // previous points.
        fillDesignGrid(designGrid(), design);
        ui::MsgBox(designMessage(design));
        cmdAttach->setFocus();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmCurve::cmdClear_Click() { clearDesignGrid(designGrid()); }

void frmCurve::cmdAttach_Click() {
    // Declared outside the try so the report can be read after saving.
    CurveAttachOutcome out;
    try {
        out = attachCurves(designGrid(), store::sectionChainages(db_), main_.roundStep());
        saveCurves(db_, out.rows, out.changes);
        // Once true, the flag stays true over later attaches in the same session.
        changedSections_ = changedSections_ || !out.changes.empty();
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("The vertical curves were not saved: ") + e.description());
        return;
    }
    // A cleared grid saves no rows and shows no report.
    if (!out.rows.empty())
        if (const QString report = out.report.message(QStringLiteral("vertical curves")); !report.isEmpty())
            ui::MsgBox(report);
    cmdClose->setFocus();
}

void frmCurve::cmdExport_Click() {
    const QString file = main_.projectFolder() + QString::fromLatin1(kVCurveCsvName);
    try {
        // The progress bar is shown for the duration of the write, then set to 100 once the lines
        // are written.
        ui::ProgressScope shown(pbr1);
        files::writeLines(file, vcurveCsvLines(designGrid(), main_.nameOfWork()));
        shown.progress()(100);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    ui::MsgBox(QStringLiteral("File ") + file + QStringLiteral(" is Generated"));
}

// The shift state is not used by either grid.
void frmCurve::MSFG1_KeyDown(int& keyCode, int) { apexKeyDown(apexGrid(), keyCode); }
void frmCurve::MSFG1_KeyPress(int& keyAscii) { apexKeyPress(apexGrid(), keyAscii); }

void frmCurve::MSFG_KeyDown(int& keyCode, int) {
    if (keyCode == ui::key::F12) ui::stepFontSize(designGrid());
}

bool openCurves(QWidget* parent, db::Database& db, MainState& main, const ui::GridModel& gradeLine) {
    // The dialog lives on the stack; changedSections() is read after the modal loop ends.
    frmCurve w(db, main, gradeLine, parent);
    ui::dialogs().showModal(w);
    return w.changedSections();
}

} // namespace levels

/*
 * A dialog that holds a road path as a grid of points (points_), which every handler reads or
 * changes. On load it fills the grid from the project. Browse reads a KML file, checks every point
 * and then loads them. Calculate works the path out from the start chainage and writes the rows
 * back with a progress bar. Update passes the path to the plan and refills the plan window's apex
 * grid when one was given. Every handler catches vb::Error and shows its description in a message
 * box instead of passing it on.
 */
#include "plan/frmKML.h"

#include "plan/ApexGrid.h"
#include "plan/KmlExport.h"
#include "plan/KmlRead.h"
#include "plan/PathCalc.h"
#include "plan/PathGrid.h"
#include "plan/PlanStore.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/WidgetEvents.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace plan {

// The widgets are built before the handlers are connected, and Form_Load runs last so the grid
// already exists when it is filled.
frmKML::frmKML(db::Database& project, MainState& main, ui::GridModel* planGrid, QWidget* parent)
    : QDialog(parent), project_(project), main_(main), planGrid_(planGrid) {
    setObjectName(QStringLiteral("frmKML"));
    setWindowTitle(QStringLiteral("Import Data from Google Earth .kml file"));
    // On a screen too small for the window (a large text scale) it scrolls.
    auto* root = new QVBoxLayout(ui::scrolledBody(this));
    auto* bar = new QHBoxLayout;
    cmdOpen = ui::makeButton(this, "cmdOpen", QStringLiteral("Browse .KML file"));
    txtFName = new QLineEdit(this);
    txtFName->setMinimumWidth(220);
    chkAppend = new QCheckBox(QStringLiteral("Append Data"), this);
    lbl = new QLabel(QStringLiteral("Starting Chn:"), this);
    txtSChn = ui::makeLineEdit(this, "txtSChn", QStringLiteral("00-000"),
                               {.widthTwips = 1350, .width = ui::Look::Width::Exactly});
    cmdOK = ui::makeButton(this, "cmdOK", QStringLiteral("Calculate"));
    cmdUpdate = ui::makeButton(this, "cmdUpdate", QStringLiteral("Update"));
    cmdClose = ui::makeButton(this, "cmdClose", QStringLiteral("Close"));
    // The exports have no button of their own: Ctrl+Enter on these two runs them.
    cmdOK->setToolTip(QStringLiteral("Work out coordinates, distances and chainages (Ctrl+Enter: export the path as Plan.kml)"));
    cmdUpdate->setToolTip(QStringLiteral("Write the path into the plan's apex table (Ctrl+Enter: export the coordinate and bearing lists)"));
    bar->addWidget(cmdOpen);
    bar->addWidget(txtFName, 1);
    bar->addWidget(chkAppend);
    bar->addWidget(lbl);
    bar->addWidget(txtSChn);
    bar->addWidget(cmdOK);
    bar->addWidget(cmdUpdate);
    bar->addWidget(cmdClose);
    root->addLayout(bar);
    // The view is built over points_, the model that every handler below reads and writes.
    MSFG = new ui::GridView(points_, this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    root->addWidget(MSFG, 1);
    pbr = ui::makeProgressBar(this);
    root->addWidget(pbr);
    resize(ui::withinScreen(this, QSize(vb::twipsToPixels(14160), vb::twipsToPixels(8475))));

    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // The key hooks take the key code by reference, so a handler sees each key before the button
    // does.
    ui::WidgetEvents::on(cmdOK)->keyPress = [this](int& k) { cmdOK_KeyPress(k); };
    ui::WidgetEvents::on(cmdUpdate)->keyPress = [this](int& k) { cmdUpdate_KeyPress(k); };
    MSFG->onKeyPress = [this](int& k) { MSFG_KeyPress(k); };
    // The grid always lets Escape through, so Escape reaches the dialog and closes it.
    MSFG->passesEscape = [] { return true; };
    Form_Load();
}

frmKML::~frmKML() = default;

void frmKML::report(const QString& message) { ui::MsgBox(message); }

void frmKML::Form_Load() {
    try {
        // The grid's layout is set up even when the table is empty; rows are filled only when the
        // read returns some.
        setUpPointGrid(points_);
        const std::vector<PathRow> rows = readPathPoints(project_);
        if (!rows.empty()) fillPointGrid(points_, rows);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmKML::cmdOpen_Click() {
    ui::FileDialogOptions o;
    o.title = QStringLiteral("Select File");
    o.filter = QStringLiteral("KML files (*.kml)|*.kml|All files (*.*)|*.*");
    o.defaultExtension = QStringLiteral("kml");
    o.fileName = QStringLiteral("*.kml");
    o.initialFolder = main_.projectFolder();
    const std::optional<QString> chosen = ui::dialogs().openFile(o);
    if (!chosen || chosen->isEmpty()) return;   // Cancel reads nothing
    txtFName->setText(*chosen);
    try {
        // When the read fails, its error text is shown and the grid keeps what it had.
        const KmlPath path = readKml(*chosen);
        if (!path.ok()) {
            report(path.error);
            return;
        }
        // Every point is checked before the grid takes any.
        const QString name = QFileInfo(*chosen).fileName();
        for (size_t i = 0; i < path.points.size(); ++i) {
            const auto& p = path.points[i];
            // Each point's three values go in as text; a refusal names the one-based point and the
            // file, such as "Point 3 of road.kml".
            const QString refusal = pathPointRefusal(QStringLiteral("Point %1 of %2").arg(i + 1).arg(name),
                                                     p[0].toString(), p[1].toString(), p[2].toString());
            if (!refusal.isEmpty()) {
                report(refusal);
                return;
            }
        }
        // The Append Data tick is passed on to decide how the file's points join the grid.
        loadKmlPoints(points_, path, chkAppend->isChecked());
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmKML::MSFG_KeyPress(int& keyAscii) {
    // '+' inserts a row at the current row and '-' deletes the current row; other keys are left
    // alone.
    if (keyAscii == '+') insertPointRow(points_, points_.row());
    else if (keyAscii == '-') deletePointRow(points_, points_.row());
}

void frmKML::cmdOK_Click() {
    try {
        // A non-empty refusal stops the step before anything is written to the project.
        const QString refusal = calculatePath(points_, txtSChn->text(), main_.kmDigits());
        if (!refusal.isEmpty()) {
            report(refusal);
            return;
        }
        // The divisor is one less than the grid's row count, held at 1 or more so the percentage
        // never divides by zero.
        const int rows = std::max(1, points_.rows() - 1);
        ui::ProgressScope shown(pbr);
        const ui::Progress progress = shown.progress();
        writePathPoints(project_, points_, [&](int row) {
            // The bar moves only every 1024th row and on the last row; qint64 keeps row*100 from
            // overflowing. Example: with rows = 3000, row 1024 shows 34 and row 3000 shows 100.
            if (row % 1024 == 0 || row == rows) progress(int(qint64(row) * 100 / rows));
        });
        // The bar is ended before the closing message box appears.
        shown.end();
        report(calculatedMessage());
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmKML::cmdOK_KeyPress(int& keyAscii) {
    // Only LineFeed (Ctrl+Enter) exports; every other key goes on to the button unchanged.
    if (keyAscii != ui::key::LineFeed) return;
    try {
        const QString folder = main_.projectFolder();
        exportKml(points_, files::programFile(QStringLiteral("plan.kml")),
                  files::join(folder, QStringLiteral("Plan.kml")));
        report(kmlCreatedMessage(folder));
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmKML::cmdUpdate_Click() {
    try {
        const PlanUpdate u = updatePlanFromPath(project_, points_);
        // Rows that the update found to be duplicates are marked in the Chainage column whether or
        // not the plan changed.
        markDuplicates(points_, pc::Chainage, u.duplicateRows);
        // The plan window's grid is refilled from a fresh read only when something was written and
        // a grid was given; the message is always shown.
        if (u.updated && planGrid_) fillApexGrid(*planGrid_, readPlan(project_).rows);
        report(u.message);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmKML::cmdUpdate_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::LineFeed) return;
    try {
        report(writePathLists(points_, main_.projectFolder()));
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmKML::cmdClose_Click() { accept(); }

} // namespace plan

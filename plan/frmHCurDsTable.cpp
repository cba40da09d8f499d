/*
 * Builds the "Horizontal Curve Design Table" window from the DesignTableLabels made by Design
 * Table and a copy of the curve window's own texts. The left side shows those values in framed
 * labels, with editable offset-interval and extra-width combos, Design and Export buttons and a
 * CAD plotting group; the right side shows the transition and circular-arc grids. Design, Export
 * and Draw each read the labels fresh and hand them, with the same two grid models, to
 * designSettingOut, exportSettingOut or drawCurve. A vb::Error from any step is shown as a message
 * and the window stays open.
 */
#include "plan/frmHCurDsTable.h"

#include "core/AcadConct.h"
#include "core/clsOrvaneG2.h"
#include "plan/CurveDrawing.h"
#include "plan/PlanWindows.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/WidgetEvents.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plan {

frmHCurDsTable::frmHCurDsTable(const DesignTableLabels& d, const CurveTexts& curve, MainState& main, QWidget* parent)
    : QDialog(parent), curve_(curve), main_(main) {
    setObjectName(QStringLiteral("frmHCurDsTable"));
    setWindowTitle(QStringLiteral("Horizontal Curve Design Table"));
    auto* root = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* values = new QGridLayout;
    int row = 0;
    // The lambda captures row by reference, so each call fills the next grid row. It assigns the
    // new label through the reference to the member pointer.
    const auto add = [&](const QString& caption, QLabel*& label, const QString& text) {
        label = ui::makeLabel(this, {}, text, {.widthTwips = 1200, .align = Qt::AlignCenter, .framed = true});
        values->addWidget(new QLabel(caption, this), row, 0);
        values->addWidget(label, row, 1);
        ++row;
    };
    add(QStringLiteral("Radius of Curve:"), lblRadius, d.lblRadius);
    add(QStringLiteral("Transition Length (Ls) :"), lblLs, d.lblLs);
    add(QStringLiteral("Length of Circular Arc (Lc) :"), lblLc, d.lblLc);
    add(QStringLiteral("Max. Super Elevation"), lblSElev, d.lblSElev);
    cmdSElev = ui::makeButton(this, "cmdSElev", QStringLiteral("..."));
    cmdSElev->setMaximumWidth(40);
    // add has already moved row past "Max. Super Elevation", so row − 1 puts the "..." button
    // beside that row's value.
    values->addWidget(cmdSElev, row - 1, 2);
    add(QStringLiteral("NormalCamber"), lblNorCamber, d.lblNorCamber);
    add(QStringLiteral("Carriage Width"), lblRW, d.lblRW);
    add(QStringLiteral("Chord Length"), lblJiva, d.lblJiva);
    add(QStringLiteral("Starting Chainage :"), lblSC, d.lblSC);
    add(QStringLiteral("Ending Chainage :"), lblEC, d.lblEC);
    add(QStringLiteral("New Ending Chn. :"), lblNC, d.lblNC);
    add(QStringLiteral("Apex Back Bearing :"), lblBB, d.lblBB);
    add(QStringLiteral("Apex Fore Bearing :"), lblFB, d.lblFB);
    // The combo is editable, so a typed interval also reaches inputs(). It starts at 5.00.
    cboCurInterval = ui::makeComboBox(
        this, {}, QStringLiteral("5.00"),
        {.editable = true,
         .items = QStringList{QStringLiteral("1.00"), QStringLiteral("2.00"), QStringLiteral("5.00"),
                              QStringLiteral("10.00"), QStringLiteral("15.00"), QStringLiteral("20.00")}});
    values->addWidget(new QLabel(QStringLiteral("Offset Interval :"), this), row, 0);
    // The post-increment places the combo on the current row and then moves on, so "Extra Width"
    // lands on the next row.
    values->addWidget(cboCurInterval, row++, 1);
    cboEW = ui::makeComboBox(this, {}, QStringLiteral("0.6"),
                             {.editable = true,
                              .items = QStringList{QStringLiteral("0.6"), QStringLiteral("0.9"), QStringLiteral("1.2"),
                                                   QStringLiteral("1.5")}});
    values->addWidget(new QLabel(QStringLiteral("Extra Width :"), this), row, 0);
    values->addWidget(cboEW, row++, 1);
    left->addLayout(values);
    auto* buttons = new QHBoxLayout;
    cmdDesign = ui::makeButton(this, "cmdDesign", QStringLiteral("Design"));
    cmdExport = ui::makeButton(this, "cmdExport", QStringLiteral("Export   to   Excel"));
    buttons->addWidget(cmdDesign);
    buttons->addWidget(cmdExport);
    left->addLayout(buttons);
    auto* f1 = new QGroupBox(QStringLiteral("CAD Plotting"), this);
    auto* fl = new QGridLayout(f1);
    // "HC:" stays only if Form_Load fails before renaming the layer.
    txtLyr = new QLineEdit(QStringLiteral("HC:"), f1);
    txtSiz = new QLineEdit(QStringLiteral("0.5"), f1);
    cmdDraw = ui::makeButton(f1, "cmdDraw", QStringLiteral("&Draw"));
    fl->addWidget(new QLabel(QStringLiteral("Layer :"), f1), 0, 0);
    fl->addWidget(txtLyr, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("Text Size :"), f1), 1, 0);
    fl->addWidget(txtSiz, 1, 1);
    fl->addWidget(cmdDraw, 2, 0, 1, 2);
    left->addWidget(f1);
    left->addStretch(1);
    root->addLayout(left);

    // Each call adds a titled column with its grid at a minimum width of 3400 twips, stretched
    // equally with the other column.
    const auto gridColumn = [&](const char* title, const char* subtitle, ui::GridModel& model, ui::GridView*& view,
                                const char* name) {
        auto* col = new QVBoxLayout;
        col->addWidget(new QLabel(QString::fromLatin1(title), this));
        col->addWidget(new QLabel(QString::fromLatin1(subtitle), this));
        view = new ui::GridView(model, this);
        view->setObjectName(QString::fromLatin1(name));
        view->setMinimumWidth(vb::twipsToPixels(3400));
        col->addWidget(view, 1);
        root->addLayout(col, 1);
    };
    gridColumn("For Transition Length", "Offset From Tangent Line", transition_, MSFG, "MSFG");
    gridColumn("For Circular Length", "Offset From Long Chord", circular_, MSFG1, "MSFG1");

    connect(cmdDesign, &QPushButton::clicked, this, [this] { cmdDesign_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdSElev, &QPushButton::clicked, this, [this] { cmdSElev_Click(); });
    connect(cmdDraw, &QPushButton::clicked, this, [this] { cmdDraw_Click(); });
    // The number filter lets Esc through to the window.
    ui::WidgetEvents::on(txtSiz)->keyPress = [this](int& k) {
        if (k != ui::key::Escape) k = G2().tXtN(k, txtSiz->text());
    };
    MSFG->onKeyDown = [this](int& k, int) {
        if (k == ui::key::F12) ui::stepFontSize(transition_);
    };
    MSFG1->onKeyDown = [this](int& k, int) {
        if (k == ui::key::F12) ui::stepFontSize(circular_);
    };
    for (ui::GridView* g : {MSFG, MSFG1}) g->passesEscape = [] { return true; };
    // Runs once both grid models have views, because it sets up their columns.
    Form_Load();
    resize(sizeHint().width(), 560);
}

frmHCurDsTable::~frmHCurDsTable() = default;

void frmHCurDsTable::Form_Load() {
    try {
        setUpSettingOutGrids(transition_, circular_);
        // The layer is named after the apex chainage: an apex chainage of "1.250" gives
        // "HC-1.250".
        txtLyr->setText(QStringLiteral("HC-") + curve_.txtApexChn);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// A snapshot of every value label and both combo texts, taken at each click so that combo edits
// made since the last click are included.
SettingOutInputs frmHCurDsTable::inputs() const {
    SettingOutInputs in;
    in.lblRadius = lblRadius->text();
    in.lblLs = lblLs->text();
    in.lblLc = lblLc->text();
    in.lblSElev = lblSElev->text();
    in.lblNorCamber = lblNorCamber->text();
    in.lblRW = lblRW->text();
    in.lblJiva = lblJiva->text();
    in.lblSC = lblSC->text();
    in.lblEC = lblEC->text();
    in.lblNC = lblNC->text();
    in.lblBB = lblBB->text();
    in.lblFB = lblFB->text();
    in.cboCurInterval = cboCurInterval->currentText();
    in.cboEW = cboEW->currentText();
    return in;
}

void frmHCurDsTable::cmdDesign_Click() {
    try {
        SettingOutInputs in = inputs();
        const SettingOutOutcome out = designSettingOut(in, transition_, circular_);
        // designSettingOut may change the interval inside `in`. A changed value is written back,
        // so the combo shows the interval actually used.
        if (cboCurInterval->currentText() != in.cboCurInterval) cboCurInterval->setEditText(in.cboCurInterval);
        // No message is shown when designing succeeds.
        if (!out.designed) ui::MsgBox(out.message);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmHCurDsTable::cmdExport_Click() {
    try {
        // The returned text is shown whatever the outcome. The project folder and the layer text
        // go to exportSettingOut.
        ui::MsgBox(exportSettingOut(main_.projectFolder(), txtLyr->text(), inputs(), curve_, transition_, circular_));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// Opens the reference card modally on top of this window, and nothing from it is read back.
void frmHCurDsTable::cmdSElev_Click() { openDesignTables(this, true); }

void frmHCurDsTable::cmdDraw_Click() {
    try {
        // When AcadConct returns false, the draw stops here without a message of its own.
        if (!AcadConct(QStringLiteral("LRod"), main_.projectFolder())) return;
        CurveDrawingInputs in;
        in.layer = txtLyr->text();
        in.textSize = txtSiz->text();
        in.lblBB = lblBB->text();
        in.lblFB = lblFB->text();
        // Ts, the apex chainage, the deviation angle, the shift and Es come from the copied curve
        // texts. The radius, lengths and bearings come from this window's labels.
        in.lblTs = curve_.lblTs;
        in.txtApexChn = curve_.txtApexChn;
        in.lblAngle = curve_.lblAngle;
        in.lblRadius = lblRadius->text();
        in.lblLs = lblLs->text();
        in.lblLc = lblLc->text();
        in.lblS = curve_.lblS;
        in.lblEs = curve_.lblEs;
        const CurveDrawOutcome out = drawCurve(*AcadDoc, in, transition_, circular_);
        // A layer name reported by drawCurve replaces the box, so later Export and Draw clicks use
        // it.
        if (!out.layer.isEmpty()) txtLyr->setText(out.layer);
        if (!out.message.isEmpty()) ui::MsgBox(out.message);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

} // namespace plan

/*
 * The plan-of-road dialog. A tabbed apex (bearing) grid and data grid sit beside a road-width
 * frame, a design speed and radius row, and a settings frame that stays hidden until Set & Draw.
 * Two button bars take turns: ff2 is the browse bar and ff1 the edit bar. Enb and Dsb switch
 * between them and set editing_, which the grid's key handlers check before they change any cell.
 * Load and FrshData fill apex_ from the project and record in loadComplete_ whether the read was
 * whole; savePlan receives that flag. The drawing, polyline and 3D commands first connect to the
 * CAD document through AcadConct and do nothing when that fails.
 */
#include "plan/frmPlan.h"

#include "core/AcadConct.h"
#include "core/ProjectFields.h"
#include "core/StoredRow.h"
#include "core/clsOrvaneG2.h"
#include "plan/ApexGridRules.h"
#include "plan/BearingWorkbook.h"
#include "plan/GroundPoints.h"
#include "plan/PlanStore.h"
#include "plan/PlanWindows.h"
#include "plan/PolylinePick.h"
#include "plan/frmKML.h"
#include "platform/cad/Document.h"
#include "platform/files/ProgramFolder.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/WidgetEvents.h"
#include "platform/ui/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plan {

namespace {

// The text of the question asked when a key is pressed on the apex grid outside edit mode.
QString questionText() { return ui::text::kNotInEditMode; }

} // namespace

frmPlan::frmPlan(db::Database& project, MainState& main, QWidget* parent)
    : QDialog(parent), project_(project), main_(main) {
    setObjectName(QStringLiteral("frmPlan"));
    setWindowTitle(QStringLiteral("For Plan of Road"));
    // The layout comes before connectHandlers, which needs every widget to exist; Form_Load runs
    // last.
    buildLayout();
    connectHandlers();
    Form_Load();
}

frmPlan::~frmPlan() = default;

void frmPlan::buildLayout() {
    // On a screen too small for the window (a large text scale) it scrolls.
    auto* root = new QVBoxLayout(ui::scrolledBody(this));
    auto* top = new QHBoxLayout;
    root->addLayout(top, 1);

    SSTab1 = new QTabWidget(this);
    // MSFG shows apex_ and MSFG1 shows data_; the handlers work on the models, and the views
    // follow.
    MSFG = new ui::GridView(apex_, SSTab1);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG1 = new ui::GridView(data_, SSTab1);
    MSFG1->setObjectName(QStringLiteral("MSFG1"));
    SSTab1->addTab(MSFG, QStringLiteral("Bearing Table"));
    SSTab1->addTab(MSFG1, QStringLiteral("Data Table"));
    SSTab1->setMinimumSize(vb::twipsToPixels(8445), vb::twipsToPixels(6735));
    top->addWidget(SSTab1, 1);

    auto* side = new QVBoxLayout;
    top->addLayout(side);

    fraRW = new QGroupBox(QStringLiteral("Road Width"), this);
    auto* rw = new QGridLayout(fraRW);
    // The road, carriageway and land lines: a tick, a width and a colour each.
    const struct {
        const char* caption;
        QLineEdit*& width;
        const char* start;
        bool fixed;
    } lines[3] = {{"Fix Width", txtRoadWidth, "", false},
                  {"Fix Carrage Width", txtCarrage, "0", true},
                  {"Fix Acq.Land Width", txtAqLand, "0", true}};
    // Row i uses chkFix[i] and txtCol[i], and its colour box starts at i+1, giving 1, 2 and 3.
    // Only the road line starts unticked and with an empty width.
    for (int i = 0; i < 3; ++i) {
        const size_t k = size_t(i);
        chkFix[k] = new QCheckBox(QString::fromLatin1(lines[i].caption), fraRW);
        chkFix[k]->setChecked(lines[i].fixed);
        lines[i].width = ui::makeLineEdit(fraRW, {}, QString::fromLatin1(lines[i].start), {.widthTwips = 900});
        txtCol[k] = ui::makeLineEdit(fraRW, {}, QString::number(i + 1), {.widthTwips = 540});
        rw->addWidget(chkFix[k], i, 0);
        rw->addWidget(lines[i].width, i, 1);
        rw->addWidget(new QLabel(QStringLiteral("Road Ln Color:"), fraRW), i, 2);
        rw->addWidget(txtCol[k], i, 3);
    }
    auto* dotted = new QHBoxLayout;
    for (size_t i = 0; i < chkGLD.size(); ++i) {
        chkGLD[i] = new QCheckBox(QStringLiteral("Dotted Road Width Line"), fraRW);
        if (i > 0) chkGLD[i]->hide();   // one box shows for the three lines
        dotted->addWidget(chkGLD[i]);
    }
    rw->addLayout(dotted, 3, 0, 1, 4);
    side->addWidget(fraRW);

    auto* speed = new QHBoxLayout;
    speed->addWidget(new QLabel(QStringLiteral("Design Speed:"), this));
    txtSpeed = ui::makeLineEdit(this, {}, kDesignSpeed, {.widthTwips = 600});
    speed->addWidget(txtSpeed);
    speed->addWidget(new QLabel(QStringLiteral("Radius:"), this));
    txtRadius = ui::makeLineEdit(this, {}, kDesignRadius, {.widthTwips = 600});
    speed->addWidget(txtRadius);
    cmdDS = ui::makeButton(this, "cmdDS", QStringLiteral("..."));
    cmdDS->setMaximumWidth(40);
    speed->addWidget(cmdDS);
    side->addLayout(speed);

    fSet = new QGroupBox(QStringLiteral("Settings"), this);
    auto* fs = new QVBoxLayout(fSet);
    auto* start = new QGroupBox(QStringLiteral("Start Point for Plan:"), fSet);
    auto* sl = new QGridLayout(start);
    txtXCor = ui::makeLineEdit(start, {}, QStringLiteral("0"), {.widthTwips = 900});
    txtYCor = ui::makeLineEdit(start, {}, QStringLiteral("40"), {.widthTwips = 900});
    cmdPick = ui::makeButton(start, "cmdPick", QStringLiteral("&Pick Point"));
    txtPLName = ui::makeLineEdit(start, {}, QStringLiteral("Plan"), {.widthTwips = 2100});
    sl->addWidget(new QLabel(QStringLiteral("X-Co:"), start), 0, 0);
    sl->addWidget(txtXCor, 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("Y-Co:"), start), 0, 2);
    sl->addWidget(txtYCor, 0, 3);
    sl->addWidget(cmdPick, 0, 4);
    sl->addWidget(new QLabel(QStringLiteral("Layer Name:"), start), 1, 0, 1, 2);
    sl->addWidget(txtPLName, 1, 2, 1, 3);
    fs->addWidget(start);
    auto* table = new QGroupBox(QStringLiteral("Upper Left Pt. for Table:"), fSet);
    auto* tl = new QGridLayout(table);
    txtTXCor = ui::makeLineEdit(table, {}, QStringLiteral("50"), {.widthTwips = 900});
    txtTYCor = ui::makeLineEdit(table, {}, QStringLiteral("10"), {.widthTwips = 900});
    cmdPickT = ui::makeButton(table, "cmdPickT", QStringLiteral("&Pick Point"));
    tl->addWidget(new QLabel(QStringLiteral("X-Co:"), table), 0, 0);
    tl->addWidget(txtTXCor, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Y-Co:"), table), 0, 2);
    tl->addWidget(txtTYCor, 0, 3);
    tl->addWidget(cmdPickT, 0, 4);
    fs->addWidget(table);
    auto* g = new QGridLayout;
    txtSiz = ui::makeLineEdit(fSet, {}, QStringLiteral("0.2"), {.widthTwips = 900});
    txtLenLine = ui::makeLineEdit(fSet, {}, QStringLiteral("7"), {.widthTwips = 900});
    // The From and To lists stay empty until cmdSet_Click fills them from the apex chainages.
    cboFrom = ui::makeComboBox(fSet, {}, {}, {.editable = true, .chars = 8});
    cboTo = ui::makeComboBox(fSet, {}, {}, {.editable = true, .chars = 8});
    cboScale = ui::makeComboBox(
        fSet, {}, {},
        {.editable = true,
         .items = {QStringLiteral("0.10"), QStringLiteral("0.20"), QStringLiteral("0.50"), QStringLiteral("1.00")},
         .chars = 8});
    cboHScale = ui::makeComboBox(fSet, {}, {},
                                 {.editable = true,
                                  .items = {QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("2000"),
                                            QStringLiteral("2500"), QStringLiteral("5000"), QStringLiteral("10000")},
                                  .chars = 8});
    txtNorth = ui::makeLineEdit(fSet, {}, QStringLiteral("0"), {.widthTwips = 900});
    txtApex = ui::makeLineEdit(fSet, {}, QStringLiteral("0.2"), {.widthTwips = 900});
    chkApex = new QCheckBox(QStringLiteral("Apex Details"), fSet);
    chkApex->setChecked(true);
    chkDet = new QCheckBox(QStringLiteral("with Apex RL."), fSet);
    const auto pair = [&](int row, int col, const QString& label, QWidget* w) {
        g->addWidget(new QLabel(label, fSet), row, col);
        g->addWidget(w, row, col + 1);
    };
    pair(0, 0, QStringLiteral("Text Size :"), txtSiz);
    pair(0, 2, QStringLiteral("Length of Line :"), txtLenLine);
    pair(1, 0, QStringLiteral("From Apex Chn."), cboFrom);
    pair(1, 2, QStringLiteral("To Apex Chn."), cboTo);
    pair(2, 0, QStringLiteral("Cross Scale Factor:"), cboScale);
    pair(2, 2, QStringLiteral("Plotting Scale(H)  1:"), cboHScale);
    pair(3, 0, QStringLiteral("North Angle:"), txtNorth);
    pair(3, 2, QStringLiteral("Apex Symbol Ht."), txtApex);
    g->addWidget(chkApex, 4, 0, 1, 2);
    g->addWidget(chkDet, 4, 2, 1, 2);
    fs->addLayout(g);
    auto* fb = new QHBoxLayout;
    cmdConnect = ui::makeButton(fSet, "cmdConnect", QStringLiteral("...."));
    cmdCan = ui::makeButton(fSet, "cmdCan", QStringLiteral("Cancel"));
    cmdDraw = ui::makeButton(fSet, "cmdDraw", QStringLiteral("&Draw"));
    QFont bold = cmdDraw->font();
    bold.setBold(true);
    cmdDraw->setFont(bold);
    fb->addWidget(cmdConnect);
    fb->addStretch(1);
    fb->addWidget(cmdCan);
    fb->addWidget(cmdDraw);
    fs->addLayout(fb);
    // The settings frame stays hidden until Set & Draw shows it in place of that button.
    fSet->hide();
    side->addWidget(fSet);
    side->addStretch(1);

    pbr = ui::makeProgressBar(this);
    root->addWidget(pbr);

    auto* bars = new QHBoxLayout;
    cmdEdit = ui::makeButton(this, "cmdEdit", QStringLiteral("&Edit"));
    cmdExport = ui::makeButton(this, "cmdExport", QStringLiteral("Export to Excel"));
    cmdOthers = ui::makeButton(this, "cmdOthers", QStringLiteral("&GIS"));
    cmd3D = ui::makeButton(this, "cmd3D", QStringLiteral("3D Draw"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("&Close"));
    // ff2 is the browse bar and ff1 the edit bar; Enb and Dsb show only one of them at a time.
    ff2 = ui::makeButtonBar(this, {cmdEdit, cmdExport, cmdOthers, cmd3D, cmdExit});
    cmdSave = ui::makeButton(this, "cmdSave", QStringLiteral("&Save"));
    Command1 = ui::makeButton(this, "Command1", QStringLiteral("Get PLine"));
    cmdDelRow = ui::makeButton(this, "cmdDelRow", QStringLiteral("&Del Row"));
    cmdInsRow = ui::makeButton(this, "cmdInsRow", QStringLiteral("&Ins Row"));
    cmdCancel = ui::makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdGetData = ui::makeButton(this, "cmdGetData", QStringLiteral("GetData"));
    ff1 = ui::makeButtonBar(this, {cmdSave, Command1, cmdDelRow, cmdInsRow, cmdCancel, cmdGetData});
    bars->addWidget(ff2);
    bars->addWidget(ff1);
    bars->addStretch(1);
    // "&&" shows a single ampersand on the button; the button sits outside both bars and is only
    // enabled or disabled.
    cmdSet = ui::makeButton(this, "cmdSet", QStringLiteral("Set && Draw"));
    bars->addWidget(cmdSet);
    root->addLayout(bars);
}

void frmPlan::connectHandlers() {
    MSFG->onKeyDown = [this](int& k, int s) { MSFG_KeyDown(k, s); };
    MSFG->onKeyPress = [this](int& k) { MSFG_KeyPress(k); };
    // In edit mode the grid has no value to put back: Esc is the Cancel button's.
    // In view mode it is a key like any other (it asks whether to edit).
    MSFG->passesEscape = [this] { return editing_; };
    MSFG1->passesEscape = [] { return true; };
    // Connects a button's click to a member handler, so every button below is wired the same way.
    const auto on = [this](QPushButton* b, void (frmPlan::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(cmdEdit, &frmPlan::cmdEdit_Click);
    on(cmdExport, &frmPlan::cmdExport_Click);
    on(cmdOthers, &frmPlan::cmdOthers_Click);
    on(cmd3D, &frmPlan::cmd3D_Click);
    on(cmdExit, &frmPlan::cmdExit_Click);
    on(cmdSave, &frmPlan::cmdSave_Click);
    on(Command1, &frmPlan::Command1_Click);
    on(cmdDelRow, &frmPlan::cmdDelRow_Click);
    on(cmdInsRow, &frmPlan::cmdInsRow_Click);
    on(cmdCancel, &frmPlan::cmdCancel_Click);
    on(cmdGetData, &frmPlan::cmdGetData_Click);
    on(cmdDS, &frmPlan::cmdDS_Click);
    on(cmdSet, &frmPlan::cmdSet_Click);
    on(cmdCan, &frmPlan::cmdCan_Click);
    on(cmdConnect, &frmPlan::cmdConnect_Click);
    on(cmdPick, &frmPlan::cmdPick_Click);
    on(cmdPickT, &frmPlan::cmdPickT_Click);
    on(cmdDraw, &frmPlan::cmdDraw_Click);
    connect(cboFrom, &QComboBox::activated, this, [this] { cboFrom_Click(); });
    connect(cboTo, &QComboBox::activated, this, [this] { cboTo_Click(); });
    ui::WidgetEvents::on(cmdSet)->keyPress = [this](int& k) { cmdSet_KeyPress(k); };
    // GIS is enabled only when the road-details hook exists; cmdOthers_Click checks the hook again
    // before calling it.
    cmdOthers->setEnabled(bool(hooks().openRoadDetails));
}

void frmPlan::report(const QString& message) { ui::MsgBox(message); }

// ---- load, save and the derived columns ---------------------------------------------------------

void frmPlan::Form_Load() {
    try {
        // The edit texts are set directly; "0.1" is not among the list's items, which read "0.10".
        cboScale->setEditText(QStringLiteral("0.1"));
        cboHScale->setEditText(QStringLiteral("1000"));
        setUpApexGrid(apex_);
        setUpDataGrid(data_);
        // The window always opens in browse mode, with the edit bar hidden.
        Dsb();
        // The road-detail table of an older file is brought up to date before
        // anything of the project is read.
        if (hooks().prepareRoadDetails) hooks().prepareRoadDetails(project_);
        const PlanRead read = loadApexGrid(project_, apex_);
        // Whether the read was whole is kept for savePlan; a partial read is reported but does not
        // stop the load.
        loadComplete_ = read.complete();
        if (!loadComplete_) report(read.error);
        Data2();
        fitApexColumns();
    } catch (const vb::Error& e) {
        // Error 3011 gets the older-version message; any other error shows its own description.
        report(e.number() == 3011 ? QStringLiteral("Your Selected Project is of Older version...") : e.description());
    }
}

void frmPlan::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The focus is set again each time the window is shown.
    Form_Activate();
}

void frmPlan::Form_Activate() {
    // Focus goes to Edit while the browse bar shows, and to Save while the edit bar shows.
    if (ff2->isVisibleTo(this)) cmdEdit->setFocus();
    else cmdSave->setFocus();
}

void frmPlan::FrshData() {
    // Rereads the plan, refills the grid and fits the columns before any read error is reported.
    const PlanRead read = readPlan(project_);
    loadComplete_ = read.complete();
    fillApexGrid(apex_, read.rows);
    fitApexColumns();
    if (!loadComplete_) report(read.error);
}

void frmPlan::CalMsfg() {
    plan::CalMsfg(apex_);
    fitApexColumns();
}

void frmPlan::fitApexColumns() { ui::fitColumns(*MSFG, {.rows = ui::ColumnFit::Rows::All, .mergedCells = false}); }

void frmPlan::Data2() {
    // The apex grid's current cell goes to the fore bearing of its last apex.
    if (apex_.rows() >= 3) apex_.setCurrent(apex_.rows() - 1, ac::FB);
}

void frmPlan::cmdSave_Click() {
    try {
        // The fix tick and road width go with the grid and the load flag. On a refusal the window
        // stays in edit mode and focus returns to the grid.
        const SaveOutcome out = savePlan(project_, apex_, chkFix[0]->isChecked(), txtRoadWidth->text(), loadComplete_);
        if (!out.saved) {
            report(out.message);
            MSFG->setFocus();
            return;
        }
        Data2();
        // Only a successful save returns the window to browse mode.
        Dsb();
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

// ---- modes and the edit bar ------------------------------------------------------------------------

void frmPlan::Enb() {
    // Edit mode disables Set & Draw and enables the road-width frame; Dsb reverses both.
    ff2->hide();
    editing_ = true;
    ff1->show();
    cmdSet->setEnabled(false);
    fraRW->setEnabled(true);
}

void frmPlan::Dsb() {
    // One bar at a time: both shown for a moment would widen the window.
    ff1->hide();
    editing_ = false;
    ff2->show();
    cmdSet->setEnabled(true);
    fraRW->setEnabled(false);
}

void frmPlan::cmdEdit_Click() {
    Enb();
    // With exactly two rows, the first apex is started with the project's km digits and focus goes
    // to the grid.
    if (apex_.rows() == 2) {
        startFirstApex(apex_, main_.kmDigits());
        MSFG->setFocus();
    }
}

void frmPlan::cmdCancel_Click() {
    Dsb();
    // Cancel also closes the settings frame and brings back the Set & Draw button.
    cmdCan_Click();
}

void frmPlan::cmdCan_Click() {
    fSet->hide();
    cmdSet->show();
    // The edit bar was disabled by cmdSet_Click while the frame was open.
    ff1->setEnabled(true);
}

void frmPlan::cmdInsRow_Click() {
    try {
        insertApexRow(apex_, apex_.row());
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPlan::cmdDelRow_Click() {
    try {
        deleteApexRow(apex_, apex_.row());
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPlan::cmdGetData_Click() {
    {
        // The KML window lives only in this block, so it is destroyed before the grid is read
        // again; it gets apex_ so its Update can refill it.
        frmKML w(project_, main_, &apex_, this);
        ui::dialogs().showModal(w);
    }
    try {
        // The plan is reread and recalculated after the KML window closes, whatever was done in
        // it.
        FrshData();
        CalMsfg();
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPlan::cmdDS_Click() { openDesignTables(this, true); }

void frmPlan::cmdOthers_Click() {
    if (hooks().openRoadDetails) hooks().openRoadDetails(this);
}

void frmPlan::cmdExit_Click() { accept(); }

// ---- keys of the apex grid -----------------------------------------------------------------------

void frmPlan::MSFG_KeyDown(int& keyCode, int shift) {
    (void)shift;
    try {
        if (!editing_) {
            // Outside edit mode, any key asks first; only Yes enters edit mode and lets the key go
            // on, while No or Cancel drops it.
            if (ui::MsgBox(questionText(), ui::Buttons::YesNoCancel) != ui::Answer::Yes) return;
            cmdEdit_Click();
        }
        const int col = apex_.col();
        // The columns from BB through Included are skipped, so Delete and F12 do nothing there.
        if (col >= ac::BB && col <= ac::Included) return;
        // Delete empties the current cell, and F12 steps the grid's font size.
        if (keyCode == ui::key::Delete) apex_.setText(QString());
        else if (keyCode == ui::key::F12) ui::stepFontSize(apex_);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPlan::MSFG_KeyPress(int& keyAscii) {
    if (!editing_) return;
    try {
        const int row = apex_.row(), col = apex_.col();
        // Backspace removes the last character, except in the BB to Included columns.
        if (keyAscii == ui::key::Back) {
            if (col >= ac::BB && col <= ac::Included) return;
            QString t = apex_.text();
            if (!t.isEmpty()) apex_.setText(t.left(t.size() - 1));
            return;
        }
        if (keyAscii == ui::key::Return) {
            enterKey(row, col);
            return;
        }
        // Control characters other than Backspace and Return are ignored.
        if (keyAscii < 32) return;
        const QChar ch(keyAscii);
        QString t = apex_.text();
        // typeIntoApexCell decides whether the character is taken, and the cell is rewritten only
        // when it is.
        if (typeIntoApexCell(col, ch, t)) apex_.setText(t);
        // Typing s or S in a column after Chainage, below the first data row, copies the cell
        // above; for example, row 3 in FB takes row 2's FB. This runs after the character itself
        // is handled.
        if ((ch == u's' || ch == u'S') && col > ac::Chainage && row > 1) apex_.setText(apex_.text(row - 1, col));
    } catch (const vb::Error& e) {
        // Error 70 is passed over without a message; every other error is shown.
        if (e.number() != 70) report(e.description());
    }
}

// Enter moves along the row (Apex, Chainage, Dist, FB, BB, then Deflect and Included) and applies
// each column's rule on the way out. With the width fixed, BB fills Deflect and Included itself
// and jumps to the next row.
void frmPlan::enterKey(int row, int col) {
    const int km = main_.kmDigits();
    const bool fix = chkFix[0]->isChecked();
    const QString width = txtRoadWidth->text();
    switch (col) {
    case ac::Apex: apex_.setCol(ac::Chainage); break;
    case ac::Chainage:
        // The first data row has no row before it to work a chainage from, so its rule is skipped.
        if (row > 1) chainageRule(apex_, row, km);
        apex_.setCol(ac::Dist);
        break;
    case ac::Dist:
        distanceRule(apex_, row, km);
        apex_.setCol(ac::FB);
        break;
    case ac::FB:
        bearingRule(apex_, row);
        apex_.setCol(ac::BB);
        break;
    case ac::BB:
        if (fix) {
            apex_.setText(row, ac::Deflect, widthFill(width, apex_.text(row, ac::Deflect)));
            apex_.setText(row, ac::Included, widthFill(width, apex_.text(row, ac::Included)));
            nextRowFromBackBearing(row);
        } else {
            apex_.setCol(ac::Deflect);
        }
        break;
    case ac::Deflect:
        // The width is filled in when the width is fixed or the cell is still empty; an entry
        // typed by hand is otherwise kept.
        if (fix || apex_.text(row, col).isEmpty()) apex_.setText(row, col, widthFill(width, apex_.text(row, col)));
        apex_.setCol(ac::Included);
        break;
    case ac::Included:
        if (fix || apex_.text(row, col).isEmpty()) apex_.setText(row, col, widthFill(width, apex_.text(row, col)));
        nextRowFromIncluded(row);
        break;
    default: break;
    }
    fitApexColumns();
}

void frmPlan::nextRowFromBackBearing(int row) {
    if (row == apex_.rows() - 1) {
        // The last row: a new row, numbered as Enter in "Included" numbers it,
        // with the entry going on in its chainage.
        apex_.setRows(apex_.rows() + 1);
        const int r = apex_.rows() - 1;
        apex_.setText(r, ac::SrNo, QString::number(r));
        apex_.setText(r, ac::Apex, QString::number(r));
        apex_.setCurrent(r, ac::Chainage);
        return;
    }
    // Below the last row, the cursor moves down a row, a Down key goes to the view, and entry goes
    // on in Apex.
    apex_.setRow(row + 1);
    MSFG->sendKey(ui::key::Down);
    apex_.setCol(ac::Apex);
}

void frmPlan::nextRowFromIncluded(int row) {
    if (row == apex_.rows() - 1) {
        // Only a newly added row gets its SrNo here; the Apex number is set on any row reached, to
        // its row index.
        apex_.setRows(apex_.rows() + 1);
        apex_.setRow(apex_.rows() - 1);
        apex_.setText(apex_.row(), ac::SrNo, QString::number(apex_.row()));
    } else {
        apex_.setRow(row + 1);
    }
    apex_.setText(apex_.row(), ac::Apex, QString::number(apex_.row()));
    apex_.setCol(ac::Chainage);
    MSFG->sendKey(ui::key::Down);
}

// ---- the drawing -----------------------------------------------------------------------------------

void frmPlan::cmdSet_Click() {
    try {
        // With fewer than three rows there is no apex to draw, so the user is told what to enter
        // first.
        if (apex_.rows() < 3) {
            report(QStringLiteral("Enter PLAN chainages and fore-bearing 1st then DRAW the PLAN"));
            return;
        }
        cmdSet->hide();
        fSet->show();
        // The edit bar is disabled while the settings frame is open; cmdCan_Click enables it
        // again.
        ff1->setEnabled(false);
        apex_.setCol(ac::Chainage);
        cboFrom->clear();
        cboTo->clear();
        const int last = apex_.rows() - 1;
        // Chainages are trimmed in the grid itself. From lists all but the last apex and To all
        // but the first; with rows 1 to 4, From gets 1 to 3 and To gets 2 to 4.
        for (int r = 1; r <= last; ++r) {
            const QString chn = vb::Trim(apex_.text(r, ac::Chainage));
            apex_.setText(r, ac::Chainage, chn);
            if (r != last) cboFrom->addItem(chn);
            if (r != 1) cboTo->addItem(chn);
        }
        // Both lists start with nothing selected, and a list of a single item stays that way; with
        // more than one item, From takes the first and To the last.
        cboFrom->setCurrentIndex(-1);
        cboTo->setCurrentIndex(-1);
        if (cboFrom->count() > 1) {
            cboFrom->setCurrentIndex(0);
            cboFrom_Click();
        }
        if (cboTo->count() > 1) {
            cboTo->setCurrentIndex(cboTo->count() - 1);
            cboTo_Click();
        }
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPlan::cmdSet_KeyPress(int& keyAscii) {
    // Ctrl+Enter on Set & Draw runs Get PLine instead.
    if (keyAscii == ui::key::LineFeed) Command1_Click();
}

void frmPlan::cboFrom_Click() {
    // The layer name is built from both choices; for example, From "10" and To "90" give
    // "A-10-90".
    txtPLName->setText(QStringLiteral("A-") + cboFrom->currentText() + QStringLiteral("-") + cboTo->currentText());
}

void frmPlan::cboTo_Click() { cboFrom_Click(); }

void frmPlan::cmdConnect_Click() { AcadConct(QStringLiteral("LRod"), main_.projectFolder()); }

void frmPlan::pickPoint(const QString& prompt, QLineEdit* x, QLineEdit* y) {
    // Without a CAD connection, neither box changes.
    if (!AcadConct(QStringLiteral("LRod"), main_.projectFolder())) return;
    // A cancelled or failed pick writes 0 into both boxes.
    std::optional<cad::Point3> p;
    try {
        p = AcadDoc->Utility().GetPoint(prompt);
    } catch (const vb::Error&) {
        p.reset();
    }
    if (!p) {
        x->setText(QStringLiteral("0"));
        y->setText(QStringLiteral("0"));
        return;
    }
    // Up to four decimals, and no point after a whole number.
    const auto text = [](double v) {
        // For example, 12.5 gives "12.5", and 12 gives "12.", which is chopped to "12".
        QString t = vb::Format(v, u"#0.####");
        if (t.endsWith(u'.')) t.chop(1);
        return t;
    };
    x->setText(text(p->x));
    y->setText(text(p->y));
}

void frmPlan::cmdPick_Click() { pickPoint(QStringLiteral("Enter/Pick start point for Plan : "), txtXCor, txtYCor); }

void frmPlan::cmdPickT_Click() {
    pickPoint(QStringLiteral("Enter/Pick Upper Left point for Table: "), txtTXCor, txtTYCor);
}

PlanSettings frmPlan::drawSettings() const {
    // Every number is read from its box's text with vb::Val, and the colours are also passed
    // through vb::Int.
    const auto num = [](const QString& t) { return vb::Val(t); };
    PlanSettings s;
    s.from = cboFrom->currentText();
    s.to = cboTo->currentText();
    s.xStart = num(txtXCor->text());
    s.yStart = num(txtYCor->text());
    s.layerName = txtPLName->text();
    s.tableX = num(txtTXCor->text());
    s.tableY = num(txtTYCor->text());
    s.textSize = float(num(txtSiz->text()));
    s.lineLength = float(num(txtLenLine->text()));
    s.crossFactor = float(num(cboScale->currentText()));
    s.hScale = float(num(cboHScale->currentText()));
    s.north = float(num(txtNorth->text()));
    s.apexSymbol = float(num(txtApex->text()));
    s.apexDetails = chkApex->isChecked();
    s.apexLevels = chkDet->isChecked();
    s.carriageway = float(num(txtCarrage->text()));
    s.carriagewayColour = int(vb::Int(num(txtCol[1]->text())));
    s.land = float(num(txtAqLand->text()));
    s.landColour = int(vb::Int(num(txtCol[2]->text())));
    s.kmDigits = main_.kmDigits();
    return s;
}

void frmPlan::cmdDraw_Click() {
    try {
        // The derived columns are recalculated before the CAD connection, so they are updated even
        // when the connection fails.
        CalMsfg();
        if (!AcadConct(QStringLiteral("LRod"), main_.projectFolder())) return;
        const PlanDrawOutcome out = drawPlan(*AcadDoc, apex_, drawSettings(), readCentreLevels(project_),
                                             readRoadDetails(project_), files::programFolder());
        // A layer name that comes back is shown even when the drawing is then refused.
        if (!out.layer.isEmpty()) txtPLName->setText(out.layer);
        if (!out.refusal.isEmpty()) {
            report(out.refusal);
            return;
        }
        // Each symbol message gets its own box, followed by the summary when there is one.
        for (const QString& m : out.symbolMessages) report(m);
        const QString summary = out.summary();
        if (!summary.isEmpty()) report(summary);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

// ---- polyline pick, 3D points and the workbook -----------------------------------------------------

void frmPlan::Command1_Click() {
    try {
        if (!AcadConct(QStringLiteral("LRod"), main_.projectFolder())) return;
        const QStringList chainages = store::readColumn(project_, fld::LSect::chn);
        // The first stored chainage of the longitudinal section is passed on, or an empty string
        // when there is none.
        GetPLine(*AcadDoc, apex_, chainages.isEmpty() ? QString() : chainages.front(), main_.kmDigits());
        fitApexColumns();
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPlan::cmd3D_Click() {
    try {
        if (!AcadConct(QStringLiteral("LRod"), main_.projectFolder())) return;
        const GroundPointsOutcome out = drawGroundPoints(*AcadDoc, apex_, readReadings(project_));
        if (!out.message.isEmpty()) report(out.message);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPlan::cmdExport_Click() {
    try {
        const QString path = writeBearingWorkbook(apex_, main_.nameOfWork(), main_.projectFolder());
        // An empty path means no workbook was written, so nothing is opened.
        if (!path.isEmpty()) sheet::openWithDesktop(path);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmPlan::keyPressEvent(QKeyEvent* e) {
    // Escape presses Cancel while the edit bar is shown, the settings frame's
    // Cancel while that frame is shown, and otherwise closes the window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (ff1->isVisibleTo(this)) cmdCancel_Click();
        else if (fSet->isVisibleTo(this)) cmdCan_Click();
        else cmdExit_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- openers ---------------------------------------------------------------------------------------

void openPlan(QWidget* parent, db::Database& project, MainState& main) {
    // The window is modal and is destroyed when this call returns.
    frmPlan w(project, main, parent);
    ui::dialogs().showModal(w);
}

} // namespace plan

/*
 * The horizontal-curve window: it browses the project's curve register one record at a time, edits
 * and saves records, computes a curve with CurveDesign, and opens the setting-out window for it.
 * register_() opens the table lazily and keeps it in rs_, and every handler goes through it. Dsb
 * and Enb switch between browsing (New, Edit, Close and navigation shown, input boxes disabled)
 * and editing (Save and Cancel shown, boxes enabled, Calculate shown). The Design Table button
 * appears only after a Calculate that allows it, and a record move or failed Calculate hides it
 * again through recordMoved. Carriage width and camber are refilled from the carriageway hook
 * whenever the window is shown.
 */
#include "plan/frmHorCurve.h"

#include "core/ProjectFields.h"
#include "core/Records.h"
#include "core/RowAccess.h"
#include "core/clsOrvaneG2.h"
#include "plan/ApexGrid.h"
#include "plan/CurveRegister.h"
#include "plan/PlanStore.h"
#include "plan/PlanWindows.h"
#include "plan/frmHCurDsTable.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/WidgetEvents.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plan {

namespace hc = fld::HCur;

frmHorCurve::frmHorCurve(db::Database& project, MainState& main, QWidget* parent)
    : QDialog(parent), project_(project), main_(main) {
    setObjectName(QStringLiteral("frmHorCurve"));
    setWindowTitle(QStringLiteral("Horizontal Curve Design."));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    // The widgets must exist before Form_Load writes into them and calls Dsb.
    buildLayout();
    Form_Load();
}

frmHorCurve::~frmHorCurve() = default;

void frmHorCurve::buildLayout() {
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    auto* inputs = new QGridLayout;
    int row = 0;
    // The lambda captures row by reference, so each entry takes the next row.
    const auto entry = [&](const QString& caption, QLineEdit*& box) {
        box = ui::makeLineEdit(this, {}, {}, {.widthTwips = 1350});
        inputs->addWidget(new QLabel(caption, this), row, 0);
        inputs->addWidget(box, row, 1);
        ++row;
    };
    entry(QStringLiteral("Curve Number:"), txtCNo);
    txtCNo->setAlignment(Qt::AlignCenter);
    entry(QStringLiteral("Radius of Curve(Rc) :"), txtRadius);
    entry(QStringLiteral("Back Bearing of Previous Line :"), txtFB1);
    entry(QStringLiteral("Fore Bearing of Next Line :"), txtFB2);
    entry(QStringLiteral("Design Speed (V) Km/hr.:"), txtV);
    entry(QStringLiteral("Apex Chainage"), txtApexChn);
    entry(QStringLiteral("CarriageWay Width"), txtRW);
    entry(QStringLiteral("Normal Camber"), txtNCam);
    chkLsFormula = new QCheckBox(QStringLiteral("Check Ls=2.15*V*V/R also"), this);
    // Checked by default, which matches the default of CurveInputs.
    chkLsFormula->setChecked(true);
    inputs->addWidget(chkLsFormula, row++, 0, 1, 2);
    inputs->setRowStretch(row, 1);
    top->addLayout(inputs);
    top->addSpacing(16);

    auto* results = new QGridLayout;
    row = 0;
    const auto label = [&](const QString& caption, QLabel*& value) {
        value = ui::makeLabel(this, {}, {}, {.widthTwips = 1350, .align = Qt::AlignCenter, .framed = true});
        auto* c = new QLabel(caption, this);
        results->addWidget(c, row, 0);
        results->addWidget(value, row, 1);
        ++row;
        // The caption is returned so that the New Ending Chn. row can hide its caption together
        // with its value.
        return c;
    };
    label(QStringLiteral("Total Deviation Angle :"), lblAngle);
    label(QStringLiteral("Transition Length (Ls) :"), lblLs);
    label(QStringLiteral("Shift (S) :"), lblS);
    label(QStringLiteral("Tangent Distance (Ts) :"), lblTs);
    label(QStringLiteral("Apex Distance (Es) :"), lblEs);
    label(QString::fromUtf8("Angle of Fraction (\u00f8) :"), lblThita);
    label(QStringLiteral("Deviation angle(DeltaC) :"), lblDc);
    label(QStringLiteral("Length of Circular Arc (Lc) :"), lblLc);
    label(QStringLiteral("Dist. betn. TanPt. to PtOfCurve(K) :"), lblK);
    label(QStringLiteral("Starting Chainage :"), lblSC);
    label(QStringLiteral("Ending Chainage :"), lblEC);
    lblNCCaption = label(QStringLiteral("New Ending Chn. :"), lblNC);
    // This row stays hidden, yet labels(), boxes() and setBoxes() still read and write lblNC's
    // text.
    lblNCCaption->hide();
    lblNC->hide();
    results->setRowStretch(row, 1);
    top->addLayout(results, 1);

    auto* bottom = new QHBoxLayout;
    fraRec = new QWidget(this);
    auto* rec = new QHBoxLayout(fraRec);
    rec->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        cmdRec[size_t(i)] = ui::makeButton(fraRec, "cmdRec", QString::fromLatin1(captions[i]));
        cmdRec[size_t(i)]->setMaximumWidth(40);
        rec->addWidget(cmdRec[size_t(i)]);
        // All four buttons share one name. The captured index tells them apart: 0 first, 1
        // previous, 2 next, 3 last.
        connect(cmdRec[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdRec_Click(i); });
    }
    bottom->addWidget(fraRec);
    bottom->addStretch(1);
    cmdCal = ui::makeButton(this, "cmdCal", QStringLiteral("&Calculate"));
    cmdDesign = ui::makeButton(this, "cmdDesign", QStringLiteral("Design Table"));
    cmdDesign->hide();
    bottom->addWidget(cmdCal);
    bottom->addWidget(cmdDesign);
    cmdNew = ui::makeButton(this, "cmdNew", QStringLiteral("&New"));
    cmdEdit = ui::makeButton(this, "cmdEdit", QStringLiteral("&Edit"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("&Close"));
    fraNEDX = ui::makeButtonBar(this, {cmdNew, cmdEdit, cmdExit});
    cmdSave = ui::makeButton(this, "cmdSave", QStringLiteral("&Save"));
    cmdCancel = ui::makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    fraSc = ui::makeButtonBar(this, {cmdSave, cmdCancel});
    bottom->addWidget(fraNEDX);
    bottom->addWidget(fraSc);
    root->addLayout(bottom);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdCal, &QPushButton::clicked, this, [this] { cmdCal_Click(); });
    connect(cmdDesign, &QPushButton::clicked, this, [this] { cmdDesign_Click(); });
    // The number filter lets Esc through to the window (Cancel, or closing it).
    for (QLineEdit* box : {txtFB1, txtFB2, txtNCam, txtRadius, txtV})
        ui::WidgetEvents::on(box)->keyPress = [box](int& k) {
            if (k != ui::key::Escape) k = G2().tXtN(k, box->text());
        };
}

db::Recordset& frmHorCurve::register_() {
    // A missing or closed recordset is reopened on each call. A failed open stores its description
    // in openError_ and rethrows to the caller's handler.
    if (!rs_.IsSet() || !rs_.IsOpen()) {
        try {
            rs_ = project_.OpenTable(hc::def.text());
            openError_.clear();
        } catch (const vb::Error& e) {
            openError_ = e.description();
            throw;
        }
    }
    return rs_;
}

// ---- load and the record on screen ---------------------------------------------------------------

void frmHorCurve::Form_Load() {
    // Every step that fails is passed over.
    ui::GridModel apexes;
    try {
        // The apex grid is a temporary used only to sync the register. If any of these three steps
        // throws, the rest are skipped silently.
        setUpApexGrid(apexes);
        loadApexGrid(project_, apexes);
        syncCurveRegister(project_, apexes, kDesignSpeed, kDesignRadius);
    } catch (const vb::Error&) {
    }
    // This block is independent of the first, so the register is still shown when syncing fails.
    try {
        db::Recordset& rs = register_();
        if (rs.RecordCount() > 0) rs.MoveFirst();
        ShowRec();
    } catch (const vb::Error&) {
    }
    // The window always starts in browse mode, whatever failed above.
    Dsb();
}

void frmHorCurve::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Runs on every show, after the base class handling.
    Form_Activate();
}

void frmHorCurve::Form_Activate() {
    // Without a carriageway hook, the width and camber boxes keep their texts.
    if (!hooks().carriageway) return;
    const CarriagewayTemplate t = hooks().carriageway();
    const double w0 = vb::Val(t.txtCamWt[0]);
    // Example: a mirrored template with a first width of 3.5 gives 7, while an unmirrored one with
    // widths 3.5 and 3.75 gives 7.25. The result is then rounded to 3 places.
    const double width = t.chkMirror ? 2 * w0 : w0 + vb::Val(t.txtCamWt[1]);
    txtRW->setText(vb::CStr(vb::Round(width, 3)));
    txtNCam->setText(t.txtCrgCam0);
}

void frmHorCurve::ShowRec() {
    db::Recordset& rs = register_();
    // An empty table leaves the boxes as they are, with no message.
    if (rs.RecordCount() == 0) return;
    // A move past either end only gives a message, and the boxes keep the previous record's
    // values.
    if (rs.Bof()) {
        ui::MsgBox(QStringLiteral("This is First Record.."));
        return;
    }
    if (rs.Eof()) {
        ui::MsgBox(QStringLiteral("This is Last Record.."));
        return;
    }
    setBoxes(curveFromRecord(store::fromCurrent<store::HCurRow>(rs)));
}

CurveBoxes frmHorCurve::boxes() const {
    CurveBoxes b;
    b.txtCNo = txtCNo->text();
    b.txtRadius = txtRadius->text();
    b.txtApexChn = txtApexChn->text();
    b.txtFB1 = txtFB1->text();
    b.txtFB2 = txtFB2->text();
    b.txtV = txtV->text();
    b.lblSC = lblSC->text();
    b.lblEC = lblEC->text();
    b.lblNC = lblNC->text();
    b.lblAngle = lblAngle->text();
    b.lblLs = lblLs->text();
    b.lblS = lblS->text();
    b.lblTs = lblTs->text();
    b.lblEs = lblEs->text();
    b.lblThita = lblThita->text();
    b.lblDc = lblDc->text();
    b.lblLc = lblLc->text();
    b.lblK = lblK->text();
    return b;
}

void frmHorCurve::setBoxes(const CurveBoxes& b) {
    txtCNo->setText(b.txtCNo);
    txtRadius->setText(b.txtRadius);
    txtApexChn->setText(b.txtApexChn);
    lblSC->setText(b.lblSC);
    lblEC->setText(b.lblEC);
    lblNC->setText(b.lblNC);
    txtFB1->setText(b.txtFB1);
    txtFB2->setText(b.txtFB2);
    txtV->setText(b.txtV);
    lblAngle->setText(b.lblAngle);
    lblLs->setText(b.lblLs);
    lblS->setText(b.lblS);
    lblTs->setText(b.lblTs);
    lblEs->setText(b.lblEs);
    lblThita->setText(b.lblThita);
    lblDc->setText(b.lblDc);
    lblLc->setText(b.lblLc);
    lblK->setText(b.lblK);
}

void frmHorCurve::recordMoved() {
    // Design Table works on the curve of the last Calculate only.
    design_.recordChanged();
    cmdDesign->hide();
}

void frmHorCurve::cmdRec_Click(int index) {
    try {
        db::Recordset& rs = register_();
        if (rs.RecordCount() == 0) {
            ui::MsgBox(QStringLiteral("There is no Records..."));
            return;
        }
        switch (index) {
        case 0:
            if (!rs.Bof()) rs.MoveFirst();
            break;
        case 1:
            // At BOF, Previous steps forward onto the first record. Otherwise a Previous from the
            // first record reaches BOF, and ShowRec then reports it.
            if (rs.Bof()) rs.MoveNext();
            else rs.MovePrevious();
            break;
        case 2:
            if (rs.Eof()) rs.MovePrevious();
            else rs.MoveNext();
            break;
        default:
            // Index 3 (and any other value) moves to the last record.
            if (!rs.Eof()) rs.MoveLast();
            break;
        }
        recordMoved();
        ShowRec();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// ---- New, Edit, Save, Cancel -----------------------------------------------------------------------

void frmHorCurve::Enb() {
    editing_ = true;
    fraNEDX->hide();
    fraRec->hide();
    fraSc->show();
    // The width and camber boxes are enabled too, although Form_Activate overwrites them each time
    // the window is shown.
    for (QLineEdit* b : {txtApexChn, txtCNo, txtFB1, txtFB2, txtNCam, txtRadius, txtRW, txtV}) b->setEnabled(true);
    cmdCal->show();
}

void frmHorCurve::Dsb() {
    editing_ = false;
    fraNEDX->show();
    fraRec->show();
    fraSc->hide();
    for (QLineEdit* b : {txtApexChn, txtCNo, txtFB1, txtFB2, txtNCam, txtRadius, txtRW, txtV}) b->setEnabled(false);
    cmdCal->hide();
}

void frmHorCurve::cmdNew_Click() {
    try {
        Enb();
        // cmdSave_Click passes this flag to saveCurve to choose between a new record and an
        // update.
        newRecord_ = true;
        db::Recordset& rs = register_();
        // Under the CNo index the cursor moves to the highest curve number. The number shown still
        // comes from nextCurveNumber.
        rs.SetIndex(QStringLiteral("CNo"));
        if (rs.RecordCount() > 0) rs.MoveLast();
        txtCNo->setText(vb::CStr(nextCurveNumber(project_)));
        txtRadius->setFocus();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmHorCurve::cmdEdit_Click() {
    // Edit stores over the record on screen.
    newRecord_ = false;
    Enb();
}

void frmHorCurve::cmdSave_Click() {
    // Stays null when register_ throws, in which case no pending change is cancelled.
    db::Recordset* rs = nullptr;
    try {
        rs = &register_();
        // boxes() takes a snapshot of the entries and the calculated labels as they now stand.
        saveCurve(project_, *rs, boxes(), newRecord_);
        Dsb();
    } catch (const vb::Error& e) {
        // The curve stays on screen in edit mode, still new when it was: an
        // Edit after a failed New would store it over the curve shown before.
        if (rs) store::cancelPending(*rs);
        ui::MsgBox(e.description());
    }
}

// Cancel only leaves edit mode: the edited texts stay on screen and are not reloaded from the
// record.
void frmHorCurve::cmdCancel_Click() { Dsb(); }

void frmHorCurve::cmdExit_Click() { accept(); }

void frmHorCurve::keyPressEvent(QKeyEvent* e) {
    // Esc presses Cancel in edit mode and closes the window otherwise.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Edit mode is judged by whether the Save/Cancel bar would be visible inside the window.
        if (fraSc->isVisibleTo(this)) cmdCancel_Click();
        else cmdExit_Click();
        return;
    }
    // Every other key, and Esc with a modifier, gets the default dialog handling.
    QDialog::keyPressEvent(e);
}

// ---- Calculate and Design Table --------------------------------------------------------------------

CurveLabels frmHorCurve::labels() const {
    // The apex chainage is included because calculate may fill it when it is empty.
    CurveLabels l;
    l.lblAngle = lblAngle->text();
    l.lblLs = lblLs->text();
    l.lblS = lblS->text();
    l.lblTs = lblTs->text();
    l.lblEs = lblEs->text();
    l.lblThita = lblThita->text();
    l.lblDc = lblDc->text();
    l.lblLc = lblLc->text();
    l.lblK = lblK->text();
    l.lblSC = lblSC->text();
    l.lblEC = lblEC->text();
    l.lblNC = lblNC->text();
    l.txtApexChn = txtApexChn->text();
    return l;
}

void frmHorCurve::setLabels(const CurveLabels& l) {
    lblAngle->setText(l.lblAngle);
    lblLs->setText(l.lblLs);
    lblS->setText(l.lblS);
    lblTs->setText(l.lblTs);
    lblEs->setText(l.lblEs);
    lblThita->setText(l.lblThita);
    lblDc->setText(l.lblDc);
    lblLc->setText(l.lblLc);
    lblK->setText(l.lblK);
    lblSC->setText(l.lblSC);
    lblEC->setText(l.lblEC);
    lblNC->setText(l.lblNC);
    txtApexChn->setText(l.txtApexChn);
}

void frmHorCurve::cmdCal_Click() {
    CurveInputs in;
    in.txtRadius = txtRadius->text();
    in.txtFB1 = txtFB1->text();
    in.txtFB2 = txtFB2->text();
    in.txtV = txtV->text();
    in.chkLsFormula = chkLsFormula->isChecked();
    in.kmDigits = main_.kmDigits();
    // Passed pre-filled with the current texts, so any label calculate does not reach keeps its
    // text.
    CurveLabels l = labels();
    CurveOutcome out;
    try {
        out = design_.calculate(in, l);
    } catch (const vb::Error& e) {
        // What calculate wrote before throwing is still shown, and the Design Table button is
        // hidden.
        setLabels(l);
        recordMoved();
        ui::MsgBox(e.description());
        return;
    }
    setLabels(l);
    // Only a completed calculation whose arc is not negative shows the button, and a refused one
    // hides it.
    if (!out.calculated) recordMoved();   // the screen no longer shows the last calculated curve
    else if (out.designTable) cmdDesign->show();
    // The message comes before the focus change, so focus lands on the box named once the message
    // is closed.
    if (!out.message.isEmpty()) ui::MsgBox(out.message);
    switch (out.focus) {
    case CurveFocus::Radius: txtRadius->setFocus(); break;
    case CurveFocus::Bearing1: txtFB1->setFocus(); break;
    case CurveFocus::Bearing2: txtFB2->setFocus(); break;
    case CurveFocus::Speed: txtV->setFocus(); break;
    case CurveFocus::None: break;
    }
}

void frmHorCurve::cmdDesign_Click() {
    try {
        DesignTableInputs in;
        in.txtRadius = txtRadius->text();
        in.txtV = txtV->text();
        in.txtRW = txtRW->text();
        in.txtFB1 = txtFB1->text();
        in.txtFB2 = txtFB2->text();
        in.txtNCam = txtNCam->text();
        QString message;
        // Gives nothing, with a message, for a negative arc or when no Calculate of the curve on
        // screen has been done.
        const std::optional<DesignTableLabels> d = design_.designTable(labels(), in, &message);
        if (!d) {
            ui::MsgBox(message);
            return;
        }
        // Copies the texts of this window's results, so the setting-out window keeps them even if
        // these labels change.
        CurveTexts k;
        k.txtApexChn = txtApexChn->text();
        k.lblS = lblS->text();
        k.lblTs = lblTs->text();
        k.lblEs = lblEs->text();
        k.lblThita = lblThita->text();
        k.lblDc = lblDc->text();
        k.lblK = lblK->text();
        k.lblAngle = lblAngle->text();
        {
            frmHCurDsTable w(*d, k, main_, this);
            ui::dialogs().showModal(w);
        }
        // Refills the carriage width and camber, as is done on every show.
        Form_Activate();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void openHorCurve(QWidget* parent, db::Database& project, MainState& main) {
    // Modal on the stack: the window and its open recordset are destroyed when it closes.
    frmHorCurve w(project, main, parent);
    ui::dialogs().showModal(w);
}

} // namespace plan

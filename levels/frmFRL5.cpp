/*
 * Runs the grade-line dialog. The constructor builds the grid, the help pane and two button bars,
 * wires keys and clicks, and ends with Form_Load, which loads the help text, enters view mode and
 * fills the grid from the stored grade line. Enb and Dsb switch the bars and set editing_, which
 * the key handlers and escape consult. Save stores the grid, and Attach turns the stored line into
 * section levels. VCurve hands the current grid to the curve window, and both set changedSections_
 * when levels were written. PickFrl confirms one frame in frmLsChk and writes each picked polyline
 * into the grid. Cal lists polyline vertices in lstPL.
 */
#include "levels/frmFRL5.h"

#include "core/AcadConct.h"
#include "core/MainState.h"
#include "core/SectionStore.h"
#include "core/clsOrvaneG2.h"
#include "levels/GradeAttach.h"
#include "levels/GradeLineGrid.h"
#include "levels/GradeStatement.h"
#include "levels/LevelWindows.h"
#include "levels/LevelsStore.h"
#include "levels/WindowSupport.h"
#include "levels/frmCurve.h"
#include "levels/frmLsChk.h"
#include "platform/cad/Document.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace levels {

frmFRL5::frmFRL5(db::Database& db, MainState& main, const LSectLink* link, QWidget* parent)
    : QDialog(parent), db_(db), main_(main), link_(link) {
    setObjectName(QStringLiteral("frmFRL5"));
    setWindowTitle(QStringLiteral("FRL Calculations."));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    ui::setBackground(this, vb::RGB(192, 192, 255));

    MSFG = new ui::GridView(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    rtbHelp = new QTextBrowser(this);
    rtbHelp->setObjectName(QStringLiteral("rtbHelp"));
    rtbHelp->setPlainText(QStringLiteral("How to make changes in L-Section"));

    cmdEdit = ui::makeButton(this, "cmdEdit", QStringLiteral("&Edit"));
    cmdAttach = ui::makeButton(this, "cmdAttach", QStringLiteral("&Attach"));
    cmdVCurve = ui::makeButton(this, "cmdVCurve", QStringLiteral("&VCurve"));
    cmdExp = ui::makeButton(this, "cmdExp", QStringLiteral("E&xport"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("&Close"));
    ff2 = ui::makeButtonBar(this, {cmdEdit, cmdAttach, cmdVCurve, cmdExp, cmdExit});
    ff2->setObjectName(QStringLiteral("ff2"));
    cmdPick = ui::makeButton(this, "cmdPick", QStringLiteral("&Pick FRL PLine"));
    cmdSave = ui::makeButton(this, "cmdSave", QStringLiteral("&Save"));
    cmdCal = ui::makeButton(this, "cmdCal", QStringLiteral("Ca&l"));
    cmdDelRow = ui::makeButton(this, "cmdDelRow", QStringLiteral("&Del Row"));
    cmdInsRow = ui::makeButton(this, "cmdInsRow", QStringLiteral("&Ins Row"));
    cmdCancel = ui::makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    ff1 = ui::makeButtonBar(this, {cmdPick, cmdSave, cmdCal, cmdDelRow, cmdInsRow, cmdCancel});
    ff1->setObjectName(QStringLiteral("ff1"));

    auto* root = new QVBoxLayout(this);
    auto* panes = new QHBoxLayout;
    // The stretch factors split the width 53 to 47 between the grid and the help pane.
    panes->addWidget(MSFG, 53);
    panes->addWidget(rtbHelp, 47);
    root->addLayout(panes, 1);
    auto* bars = new QHBoxLayout;
    bars->addWidget(ff2);
    bars->addWidget(ff1);
    root->addLayout(bars);
    resize(vb::twipsToPixels(9885), vb::twipsToPixels(7665));

    MSFG->onKeyDown = [this](int& code, int shift) { MSFG_KeyDown(code, shift); };
    MSFG->onKeyPress = [this](int& key) { MSFG_KeyPress(key); };
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdAttach, &QPushButton::clicked, this, [this] { cmdAttach_Click(); });
    connect(cmdVCurve, &QPushButton::clicked, this, [this] { cmdVCurve_Click(); });
    connect(cmdExp, &QPushButton::clicked, this, [this] { cmdExp_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdPick, &QPushButton::clicked, this, [this] { cmdPick_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelRow, &QPushButton::clicked, this, [this] { cmdDelRow_Click(); });
    connect(cmdInsRow, &QPushButton::clicked, this, [this] { cmdInsRow_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Cal reads a polyline of the L-section drawing into the pick list: on a click as on Ctrl+Enter.
    cmdCal->setToolTip(QStringLiteral("Read a polyline picked on the L-section drawing, with its datum and start chainage (also Ctrl+Enter)"));
    // A click sends LineFeed so that it passes the guard at the top of cmdCal_KeyPress.
    connect(cmdCal, &QPushButton::clicked, this, [this] { cmdCal_KeyPress(ui::key::LineFeed); });
    onCtrlEnter(cmdCal, [this] { cmdCal_KeyPress(ui::key::LineFeed); });
    Form_Load();
}

ui::GridModel& frmFRL5::grid() { return MSFG->model(); }

void frmFRL5::Form_Load() {
    // If no help file is found, the placeholder text stays. The text is shown as HTML only when Qt
    // guesses it is rich text.
    const QString help = programFileNamed(QStringLiteral("FRLHELP.QJX"));
    if (!help.isEmpty()) {
        const QString text = files::readText(help);
        if (Qt::mightBeRichText(text)) rtbHelp->setHtml(text);
        else rtbHelp->setPlainText(text);
    }
    layoutGradeGrid(grid());
    ui::fitColumns(*MSFG, {.emptyCells = true});
    // View mode is set before loading, so a failed read still leaves the window in view mode.
    Dsb();
    try {
        loadGradeGrid(grid(), readGradeLine(db_));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmFRL5::Enb() {
    // One bar at a time: both shown for a moment would widen the window.
    ff2->hide();
    ff1->show();
    editing_ = true;
    MSFG->setFocus();
}

void frmFRL5::Dsb() {
    ff1->hide();
    ff2->show();
    editing_ = false;
}

void frmFRL5::escape() {
    if (editing_) {
        cmdCancel_Click();
        return;
    }
    try {
        // If the grid differs from the stored line, the window stays open without a message.
        if (gradeRowsToSave(grid()) == readGradeLine(db_)) cmdExit_Click();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmFRL5::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmFRL5::MSFG_KeyDown(int& keyCode, int) {
    // When gradeKeyDown reports a help request, the openHelp hook is called only if one is
    // installed. Otherwise the key does nothing more.
    if (gradeKeyDown(grid(), editing_, keyCode) == GradeKey::Help && hooks().openHelp) hooks().openHelp(2, this);
}

void frmFRL5::MSFG_KeyPress(int& keyAscii) {
    if (keyAscii == ui::key::Escape) {
        keyAscii = 0;
        escape();
        return;
    }
    gradeKeyPress(grid(), editing_, keyAscii);
}

void frmFRL5::cmdSave_Click() {
    // The rows are taken before saving. A failure keeps edit mode and skips the order warning.
    const std::vector<FrlRow> rows = gradeRowsToSave(grid());
    try {
        saveGradeLine(db_, rows);
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("The grade line was not saved: ") + e.description());
        return;
    }
    Dsb();
    QStringList chainages;
    for (const FrlRow& r : rows) chainages << r.chn;
    if (const QString warning = orderWarning(QStringLiteral("grade line"), backwardSteps(chainages));
        !warning.isEmpty())
        ui::MsgBox(warning);
}

void frmFRL5::cmdAttach_Click() {
    GradeAttachOutcome out;
    try {
        // Attach reads the stored line, not the grid, so unsaved edits are not attached. When no
        // line exists, nothing is written.
        out = attachGradeLine(readGradeLine(db_), store::sectionChainages(db_));
        if (out.noLine) {
            ui::MsgBox(QString::fromLatin1(kNoGradeLine));
            return;
        }
        writeFormationLevels(db_, out.changes);
        changedSections_ = changedSections_ || !out.changes.empty();
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("The grade line was not attached: ") + e.description());
        return;
    }
    if (const QString report = out.report.message(QStringLiteral("grade line")); !report.isEmpty())
        ui::MsgBox(report);
}

void frmFRL5::cmdVCurve_Click() {
    // The curve window receives the grid as shown, unsaved rows included. Its stored levels mark
    // this window as changed too.
    if (openCurves(this, db_, main_, grid())) changedSections_ = true;
}

void frmFRL5::cmdExp_Click() {
    try {
        const QString file = writeGradeStatement(grid(), main_.nameOfWork(), main_.projectFolder());
        if (!file.isEmpty()) ui::MsgBox(QStringLiteral("File ") + file + QStringLiteral(" is Generated"));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmFRL5::cmdExit_Click() { accept(); }

void frmFRL5::cmdInsRow_Click() {
    try {
        gradeInsertRow(grid());
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmFRL5::cmdDelRow_Click() {
    try {
        gradeDeleteRow(grid());
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmFRL5::PickFrl() {
    if (!AcadConct(QStringLiteral("LRod"), main_.projectFolder())) return;
    cad::Document& d = *AcadDoc;
    const std::vector<cad::Entity*> chosen = cad::selectOnScreen(d);
    // An empty selection ends the pick before the check dialog is opened.
    if (chosen.empty()) {
        ui::MsgBox(kNothingPicked);
        return;
    }
    const auto line = std::find_if(chosen.begin(), chosen.end(), [](cad::Entity* e) { return isPickablePolyline(*e); });
    if (line == chosen.end()) {
        // Nothing to read: what was picked is only shown.
        for (cad::Entity* e : chosen) ui::MsgBox(xdataMessage(*e));
        ui::MsgBox(kNothingPicked);
        return;
    }
    // The first pickable polyline's layer supplies the sheet hints used as defaults for the whole
    // selection.
    const SheetHints hints = sheetHints(d, (*line)->Layer());
    // Without a stored section the start offered is 0.
    const QString first = firstStoredChainage(db_);
    const int km = main_.kmDigits();
    // A single confirmed frame serves every polyline in the selection, unlike the drain pick,
    // which asks for each polyline.
    frmLsChk check(pickDefaults(hints, link_, first, km), km, this);
    ui::dialogs().showModal(check);
    if (!check.confirmed()) {
        ui::MsgBox(kPickCancelled);
        return;
    }
    // The opening L-section window, if any, is told which boxes were confirmed.
    if (link_ && link_->confirm) link_->confirm(check.boxes());

    int read = 0;
    for (cad::Entity* e : chosen) {
        if (!isPickablePolyline(*e)) {
            ui::MsgBox(xdataMessage(*e));
            continue;
        }
        try {
            // Each polyline overwrites lstPL, so it ends up holding the last one read.
            lstPL = writeGradePick(grid(), pickedPoints(e->Coordinates(), check.frame()), km);
            ++read;
        } catch (const vb::Error& e) {
            ui::MsgBox(e.description());
        }
    }
    // Slopes are coloured once, after all polylines are written.
    colourSlopes(grid());
    ui::MsgBox(read > 0 ? kPickDone : kNothingPicked);
}

void frmFRL5::cmdCal_KeyPress(int keyAscii) {
    // Any key other than LineFeed is ignored.
    if (keyAscii != ui::key::LineFeed) return;
    if (!AcadConct(QStringLiteral("LSect"), main_.projectFolder())) return;
    for (cad::Entity* e : cad::selectOnScreen(*AcadDoc)) {
        // Only lightweight polylines are read. Each one prompts for its own datum, which Int
        // truncates, and its own start.
        if (e->kind() != cad::EntityKind::LWPolyline) continue;
        try {
            const double datum = vb::Int(vb::Val(ui::InputBox(QStringLiteral("Enter Datum Value.."), QStringLiteral("Datum"))));
            const double start =
                G2().StoF(ui::InputBox(QStringLiteral("Enter Starting Chainage..."), QStringLiteral("Chainage")));
            // The list is cleared for every polyline, so only the last one's vertices remain.
            lstPL.clear();
            const std::vector<double> xy = e->Coordinates();
            // Coordinates come in x,y pairs, and a trailing odd value is skipped. Example: start
            // 2000, x 150, datum 100, y 2.345 gives a chainage value of 2 + 1.5 = 3.5 and a level
            // of 102.345.
            for (size_t i = 0; i + 1 < xy.size(); i += 2)
                lstPL << vb::Format(start / 1000 + xy[i] / 100, "#0./000") + QStringLiteral(", ") +
                             vb::Format(datum + xy[i + 1], "#0.000");
        } catch (const vb::Error& err) {
            ui::MsgBox(err.description());
        }
    }
    // "OK" is shown even when no polyline was read.
    ui::MsgBox(QStringLiteral("OK"));
}

bool openGradeLine(QWidget* parent, db::Database& db, MainState& main, const LSectLink* link) {
    // The flag is read after the modal dialog closes and before it is destroyed.
    frmFRL5 w(db, main, link, parent);
    ui::dialogs().showModal(w);
    return w.changedSections();
}

} // namespace levels

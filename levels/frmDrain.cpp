/*
 * Runs the drain-line dialog. The constructor builds the two drain grids and a hidden
 * cross-drainage frame, wires keys and buttons, and ends with Form_Load, which lays out the grids,
 * enters view mode and loads both stored lines. Enb and Dsb switch between the view bar and the
 * edit bar and set editing_, which the key handlers and escape read. Save writes both grids,
 * Attach turns the drain lines into invert levels of the sections and sets changedSections_, and
 * the pick reads polylines from the drawing into a grid. In the frame, Get lists the left drain's
 * low points and OK stores the planned works.
 */
#include "levels/frmDrain.h"

#include "core/AcadConct.h"
#include "core/MainState.h"
#include "core/SectionStore.h"
#include "levels/CrossDrainage.h"
#include "levels/DrainGrid.h"
#include "levels/GradeStatement.h"
#include "levels/GridKeys.h"
#include "levels/LevelWindows.h"
#include "levels/LevelsStore.h"
#include "levels/LineLevels.h"
#include "levels/WindowSupport.h"
#include "platform/cad/Document.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "platform/ui/Texts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace levels {

namespace {

// Supplies the subject used in the order warnings of Save and in the reports of Attach.
QString sideName(DrainSide side) {
    return side == DrainSide::Left ? QStringLiteral("left drain line") : QStringLiteral("right drain line");
}

// An input box whose Cancel or empty answer ends the pick.
std::optional<QString> ask(const QString& prompt, const QString& title, const QString& defaultText) {
    std::optional<QString> answer = ui::dialogs().input(prompt, title, defaultText);
    // An answer of only spaces counts as Cancel. Any other answer is returned as typed, without
    // trimming.
    if (!answer || vb::Trim(*answer).isEmpty()) return std::nullopt;
    return answer;
}

} // namespace

// Form_Load is called last because it needs every grid and both button bars to exist already.
frmDrain::frmDrain(db::Database& db, MainState& main, const LSectLink* link, QWidget* parent)
    : QDialog(parent), db_(db), main_(main), link_(link) {
    setObjectName(QStringLiteral("frmDrain"));
    setWindowTitle(QStringLiteral("FRL Calculations for Drain."));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    ui::setBackground(this, 0xFFC0C0u);

    auto* root = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    const char* captions[2] = {"Left Drainage Bottom Line", "Right Drainage Bottom Line"};
    // Index 0 is the left column and index 1 the right one, the same mapping that grid(side) uses.
    for (int i = 0; i < 2; ++i) {
        auto* column = new QVBoxLayout;
        lblCaption[size_t(i)] = ui::makeLabel(this, {}, QString::fromLatin1(captions[i]), {.bold = true, .points = 12});
        column->addWidget(lblCaption[size_t(i)]);
        MSFG[size_t(i)] = new ui::GridView(this);
        MSFG[size_t(i)]->setObjectName(QStringLiteral("MSFG%1").arg(i));
        column->addWidget(MSFG[size_t(i)], 1);
        grids->addLayout(column, 1);
    }
    root->addLayout(grids, 1);

    cmdEdit = ui::makeButton(this, "cmdEdit", QStringLiteral("&Edit"));
    cmdAttach = ui::makeButton(this, "cmdAttach", QStringLiteral("&Attach"));
    cmdExp = ui::makeButton(this, "cmdExp", QStringLiteral("E&xport"));
    cmdDetails = ui::makeButton(this, "cmdDetails", QStringLiteral("&Details"));
    cmdExit = ui::makeButton(this, "cmdExit", QStringLiteral("&Close"));
    ff2 = ui::makeButtonBar(this, {cmdEdit, cmdAttach, cmdExp, cmdDetails, cmdExit});
    cmdPick = ui::makeButton(this, "cmdPick", QStringLiteral("Pick &Left Drain"));
    cmdPick2 = ui::makeButton(this, "cmdPick2", QStringLiteral("Pick &Right Drain"));
    cmdSave = ui::makeButton(this, "cmdSave", QStringLiteral("&Save"));
    cmdClear = ui::makeButton(this, "cmdClear", QStringLiteral("Clear Grid"));
    cmdCancel = ui::makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    // Both bars sit in one row, and Enb and Dsb keep only one of them visible.
    ff1 = ui::makeButtonBar(this, {cmdPick, cmdPick2, cmdSave, cmdClear, cmdCancel});
    auto* bars = new QHBoxLayout;
    bars->addWidget(ff2);
    bars->addWidget(ff1);
    root->addLayout(bars);

    // The cross-drainage frame lies over the middle of the two grids.
    fraDetail = new QFrame(this);
    fraDetail->setObjectName(QStringLiteral("fraDetail"));
    fraDetail->setFrameStyle(QFrame::Box | QFrame::Raised);
    ui::setBackground(fraDetail, 0xFFC0FFu);
    // The frame's grid spans six rows of column 0, and the legend and buttons stack in column 1.
    auto* fl = new QGridLayout(fraDetail);
    MSFGG = new ui::GridView(fraDetail);
    MSFGG->setObjectName(QStringLiteral("MSFGG"));
    fl->addWidget(MSFGG, 0, 0, 6, 1);
    fl->addWidget(ui::makeLabel(fraDetail, {}, QStringLiteral("Symbol"), {.bold = true}), 0, 1);
    fl->addWidget(ui::makeLabel(fraDetail, {}, QStringLiteral("1. Culvert\n2. Bridge\n3. Pipe\n4. Other")), 1, 1);
    cmdGet = ui::makeButton(fraDetail, "cmdGet", QStringLiteral("Get Data"));
    cmdOK = ui::makeButton(fraDetail, "cmdOK", QStringLiteral("OK"));
    cmdInsert = ui::makeButton(fraDetail, "cmdInsert", QStringLiteral("Insert Row"));
    cmdDelete = ui::makeButton(fraDetail, "cmdDelete", QStringLiteral("Delete Row"));
    fl->addWidget(cmdGet, 2, 1);
    fl->addWidget(cmdInsert, 3, 1);
    fl->addWidget(cmdDelete, 4, 1);
    fl->addWidget(cmdOK, 5, 1);
    // The frame starts hidden; cmdDetails shows and hides it, and placeDetail positions it.
    fraDetail->hide();

    resize(vb::twipsToPixels(11220), vb::twipsToPixels(7350));

    for (int i = 0; i < 2; ++i) {
        // Each lambda captures its own index, so one pair of handlers serves both grids.
        MSFG[size_t(i)]->onKeyDown = [this, i](int& code, int shift) { MSFG_KeyDown(i, code, shift); };
        MSFG[size_t(i)]->onKeyPress = [this, i](int& key) { MSFG_KeyPress(i, key); };
    }
    MSFGG->onKeyPress = [this](int& key) { MSFGG_KeyPress(key); };
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdAttach, &QPushButton::clicked, this, [this] { cmdAttach_Click(); });
    connect(cmdExp, &QPushButton::clicked, this, [this] { cmdExp_Click(); });
    connect(cmdDetails, &QPushButton::clicked, this, [this] { cmdDetails_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdPick, &QPushButton::clicked, this, [this] { cmdPick_Click(); });
    connect(cmdPick2, &QPushButton::clicked, this, [this] { cmdPick2_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdGet, &QPushButton::clicked, this, [this] { cmdGet_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Form_Load();
}

ui::GridModel& frmDrain::grid(DrainSide side) { return MSFG[side == DrainSide::Left ? 0 : 1]->model(); }
ui::GridModel& frmDrain::detailGrid() { return MSFGG->model(); }

void frmDrain::Form_Load() {
    layoutCrossDrainageGrid(detailGrid());
    layoutDrainGrid(grid(DrainSide::Left));
    layoutDrainGrid(grid(DrainSide::Right));
    // Columns are fitted with empty cells counted, so the widths are set before any rows are
    // loaded.
    for (ui::GridView* g : {MSFG[0], MSFG[1], MSFGG}) ui::fitColumns(*g, {.emptyCells = true});
    // Dsb runs before Init, so the window opens in view mode whether or not the load succeeds.
    Dsb();
    Init();
}

void frmDrain::Init() {
    // Each side loads on its own. A read failure on one side is shown, and the other side still
    // loads.
    for (DrainSide side : {DrainSide::Left, DrainSide::Right}) {
        try {
            loadDrainGrid(grid(side), readDrain(db_, side));
        } catch (const vb::Error& e) {
            ui::MsgBox(e.description());
        }
    }
}

void frmDrain::Enb() {
    // One bar at a time: both shown for a moment would widen the window.
    ff2->hide();
    ff1->show();
    editing_ = true;
    // Entering edit mode always gives focus to the left grid.
    MSFG[0]->setFocus();
}

void frmDrain::Dsb() {
    ff1->hide();
    ff2->show();
    editing_ = false;
}

void frmDrain::escape() {
    if (editing_) {
        cmdCancel_Click();
        return;
    }
    try {
        // If either grid differs from its stored rows, escape returns without a message and the
        // window stays open, so typed rows are not lost. A read error also keeps it open.
        for (DrainSide side : {DrainSide::Left, DrainSide::Right})
            if (drainRowsToSave(grid(side)) != readDrain(db_, side)) return;
        cmdExit_Click();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmDrain::keyPressEvent(QKeyEvent* e) {
    // Escape is routed to escape() rather than QDialog's default, which would reject and close the
    // dialog even with unsaved rows.
    if (e->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmDrain::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The frame is placed after the base resize, so it is centred on the new size.
    placeDetail();
}

// Over the middle of the two grids, as large as its grid's columns need.
void frmDrain::placeDetail() {
    // The width is capped by the window less 40 px and by the frame grid's columns (5400 twips)
    // plus 180 px. The height is capped at 360 or the window less 80. Example: in a window 600 px
    // high, h = min(520, 360) = 360 and y = max(10, 120 − 20) = 100.
    const int w = std::min(width() - 40, vb::twipsToPixels(500 + 1100 + 900 + 900 + 2000) + 180);
    const int h = std::min(height() - 80, 360);
    fraDetail->setGeometry((width() - w) / 2, std::max(10, (height() - h) / 2 - 20), w, h);
}

void frmDrain::MSFG_KeyDown(int index, int& keyCode, int) {
    ui::GridModel& g = MSFG[size_t(index)]->model();
    switch (drainKeyDown(g, editing_, keyCode)) {
    // A font step always resizes the left grid, whichever grid received the key.
    case DrainKey::FontStep: ui::stepFontSize(grid(DrainSide::Left)); break;
    case DrainKey::NewValue: askNewValue(g); break;
    case DrainKey::None: break;
    }
}

void frmDrain::MSFG_KeyPress(int index, int& keyAscii) {
    if (keyAscii == ui::key::Escape) {
        // keyAscii is zeroed so the grid does not also act on the Esc it received.
        keyAscii = 0;
        escape();
        return;
    }
    drainKeyPress(MSFG[size_t(index)]->model(), editing_, keyAscii);
}

void frmDrain::cmdSave_Click() {
    // The rows are taken from the grids before saving. On failure the window stays in edit mode
    // with the typed rows intact.
    const std::vector<DrainRow> left = drainRowsToSave(grid(DrainSide::Left));
    const std::vector<DrainRow> right = drainRowsToSave(grid(DrainSide::Right));
    try {
        saveDrains(db_, left, right);
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("The drain lines were not saved: ") + e.description());
        return;
    }
    Dsb();
    QStringList warnings;
    // The pairs hold pointers to the vectors, so the rows are not copied. Each side gets its own
    // warning when its chainages step backwards.
    for (const auto& [side, rows] : {std::pair{DrainSide::Left, &left}, std::pair{DrainSide::Right, &right}}) {
        QStringList chainages;
        for (const DrainRow& r : *rows) chainages << r.chn;
        if (const QString w = orderWarning(sideName(side), backwardSteps(chainages)); !w.isEmpty()) warnings << w;
    }
    if (!warnings.isEmpty()) ui::MsgBox(warnings.join(u'\n'));
}

// This only empties the grids. The stored lines change only on Save.
void frmDrain::cmdClear_Click() {
    clearDrainGrid(grid(DrainSide::Left));
    clearDrainGrid(grid(DrainSide::Right));
}

void frmDrain::cmdAttach_Click() {
    QStringList sections;
    try {
        // The section chainages are read first, so a read failure stops before any question is
        // asked.
        sections = store::sectionChainages(db_);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    DrainAttachOutcome out[2];
    for (DrainSide side : {DrainSide::Left, DrainSide::Right}) {
        const ui::GridModel& g = grid(side);
        bool remove = false;
        // A drain line of a single row triggers a Yes/No question. The answer is passed to
        // attachDrain as `remove`.
        if (drainLineIsSingleRow(g))
            remove = ui::MsgBox(drainRemovalQuestion(side), ui::Buttons::YesNo, QString::fromLatin1(kDrainRemovalTitle)) ==
                     ui::Answer::Yes;
        out[side == DrainSide::Left ? 0 : 1] = attachDrain(g, sections, remove);
    }
    try {
        // Both sides' changes are written in one call. changedSections_ becomes true only when
        // some change existed, and it stays true once set.
        writeInvertLevels(db_, out[0].changes, out[1].changes);
        changedSections_ = changedSections_ || !out[0].changes.empty() || !out[1].changes.empty();
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("The drain lines were not attached: ") + e.description());
        return;
    }
    QStringList reports;
    for (DrainSide side : {DrainSide::Left, DrainSide::Right}) {
        const ui::GridModel& g = grid(side);
        // Single-row lines get no report, since the question was their only outcome.
        if (drainLineIsSingleRow(g)) continue;
        if (const QString r = out[side == DrainSide::Left ? 0 : 1].report.message(sideName(side)); !r.isEmpty())
            reports << r;
    }
    if (!reports.isEmpty()) ui::MsgBox(reports.join(u'\n'));
}

void frmDrain::cmdExp_Click() {
    try {
        const QString file = writeDrainStatement(grid(DrainSide::Left), grid(DrainSide::Right), main_.nameOfWork(),
                                                 main_.projectFolder());
        // No message is shown when writeDrainStatement returns an empty name.
        if (!file.isEmpty()) ui::MsgBox(QStringLiteral("File ") + file + QStringLiteral(" is Generated"));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmDrain::pickDrain(DrainSide side) {
    // Nothing happens unless the connection to drawing LRod succeeds.
    if (!AcadConct(QStringLiteral("LRod"), main_.projectFolder())) return;
    cad::Document& d = *AcadDoc;
    const std::vector<cad::Entity*> chosen = cad::selectOnScreen(d);
    // Without a stored section the start offered is 0.
    const QString first = firstStoredChainage(db_);
    const int km = main_.kmDigits();
    int read = 0;
    for (cad::Entity* e : chosen) {
        // Entities that are not pickable polylines get their xdata message and are skipped.
        if (!isPickablePolyline(*e)) {
            ui::MsgBox(xdataMessage(*e));
            continue;
        }
        // The sheet's frame is asked with what is known of it as the
        // defaults; an answer that gives no frame is told and asked again.
        PickBoxes b = pickDefaults(sheetHints(d, e->Layer()), link_, first, km);
        std::optional<PickFrame> frame;
        while (!frame) {
            const std::optional<QString> datum =
                ask(QStringLiteral("Enter Datum Value.."), QStringLiteral("Datum"), b.datum);
            const std::optional<QString> start =
                datum ? ask(ui::text::kEnterStartChainage, QStringLiteral("Chainage"), b.start) : std::nullopt;
            // A cancelled datum leaves start empty without asking for it. Either cancel ends the
            // whole pick, but polylines already written to the grid stay there.
            if (!start) {
                ui::MsgBox(kPickCancelled);
                return;
            }
            // The answers are kept in b, so a refused frame offers them again as defaults. The
            // scale boxes have no cancel check.
            b.datum = *datum;
            b.start = *start;
            b.hScale = ui::InputBox(QStringLiteral("Enter Horizontal Scale of your drawn L-Section..."),
                                    QStringLiteral("Scale Factor"), b.hScale);
            b.vScale = ui::InputBox(QStringLiteral("Enter Vertical Scale of your drawn L-Section..."),
                                    QStringLiteral("Scale Factor"), b.vScale);
            QString refusal;
            frame = frameOf(b, km, refusal);
            if (!frame) ui::MsgBox(refusal);
        }
        try {
            writeDrainPick(grid(side), pickedPoints(e->Coordinates(), *frame), km);
            ++read;
        } catch (const vb::Error& err) {
            ui::MsgBox(err.description());
        }
    }
    // The final message depends only on whether at least one polyline was written.
    ui::MsgBox(read > 0 ? kPickDone : kNothingPicked);
}

void frmDrain::cmdDetails_Click() {
    // A second click hides the frame.
    if (!fraDetail->isHidden()) {
        fraDetail->hide();
        return;
    }
    // The frame is placed and raised before it is shown, so it appears over the grids at the
    // current size.
    placeDetail();
    fraDetail->show();
    fraDetail->raise();
    try {
        showCrossDrainage(detailGrid(), readRoadDetails(db_));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// Low points are taken from the left drain grid only.
void frmDrain::cmdGet_Click() { listLowPoints(detailGrid(), grid(DrainSide::Left)); }

void frmDrain::MSFGG_KeyPress(int& keyAscii) { crossDrainageKeyPress(detailGrid(), keyAscii); }

void frmDrain::cmdOK_Click() {
    // The frame is hidden first. A refusal shows it again for correction, and nothing is stored
    // unless the plan changes something. After a thrown error the frame stays hidden.
    fraDetail->hide();
    try {
        const CrossDrainagePlan plan = planCrossDrainage(detailGrid(), readRoadDetails(db_));
        if (!plan.refusal.isEmpty()) {
            fraDetail->show();
            ui::MsgBox(plan.refusal);
            return;
        }
        if (!plan.changesNothing()) applyCrossDrainage(db_, plan);
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("The cross-drainage works were not stored: ") + e.description());
    }
}

bool openDrain(QWidget* parent, db::Database& db, MainState& main, const LSectLink* link) {
    // The dialog lives on the stack. The flag is read after the modal loop ends, before the dialog
    // is destroyed.
    frmDrain w(db, main, link, parent);
    ui::dialogs().showModal(w);
    return w.changedSections();
}

} // namespace levels

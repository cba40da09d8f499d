/*
 * Runs the level book window: two grid books, ground on tab 0 and formation on tab 1, with a side
 * panel of commands and hidden settings and import frames. Each key typed in a grid goes to a
 * ReadingEntry built for that event from the book, the shared EntryState st and the settings just
 * read from the controls. st.Chgd records unsaved edits, which save, reject and the level-file
 * import ask about. Working is a scope guard counting nested work in working_, so selection moves
 * made by the code itself are not checked. For long work it also shows pbr1 as a busy bar.
 * openLevelBook constructs the window, calls Form_Load and sets lblChn before the modal show; the
 * first show calls Form_Activate, which looks up lblChn's chainage in the ground book.
 */
#include "levelbook/frmGrl.h"

#include "levelbook/BookExports.h"
#include "levelbook/BookStore.h"
#include "levelbook/FunctionKeys.h"
#include "levelbook/LevelBookWindows.h"
#include "levelbook/LevelFile.h"
#include "levelbook/OtherProject.h"
#include "levelbook/Reduction.h"
#include "levelbook/RowCommands.h"
#include "levelbook/SheetImport.h"
#include "levelbook/Transfer.h"
#include "xsection/design/TemplateRecord.h"
#include "levelbook/frmCP.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace levelbook {

// The engine's wish to give a grid the focus.
class frmGrl::GridFocus : public EntryView {
public:
    // The view belongs to the tab widget; this object only borrows the pointer.
    explicit GridFocus(ui::GridView* view) : view_(view) {}
    void focusGrid() override {
        // Focus goes only to a visible view, so the view on a hidden tab is left alone.
        if (view_->isVisible()) view_->setFocus();
    }

private:
    ui::GridView* view_;
};

frmGrl::Working::Working(frmGrl& w, bool longWork) : w_(w) {
    // Every Working, short or long, raises working_, so MSFG_SelChange ignores selection changes
    // made during any handler.
    ++w_.working_;
    if (!longWork) return;
    // A range of 0 to 0 turns the bar into a busy indicator. repaint draws it at once, because the
    // work runs before control returns to the event loop.
    w_.pbr1->setRange(0, 0);
    w_.pbr1->show();
    cursor_.emplace();
    w_.pbr1->repaint();
}

frmGrl::Working::~Working() {
    --w_.working_;
    // The bar is hidden only by a guard whose constructor showed it; cursor_ is engaged only for
    // long work.
    if (cursor_) w_.pbr1->hide();
}

// ---- layout ---------------------------------------------------------------------------------------

frmGrl::frmGrl(db::Database& d, MainState& main, QWidget* parent) : QDialog(parent), db_(d), main_(main) {
    setObjectName(QStringLiteral("frmGrl"));
    setWindowTitle(QStringLiteral("FieldBook "));
    ui::setBackground(this, colour::Window);
    // The usual size, within the screen; on a screen too small for the
    // controls (a large text scale) the window scrolls.
    resize(ui::withinScreen(this, QSize(vb::twipsToPixels(11385), vb::twipsToPixels(8895))));

    auto* outer = new QVBoxLayout(ui::scrolledBody(this));
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    auto* panel = new QWidget(this);
    buildPanel(panel);
    body->addWidget(panel);

    sstGRL = new QTabWidget(this);
    sstGRL->setObjectName(QStringLiteral("sstGRL"));
    // The colours are indexed like books and MSFG: index 0 is ground, index 1 is formation.
    const uint32_t bookColour[2] = {colour::GroundBook, colour::FormationBook};
    for (int i = 0; i < 2; ++i) {
        // Each book is set up before its view is created on it; Form_Load sets both books up
        // again.
        setupBook(books[size_t(i)]);
        auto* view = new ui::GridView(books[size_t(i)], sstGRL);
        view->setObjectName(QStringLiteral("MSFG%1").arg(i));
        view->setFontFamily(QStringLiteral("MS Sans Serif"));
        view->setBackgroundColour(vb::toQColor(bookColour[i]));
        ui::fitColumns(*view);
        MSFG[size_t(i)] = view;
        focus_[size_t(i)] = std::make_unique<GridFocus>(view);
        sstGRL->addTab(view, i == 0 ? QStringLiteral("GRL") : QStringLiteral("FRL"));
        // Each handler captures its tab index, so the event works on books[i] and focus_[i] only.
        view->onKeyPress = [this, i](int& k) { MSFG_KeyPress(i, k); };
        view->onKeyDown = [this, i](int& k, int shift) { MSFG_KeyDown(i, k, shift); };
        view->onSelChange = [this, i] { MSFG_SelChange(i); };
        view->onDblClick = [this, i] { MSFG_DblClick(i); };
    }
    body->addWidget(sstGRL, 1);

    ff = buildSettingsFrame();
    body->addWidget(ff);
    ff->hide();
    fraImport = buildImportFrame();
    body->addWidget(fraImport);
    fraImport->hide();

    pbr1 = new QProgressBar(this);
    pbr1->setObjectName(QStringLiteral("pbr1"));
    // Keeping the bar's size while it is hidden stops the layout from shifting each time Working
    // shows or hides it.
    QSizePolicy keep = pbr1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    pbr1->setSizePolicy(keep);
    pbr1->hide();
    outer->addWidget(pbr1);

    // The hidden label carries the chainage that openLevelBook passes in, which Form_Activate
    // reads.
    lblChn = new QLabel(QStringLiteral("Label1"), this);
    lblChn->setObjectName(QStringLiteral("lblChn"));
    lblChn->hide();
}

frmGrl::~frmGrl() = default;

void frmGrl::buildPanel(QWidget* panel) {
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    cmdP = ui::makeButton(panel, "cmdP", QStringLiteral("P =>Change Point"),
                          {.tip = QStringLiteral("To Enter the CP (Change Point)")});
    cmdL = ui::makeButton(panel, "cmdL", QStringLiteral("L =>Left Side"),
                          {.tip = QStringLiteral("To goto the LEFT side")});
    cmdR = ui::makeButton(panel, "cmdR", QStringLiteral("R =>Right Side"),
                          {.tip = QStringLiteral("To goto the RIGHT side")});
    cmdS = ui::makeButton(panel, "cmdS", QStringLiteral("* =>Next Chainage"),
                          {.tip = QStringLiteral("To set Next Chainage by given Chainage Increment.")});
    for (QPushButton* b : {cmdP, cmdL, cmdR, cmdS}) {
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: #FFFF00; color: black; }"));
        l->addWidget(b);
    }
    l->addSpacing(8);

    // The main button stretches; the "..." button is held to the width of four dots plus 16
    // pixels.
    auto pair = [&](QPushButton* main, QPushButton* more) {
        auto* row = new QHBoxLayout;
        row->addWidget(main, 1);
        more->setMaximumWidth(more->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
        row->addWidget(more);
        l->addLayout(row);
    };
    cmdDel =
        ui::makeButton(panel, "cmdDel", QStringLiteral("&Del Row"), {.tip = QStringLiteral("It Delete Current Row.")});
    cmdDels =
        ui::makeButton(panel, "cmdDels", QStringLiteral("..."),
                       {.tip = QStringLiteral("It Deletes Number of Rows from Current Row to below permanantly.")});
    pair(cmdDel, cmdDels);
    cmdIns = ui::makeButton(panel, "cmdIns", QStringLiteral("&Ins Row"),
                            {.tip = QStringLiteral("It Inserts Row above the Current row.")});
    cmdInss = ui::makeButton(panel, "cmdInss", QStringLiteral("..."),
                             {.tip = QStringLiteral("It inserts Number of Rows above the Current Row")});
    pair(cmdIns, cmdInss);

    cmdList = ui::makeButton(panel, "cmdList", QStringLiteral("&Settings"),
                             {.tip = QStringLiteral("For Seting the chainage Increments & fixed Offsets")});
    cmdCal =
        ui::makeButton(panel, "cmdCal", QStringLiteral("&Cal"), {.tip = QStringLiteral("To Calculates HI & RL's")});
    cmdCP = ui::makeButton(panel, "cmdCP", QStringLiteral("CP"));
    cmdSave =
        ui::makeButton(panel, "cmdSave", QStringLiteral("&Save"), {.tip = QStringLiteral("It Saves current Project")});
    for (QPushButton* b : {cmdList, cmdCal, cmdCP, cmdSave}) l->addWidget(b);

    fraRoad = new QGroupBox(QStringLiteral("Data Update"), panel);
    fraRoad->setObjectName(QStringLiteral("fraRoad"));
    auto* fl = new QVBoxLayout(fraRoad);
    const QString updateTip = QStringLiteral("To Exports the Rls to Road Software.");
    // The array index matches UpdateMode: 1 is All Update and 0 is New Update. The index reaches
    // cmdUpdate_Click, and All Update is placed above New Update.
    cmdUpdate[1] = ui::makeButton(fraRoad, "cmdUpdate1", QStringLiteral("All Update"), {.tip = updateTip});
    cmdUpdate[0] = ui::makeButton(fraRoad, "cmdUpdate0", QStringLiteral("New Update"), {.tip = updateTip});
    fl->addWidget(cmdUpdate[1]);
    fl->addWidget(cmdUpdate[0]);
    l->addWidget(fraRoad);

    cmdExpTxt =
        ui::makeButton(panel, "cmdExpTxt", QStringLiteral("Export to CSV-File"),
                       {.tip = QStringLiteral("To create CSV files that directly open to EXCEL for Printing Purpose")});
    cmdExQ = ui::makeButton(panel, "cmdExQ", QStringLiteral("3 Col. Export"));
    cmdGRL = ui::makeButton(panel, "cmdGRL", QStringLiteral("Import from GRL file"));
    cmdImport = ui::makeButton(panel, "cmdImport", QStringLiteral("Import From Excel"));
    cmdCFrl =
        ui::makeButton(panel, "cmdCFrl", QStringLiteral("FRL to Other Project"),
                       {.tip = QStringLiteral("Writes the R.Levels of this book as F.R.L.s into another project")});
    for (QPushButton* b : {cmdExpTxt, cmdExQ, cmdGRL, cmdImport, cmdCFrl}) l->addWidget(b);
    l->addStretch(1);
    cmdExit =
        ui::makeButton(panel, "cmdExit", QStringLiteral("Close"), {.tip = QStringLiteral("To Close the Software.")});
    l->addWidget(cmdExit);
    // The filter lets eventFilter pass keys typed on the export button to cmdExpTxt_KeyPress.
    cmdExpTxt->installEventFilter(this);

    connect(cmdP, &QPushButton::clicked, this, [this] { cmdP_Click(); });
    connect(cmdL, &QPushButton::clicked, this, [this] { cmdL_Click(); });
    connect(cmdR, &QPushButton::clicked, this, [this] { cmdR_Click(); });
    connect(cmdS, &QPushButton::clicked, this, [this] { cmdS_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdDels, &QPushButton::clicked, this, [this] { cmdDels_Click(); });
    connect(cmdIns, &QPushButton::clicked, this, [this] { cmdIns_Click(); });
    connect(cmdInss, &QPushButton::clicked, this, [this] { cmdInss_Click(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(cmdCal, &QPushButton::clicked, this, [this] { cmdCal_Click(); });
    connect(cmdCP, &QPushButton::clicked, this, [this] { cmdCP_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdUpdate[0], &QPushButton::clicked, this, [this] { cmdUpdate_Click(0); });
    connect(cmdUpdate[1], &QPushButton::clicked, this, [this] { cmdUpdate_Click(1); });
    connect(cmdExpTxt, &QPushButton::clicked, this, [this] { cmdExpTxt_Click(); });
    connect(cmdExQ, &QPushButton::clicked, this, [this] { cmdExQ_Click(); });
    connect(cmdGRL, &QPushButton::clicked, this, [this] { cmdGRL_Click(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(cmdCFrl, &QPushButton::clicked, this, [this] { cmdCFrl_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void frmGrl::report(const QString& message) {
    if (!message.isEmpty()) ui::MsgBox(message);
}

// Tab 1 means the formation book and any other tab means the ground book. The Book value indexes
// books and MSFG.
Book frmGrl::front() const { return sstGRL->currentIndex() == 1 ? Book::Formation : Book::Ground; }

// ---- opening, activation, closing ----------------------------------------------------------------

void frmGrl::Form_Load() {
    // The guard keeps MSFG_SelChange quiet while the books are reset and reloaded.
    Working w(*this, false);
    st = EntryState{};
    for (ui::GridModel& g : books) setupBook(g);
    for (ui::GridView* view : MSFG) ui::fitColumns(*view);
    chkOft_Click();
    // CurSide is set after chkOft_Click runs, so it starts as 'C' whatever that handler leaves.
    st.CurSide = u'C';
    try {
        QString bad;
        // Lines of the settings file that could not be read are reported, as is a failure to read
        // it at all. In either case showSettings shows whatever settings now holds.
        settings = readSettings(settingsFilePath(), &bad);
        if (!bad.isEmpty()) report(bad);
    } catch (const vb::Error& e) {
        report(e.description());
    }
    showSettings();
    try {
        // The fixed offsets of the list are offered from the start.
        st.offsets = offsetTables(settings.lstOft);
    } catch (const vb::Error& e) {
        report(e.description());
    }
    setWindowTitle(QStringLiteral("FieldBook "));
    const QStringList letters = columnChoices();
    for (QComboBox* c : cboCol) {
        c->clear();
        c->addItems(letters);
    }
    try {
        // The ground book is loaded into books[0] and the formation book into books[1]. If the
        // ground load throws, the formation book is not loaded, and the error is reported.
        loadBook(db_, Book::Ground, books[0]);
        loadBook(db_, Book::Formation, books[1]);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmGrl::Form_Activate() {
    Working w(*this, false);
    // When activationLine finds no line for the label's chainage, the book is left as it is.
    const std::optional<int> line = activationLine(books[0], lblChn->text());
    if (!line) return;
    books[0].setCurrent(*line, col::Chn);
    MSFG[0]->setFocus();
    // After the cursor is put on the found line's chainage cell, a Down key is sent to the ground
    // view as if it were typed.
    MSFG[0]->sendKey(ui::key::Down);
}

void frmGrl::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window smaller than half the screen springs back to half of it.
    if (QScreen* s = screen()) setMinimumSize(minimumSizeHint().expandedTo(s->availableGeometry().size() / 2));
    // activated_ makes Form_Activate run on the first show only, not each time the window is shown
    // again.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

bool frmGrl::save(std::optional<Book>* badBook) {
    SaveOutcome out;
    {
        // The guard ends before any report, so the busy bar is hidden when a message appears.
        Working w(*this, true);
        out = saveBooks(db_, books[0], books[1]);
    }
    if (out.saved) {
        // Chgd is cleared only after a successful save, so a failed save still counts as unsaved.
        st.Chgd = false;
        return true;
    }
    // On failure the cursor moves to the offending cell, and its book is passed back through
    // badBook when the caller asks for it.
    if (out.badCell) books[size_t(out.badCell->book)].setCurrent(out.badCell->row, out.badCell->col);
    if (out.badCell && badBook) *badBook = out.badCell->book;
    report(out.message);
    return false;
}

void frmGrl::cmdExit_Click() { reject(); }

void frmGrl::reject() {
    // Changes not saved are saved, dropped or kept with the window open.
    if (!askToSaveChanges(st.Chgd, [this] { return save(); })) return;
    QDialog::reject();
}

void frmGrl::Enb() {
    // Dsb disables the same five buttons that Enb enables.
    for (QPushButton* b : {cmdDel, cmdIns, cmdList, cmdCal, cmdExit}) b->setEnabled(true);
}

void frmGrl::Dsb() {
    for (QPushButton* b : {cmdDel, cmdIns, cmdList, cmdCal, cmdExit}) b->setEnabled(false);
}

// ---- the grids ------------------------------------------------------------------------------------

void frmGrl::MSFG_KeyPress(int index, int& keyAscii) {
    Working w(*this, false);
    // The settings controls are read on every key, so the entry works with what the frame shows
    // right now.
    readSettingsControls();
    ReadingEntry entry(books[size_t(index)], st, settings, focus_[size_t(index)].get());
    // The key that ReadingEntry returns replaces the typed one.
    keyAscii = entry.keyPress(keyAscii);
}

void frmGrl::MSFG_KeyDown(int index, int& keyCode, int) {
    // F1 opens help through the hook, when one is set, without starting any work or touching the
    // book.
    if (keyCode == ui::key::F1) {
        if (hooks().openHelp) hooks().openHelp(this);
        return;
    }
    Working w(*this, false);
    // bookKeyDown is given st.Chgd so it can record that the book changed.
    bookKeyDown(books[size_t(index)], keyCode, st.Chgd);
}

void frmGrl::MSFG_SelChange(int index) {
    // Only the user's own moves are checked.
    if (working_ > 0) return;
    Working w(*this, false);
    readSettingsControls();
    ReadingEntry(books[size_t(index)], st, settings, focus_[size_t(index)].get()).selChange();
}

void frmGrl::MSFG_DblClick(int index) {
    const ui::GridModel& g = books[size_t(index)];
    // The chainage text of the current line. Every list item whose text matches it is opened in
    // turn through the hook.
    const QString chainage = g.text(g.row(), col::Chn);
    try {
        const QList<int> matches = chainageListMatches(main_.chainages(), chainage);
        for (int k : matches)
            if (hooks().openChainage) hooks().openChainage(k);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmGrl::sendToBook(QChar key) {
    ui::GridView* view = MSFG[size_t(front())];
    // The key is typed into the front book's view; focus is given first only when the view is
    // visible.
    if (view->isVisible()) view->setFocus();
    view->typeText(QString(key));
}

void frmGrl::cmdDel_Click() {
    Working w(*this, false);
    try {
        // The row commands act on the book of the front tab; their errors are reported.
        deleteLine(frontBook());
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmGrl::cmdDels_Click() {
    Working w(*this, false);
    try {
        deleteLinesAsked(frontBook());
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmGrl::cmdIns_Click() {
    Working w(*this, false);
    try {
        insertLines(frontBook(), 1);
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

void frmGrl::cmdInss_Click() {
    Working w(*this, false);
    try {
        insertLinesAsked(frontBook());
    } catch (const vb::Error& e) {
        report(e.description());
    }
}

// ---- reduction, transfer, exports, imports ---------------------------------------------------------

void frmGrl::cmdCal_Click() {
    QStringList messages;
    {
        Working w(*this, true);
        try {
            // Both books are reduced with the shared st.CurHI. A throw stops the loop, so any book
            // not yet reduced is skipped.
            for (ui::GridModel& g : books) {
                const ReductionOutcome out = reduceBook(g, st.CurHI);
                const QString m = missingSightMessage(g, out);
                if (!m.isEmpty()) messages << m;
            }
        } catch (const vb::Error& e) {
            messages << e.description();
        }
    }
    // Messages are shown only after the guard has hidden the busy bar.
    for (const QString& m : messages) report(m);
}

void frmGrl::cmdCP_Click() {
    std::optional<int> jump;
    try {
        jump = openChangePointList(this, frontBook(), main_.projectFolder(), main_.nameOfWork());
    } catch (const vb::Error& e) {
        report(e.description());
        return;
    }
    // With no line chosen, Form_Activate runs again and puts the ground book's cursor back on the
    // label's chainage.
    if (!jump) {
        // The book comes to the front again.
        Form_Activate();
        return;
    }
    Working w(*this, false);
    ui::GridModel& g = frontBook();
    // With a chosen line, the cursor moves to that row in the current column, which is scrolled
    // into view and focused.
    g.setCurrent(*jump, g.col());
    ui::GridView* view = MSFG[size_t(front())];
    view->ensureVisible(*jump, g.col());
    view->setFocus();
}

void frmGrl::cmdUpdate_Click(int index) {
    // The books are saved first. A save that failed (the store refused it, a
    // cell is no number) stops the transfer with the save's message: it would
    // work from books the project does not hold, and report success after a
    // failure.
    std::optional<Book> badBook;
    if (!save(&badBook)) {
        if (badBook) {
            // The tab of the book holding the cell that stopped the save is brought to the front.
            sstGRL->setCurrentIndex(int(*badBook));
            MSFG[size_t(*badBook)]->setFocus();
        }
        return;
    }
    TransferOutcome out;
    {
        Working w(*this, true);
        // This local settings is the main window's MainSettings and shadows the window's own
        // settings. The gutter slope goes to newSectionRow only when the project has one.
        const MainSettings& settings = main_.settings();
        out = runTransfer(db_, books[0], books[1], index == 1 ? UpdateMode::All : UpdateMode::New, main_.kmDigits(),
                          design::newSectionRow(settings.hasGutterSlope ? &settings.gutterSlope : nullptr));
    }
    if (out.done) {
        // After a stored run the main window's chainage list is refreshed before the message is
        // shown, and the panel buttons are enabled.
        if (hooks().refreshChainages) hooks().refreshChainages();
        report(out.message);
        Enb();
        return;
    }
    report(out.message);
    if (out.failedBook) {
        // A failed run brings forward the tab of the book whose line failed.
        sstGRL->setCurrentIndex(int(*out.failedBook));
        MSFG[size_t(*out.failedBook)]->setFocus();
    }
}

void frmGrl::cmdExpTxt_Click() {
    ExportOutcome out;
    {
        Working w(*this, true);
        // Only the book on the front tab is exported, and the book kind is passed with it.
        out = exportFieldBook(frontBook(), front(), main_.projectFolder(), main_.nameOfWork());
    }
    report(out.message);
}

void frmGrl::cmdExpTxt_KeyPress(int keyAscii) {
    // LineFeed typed on the export button makes cmdImpExl visible.
    if (keyAscii == ui::key::LineFeed) cmdImpExl->setVisible(true);
}

void frmGrl::cmdExQ_Click() {
    ExportOutcome out;
    {
        Working w(*this, true);
        out = exportReadings(frontBook(), main_.projectFolder());
    }
    report(out.message);
}

void frmGrl::cmdGRL_Click() {
    // Unsaved changes are saved or dropped first; a cancel stops the import.
    if (!askToSaveChanges(st.Chgd, [this] { return save(); })) return;
    ui::FileDialogOptions o;
    o.filter = QStringLiteral("Level File (*.grl)|*.grl|All Files (*.*)|*.*");
    o.defaultExtension = QStringLiteral("grl");
    o.fileName = QStringLiteral("*.grl");
    o.initialFolder = main_.projectFolder();
    const std::optional<QString> path = ui::dialogs().openFile(o);
    // A cancelled dialog, an empty path or the unchanged wildcard name imports nothing.
    if (!path || path->isEmpty() || *path == QLatin1String("*.grl")) return;
    LevelFileOutcome out;
    {
        Working w(*this, true);
        out = importLevelFile(*path, frontBook(), st.CurHI);
    }
    // The title changes only when the file was loaded; the message is reported either way.
    if (out.loaded) setWindowTitle(out.caption);
    report(out.message);
    MSFG[size_t(front())]->setFocus();
}

void frmGrl::cmdCFrl_Click() {
    ui::FileDialogOptions o;
    o.title = QStringLiteral("Select Project");
    o.filter = QStringLiteral("Road Database (*.mdb)|*.mdb|All Files (*.*)|*.*");
    o.defaultExtension = QStringLiteral("mdb");
    o.fileName = QStringLiteral("*.mdb");
    // The dialog opens in the parent folder of the current project.
    o.initialFolder = QDir::cleanPath(main_.projectFolder() + QStringLiteral("/.."));
    const std::optional<QString> path = ui::dialogs().openFile(o);
    if (!path || path->isEmpty() || *path == QLatin1String("*.mdb")) return;
    CopyOutcome out;
    {
        Working w(*this, true);
        out = copyFormationLevels(*path, frontBook());
    }
    // A completed copy is reported with copiedMessage, which gets the chosen path and the outcome;
    // a failure shows the outcome's message.
    report(out.done ? copiedMessage(*path, out) : out.message);
}

// ---- key filters of the frames' controls and the export button --------------------------------------

bool frmGrl::eventFilter(QObject* watched, QEvent* e) {
    // Only key presses are handled here; everything else goes to QDialog.
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (watched == static_cast<QObject*>(lstOft) && (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace)) {
        lstOft_KeyDown(ui::legacyKeyCode(k->key(), k->modifiers()));
        // Delete and Backspace on lstOft, and Return or Enter on txtOft, are consumed here. Keys
        // typed on the export button are passed on but not consumed.
        return true;
    }
    if (watched == static_cast<QObject*>(txtOft) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        txtOft_KeyPress(ui::key::Return);
        return true;
    }
    if (watched == cmdExpTxt) {
        const int ascii = ui::legacyKeyAscii(k->key(), k->modifiers(), k->text());
        if (ascii) cmdExpTxt_KeyPress(ascii);
    }
    return QDialog::eventFilter(watched, e);
}

void openLevelBook(QWidget* parent, db::Database& d, MainState& main, const QString& chainage) {
    frmGrl w(d, main, parent);
    // Form_Load must run before the label is set and before the modal show, because showing the
    // window triggers Form_Activate, which reads the label.
    w.Form_Load();
    w.lblChn->setText(chainage);
    ui::dialogs().showModal(w);
}

} // namespace levelbook

/*
 * Builds the main window of one open project and serves as the MainState through which the modules
 * read the project folder, the name of work, the chainages and the settings. The constructor lays
 * out the controls and menus with empty places for the section editor. It then creates the editor
 * over them and passes a description of the window to the wiring, which enables and connects the
 * menu items and buttons. Form_Load must follow construction: it opens and connects the project,
 * reads setup.ini and tSet.ini, makes the window the main state and emits loaded. Closing goes
 * through closeEvent and Form_Unload, which write both settings files and close the project before
 * the shell returns to the chooser.
 */
#include "shell/frmMain.h"

#include "core/Backup.h"
#include "core/MdlRoad.h"
#include "platform/cadview/DrawingWindow.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "shell/AppInfo.h"
#include "shell/DrainFiles.h"
#include "shell/ProjectFiles.h"
#include "shell/ProjectInfo.h"
#include "shell/SettingsFiles.h"
#include "shell/Shell.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp2.h"
#include "shell/frmInfo.h"
#include "shell/frmPassword.h"
#include "shell/frmTip.h"
#include "shell/MainMenus.h"
#include "shell/Wiring.h"
#include "xsection/edit/SectionEditor.h"
#include "platform/ui/Texts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include <tuple>

using MdlRoad::ErrLoc;

namespace {

// What a title bar and borders take of the screen.
const QSize kWindowFrame(16, 48);

// The pink of the settings frame.
constexpr uint32_t kSettingsBack = 0x00C0C0FF;

// Runs one step of a start-up procedure; a failing step is passed over.
template <class F>
void stepOver(F&& f) {
    // Only errors derived from std::exception are passed over. Form_Load sets ErrLoc before each
    // step, so showError can name the step last reached.
    try {
        f();
    } catch (const std::exception&) {
    }
}

// What the wiring is given of the main window.
shell::MainMenus describe(frmMain& m) {
    // window and owner are both this frame, and state is the frame seen as MainState. editor must
    // already exist, which the constructor ensures by calling describe only after creating it.
    shell::MainMenus d{.window = &m, .owner = &m, .state = m, .editor = m.editor};
    d.cmdTitle = m.cmdTitle;
    d.cmdstat = m.cmdstat;
    d.cmdLSect = m.cmdLSect;
    d.cmdClose = m.cmdClose;
    d.cmdDraw = m.cmdDraw;
    d.cmdOK = m.cmdOK;
    d.items = m;
    // These lambdas hold a reference to the window. The wiring connects them with owner as the
    // context object, so Qt drops the connections when the window is destroyed.
    d.info = [&m] { m.mnuInfo_Click(); };
    d.merge = [&m] { m.mnuMerge_Click(); };
    d.backup = [&m] { m.mnuBackup_Click(); };
    d.password = [&m] { m.mnuPassword_Click(); };
    d.close = [&m] { m.cmdClose_Click(); };
    d.exit = [&m] { m.mnuExit_Click(); };
    d.settings = [&m] { m.mnuSettings_Click(); };
    d.settingsOK = [&m] { m.cmdOK_Click(); };
    d.contents = [&m] { m.mnuContents_Click(); };
    d.tips = [&m] { m.mnuTips_Click(); };
    d.about = [&m] { m.mnuAbout_Click(); };
    // Each module passes its own context, so its handler is disconnected when either the window or
    // that context goes.
    d.onLoaded = [&m](QObject* context, std::function<void()> run) {
        QObject::connect(&m, &frmMain::loaded, context, std::move(run));
    };
    d.onSettingsShown = [&m](QObject* context, std::function<void()> run) {
        QObject::connect(&m, &frmMain::settingsShown, context, std::move(run));
    };
    return d;
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    setWindowTitle(shell::productName());
    buildLayout();
    buildMenus();
    // The editor is handed the empty places and widgets made by buildLayout and buildMenus, so it
    // must be built after both. It must also come before the wiring, which reaches it through
    // describe.
    edit::EditorHosts places;
    places.templatePanel = templatePlace_;
    places.grid = gridPlace_;
    places.areaFrame = areaPlace_;
    places.settingsFrame = settingsPlace_;
    places.batchFrame = batchPlace_;
    places.scaleFrame = FMain;
    places.chainageButtons = lockPlace_;
    places.editBars = editBarPlace_;
    places.shiftBar = shiftPlace_;
    places.lstChn = lstChn;
    places.fChn = fChn;
    places.f1 = f1;
    // The editor adds its buttons to the row of buttons through this, at a position of its
    // choosing (see addButtonToF1).
    places.addToF1 = [this](QPushButton* b, int at) { addButtonToF1(b, at); };
    places.fraSet = fraSet;
    places.ff5 = ff5;
    places.cboRound = cboRound;
    places.cboKmDgt = cboKmDgt;
    places.cmdOK = cmdOK;
    places.offInEdit = {mnuFile->menuAction(), mnuHelp->menuAction(), mnuAuto, mnuAutoCal};
    editor = new edit::SectionEditor(this, *this, places);
    shell::wireMainWindow(describe(*this));
    // The usual size, made smaller on a screen that has not the room for it
    // (less what a title bar and borders take).
    resize(ui::withinScreen(this, QSize(1180, 760), kWindowFrame));
}

frmMain::~frmMain() {
    // The main state is cleared only if it is still this window. The two callbacks set in
    // Form_Load, which capture this, are removed so that nothing calls into the deleted window.
    if (mainState() == this) setMainState(nullptr);
    MdlRoad::OnProjectDamaged = nullptr;
    MdlRoad::OnWaitForCheck = nullptr;
}

QWidget* frmMain::makePlace(const char* name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* box = new QVBoxLayout(w);
    // There are no margins, so a panel put in a place lines up as if it were laid out directly.
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    return w;
}

void frmMain::buildLayout() {
    // The controls lie on a scrolled body: on a screen too small for them (a
    // large text scale) the window stays within the screen and scrolls.
    auto* holder = new QWidget(this);
    setCentralWidget(holder);
    // The room left on the screen: the title bar, the borders and the menu bar.
    const int menuHeight = QFontMetrics(menuBar()->font()).height() + 10;
    QWidget* central = ui::scrolledBody(holder, kWindowFrame + QSize(0, menuHeight));
    central->setObjectName("mainBody");
    auto* main = new QVBoxLayout(central);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(6);

    // Project folder and name of work.
    auto* header = new QHBoxLayout;
    lblPath = new QLabel(central);
    lblPath->setObjectName("lblPath");
    lblPath->setFrameShape(QFrame::StyledPanel);
    lblPath->setFrameShadow(QFrame::Sunken);
    lblPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With an ignored width, a long path is cut off instead of widening the window, down to 160
    // pixels.
    lblPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblPath->setMinimumWidth(160);
    txPName = new QLineEdit(central);
    txPName->setObjectName("txPName");
    txPName->setPlaceholderText("Type the name of work");
    // The filter turns the box's focus-out into txPName_LostFocus, which stores the name of work.
    txPName->installEventFilter(this);
    header->addWidget(
        ui::makeLabel(central, {}, QStringLiteral("Project:"), {.align = Qt::AlignRight | Qt::AlignVCenter}));
    header->addWidget(lblPath, 2);
    header->addSpacing(8);
    // The name of work into the section drawing, above every section.
    cmdTitle = new QPushButton("T..", central);
    cmdTitle->setObjectName("cmdTitle");
    cmdTitle->setToolTip("Write the name of work into the cross-section drawing");
    cmdTitle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cmdTitle->setEnabled(false);   // until the wiring connects it
    header->addWidget(
        ui::makeLabel(central, {}, QStringLiteral("Name of Work:"), {.align = Qt::AlignRight | Qt::AlignVCenter}));
    header->addWidget(txPName, 3);
    header->addWidget(cmdTitle);
    main->addLayout(header);

    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    main->addLayout(body, 1);

    // Left: the chainage list and the project quantities.
    auto* left = new QVBoxLayout;
    fChn = new QGroupBox("Chainages", central);
    fChn->setObjectName("fChn");
    auto* chnBox = new QHBoxLayout(fChn);
    chnBox->setContentsMargins(4, 4, 4, 4);
    lstChn = new QListWidget(fChn);
    lstChn->setObjectName("lstChn");
    // Several chainages can be selected, and selectedChainages returns all of them.
    lstChn->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstChn->setMinimumWidth(96);
    lstChn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    lockPlace_ = makePlace("lockPlace", fChn);
    chnBox->addWidget(lstChn, 1);
    chnBox->addWidget(lockPlace_);
    left->addWidget(fChn, 1);

    auto* qty = new QGroupBox("Quantities (cu.m)", central);
    auto* qtyBox = new QVBoxLayout(qty);
    qtyBox->setContentsMargins(6, 4, 6, 4);
    const char* qtyCaptions[] = {"Fill=", "Cut=", "Gut="};
    for (int i = 0; i < 3; ++i) {
        // Indexes 0, 1 and 2 are Fill, Cut and Gut; quantityCaption and setQuantityCaption use the
        // same indexes.
        lblQ[size_t(i)] = new QLabel(qtyCaptions[i], qty);
        lblQ[size_t(i)]->setObjectName(QString("lblQ%1").arg(i));
        QFont f = lblQ[size_t(i)]->font();
        f.setBold(true);
        lblQ[size_t(i)]->setFont(f);
        qtyBox->addWidget(lblQ[size_t(i)]);
    }
    lblQ[2]->setVisible(false);
    left->addWidget(qty);
    auto* leftWidget = new QWidget(central);
    leftWidget->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    // As wide as its contents need, and no wider: the rest is the centre's.
    leftWidget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    body->addWidget(leftWidget);

    // Centre: the road-template panel over the reading grid; the settings
    // frame takes the grid's place while it is open, and scrolls when the
    // screen is too low for it.
    auto* centre = new QVBoxLayout;
    centre->setSpacing(6);
    templatePlace_ = makePlace("templatePlace", central);
    gridPlace_ = makePlace("gridPlace", central);
    gridPlace_->setMinimumHeight(160);

    fraSet = new QFrame(central);
    fraSet->setObjectName("fraSet");
    fraSet->setFrameShape(QFrame::StyledPanel);
    ui::setBackground(fraSet, kSettingsBack);
    auto* frameBox = new QVBoxLayout(fraSet);
    frameBox->setContentsMargins(0, 0, 0, 4);
    frameBox->setSpacing(2);
    auto* scroll = new QScrollArea(fraSet);
    scroll->setObjectName("fraSetScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area takes the frame's palette and the body gets the same colour, so the pink
    // also fills the scrolled part.
    scroll->setPalette(fraSet->palette());
    frameBox->addWidget(scroll);
    auto* setBody = new QWidget;
    ui::setBackground(setBody, kSettingsBack);
    auto* setBox = new QVBoxLayout(setBody);
    setBox->setContentsMargins(0, 0, 0, 0);
    settingsPlace_ = makePlace("settingsPlace", setBody);
    setBox->addWidget(settingsPlace_, 1);
    scroll->setWidget(setBody);
    // Below the settings, outside the scrolled part: OK stays in view.
    auto* setRow = new QHBoxLayout;
    setRow->setContentsMargins(6, 0, 6, 0);
    cboKmDgt = new QComboBox(fraSet);
    cboKmDgt->setObjectName("cboKmDgt");
    // Only 2, 3 and 4 can be chosen; setKmDigitText ignores any other text.
    cboKmDgt->addItems({"2", "3", "4"});
    cboKmDgt->setCurrentText("2");
    cboRound = new QComboBox(fraSet);
    cboRound->setObjectName("cboRound");
    // The box is editable, so a rounding that is not listed may be typed, and roundText returns
    // whatever text is in the box.
    cboRound->setEditable(true);
    cboRound->addItems({"0.001", "0.005", "0.01", "0.05", "0.1", "0.5", "1"});
    cboRound->setCurrentText("0.005");
    cmdOK = new QPushButton("OK", fraSet);
    cmdOK->setObjectName("cmdOK");
    QFont bold = cmdOK->font();
    bold.setBold(true);
    cmdOK->setFont(bold);
    setRow->addWidget(new QLabel("Km. Digit:", fraSet));
    setRow->addWidget(cboKmDgt);
    setRow->addSpacing(12);
    setRow->addWidget(new QLabel("Round Figure for Rls:", fraSet));
    setRow->addWidget(cboRound);
    setRow->addStretch(1);
    setRow->addWidget(cmdOK);
    frameBox->addLayout(setRow);
    // The frame stays hidden until mnuSettings_Click, and cmdOK_Click hides it again.
    fraSet->setVisible(false);

    centre->addWidget(templatePlace_);
    centre->addWidget(gridPlace_, 1);
    // The grid's place and the settings frame share the stretch of the centre column; only one of
    // them is visible at a time.
    centre->addWidget(fraSet, 1);
    body->addLayout(centre, 1);

    // Right: areas, drawing scale, batch frame and the buttons.
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    areaPlace_ = makePlace("areaPlace", central);
    right->addWidget(areaPlace_);

    FMain = new QGroupBox("Drawing Scale", central);
    FMain->setObjectName("FMain");
    auto* scaleBox = new QVBoxLayout(FMain);
    scaleBox->setContentsMargins(6, 4, 6, 4);
    auto* scaleRow = new QHBoxLayout;
    cboScale = new QComboBox(FMain);
    cboScale->setObjectName("cboScale");
    // Like the rounding box, this one is editable: drawingScaleText gives the typed text, which
    // may be any value.
    cboScale->setEditable(true);
    cboScale->addItems({"50", "100", "200", "250", "400", "500"});
    cboScale->setCurrentText("100");
    scaleRow->addWidget(new QLabel("1 Unit =", FMain));
    scaleRow->addWidget(cboScale, 1);
    scaleRow->addWidget(new QLabel("Cm.", FMain));
    scaleBox->addLayout(scaleRow);
    // The Draw command: the section in the grid into the cross-section drawing.
    cmdDraw = new QPushButton("Connect AutoCAD", FMain);
    cmdDraw->setObjectName("cmdDraw");
    cmdDraw->setToolTip("Draw the section into the cross-section drawing Road.dxf (key D in the grid)");
    cmdDraw->setMinimumHeight(30);
    cmdDraw->setEnabled(false);   // until the wiring connects it
    scaleBox->addWidget(cmdDraw);
    scalePlace_ = makePlace("scalePlace", FMain);
    scaleBox->addWidget(scalePlace_);
    right->addWidget(FMain);

    ff5 = new QGroupBox("Automatic Calculations:", central);
    ff5->setObjectName("ff5");
    auto* ffBox = new QVBoxLayout(ff5);
    ffBox->setContentsMargins(4, 4, 4, 4);
    batchPlace_ = makePlace("batchPlace", ff5);
    ffBox->addWidget(batchPlace_);
    // The column keeps the batch frame's width while the frame is hidden, so
    // that it does not narrow the grid each time AutoCal opens.
    QSizePolicy keep = ff5->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ff5->setSizePolicy(keep);
    ff5->setVisible(false);
    right->addWidget(ff5);
    right->addStretch(1);

    // Shift and Layer, above the buttons, in either mode.
    shiftPlace_ = makePlace("shiftPlace", central);
    right->addWidget(shiftPlace_);
    editBarPlace_ = makePlace("editBarPlace", central);
    // The buttons outside edit mode, two to a row.
    f1 = new QWidget(central);
    f1->setObjectName("f1");
    f1Layout_ = new QGridLayout(f1);
    f1Layout_->setContentsMargins(0, 0, 0, 0);
    cmdLSect = new QPushButton("L-Sect", f1);
    cmdLSect->setObjectName("cmdLSect");
    cmdLSect->setToolTip("Longitudinal section of a chainage range");
    cmdstat = new QPushButton("S&tatement", f1);
    cmdstat->setObjectName("cmdstat");
    cmdstat->setToolTip("Earthwork statement (Ctrl+Enter: camber-correction statement)");
    cmdClose = new QPushButton("&Close", f1);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setToolTip("Close the project and choose another");
    for (QPushButton* b : {cmdLSect, cmdstat, cmdClose}) {
        b->setEnabled(false);   // until the wiring connects it
        // Each button goes to the end of the row, so positions 0, 1 and 2 land in the cells (0,0),
        // (0,1) and (1,0).
        addButtonToF1(b, int(f1Buttons_.size()));
    }
    // The buttons outside edit mode and the edit bars take turns in one
    // place, as large as the larger of them needs, whichever shows: pressing
    // Edit or Cancel leaves the rest of the form where it is, so that a cell
    // clicked just after is the one under the pointer.
    auto* turns = new QGridLayout;
    turns->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {editBarPlace_, f1}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
        // Both widgets share cell (0,0) and are held to its bottom edge.
        turns->addWidget(w, 0, 0, Qt::AlignBottom);
    }
    right->addLayout(turns);

    auto* rightWidget = new QWidget(central);
    rightWidget->setLayout(right);
    rightWidget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    body->addWidget(rightWidget);

    statusBar()->setSizeGripEnabled(true);
}

void frmMain::addButtonToF1(QPushButton* button, int position) {
    // The button is moved into f1 even when it was created elsewhere, as the editor's buttons are.
    button->setParent(f1);
    button->setMinimumHeight(30);
    // Every button is taken out and laid out again in list order, because a grid does not shift
    // its cells when a widget is inserted. With LSect, stat and Close already placed, a new button
    // at position 1 gives LSect, new, stat and Close in the cells (0,0), (0,1), (1,0) and (1,1). A
    // position outside the range from 0 to the count is clamped.
    for (QPushButton* b : f1Buttons_) f1Layout_->removeWidget(b);
    f1Buttons_.insert(qBound(0, position, int(f1Buttons_.size())), button);
    for (int i = 0; i < f1Buttons_.size(); ++i) f1Layout_->addWidget(f1Buttons_[i], i / 2, i % 2);
}

void frmMain::buildMenus() {
    // Every item starts disabled; the wiring enables the ones it connects.
    auto add = [this](QMenu* menu, QAction*& action, const char* name, const QString& text,
                      const QKeySequence& key = {}) {
        action = menu->addAction(text);
        action->setObjectName(name);
        // An empty key sequence leaves the item without a shortcut.
        if (!key.isEmpty()) action->setShortcut(key);
        action->setEnabled(false);
        return action;
    };
    QMenuBar* bar = menuBar();

    mnuFile = bar->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    add(mnuFile, mnuInfo, "mnuInfo", "Project &Information...");
    add(mnuFile, mnuMerge, "mnuMerge", "&Merge Project...");
    add(mnuFile, mnuBackup, "mnuBackup", "&Backup");
    mnuFile->addSeparator();
    add(mnuFile, mnuQry, "mnuQry", "&Quary", QKeySequence(Qt::CTRL | Qt::Key_Q));
    add(mnuFile, mnuAStation, "mnuAStation", "Orvane Station");
    mnuFile->addSeparator();
    add(mnuFile, mnuPassword, "mnuPassword", "Change &Password...");
    mnuFile->addSeparator();
    add(mnuFile, mnuClose, "mnuClose", "&Close Project");
    add(mnuFile, mnuExit, "mnuExit", "E&xit");

    mnuCSect = bar->addMenu("C-&Sect");
    mnuCSect->setObjectName("mnuCSect");
    add(mnuCSect, mnuChn, "mnuChn", "Chainage Notes");
    add(mnuCSect, mnuFB, "mnuFB", "&Field Book");
    mnuCSect->addSeparator();
    add(mnuCSect, mnuSettings, "mnuSettings", "&Settings", QKeySequence(Qt::Key_F6));
    mnuCSect->addSeparator();
    add(mnuCSect, mnuAutoCal, "mnuAutoCal", "AutoCal", QKeySequence(Qt::Key_F9));
    add(mnuCSect, mnuAuto, "mnuAuto", "&AutoDraw", QKeySequence(Qt::Key_F7));

    mnuLevels = bar->addMenu("&Levels");
    mnuLevels->setObjectName("mnuLevels");
    add(mnuLevels, mnuGRL, "mnuGRL", "Field Book");

    mnuPlanMenu = bar->addMenu("&Plan");
    mnuPlanMenu->setObjectName("mnuPlanMenu");
    add(mnuPlanMenu, mnuPlan, "mnuPlan", "&Plan", QKeySequence(Qt::Key_F4));

    mnuTools = bar->addMenu("&Tools");
    mnuTools->setObjectName("mnuTools");
    add(mnuTools, mnuHCurve, "mnuHCurve", "&Hor. Curve");
    add(mnuTools, mnuChange, "mnuChange", "&Change");
    add(mnuTools, mnuLay, "mnuLay", "&Laying Chart");
    add(mnuTools, mnuCrust, "mnuCrust", "Cr&ust Cases");
    add(mnuTools, mnuDesign, "mnuDesign", "&Design Tables");
    add(mnuTools, mnuWidths, "mnuWidths", "Road &Widths");
    add(mnuTools, mnuStrata, "mnuStrata", "Stratawise &Dataentry");
    add(mnuTools, mnuStrata2, "mnuStrata2", "Stratawise &Grid");
    add(mnuTools, mnuIRCTables, "mnuIRCTables", "&IRC Tables");
    mnuTools->addSeparator();
    add(mnuTools, mnuDrawings, "mnuDrawings", "D&rawings...");

    mnuHelp = bar->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    add(mnuHelp, mnuContents, "mnuContents", "&Contents");
    add(mnuHelp, mnuDataHelp, "mnuDataHelp", "&Data Entry Help");
    add(mnuHelp, mnuFrlHelp, "mnuFrlHelp", "&F.R.L. Help");
    add(mnuHelp, mnuTips, "mnuTips", "&Tip of the Day");
    mnuHelp->addSeparator();
    add(mnuHelp, mnuAbout, "mnuAbout", "&About " + shell::productName() + "...");
}

// --- life cycle ---------------------------------------------------------------------

void frmMain::Form_Load() {
    // ErrLoc marks each step before it runs, and showError puts it in front of later messages.
    ErrLoc = 1;
    stepOver([&] {
        const QString folder = vb::Trim(shell::currentProject());
        // Later code appends file names such as tSet.ini and LGut.txt straight onto this text, so
        // the folder must end in a separator.
        lblPath->setText(folder.isEmpty() ? QString() : files::withSeparator(folder));
    });
    ErrLoc = 2;
    stepOver([&] {
        // A project that is already open is kept; otherwise the folder shown is opened.
        if (!MdlRoad::PrjOpen()) MdlRoad::OpnPrj(lblPath->text());
    });
    ErrLoc = 3;
    // Conct runs even when opening failed, and its own errors are then passed over like those of
    // the other steps.
    stepOver([&] { Conct(); });
    ErrLoc = 4;
    stepOver([&] { txPName->setText(shell::readNameOfWork(MdlRoad::RsDddd)); });
    ErrLoc = 5;
    // The settings start from their defaults. setup.ini is read into them first and the project's
    // tSet.ini after it, and each read collects the lines it could not read.
    settings_ = MainSettings();
    QList<shell::UnreadLine> unreadSetup, unreadProject;
    stepOver([&] { shell::loadSetupIni(files::programFile("setup.ini"), settings_, &unreadSetup); });
    ErrLoc = 6;
    stepOver([&] {
        // Without a project folder there is no tSet.ini to read.
        if (!lblPath->text().isEmpty()) shell::loadTSetIni(lblPath->text() + "tSet.ini", settings_, &unreadProject);
    });
    const QString unread = shell::unreadMessage({{"setup.ini", unreadSetup}, {"tSet.ini", unreadProject}});
    // One message reports the unread lines of both files, and it appears only when there are any.
    if (!unread.isEmpty()) ui::MsgBox(unread);
    editing_ = false;
    closing_ = false;
    // loaded_ allows txPName_LostFocus to store the name of work and Form_Unload to write the
    // settings files.
    loaded_ = true;
    MdlRoad::OnProjectDamaged = [this](const QString& message) { projectDamaged(message); };
    // A write that waits for the check of the project's file shows it in the
    // window it was asked from.
    MdlRoad::OnWaitForCheck = [this]() -> std::shared_ptr<void> {
        QWidget* from = QApplication::activeWindow();
        return std::make_shared<ui::WaitCursor>(from ? from : this);
    };
    // The window becomes the main state only now, once the project and the settings are ready.
    setMainState(this);
    // cleanPath drops the trailing separator, so fileName gives the folder's own name: a path
    // ending in /Roads/NH5/ gives NH5, and the title ends in - NH5. An empty path keeps the bare
    // program name.
    const QString name = QFileInfo(QDir::cleanPath(lblPath->text())).fileName();
    setWindowTitle(name.isEmpty() ? shell::productName() : shell::productName() + " - " + name);
    // The signal is emitted last, so the handlers connected through onLoaded, the editor's
    // Form_Load and the layer upgrade, find the project open and this window as the main state.
    Q_EMIT loaded();
}

void frmMain::Conct() {
    const QString folder = lblPath->text();
    MdlRoad::PrjPath = folder;
    // The windows of the main window work on these recordsets; they are
    // opened afresh on the project database.
    MdlRoad::RsVCur = MdlRoad::OpenShared("VCur");
    MdlRoad::RsOthr = MdlRoad::OpenShared("Othr");
    MdlRoad::RsLDrn = MdlRoad::OpenShared("LDrn");
    MdlRoad::RsRDrn = MdlRoad::OpenShared("RDrn");
    // A drain file that cannot be read is refused whole and told; the table
    // stays empty, so the file is read again at the next connection.
    for (auto [rs, table, file] : {std::tuple{&MdlRoad::RsLDrn, "LDrn", "LGut.txt"},
                                   std::tuple{&MdlRoad::RsRDrn, "RDrn", "RGut.txt"}}) {
        try {
            if (rs->IsSet()) shell::fillDrainTable(MdlRoad::DbRoad, *rs, table, folder + file);
        } catch (const vb::Error& e) {
            ui::MsgBox(e.description());
        }
    }
}

bool frmMain::Form_Unload() {
    // Returning false keeps the window open, because closeEvent then ignores the close.
    if (editing_) {
        ui::MsgBox(ui::text::kSaveSectionFirst);
        return false;
    }
    // When Form_Load has not run, no settings are written, but the project is still closed below.
    if (loaded_) {
        // Each file on its own: the program's settings are written whatever
        // became of the project's folder.
        try {
            if (!lblPath->text().isEmpty())
                MdlRoad::WriteInFolder([&] { shell::saveTSetIni(lblPath->text() + "tSet.ini", settings_); },
                                       QStringLiteral("the project's settings ('tSet.ini') were not written there"),
                                       QString());
        } catch (const vb::Error& e) {
            showError(e.description());
        }
        try {
            shell::saveSetupIni(files::programFile("setup.ini"), settings_);
        } catch (const vb::Error& e) {
            showError(e.description());
        }
    }
    // This line is reached even when a settings file could not be written.
    closeProject();
    return true;
}

void frmMain::closeProject() {
    // A failure to close the database is passed over. The main state is cleared only if it is
    // still this window, so a newer window keeps its own.
    stepOver([] { MdlRoad::ClsPrj(); });
    loaded_ = false;
    if (mainState() == this) setMainState(nullptr);
}

void frmMain::projectDamaged(const QString& message) {
    ui::MsgBox(message);
    // Clearing the edit state lets the close below go through Form_Unload instead of being
    // refused.
    editing_ = false;
    close();
}

void frmMain::closeEvent(QCloseEvent* e) {
    // Once a close has been accepted, or exit has begun, further close events pass without asking
    // or unloading again.
    if (closing_) {
        e->accept();
        return;
    }
    // A section being edited is refused first; then a drawing not saved is
    // asked about before anything closes.
    if ((!editing_ && !cad::DrawingWindow::askAboutUnsavedDrawings()) || !Form_Unload()) {
        e->ignore();
        return;
    }
    closing_ = true;
    e->accept();
    // The window deletes itself later, and projectClosed lets go of the shell's pointer and shows
    // the chooser.
    deleteLater();
    shell::projectClosed();
}

void frmMain::cmdClose_Click() { close(); }

void frmMain::mnuExit_Click() {
    // A drawing not saved is asked about before anything closes.
    if (!cad::DrawingWindow::askAboutUnsavedDrawings()) return;
    // Exit closes the project without Form_Unload. closing_ is set before the shutdown so that a
    // close event during it is accepted as it is.
    closeProject();
    closing_ = true;
    shell::exitProgram();
}

bool frmMain::eventFilter(QObject* watched, QEvent* e) {
    // The event is still passed on, so the line edit handles its own focus-out as usual.
    if (watched == txPName && e->type() == QEvent::FocusOut) txPName_LostFocus();
    return QMainWindow::eventFilter(watched, e);
}

void frmMain::showError(const QString& description) {
    // With ErrLoc 4 and the description X, the message reads OrvaneMain-4, X.
    ui::MsgBox("OrvaneMain-" + QString::number(ErrLoc) + ", " + description);
}

// --- name of work -------------------------------------------------------------------

void frmMain::txPName_LostFocus() {
    // Nothing is stored while no project is loaded, such as before Form_Load or after
    // closeProject.
    if (!loaded_) return;
    try {
        shell::storeNameOfWork(MdlRoad::RsDddd, txPName->text());
    } catch (const vb::Error& e) {
        showError(e.description());
    }
}

// --- settings frame -----------------------------------------------------------------

void frmMain::mnuSettings_Click() {
    // The settings frame takes the grid's place and the scale frame hides. settingsShown runs the
    // editor's own mnuSettings_Click, which the wiring connects to it.
    fraSet->setVisible(true);
    FMain->setVisible(false);
    gridPlace_->setVisible(false);
    cmdOK->setFocus();
    Q_EMIT settingsShown();
}

void frmMain::cmdOK_Click() {
    // Only the view is restored; the values stay in their boxes, where kmDigitText, roundText and
    // drawingScaleText read them.
    fraSet->setVisible(false);
    FMain->setVisible(true);
    gridPlace_->setVisible(true);
}

// --- menus ----------------------------------------------------------------------------

void frmMain::mnuInfo_Click() {
    frmInfo w(this);
    ui::dialogs().showModal(w);
}

void frmMain::mnuMerge_Click() {
    ui::FileDialogOptions options;
    options.title = "Merge Project";
    // A project file, or the database of another project's folder.
    options.filter = "Project Database (*.jq2;" + MdlRoad::kProjectFile + ")|*.jq2;" + MdlRoad::kProjectFile +
                     "|All Files (*.*)|*.*";
    options.initialFolder = shell::defaultRoadPath();
    const std::optional<QString> chosen = ui::dialogs().openFile(options);
    // Cancelling gives no value, and an empty choice is treated the same way.
    if (!chosen || chosen->isEmpty()) return;
    try {
        // Canonical paths make two spellings of the same file compare equal. A file that does not
        // exist gives an empty string, so the check is skipped when the open database's own path
        // cannot be resolved.
        const QString own = QFileInfo(MdlRoad::DbRoad.Path()).canonicalFilePath();
        if (!own.isEmpty() && QFileInfo(*chosen).canonicalFilePath() == own) {
            ui::MsgBox("The open project can not be merged into itself...");
            return;
        }
        // MrgPrj returns the number of chainages it added, and 0 gets its own message.
        const int added = MdlRoad::MrgPrj(*chosen);
        if (added == 0)
            ui::MsgBox("There is no new Chainage to merge...");
        else
            ui::MsgBox(QString::number(added) + " Chainages merged successfully..");
    } catch (const vb::Error& e) {
        showError(e.description());
    }
}

void frmMain::mnuBackup_Click() {
    try {
        QString folder;
        // folder is set inside the write, so the message below appears only after the backup was
        // made; a vb::Error from the write goes to showError instead.
        MdlRoad::WriteInFolder(
            [&] { folder = Backup::MakeBackup(MdlRoad::DbRoad, lblPath->text(), QDateTime::currentDateTime()); },
            QStringLiteral("the backup was not made there"), QStringLiteral("make the backup again"));
        ui::MsgBox("Backup is made in " + folder);
    } catch (const vb::Error& e) {
        showError(e.description());
    }
}

void frmMain::mnuPassword_Click() {
    frmPassword w(this);
    ui::dialogs().showModal(w);
}

void frmMain::mnuContents_Click() { frmHelp2::showContents(this); }

void frmMain::mnuTips_Click() {
    frmTip w(this);
    ui::dialogs().showModal(w);
}

void frmMain::mnuAbout_Click() {
    frmAbout w(this);
    ui::dialogs().showModal(w);
}

// --- MainState ------------------------------------------------------------------------

QString frmMain::projectFolder() const { return lblPath->text(); }

QString frmMain::nameOfWork() const { return txPName->text(); }

void frmMain::setNameOfWork(const QString& text, bool store) {
    txPName->setText(text);
    // When store is true, the text is also written through txPName_LostFocus, which stores it only
    // while a project is loaded.
    if (store) txPName_LostFocus();
}

QString frmMain::kmDigitText() const { return cboKmDgt->currentText(); }

void frmMain::setKmDigitText(const QString& text) {
    // The text is trimmed and must be one of the listed digits: " 3 " selects 3, while 5 leaves
    // the box unchanged.
    const int i = cboKmDgt->findText(vb::Trim(text));
    if (i >= 0) cboKmDgt->setCurrentIndex(i);
}

QString frmMain::roundText() const { return cboRound->currentText(); }

// The editor's chainage list is the one source of the entries and their order.
QStringList frmMain::chainages() const { return editor ? editor->list.items() : QStringList(); }

// This list is empty when there is no editor, as the chainages list is.
QStringList frmMain::selectedChainages() const { return editor ? editor->list.selectedTexts() : QStringList(); }

QString frmMain::drawingScaleText() const { return cboScale->currentText(); }

// The box is editable, so text that is not in the list is still taken.
void frmMain::setDrawingScaleText(const QString& text) { cboScale->setCurrentText(text); }

QString frmMain::quantityCaption(int index) const {
    // Indexes outside 0 to 2 give an empty string, and setQuantityCaption ignores them.
    return index >= 0 && index < 3 ? lblQ[size_t(index)]->text() : QString();
}

void frmMain::setQuantityCaption(int index, const QString& caption) {
    if (index >= 0 && index < 3) lblQ[size_t(index)]->setText(caption);
}

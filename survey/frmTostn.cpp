/*
 * The survey window builds its controls in code, fills its grids in Form_Load, and hands each
 * button to a survey helper that reads a point file, picks centre or cross lines in the open
 * drawing, builds sections or draws the survey. The grids grid[0] to grid[3] and gridT belong to
 * the window and are passed by reference, so they carry data from one step to the next: the
 * centre-line grid, filled from Mid or by "1. Get 3D Poly Line", feeds "2. Create & Transfer" and
 * "3. UpDate". Points read from a file stay in points_ for the rest of the opening. Each database
 * or drawing step catches vb::Error and shows its description, leaving the window open. After the
 * project's sections are replaced, sectionsChanged lets the main window know through hooks().
 */
#include "survey/frmTostn.h"

#include "core/AcadConct.h"
#include "platform/cad/Document.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "survey/CentreLine.h"
#include "survey/CentreLinePick.h"
#include "survey/CreateTransfer.h"
#include "survey/CrossLines.h"
#include "survey/PointFile.h"
#include "survey/SurveyDrawing.h"
#include "survey/SurveyGrids.h"
#include "survey/SurveyStore.h"
#include "survey/SurveyWindows.h"
#include "survey/Transfer.h"
#include "platform/widgets/WidgetEvents.h"
#include "platform/widgets/frmFront.h"

#include <QApplication>

#include <optional>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace survey;

namespace survey {

// The window is a local of this call, so it ends when the call returns. Form_Load lays out and
// fills the grids before the window is shown, and openSurvey is the caller that keeps this order.
void openSurvey(QWidget* parent, db::Database& db, MainState& main) {
    frmTostn w(db, main, parent);
    w.Form_Load();
    ui::dialogs().showModal(w);
}

} // namespace survey

namespace {

constexpr uint32_t kTeal = 0x00C0C000;        // the window
constexpr uint32_t kLightYellow = 0x00C0FFFF; // the drawing frame
// Shown when the file dialog leaves no usable name, either blank or a name starting with '*' or
// '.'.
const QString kNotValidFile = QStringLiteral("Not Valid File.Select File Again.");
// Label and pattern pairs separated by bars, offering .csv and .txt point files.
const QString kPointFileFilter = QStringLiteral("(*.csv)|*.csv|(*.txt)|*.txt");

// A pointSize of zero or less keeps the widget's own size, so bold(w) only sets the weight.
void bold(QWidget* w, double pointSize = 0) {
    QFont f = w->font();
    f.setBold(true);
    if (pointSize > 0) f.setPointSizeF(pointSize);
    w->setFont(f);
}

// Keeps the window shown and the progress window up while a long step runs.
class FrontShown {
public:
    // The progress window starts when the object is made and finishes in the destructor. A
    // vb::Error thrown inside the caller's try block therefore closes it before the caller's catch
    // shows the message.
    explicit FrontShown(QWidget* parent) : front_(parent) { front_.start(QString(), QString()); }
    ~FrontShown() { front_.finish(); }
    // The text goes to the progress window's chainage line.
    void step(const QString& text) { front_.showChainage(text); }

private:
    frmFront front_;
};

} // namespace

// Only the look and the controls are set up here. The grid layouts and the stored stations wait
// for Form_Load.
survey::frmTostn::frmTostn(db::Database& db, MainState& main, QWidget* parent) : QDialog(parent), db_(db), main_(main) {
    setObjectName(QStringLiteral("frmTostn"));
    setWindowTitle(QStringLiteral("Orvane Station"));
    // Keeps the close button and removes the maximise, minimise and help buttons.
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint));
    ui::setBackground(this, kTeal);
    buildControls();
    // The legacy size, wider where the controls need it.
    resize(ui::withinScreen(this, QSize(std::max(vb::twipsToPixels(13575), sizeHint().width()), vb::twipsToPixels(9165))));
}

survey::frmTostn::~frmTostn() = default;

// Every control is made with this window or one of its frames as its Qt parent, or is reparented
// by addTab, so the member pointers stay valid for the life of the window.
void survey::frmTostn::buildControls() {
    // On a screen too small for the window (a large text scale) it scrolls.
    auto* top = new QVBoxLayout(ui::scrolledBody(this));

    // The row of commands along the top.
    auto* bar = new QHBoxLayout;
    btnFlselect = ui::makeButton(this, "btnFlselect", QStringLiteral(" Select File"));
    bold(btnFlselect);
    lblFN = new QLabel(this);
    lblFN->setObjectName(QStringLiteral("lblFN"));
    lblFN->setFrameShape(QFrame::Box);
    lblFN->setMinimumWidth(vb::twipsToPixels(3000));
    // With an Ignored width policy a long path cannot widen the command row. The full path is
    // still readable in the tooltip that btnFlselect_Click sets.
    lblFN->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui::setBackground(lblFN, 0x00FFFFFF);
    cmdShowDwg = ui::makeButton(this, "cmdShowDwg", QStringLiteral("DWG"));
    cmdPlan = ui::makeButton(this, "cmdPlan", QStringLiteral("PLAN"));
    // The starting chainage typed here is read by cmdGetLine_Click as startChainage.
    txtStChn = ui::makeLineEdit(this, "txtStChn", QStringLiteral("00-000"),
                                {.widthTwips = 1100, .width = ui::Look::Width::AtMost});
    bar->addWidget(btnFlselect);
    // A stretch factor of 1 gives the spare width of the row to the file name.
    bar->addWidget(lblFN, 1);
    bar->addWidget(cmdShowDwg);
    bar->addWidget(cmdPlan);
    bar->addWidget(new QLabel(QStringLiteral("Starting Chainage(like 00-000):"), this));
    bar->addWidget(txtStChn);
    top->addLayout(bar);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    // Frame5 "Center Line".
    auto* Frame5 = new QGroupBox(QStringLiteral("Center Line"), this);
    {
        auto* l = new QGridLayout(Frame5);
        // Index 0 takes the centre line from a remark and index 1 takes it from the drawing.
        // optCen_Click shows cboRem or cmdGetLine to match.
        optCen[0] = ui::makeOption(Frame5, "optCen0", QStringLiteral("Remark Line"));
        optCen[1] = ui::makeOption(Frame5, "optCen1", QStringLiteral("Select Line from Drawing"), {.checked = true});
        cboRem = new QComboBox(Frame5);
        cboRem->setObjectName(QStringLiteral("cboRem"));
        cmdGetLine = ui::makeButton(Frame5, "cmdGetLine", QStringLiteral("1. Get 3D Poly Line"));
        // The box is editable, so a rounding step that is not in the list can be typed. Its text
        // goes to checkCentreLineSettings unchanged.
        cboChn = new QComboBox(Frame5);
        cboChn->setObjectName(QStringLiteral("cboChn"));
        cboChn->setEditable(true);
        cboChn->addItems({QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("10")});
        cboChn->setEditText(QStringLiteral("10"));
        txtMN = ui::makeLineEdit(Frame5, "txtMN", QStringLiteral("3"),
                                 {.widthTwips = 800, .width = ui::Look::Width::AtMost});
        l->addWidget(optCen[0], 0, 0);
        l->addWidget(optCen[1], 0, 1, 1, 3);
        l->addWidget(cboRem, 1, 0);
        l->addWidget(cmdGetLine, 1, 1, 1, 3);
        l->addWidget(new QLabel(QStringLiteral("Chainage Round :"), Frame5), 2, 0, Qt::AlignRight);
        l->addWidget(cboChn, 2, 1);
        l->addWidget(new QLabel(QStringLiteral("Min.Dist"), Frame5), 2, 2, Qt::AlignRight);
        l->addWidget(txtMN, 2, 3);
    }
    left->addWidget(Frame5);

    // SSTab1: the two routes to the project's sections.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Made without a parent. addTab below reparents it to SSTab1, and the same happens to fromCsv.
    auto* fromDrawing = new QWidget;
    {
        auto* l = new QHBoxLayout(fromDrawing);
        cmdCSect = ui::makeButton(fromDrawing, "cmdCSect", QStringLiteral("2. CSect"));
        cmdTrans = ui::makeButton(fromDrawing, "cmdTrans", QStringLiteral("3. UpDate"));
        // Both route buttons share one style: bold 12 point, at least 900 twips high, with a light
        // blue background.
        for (QPushButton* b : {cmdCSect, cmdTrans}) {
            bold(b, 12);
            b->setMinimumHeight(vb::twipsToPixels(900));
            b->setStyleSheet(QStringLiteral("background-color: rgb(192, 224, 255)"));
            l->addWidget(b);
        }
        l->setAlignment(Qt::AlignTop);
    }
    auto* fromCsv = new QWidget;
    {
        auto* l = new QVBoxLayout(fromCsv);
        auto* interval = new QHBoxLayout;
        interval->addWidget(new QLabel(QStringLiteral("Chainage Interval"), fromCsv));
        // The interval is passed as text, and checkCreateInputs judges it.
        txtChIn = ui::makeLineEdit(fromCsv, "txtChIn", QStringLiteral("25"),
                                   {.widthTwips = 800, .width = ui::Look::Width::AtMost});
        interval->addWidget(txtChIn);
        interval->addStretch(1);
        l->addLayout(interval);
        // This box is read by both cmdGetLine_Click and cmdCreate_Click as withZ.
        chkZ = new QCheckBox(QStringLiteral("Consider Z-Value for Distance"), fromCsv);
        chkZ->setObjectName(QStringLiteral("chkZ"));
        chkZ->setChecked(true);
        chkCenZ = new QCheckBox(QStringLiteral("Center According to LSection."), fromCsv);
        chkCenZ->setObjectName(QStringLiteral("chkCenZ"));
        l->addWidget(chkZ);
        l->addWidget(chkCenZ);

        // Offsets: Frame3 "Offset", Frame4 "Side" with the list buttons, and the list.
        auto* offsetRow = new QHBoxLayout;
        auto* Frame3 = new QGroupBox(QStringLiteral("Offset"), fromCsv);
        {
            auto* g = new QVBoxLayout(Frame3);
            // Distance is index 0 and Interval is index 1. txtNp, the count, is visible only while
            // Interval is chosen (see optOff_Click).
            optOff[0] = ui::makeOption(Frame3, "optOff0", QStringLiteral("Distance"));
            optOff[1] = ui::makeOption(Frame3, "optOff1", QStringLiteral("Interval"), {.checked = true});
            txtp = ui::makeLineEdit(Frame3, "txtp", QStringLiteral("2"),
                                    {.widthTwips = 800, .width = ui::Look::Width::AtMost});
            txtNp = ui::makeLineEdit(Frame3, "txtNp", QStringLiteral("3"),
                                     {.widthTwips = 800, .width = ui::Look::Width::AtMost});
            for (QWidget* w : std::initializer_list<QWidget*>{optOff[0], optOff[1], txtp, txtNp}) g->addWidget(w);
        }
        auto* Frame4 = new QGroupBox(QStringLiteral("Side"), fromCsv);
        {
            auto* g = new QGridLayout(Frame4);
            // btnAdd_Click takes Right from index 1 and Left from index 2. Anything else counts as
            // Both.
            optSd[0] = ui::makeOption(Frame4, "optSd0", QStringLiteral("Both"), {.checked = true});
            optSd[1] = ui::makeOption(Frame4, "optSd1", QStringLiteral("Right"));
            optSd[2] = ui::makeOption(Frame4, "optSd2", QStringLiteral("Left"));
            btnAdd = ui::makeButton(Frame4, "btnAdd", QStringLiteral(">>"));
            cmdDel = ui::makeButton(Frame4, "cmdDel", QStringLiteral("<<"));
            cmdCL = ui::makeButton(Frame4, "cmdCL", QStringLiteral("Clear List"));
            for (int i = 0; i < 3; ++i) g->addWidget(optSd[size_t(i)], i, 0);
            g->addWidget(btnAdd, 0, 1);
            g->addWidget(cmdDel, 1, 1);
            g->addWidget(cmdCL, 2, 1);
        }
        // The list only mirrors offsets.entries(). showOffsets rebuilds it after every change, so
        // nothing is edited in it directly.
        lst7 = new QListWidget(fromCsv);
        lst7->setObjectName(QStringLiteral("lst7"));
        lst7->setMinimumWidth(vb::twipsToPixels(1400));
        lst7->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        offsetRow->addWidget(Frame3);
        offsetRow->addWidget(Frame4);
        offsetRow->addWidget(lst7, 1);
        l->addLayout(offsetRow, 1);

        // Frame2 "Type" and Frame1 "List Count".
        auto* typeRow = new QHBoxLayout;
        auto* Frame2 = new QGroupBox(QStringLiteral("Type"), fromCsv);
        {
            auto* g = new QVBoxLayout(Frame2);
            // Only optType[2] is read, and it sets includeCentrePoints in cmdCreate_Click.
            optType[1] = ui::makeOption(Frame2, "optType1", QStringLiteral("Middle Points"), {.checked = true});
            optType[2] = ui::makeOption(Frame2, "optType2", QStringLiteral("M. P. Including Center Points"));
            g->addWidget(optType[1]);
            g->addWidget(optType[2]);
        }
        auto* Frame1 = new QGroupBox(QStringLiteral("List Count"), fromCsv);
        {
            auto* g = new QGridLayout(Frame1);
            // Five least counts, laid out three to a row, with "0.001" (i == 3) checked. Filedata
            // turns the checked option's text into LstCnt, and that value later rounds the levels
            // written to the sections grid.
            static const char* const kCounts[5] = {"1", "0.1", "0.01", "0.001", "0.005"};
            for (int i = 0; i < 5; ++i) {
                optLC[size_t(i)] = ui::makeOption(Frame1, QStringLiteral("optLC%1").arg(i),
                                                  QString::fromLatin1(kCounts[i]), {.checked = i == 3});
                g->addWidget(optLC[size_t(i)], i / 3, i % 3);
            }
        }
        typeRow->addWidget(Frame2);
        typeRow->addWidget(Frame1);
        l->addLayout(typeRow);

        // A doubled ampersand puts a literal '&' in a Qt button label instead of marking a
        // shortcut key.
        cmdCreate = ui::makeButton(fromCsv, "cmdCreate", QStringLiteral("2. Create && Transfer"));
        bold(cmdCreate, 11);
        cmdCreate->setMinimumHeight(vb::twipsToPixels(600));
        l->addWidget(cmdCreate);
        // Hidden except while Filedata reads a file, when it shows "Please Wait..." and then the
        // line count.
        lbll = new QLabel(QStringLiteral("Please Wait..."), fromCsv);
        lbll->setObjectName(QStringLiteral("lbll"));
        bold(lbll, 16);
        lbll->setVisible(false);
        l->addWidget(lbll);
    }
    SSTab1->addTab(fromDrawing, QStringLiteral("From Drawing/DXF"));
    SSTab1->addTab(fromCsv, QStringLiteral("From .CSV file"));
    left->addWidget(SSTab1, 1);
    body->addLayout(left);

    // The grids, with the drawing frame over them when it is shown.
    auto* right = new QGridLayout;
    sst = new QTabWidget(this);
    sst->setObjectName(QStringLiteral("sst"));
    // grid[0] to grid[2] get a tab each, in this order. grid[3] and gridT have no view here.
    static const char* const kTabs[3] = {"File Data", "Center Line", "Field Book"};
    for (int i = 0; i < 3; ++i) {
        MSFG[size_t(i)] = new ui::GridView(grid[size_t(i)], sst);
        MSFG[size_t(i)]->setObjectName(QStringLiteral("MSFG%1").arg(i));
        // i is captured by value, so each view reports the index of its own grid.
        MSFG[size_t(i)]->onDblClick = [this, i] { MSFG_DblClick(i); };
        MSFG[size_t(i)]->onKeyDown = [this, i](int& keyCode, int shift) { MSFG_KeyDown(i, keyCode, shift); };
        MSFG[size_t(i)]->passesEscape = [] { return true; };
        sst->addTab(MSFG[size_t(i)], QString::fromLatin1(kTabs[i]));
    }
    // Room for every column of the centre-line grid.
    sst->setMinimumWidth(ui::GridView::twipsToColumnPixels(7580) + 40);
    right->addWidget(sst, 0, 0);

    fraDWG = new QGroupBox(QStringLiteral("Create Drawing"), this);
    fraDWG->setObjectName(QStringLiteral("fraDWG"));
    ui::setBackground(fraDWG, kLightYellow);
    {
        auto* l = new QGridLayout(fraDWG);
        auto* modes = new QWidget(fraDWG);
        auto* m = new QVBoxLayout(modes);
        m->setContentsMargins(0, 0, 0, 0);
        optLayer[0] = ui::makeOption(modes, "optLayer0", QStringLiteral("Standard 6 Layers"), {.checked = true});
        optLayer[1] = ui::makeOption(modes, "optLayer1", QStringLiteral("Different Layers"));
        m->addWidget(optLayer[0]);
        m->addWidget(optLayer[1]);
        l->addWidget(modes, 0, 0, 1, 2);
        static const char* const kLayers[6] = {"Points", "SNo", "Rem", "Elev", "CenLine", "CrossLines"};
        for (int k = 0; k < 6; ++k) {
            // Every box is first made under the name "txtLayer" and renamed with its index on the
            // next line. cmdDWG_Click copies the boxes into settings.layers by index.
            txtLayer[size_t(k)] = ui::makeLineEdit(fraDWG, "txtLayer", QString::fromLatin1(kLayers[k]),
                                                   {.widthTwips = 1600, .width = ui::Look::Width::AtMost});
            txtLayer[size_t(k)]->setObjectName(QStringLiteral("txtLayer%1").arg(k));
            l->addWidget(txtLayer[size_t(k)], 1 + k, 0, 1, 2);
        }
        cmdDWG = ui::makeButton(fraDWG, "cmdDWG", QStringLiteral("Create DWG"));
        cmdCancel = ui::makeButton(fraDWG, "cmdCancel", QStringLiteral("Cancel"));
        l->addWidget(cmdDWG, 7, 0);
        l->addWidget(cmdCancel, 7, 1);
        l->addWidget(new QLabel(QStringLiteral("Center Line Remark"), fraDWG), 8, 0);
        cboCenter = new QComboBox(fraDWG);
        cboCenter->setObjectName(QStringLiteral("cboCenter"));
        cboCenter->setEditable(true);
        // NoInsert keeps typed text out of the list. The "C" starting text lasts until
        // fillRemarkLists blanks it.
        cboCenter->setInsertPolicy(QComboBox::NoInsert);
        cboCenter->setEditText(QStringLiteral("C"));
        l->addWidget(cboCenter, 8, 1);
        chkCross = new QCheckBox(QStringLiteral("Possible CrossSection"), fraDWG);
        chkCross->setObjectName(QStringLiteral("chkCross"));
        l->addWidget(chkCross, 9, 0, 1, 2);
        l->addWidget(new QLabel(QStringLiteral("Max. Distance:"), fraDWG), 10, 0);
        txtMx = ui::makeLineEdit(fraDWG, "txtMx", QStringLiteral("10"),
                                 {.widthTwips = 800, .width = ui::Look::Width::AtMost});
        l->addWidget(txtMx, 10, 1);
        auto* pickLabel = new QLabel(
            QStringLiteral("Select Remarks from LIST (which Remark points are tobe consider for Create Cross-Section) >>"),
            fraDWG);
        pickLabel->setWordWrap(true);
        l->addWidget(pickLabel, 0, 2, 2, 1);
        // cmdShowDwg_Click fills this with checkable remark codes. The ticked ones become
        // settings.tickedCodes when the drawing is made.
        lstLayers = new QListWidget(fraDWG);
        lstLayers->setObjectName(QStringLiteral("lstLayers"));
        l->addWidget(lstLayers, 2, 2, 9, 1);
        l->setColumnStretch(2, 1);
        l->setRowStretch(11, 1);
    }
    // The drawing frame starts hidden, and cmdShowDwg_Click or cmdCancel_Click toggles it.
    fraDWG->setVisible(false);
    // Same cell as sst, so while the frame is shown it lies over the grids. cmdShowDwg_Click
    // raises it above them.
    right->addWidget(fraDWG, 0, 0);
    body->addLayout(right, 1);
    top->addLayout(body, 1);

    // Only the F9 export drives this bar.
    pbr = ui::makeProgressBar(this, "pbr");
    top->addWidget(pbr);

    // Events.
    connect(btnFlselect, &QPushButton::clicked, this, [this] { btnFlselect_Click(); });
    connect(cmdShowDwg, &QPushButton::clicked, this, [this] { cmdShowDwg_Click(); });
    connect(cmdPlan, &QPushButton::clicked, this, [this] { cmdPlan_Click(); });
    // Each option passes its own index, which optCen_Click uses to choose what to show.
    for (int i = 0; i < 2; ++i) connect(optCen[size_t(i)], &QRadioButton::clicked, this, [this, i] { optCen_Click(i); });
    connect(cmdGetLine, &QPushButton::clicked, this, [this] { cmdGetLine_Click(); });
    connect(cmdCSect, &QPushButton::clicked, this, [this] { cmdCSect_Click(); });
    connect(cmdTrans, &QPushButton::clicked, this, [this] { cmdTrans_Click(); });
    for (int i = 0; i < 2; ++i) connect(optOff[size_t(i)], &QRadioButton::clicked, this, [this, i] { optOff_Click(i); });
    // Every edit of the count re-counts the offsets. The list is redrawn only when recount reports
    // a change.
    connect(txtNp, &QLineEdit::textChanged, this, [this] { txtNp_Change(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdCL, &QPushButton::clicked, this, [this] { cmdCL_Click(); });
    connect(lst7, &QListWidget::itemDoubleClicked, this, [this] { lst7_DblClick(); });
    // keyCode is passed by reference through WidgetEvents to lst7_KeyDown.
    ui::WidgetEvents::on(lst7)->keyDown = [this](int& keyCode, int shift) { lst7_KeyDown(keyCode, shift); };
    connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(cmdDWG, &QPushButton::clicked, this, [this] { cmdDWG_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void survey::frmTostn::keyPressEvent(QKeyEvent* e) {
    // Esc presses "Cancel" while the drawing frame is shown; otherwise it
    // closes the window, which has no button of its own for that.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && fraDWG->isVisibleTo(this)) {
        cmdCancel_Click();
        e->accept();
        return;
    }
    // Other keys, and Esc while the frame is hidden, get QDialog's own handling, in which Esc
    // rejects and closes the dialog.
    QDialog::keyPressEvent(e);
}

// ---- load, cell mark, F9 ------------------------------------------------------------------------

void survey::frmTostn::Form_Load() {
    // grid[3] and gridT are laid out too, because cmdShowDwg_Click and drawSurvey write them
    // without any view.
    layoutGrid(grid[0], SurveyGrid::Points);
    layoutGrid(grid[1], SurveyGrid::CentreLine);
    layoutGrid(grid[2], SurveyGrid::Sections);
    layoutGrid(grid[3], SurveyGrid::RemarkPoints);
    layoutGrid(gridT, SurveyGrid::Candidates);
    // The window opens on the Centre Line grid and the From Drawing route.
    sst->setCurrentIndex(TabCentreLine);
    SSTab1->setCurrentIndex(TabFromDrawing);
    // setChecked does not emit clicked, so optCen_Click is called directly to show cmdGetLine and
    // hide cboRem.
    optCen[1]->setChecked(true);
    optCen_Click(1);
    try {
        // A false result from fillCentreGridFromMid shows kNoStations, and a database failure
        // shows its description. The window opens in either case.
        if (!fillCentreGridFromMid(grid[1], readStations(db_))) ui::MsgBox(kNoStations);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// Double-clicking toggles the mark on the current cell of the grid that belongs to this view.
void survey::frmTostn::MSFG_DblClick(int index) {
    ui::GridModel& g = grid[size_t(index)];
    toggleCellMark(g, g.row(), g.col());
}

void survey::frmTostn::MSFG_KeyDown(int, int& keyCode, int) {
    // Only F9 is handled here. Other keys pass through with keyCode unchanged.
    if (keyCode != ui::key::F9) return;
    // While a grid is written it is hidden and the progress bar shows how far
    // the writing is; each is as it was again afterwards, also after a failure.
    QWidget* const focused = QApplication::focusWidget();
    const auto restoreFocus = [focused] {
        if (focused && focused->isVisible()) focused->setFocus();
    };
    std::optional<ui::ProgressScope> writing;   // the grid being written
    ExportProgress progress;
    // g indexes MSFG, so the number exportGrids passes must be the index of the view that shows
    // the grid it writes.
    progress.begin = [this, &writing](int g) {
        writing.emplace(pbr, std::initializer_list<QWidget*>{MSFG[size_t(g)]});
    };
    progress.step = ui::barProgress(pbr);
    progress.end = [&writing](int) { writing.reset(); };
    try {
        // Both the centre-line and field-book grids are exported to the project folder. The
        // returned text is shown only after the grids are back.
        const QString message = exportGrids(main_.projectFolder(), grid[1], grid[2], progress);
        // The scope is closed before focus is restored, so the grid is visible again and the
        // isVisible test can pass.
        writing.reset();
        restoreFocus();
        ui::MsgBox(message);
    } catch (const vb::Error& e) {
        writing.reset();
        restoreFocus();
        ui::MsgBox(e.description());
    }
}

// ---- point file ---------------------------------------------------------------------------------

void survey::frmTostn::btnFlselect_Click() {
    // The dialog opens in the project folder with the name chosen last time.
    ui::FileDialogOptions o;
    o.filter = kPointFileFilter;
    o.initialFolder = main_.projectFolder();
    o.fileName = dialogFile_;
    // A cancelled dialog keeps the name it held before.
    if (const std::optional<QString> chosen = ui::dialogs().openFile(o)) dialogFile_ = *chosen;
    // The count box is shown whatever the dialog returned.
    txtNp->setVisible(true);
    // A name starting with '*' or '.' counts as no file. FlName is cleared and lblFN keeps its old
    // text.
    if (dialogFile_.startsWith(u'*') || dialogFile_.startsWith(u'.')) {
        FlName.clear();
    } else {
        FlName = dialogFile_;
        lblFN->setText(FlName);
        lblFN->setToolTip(FlName);
    }
    // The creation controls are enabled once Filedata returns, whatever it read.
    if (!FlName.trimmed().isEmpty()) {
        Filedata();
        for (QWidget* w : std::initializer_list<QWidget*>{cmdCreate, btnAdd, txtChIn, txtNp, cboRem}) w->setEnabled(true);
    } else {
        ui::MsgBox(kNotValidFile);
    }
    // The File Data tab is shown in every case.
    sst->setCurrentIndex(TabFileData);
}

void survey::frmTostn::Filedata() {
    try {
        // When no file exists at the name, the remark lists are refilled from the stored points.
        // points_ and grid[0] stay as they were.
        if (!QFileInfo::exists(FlName)) {
            // Nothing to read: the lists show what Orgn still holds.
            fillRemarkLists(storedRemarks(db_));
            return;
        }
        // The checked option's text sets LstCnt, so "0.001" gives 0.001f. If no option is checked,
        // LstCnt keeps its old value.
        for (QRadioButton* o : optLC)
            if (o->isChecked()) LstCnt = float(vb::Val(o->text()));
        lbll->setText(QStringLiteral("Please Wait..."));
        lbll->setVisible(true);
        // Repainting now makes the label show before the read, because the read blocks the event
        // loop until it returns.
        lbll->repaint();
        PointFile file = readPointFile(FlName);
        lbll->setText(QString::number(file.lineCount));
        // A file that fails its checks stores nothing. points_, grid[0] and the lists keep the
        // previous file's rows.
        if (!file.ok()) {
            lbll->setVisible(false);
            ui::MsgBox(file.message());
            return;
        }
        // The points are stored before they are kept. If replacePoints throws, points_ and grid[0]
        // still match the unchanged Orgn.
        replacePoints(db_, file.points);
        // The points are moved, not copied, because file is not used after this.
        points_ = std::move(file.points);
        fillPointGrid(grid[0], points_);
        fillRemarkLists(remarkList(points_));
    } catch (const vb::Error& e) {
        lbll->setVisible(false);
        ui::MsgBox(e.description());
        return;
    }
    // The label is hidden on success here, and in the catch on failure.
    lbll->setVisible(false);
}

// Both boxes get the same list with nothing selected. The editable cboCenter is also blanked, so
// no remark counts as chosen until the user picks one.
void survey::frmTostn::fillRemarkLists(const QStringList& remarks) {
    for (QComboBox* c : {cboRem, cboCenter}) {
        c->clear();
        c->addItems(remarks);
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(QString());
    }
}

// ---- centre line --------------------------------------------------------------------------------

void survey::frmTostn::optCen_Click(int index) {
    // The two controls take turns: the remark list for index 0 and the pick button for index 1.
    cboRem->setVisible(index == 0);
    cmdGetLine->setVisible(index == 1);
}

void survey::frmTostn::cmdGetLine_Click() {
    // The settings are copied as typed. checkCentreLineSettings returns refusal text, or an empty
    // string when they can be used.
    CentreLineSettings settings;
    settings.startChainage = txtStChn->text();
    settings.withZ = chkZ->isChecked();
    settings.roundStep = cboChn->currentText();
    settings.minDistance = txtMN->text();
    const QString refusal = checkCentreLineSettings(settings);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    // Without a current drawing the click ends here, with no message from this method.
    if (!AcadConctCurrent()) return;
    CentreLinePick pick;
    try {
        // The drawing the line is picked in is kept as the project's survey drawing.
        AcadDoc->SaveAs(files::join(main_.projectFolder(), QStringLiteral("TotStn.dxf")));
        pick = pickCentreLine(*AcadDoc, settings, grid[1]);
        // Mid is replaced only when the pick was taken. pickCentreLine has already written
        // grid[1], and its message is shown in either case.
        if (pick.taken) replaceStations(db_, pick.Mid);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    ui::MsgBox(pick.message);
}

// ---- offset list --------------------------------------------------------------------------------

void survey::frmTostn::showOffsets() {
    // The list is rebuilt from offsets, so any selection in lst7 is lost.
    lst7->clear();
    lst7->addItems(offsets.entries());
}

// The mode and side come from the option buttons. Both is used when neither Right nor Left is
// checked.
void survey::frmTostn::btnAdd_Click() {
    const OffsetMode mode = optOff[0]->isChecked() ? OffsetMode::Distance : OffsetMode::Interval;
    const OffsetSide side = optSd[1]->isChecked()   ? OffsetSide::Right
                            : optSd[2]->isChecked() ? OffsetSide::Left
                                                    : OffsetSide::Both;
    const OffsetList::AddOutcome out = offsets.add(txtp->text(), txtNp->text(), mode, side);
    // The list is redrawn before any message, so it shows the list as it stands even when the add
    // was refused.
    showOffsets();
    if (!out.message.isEmpty()) {
        ui::MsgBox(out.message);
        return;
    }
    // When add asks for it, the value box is emptied and focused, ready for the next offset.
    if (out.clearValue) {
        txtp->clear();
        txtp->setFocus();
    }
}

void survey::frmTostn::cmdDel_Click() {
    offsets.removeAt(lst7->currentRow());
    showOffsets();
}

void survey::frmTostn::cmdCL_Click() {
    offsets.clear();
    showOffsets();
}

// A double-click with no current row does nothing. When one entry or none is left, the count box
// is shown again.
void survey::frmTostn::lst7_DblClick() {
    const int row = lst7->currentRow();
    if (row < 0) return;
    offsets.removeAt(row);
    showOffsets();
    if (offsets.count() <= 1) txtNp->setVisible(true);
}

// Only the Delete key removes an entry. keyCode is left unchanged.
void survey::frmTostn::lst7_KeyDown(int& keyCode, int) {
    if (keyCode != ui::key::Delete) return;
    offsets.removeAt(lst7->currentRow());
    showOffsets();
}

// The count box is visible only for Interval, index 1.
void survey::frmTostn::optOff_Click(int index) { txtNp->setVisible(index == 1); }

// recount returns true when the entries changed, and only then is the list redrawn.
void survey::frmTostn::txtNp_Change() {
    if (offsets.recount(txtNp->text())) showOffsets();
}

// ---- Create & Transfer --------------------------------------------------------------------------

void survey::frmTostn::cmdCreate_Click() {
    // The run works on copies of the window's values, apart from centreGrid, which points to
    // grid[1] for the length of the call.
    CreateInputs in;
    // Empty until a point file was read in this opening.
    in.points = points_;
    in.source = optCen[0]->isChecked() ? CentreSource::Remark : CentreSource::Grid;
    in.remark = cboRem->currentText();
    in.remarkChosen = cboRem->currentIndex() >= 0;
    in.centreGrid = &grid[1];
    in.projectFolder = main_.projectFolder();
    in.intervalText = txtChIn->text();
    in.withZ = chkZ->isChecked();
    in.includeCentrePoints = optType[2]->isChecked();
    in.offsets = offsets.parsed();

    // When the check gives a message, createAndTransfer is skipped and out goes straight to the
    // done test below.
    CreateOutcome out = checkCreateInputs(in);
    if (out.message.isEmpty()) {
        try {
            // front sits inside the try block, so the progress window has closed before the catch
            // shows the error.
            FrontShown front(this);
            front.step(QStringLiteral("Sections..."));
            out = createAndTransfer(in);
        } catch (const vb::Error& e) {
            ui::MsgBox(e.description());
            return;
        }
    }
    // A refused or failed run shows its message. focusRemark moves focus to cboRem so a remark can
    // be chosen.
    if (!out.done) {
        ui::MsgBox(out.message);
        if (out.focusRemark) cboRem->setFocus();
        return;
    }
    // The question comes after the run, so answering No drops the run's rows and leaves the
    // database and grids untouched.
    if (ui::MsgBox(kReplaceQuestion, ui::Buttons::YesNo) != ui::Answer::Yes) return;
    try {
        FrontShown front(this);
        front.step(QStringLiteral("Storing..."));
        storeCreateOutcome(db_, out);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    // grid[1] is refilled only for the remark route. On the drawing route it already holds the
    // line the run used.
    if (in.source == CentreSource::Remark) fillCentreGridFromPoints(grid[1], out.Cen);
    // Levels are rounded with LstCnt as Filedata last set it.
    fillSectionsGrid(grid[2], out.Offset, LstCnt);
    // The main window is told before the final message is shown.
    sectionsChanged();
    ui::MsgBox(out.message);
}

void survey::frmTostn::sectionsChanged() {
    // While the hook is unset, nothing is told.
    if (hooks().sectionsReplaced) hooks().sectionsReplaced();
}

// ---- cross lines and the update from the grids --------------------------------------------------

void survey::frmTostn::cmdCSect_Click() {
    // The cross lines are matched against the stations stored in Mid, not against grid[1].
    // pickCrossLines writes grid[2].
    if (!AcadConctCurrent()) return;
    CrossLineReport report;
    try {
        report = pickCrossLines(*AcadDoc, readStations(db_), grid[2]);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    ui::MsgBox(report.message());
}

void survey::frmTostn::cmdTrans_Click() {
    GridRowsReport report;
    // The rows are built from the grids as they stand before anything is asked, and report
    // collects the counts for the closing message.
    const ProjectRows rows = rowsFromGrids(grid[1], grid[2], &report);
    // Replacing every section by nothing would only empty the project.
    if (rows.LSect.empty() && rows.CSect.empty()) {
        // An apex is added only with a centre-line row, which also gives a section, so Plan is
        // empty here too.
        ui::MsgBox(kNothingToUpdate);
        return;
    }
    if (ui::MsgBox(kReplaceQuestion, ui::Buttons::YesNo) != ui::Answer::Yes) return;
    try {
        // Nothing is replaced unless the answer is Yes. A failure leaves the stored rows as they
        // were.
        replaceProjectRows(db_, rows);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    sectionsChanged();
    ui::MsgBox(gridRowsMessage(report));
}

// ---- drawings -----------------------------------------------------------------------------------

void survey::frmTostn::cmdShowDwg_Click() {
    // The click toggles the frame. Showing it also refreshes the remark points grid from the
    // database for cboRem's remark, if one is chosen.
    if (!fraDWG->isHidden()) {
        fraDWG->setVisible(false);
    } else {
        fraDWG->setVisible(true);
        fraDWG->raise();
        const QString remark = cboRem->currentText();
        if (!remark.isEmpty()) {
            try {
                // A false result shows kNoRemarkPointsYet. The frame stays shown either way.
                if (!fillRemarkPointsGrid(grid[3], storedRemarkPoints(db_, remark))) ui::MsgBox(kNoRemarkPointsYet);
            } catch (const vb::Error& e) {
                ui::MsgBox(e.description());
                return;
            }
        }
    }
    // lstLayers is rebuilt from cboRem's items on every click, whether the frame is shown or
    // hidden, so earlier ticks are cleared.
    QStringList remarks;
    for (int i = 0; i < cboRem->count(); ++i) remarks << cboRem->itemText(i);
    lstLayers->clear();
    for (const QString& code : remarkCodes(remarks)) {
        auto* item = new QListWidgetItem(code, lstLayers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void survey::frmTostn::cmdCancel_Click() { fraDWG->setVisible(false); }

// checkSurveyDrawing is told whether a file name is shown in lblFN and is given grid[0]. Text it
// returns stops the drawing.
void survey::frmTostn::cmdDWG_Click() {
    const QString refusal = checkSurveyDrawing(!lblFN->text().isEmpty(), grid[0]);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    if (!AcadConctCurrent()) return;
    SurveyDrawingSettings settings;
    // settings.layers is filled from the layer boxes by index, up to its own size.
    for (size_t k = 0; k < settings.layers.size(); ++k) settings.layers[k] = txtLayer[k]->text();
    settings.differentLayers = optLayer[1]->isChecked();
    settings.centreRemark = cboCenter->currentText();
    settings.lineRemark = cboRem->currentText();
    for (int i = 0; i < lstLayers->count(); ++i)
        if (lstLayers->item(i)->checkState() == Qt::Checked) settings.tickedCodes << lstLayers->item(i)->text();
    // DifLyr keeps the layer mode of the last drawing request.
    DifLyr = settings.differentLayers;
    SurveyDrawingOutcome out;
    try {
        out = drawSurvey(*AcadDoc, true, grid[0], settings, gridT);
        // The drawing is regenerated once drawSurvey returns, inside the same try block.
        AcadDoc->Regen(0);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    // The boxes keep the names the drawing used.
    for (size_t k = 0; k < settings.layers.size(); ++k) txtLayer[k]->setText(settings.layers[k]);
    // The frame is hidden only after a successful drawing. After a failure it stays open with its
    // settings.
    fraDWG->setVisible(false);
    ui::MsgBox(out.message);
}

void survey::frmTostn::cmdPlan_Click() {
    // The plan is drawn from grid[1]. A failure's description takes the place of the message, and
    // an empty message shows no box.
    if (!AcadConctCurrent()) return;
    QString message;
    try {
        message = drawSurveyPlan(*AcadDoc, grid[1]);
        AcadDoc->Regen(0);
    } catch (const vb::Error& e) {
        message = e.description();
    }
    if (!message.isEmpty()) ui::MsgBox(message);
}

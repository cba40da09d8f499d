/*
 * Builds the "Designs..." reference window: a superelevation group with V and R boxes and a
 * read-only e box, beside two grids filled by setUpDesignSpeedTable and setUpMinimumRadiusTable.
 * Calculate writes superelevation(V, R, true) into e, while leaving V or R writes
 * superelevation(V, R, false). Clicking the speed grid copies its current cell into V. F12 in
 * either grid steps that grid's font size, and Esc in the grids or boxes reaches the window.
 * openDesignTables shows the window modal on the stack, or modeless on the heap, deleted when it
 * closes.
 */
#include "plan/frmDesign.h"

#include "core/clsOrvaneG2.h"
#include "plan/DesignTables.h"
#include "plan/PlanWindows.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/WidgetEvents.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plan {

namespace {

// Finds each column's widest text in the grid's own font and adds 8 px of padding. The width only
// ever grows: a column already wider than its texts keeps its width.
void widenToTexts(ui::GridView& view) {
    ui::GridModel& g = view.model();
    const QFontMetrics fm(view.gridFont());
    for (int c = 0; c < g.cols(); ++c) {
        int widest = 0;
        for (int r = 0; r < g.rows(); ++r) {
            const ui::GridModel::Span s = g.spanAt(r, c);
            // A cell under a span covering several columns is skipped, because its text would
            // wrongly widen just this one column.
            if (s.col0 != s.col1) continue;   // a head over merged columns
            widest = std::max(widest, fm.horizontalAdvance(g.text(r, c)));
        }
        // Example: a widest text of 92 px becomes 100 px, which is then converted to twips for
        // comparison with colWidth.
        const int twips = vb::pixelsToTwips(widest + 8);
        if (twips > g.colWidth(c)) g.setColWidth(c, twips);
    }
}

} // namespace

frmDesign::frmDesign(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDesign"));
    setWindowTitle(QStringLiteral("Designs..."));
    auto* root = new QHBoxLayout(this);

    fSupElev = new QGroupBox(QStringLiteral("Superelevation"), this);
    auto* f = new QVBoxLayout(fSupElev);
    auto* formula = new QHBoxLayout;
    formula->addWidget(new QLabel(QStringLiteral("e ="), fSupElev));
    auto* fraction = new QVBoxLayout;
    auto* numerator = new QLabel(QString::fromUtf8("V\u00b2"), fSupElev);
    numerator->setAlignment(Qt::AlignCenter);
    auto* line = new QFrame(fSupElev);
    line->setFrameShape(QFrame::HLine);
    auto* denominator = new QLabel(QStringLiteral("225xR"), fSupElev);
    denominator->setAlignment(Qt::AlignCenter);
    fraction->addWidget(numerator);
    fraction->addWidget(line);
    fraction->addWidget(denominator);
    formula->addLayout(fraction);
    formula->addStretch(1);
    f->addLayout(formula);
    auto* entries = new QGridLayout;
    txtV = new QLineEdit(fSupElev);
    txtR = new QLineEdit(fSupElev);
    txte = new QLineEdit(fSupElev);
    txte->setReadOnly(true);
    entries->addWidget(new QLabel(QStringLiteral("V ="), fSupElev), 0, 0);
    entries->addWidget(txtV, 0, 1);
    entries->addWidget(new QLabel(QStringLiteral("R ="), fSupElev), 1, 0);
    entries->addWidget(txtR, 1, 1);
    entries->addWidget(new QLabel(QStringLiteral("e ="), fSupElev), 2, 0);
    entries->addWidget(txte, 2, 1);
    f->addLayout(entries);
    cmdCal = ui::makeButton(fSupElev, "cmdCal", QStringLiteral("&Calculate"));
    f->addWidget(cmdCal);
    // These four lines are fixed captions and are not linked to the e box.
    for (const char* limit : {"Maximum permissible Superelevation", "For expressways        :    4%",
                              "Plain/rolling terrain     :     7%", "Hill roads not affected by snow   :    10%"})
        f->addWidget(new QLabel(QString::fromLatin1(limit), fSupElev));
    f->addStretch(1);
    root->addWidget(fSupElev);

    auto* tables = new QVBoxLayout;
    tables->addWidget(new QLabel(QStringLiteral("Design speeds km/h"), this));
    MSFG = new ui::GridView(speeds_, this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    tables->addWidget(MSFG, 1);
    tables->addWidget(new QLabel(QStringLiteral("Minimum Radius of Horizontal curves(in Metre)"), this));
    MSFG1 = new ui::GridView(radii_, this);
    MSFG1->setObjectName(QStringLiteral("MSFG1"));
    tables->addWidget(MSFG1, 1);
    root->addLayout(tables, 1);

    connect(cmdCal, &QPushButton::clicked, this, [this] { cmdCal_Click(); });
    auto* v = ui::WidgetEvents::on(txtV);
    // The number filters let Esc through to the window.
    v->keyPress = [this](int& k) {
        // The key code is replaced by what G2().tXtN returns for that key and the box's current
        // text.
        if (k != ui::key::Escape) k = G2().tXtN(k, txtV->text());
    };
    v->lostFocus = [this] { txtV_LostFocus(); };
    auto* r = ui::WidgetEvents::on(txtR);
    r->keyPress = [this](int& k) {
        if (k != ui::key::Escape) k = G2().tXtN(k, txtR->text());
    };
    r->lostFocus = [this] { txtR_LostFocus(); };
    MSFG->onClick = [this] { MSFG_Click(); };
    MSFG->onKeyDown = [this](int& k, int) {
        // Each grid steps only its own model's font size, so the two grids can differ.
        if (k == ui::key::F12) ui::stepFontSize(speeds_);
    };
    MSFG1->onKeyDown = [this](int& k, int) {
        if (k == ui::key::F12) ui::stepFontSize(radii_);
    };
    // Esc is handed on from both grids, so it can close the window from inside a table.
    for (ui::GridView* g : {MSFG, MSFG1}) g->passesEscape = [] { return true; };
    // Runs after the grids exist and their events are connected, because it fills and widens their
    // models.
    Form_Load();
    // Sizing comes after Form_Load so that the minimum size hint includes the widened columns.
    resize(minimumSizeHint().width() + 80, 520);
}

frmDesign::~frmDesign() = default;

void frmDesign::Form_Load() {
    try {
        // If the first table throws, the second table is not set up and no column is widened. The
        // error is shown as a message and the window still opens.
        setUpDesignSpeedTable(speeds_);
        setUpMinimumRadiusTable(radii_);
        // The tables' widths were made for a narrower font: widen a column
        // whose texts would be cut.
        widenToTexts(*MSFG);
        widenToTexts(*MSFG1);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void frmDesign::cmdCal_Click() { txte->setText(superelevation(txtV->text(), txtR->text(), true)); }
// Leaving V shows the ratio form, whereas Calculate shows percent.
void frmDesign::txtV_LostFocus() { txte->setText(superelevation(txtV->text(), txtR->text(), false)); }
// Leaving R recomputes e in the same way as leaving V.
void frmDesign::txtR_LostFocus() { txtV_LostFocus(); }

void frmDesign::MSFG_Click() {
    // The current cell is the one clicked when it lies outside the fixed row and columns.
    txtV->setText(speeds_.text());
}

void openDesignTables(QWidget* parent, bool modal) {
    // Modal: the window lives on the stack and is destroyed on return. Modeless: Qt deletes it
    // when it closes, and the parent also owns it.
    if (modal) {
        frmDesign w(parent);
        ui::dialogs().showModal(w);
        return;
    }
    auto* w = new frmDesign(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ui::dialogs().showModeless(*w);
}

} // namespace plan

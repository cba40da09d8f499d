/*
 * Builds the tabbed stratum-wise entry dialog and routes its events. The constructor creates ten
 * grids on ten tabs, eight stratum check boxes, and the row and closing buttons. Initl must follow
 * to set the shared StrataState, lay out each grid and make one StrataKeys per grid. Each grid's
 * key and selection events go to the handler of its own index, while all ten share the one state.
 * Ticking a stratum box recomputes which tabs stay enabled, and handler failures are shown as
 * messages.
 */
#include "views/frmStrata.h"

#include "core/MainState.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "views/ViewWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace views {
namespace {

// The size is in points and may be fractional, such as 9.75.
QFont sansSerif(double points, bool bold = false) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The failure of a button handler is shown and the handler ends there.
template <class F>
void reported(F&& f) {
    // Only vb::Error is caught; any other exception leaves the handler.
    try {
        f();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

} // namespace

frmStrata::frmStrata(const MainState& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("frmStrata"));
    setWindowTitle(QStringLiteral("Stratawise Dataentry."));
    // On a screen too small for the window (a large text scale) it scrolls.
    auto* l = new QVBoxLayout(ui::scrolledBody(this));
    auto* upper = new QHBoxLayout;
    l->addLayout(upper, 1);

    SST = new QTabWidget(this);
    SST->setObjectName(QStringLiteral("SST"));
    // Tab k shows grid k.
    const char* const tabs[10] = {"Filling", "Slush", "Soil", "S.M.", "H.M.", "H.M.B.", "S.R.", "H.R. - I", "H.R. -II", "Other"};
    for (int k = 0; k < 10; ++k) {
        MSFG[size_t(k)] = new ui::GridView(grids[size_t(k)], SST);
        MSFG[size_t(k)]->setObjectName(QStringLiteral("MSFG%1").arg(k));
        MSFG[size_t(k)]->setFontFamily(QStringLiteral("MS Sans Serif"));
        SST->addTab(MSFG[size_t(k)], QString::fromLatin1(tabs[k]));
        // The index is captured by value, so each grid's events reach the handler of its own tab.
        MSFG[size_t(k)]->onKeyPress = [this, k](int& a) { MSFG_KeyPress(k, a); };
        MSFG[size_t(k)]->onKeyDown = [this, k](int& c, int shift) { MSFG_KeyDown(k, c, shift); };
        MSFG[size_t(k)]->onSelChange = [this, k] { MSFG_SelChange(k); };
        // Esc puts back the cell's earlier text while there is one to put
        // back; otherwise it is the Cancel button's.
        MSFG[size_t(k)]->passesEscape = [this, k] { return grids[size_t(k)].text() == state.prvTxt; };
    }
    upper->addWidget(SST, 1);

    auto* side = new QVBoxLayout;
    upper->addLayout(side);
    fraStrata = new QGroupBox(QStringLiteral("Available Strata"), this);
    fraStrata->setObjectName(QStringLiteral("fraStrata"));
    fraStrata->setFont(sansSerif(9.75, true));
    auto* sl = new QVBoxLayout(fraStrata);
    // Boxes 0 and 7 both read Soil.
    const char* const boxes[8] = {"Soil", "SM - Soft Murum", "HM - Hard Murum", "HMB - HM && Bolders",
                                  "SR - Soft Rock", "HR - Hard Rock", "Other Strata.", "Soil"};
    // From the top: box 0, box 7, then boxes 1 to 6.
    for (int k : {0, 7, 1, 2, 3, 4, 5, 6}) {
        chkStrata[size_t(k)] = new QCheckBox(QString::fromLatin1(boxes[k]), fraStrata);
        chkStrata[size_t(k)]->setFont(sansSerif(9.75));
        // Ticked before the toggled connection below is made, so building the boxes triggers no
        // chkStrata_Click.
        chkStrata[size_t(k)]->setChecked(true);
        sl->addWidget(chkStrata[size_t(k)]);
        connect(chkStrata[size_t(k)], &QCheckBox::toggled, this, [this, k] { chkStrata_Click(k); });
    }
    side->addWidget(fraStrata);
    auto* rowButtons = new QVBoxLayout;
    rowButtons->setSpacing(0);
    cmdAddRow = ui::makeButton(this, "cmdAddRow", QStringLiteral("+ Ro&w"));
    cmdDelRow = ui::makeButton(this, "cmdDelRow", QStringLiteral("- R&ow"));
    cmdAddRow->setToolTip(QStringLiteral("Add row before the current row"));
    cmdDelRow->setToolTip(QStringLiteral("Delete current row"));
    rowButtons->addWidget(cmdAddRow);
    rowButtons->addWidget(cmdDelRow);
    side->addLayout(rowButtons);
    cmdCheck = ui::makeButton(this, "cmdCheck", QStringLiteral("&Check"));
    // Nothing is stored, so the button only closes the window.
    cmdSave = ui::makeButton(this, "cmdSave", QStringLiteral("Close"));
    cmdCancel = ui::makeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    for (QPushButton* b : {cmdCheck, cmdSave, cmdCancel}) {
        b->setFont(sansSerif(12));
        side->addWidget(b);
    }
    side->addStretch(1);

    // Eleven area labels: the ten tabs' strata and a total.
    areas = makeStrataAreaFrame(this, {"Filling", "Slush", "Soil", "S.M.", "H.M.", "HM&B", "S.R.", "H.R.-I",
                                       "H.R.-II", "Other", "Total"});
    areas.frame->setFont(sansSerif(9.75));
    l->addWidget(areas.frame);

    connect(cmdAddRow, &QPushButton::clicked, this, [this] { cmdAddRow_Click(); });
    connect(cmdDelRow, &QPushButton::clicked, this, [this] { cmdDelRow_Click(); });
    connect(cmdCheck, &QPushButton::clicked, this, [this] { cmdCheck_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmStrata::Initl() {
    // The one state shared by all ten key handlers is set before any of them is made.
    state = initialStrataState(main_.roundText());
    for (int k = 0; k < 10; ++k) {
        // Each grid gets the layout of its own tab index.
        initStrataGrid(grids[size_t(k)], k);
        ui::fitColumns(*MSFG[size_t(k)],
                       {.rows = ui::ColumnFit::Rows::Fixed, .mergedCells = false, .emptyCells = true});
        // The key handlers are made last, so grid events before Initl find none and are ignored.
        keys_[size_t(k)] = std::make_unique<StrataKeys>(grids[size_t(k)], state, StrataForm::Tabbed);
    }
    // Tab 7, "H.R. - I", is the one open at first.
    SST->setCurrentIndex(7);
    ui::sizeToGrid(*this, {vb::twipsToPixels(11535), vb::twipsToPixels(8100)});
}

void frmStrata::chkStrata_Click(int) {
    // Ignores the toggle caused by this handler's own setChecked below.
    if (applyingTabs_) return;
    reported([&] {
        std::array<bool, 8> ticks{};
        for (int k = 0; k < 8; ++k) ticks[size_t(k)] = chkStrata[size_t(k)]->isChecked();
        // Turns the eight ticks into a corrected tick for box 0 and the enabled state of each of
        // the ten tabs.
        const StrataTabs t = strataTabs(ticks);
        // The flag keeps this setChecked from re-entering the handler; toggled fires only if the
        // box actually changes.
        applyingTabs_ = true;
        chkStrata[0]->setChecked(t.ticks[0]);
        applyingTabs_ = false;
        // An unavailable stratum keeps its tab, greyed out.
        for (int k = 0; k < 10; ++k) SST->setTabEnabled(k, t.available[size_t(k)]);
    });
}

void frmStrata::cmdAddRow_Click() {
    // The open tab's index picks the key handler, and so the grid.
    reported([&] { keys_[size_t(SST->currentIndex())]->addRow(); });
}

void frmStrata::cmdDelRow_Click() {
    reported([&] {
        keys_[size_t(SST->currentIndex())]->deleteRow();
        // Focus returns to the same tab's grid after the delete.
        MSFG[size_t(SST->currentIndex())]->setFocus();
    });
}

void frmStrata::cmdSave_Click() { close(); }
void frmStrata::cmdCancel_Click() { close(); }

void frmStrata::MSFG_KeyPress(int index, int& keyAscii) {
    if (keys_[size_t(index)]) keys_[size_t(index)]->keyPress(keyAscii);
}

void frmStrata::MSFG_KeyDown(int index, int& keyCode, int) {
    if (keys_[size_t(index)]) keys_[size_t(index)]->keyDown(keyCode);
}

void frmStrata::MSFG_SelChange(int index) {
    if (keys_[size_t(index)]) keys_[size_t(index)]->selChanged();
}

void openStrata(QWidget* parent, const MainState& main) {
    frmStrata w(main, parent);
    // Initl must run before the modal show so the grids and their handlers exist.
    w.Initl();
    ui::dialogs().showModal(w);
}

} // namespace views

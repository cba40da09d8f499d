#include "alterations/WindowSupport.h"

#include "alterations/StoredSections.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/SectionStore.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

namespace alter {

bool refusedWhileEditing(const MainState& main) {
    if (!main.sectionBeingEdited()) return false;
    ui::MsgBox(QStringLiteral("Current C/S is not saved, 1st save it"));
    return true;
}

std::optional<QStringList> rangeChoices(db::Database& db) {
    std::optional<QStringList> items = MdlRoad::FillChn(db);
    if (items && items->isEmpty()) return std::nullopt;   // a failure, already shown
    return items;
}

RangeFrame makeRangeFrame(QWidget* parent) {
    RangeFrame r{};
    r.frame = new QGroupBox(QStringLiteral("Chainages"), parent);
    r.takeAll = new QCheckBox(QStringLiteral("Take All Chainages"), r.frame);
    r.lblFrom = new QLabel(QStringLiteral("From"), r.frame);
    r.lblTo = new QLabel(QStringLiteral("To"), r.frame);
    r.from = ui::makeChainageBox(r.frame, "cboFrChn");
    r.to = ui::makeChainageBox(r.frame, "cboToChn");
    r.from->setToolTip(QStringLiteral("from Where above Changes are Apply"));
    r.to->setToolTip(QStringLiteral("uoto Where above Changes are Apply"));
    auto* l = new QGridLayout(r.frame);
    l->addWidget(r.takeAll, 0, 0, 1, 4);
    l->addWidget(r.lblFrom, 1, 0);
    l->addWidget(r.from, 1, 1);
    l->addWidget(r.lblTo, 1, 2);
    l->addWidget(r.to, 1, 3);
    return r;
}

void fillRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to) {
    const std::optional<QStringList> items = rangeChoices(db);
    if (!items) return;
    ui::fillChainageBoxes(from, to, *items);
}

void renewRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to) {
    QStringList items;
    try {
        items = MdlRoad::lastOfRuns(store::sectionChainages(db));
    } catch (const vb::Error&) {
        return;   // the boxes keep what they show
    }
    if (items.isEmpty()) return;
    const QString keep[2] = {from->currentText(), to->currentText()};
    QComboBox* boxes[2] = {from, to};
    for (int i = 0; i < 2; ++i) {
        boxes[i]->clear();
        boxes[i]->addItems(items);
        const int at = boxes[i]->findText(keep[i]);
        boxes[i]->setCurrentIndex(at >= 0 ? at : i == 0 ? 0 : int(items.size()) - 1);
    }
}

RangeChoice rangeOf(const QCheckBox* takeAll, const QComboBox* from, const QComboBox* to) {
    return RangeChoice{from->currentText(), to->currentText(), takeAll && takeAll->isChecked()};
}

bool carryOut(db::Database& db, const Outcome& outcome, QProgressBar* bar, bool showMessage) {
    if (outcome.refused) {
        if (!outcome.message.isEmpty()) ui::MsgBox(outcome.message);
        return false;
    }
    try {
        if (bar) {
            bar->setValue(0);
            bar->setVisible(true);
        }
        storePlan(db, outcome.plan, [bar](int percent) {
            if (!bar) return;
            bar->setValue(percent);
            bar->repaint();
        });
        if (bar) bar->setVisible(false);
    } catch (const vb::Error& e) {
        if (bar) bar->setVisible(false);
        ui::MsgBox(e.description());
        return false;
    }
    if (showMessage && !outcome.message.isEmpty()) ui::MsgBox(outcome.message);
    return true;
}

std::optional<std::vector<Section>> readSections(db::Database& db, bool withReadings) {
    try {
        return withReadings ? loadSections(db) : loadSectionRows(db);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return std::nullopt;
    }
}

int typedCharacter(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    if (key.key() == Qt::Key_Backspace) return 8;
    const QString typed = key.text();
    if (typed.size() != 1) return 0;
    const char16_t c = typed[0].unicode();
    return c >= 32 && c != 127 ? int(c) : 0;
}

void fitHeadings(ui::GridView& view) {
    ui::GridModel& g = view.model();
    QFont bold = view.gridFont();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    for (int c = 0; c < g.cols(); ++c) {
        if (g.isColumnHidden(c)) continue;
        int need = 0;
        for (int r = 0; r < g.fixedRows() && r < g.rows(); ++r) {
            const ui::GridModel::Span span = g.spanAt(r, c);
            if (span.col0 != span.col1) continue;
            need = std::max(need, fm.horizontalAdvance(g.text(r, c)) + 8);
        }
        const int twips = need * vb::TwipsPerPixel;
        if (ui::GridView::twipsToColumnPixels(g.colWidth(c)) < need) g.setColWidth(c, twips);
    }
}


} // namespace alter

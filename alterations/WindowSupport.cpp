#include "alterations/WindowSupport.h"

#include "alterations/StoredSections.h"
#include "core/MainState.h"
#include "core/SectionStore.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>

namespace alter {

WindowHooks& hooks() {
    static WindowHooks h;
    return h;
}

bool refusedWhileEditing(const MainState& main) {
    if (!main.sectionBeingEdited()) return false;
    ui::MsgBox(QStringLiteral("Current C/S is not saved, 1st save it"));
    return true;
}

std::optional<QStringList> rangeChoices(db::Database& db) {
    try {
        const QStringList items = chainageChoices(store::sectionChainages(db));
        if (items.isEmpty()) {
            ui::MsgBox(QStringLiteral("There is no Data Entry..."));
            return std::nullopt;
        }
        return items;
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return std::nullopt;
    }
}

void fillRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to) {
    const std::optional<QStringList> items = rangeChoices(db);
    if (!items) return;
    for (QComboBox* box : {from, to}) {
        box->clear();
        box->addItems(*items);
    }
    from->setCurrentIndex(0);
    to->setCurrentIndex(int(items->size()) - 1);
}

void renewRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to) {
    QStringList items;
    try {
        items = chainageChoices(store::sectionChainages(db));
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

} // namespace alter

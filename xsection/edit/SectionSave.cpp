// Saving the section in the editor: the chainage box, the template panel, the
// area labels and the reading grid become one section row and that chainage's
// readings; with the Save command also its layer row. The chainage is checked
// and written in the project's form first, a stored chainage is overwritten
// or the section is stored with "X" appended, and everything is written in one
// transaction (SectionRecord.h, core/SectionStore.h): a failure leaves the
// stored section as it was. The questions all come before the write.
#include "xsection/edit/SectionEditor.h"

#include "core/BoxText.h"
#include "core/ChainageText.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/RowAccess.h"
#include "core/SectionStore.h"
#include "platform/db/DbError.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/edit/LockedMessage.h"
#include "xsection/edit/SectionRecord.h"

namespace edit {

bool SectionEditor::SavMe() { return saveSection(false); }

void SectionEditor::cmdSave_Click() {
    if (!saveSection(true)) return;
    CQty();
}

std::optional<QString> SectionEditor::typedChainage(const QString& typed) {
    std::optional<QString> normal;
    try {
        normal = core::normalChainage(typed, kmDigits());
    } catch (const vb::Error& e) {
        // Kilometres beyond any chainage text, or a number too large to read.
        if (e.number() == vb::err::Overflow) return std::nullopt;
        throw;
    }
    if (!normal) return std::nullopt;
    db::Database& db = MdlRoad::DbRoad;
    if (store::hasSection(db, *normal)) return normal;
    for (int digits = 1; digits <= 4; ++digits) {
        const QString other = core::withKmDigits(*normal, digits);
        if (other != *normal && store::hasSection(db, other)) return other;
    }
    return normal;
}

std::optional<QString> SectionEditor::savedChainage(const QString& typed) {
    // The chainage loaded keeps its stored text; a typed one takes the
    // project's form, or the text of the stored chainage it names.
    if (!loadedChn_.isEmpty() && typed == loadedChn_) return loadedChn_;
    return typedChainage(typed);
}

bool SectionEditor::savesOverLocked() {
    try {
        const std::optional<QString> chn = savedChainage(tpl.txtChn);
        return chn && isLockedRow(*chn);
    } catch (const vb::Error&) {
        return false;   // the save itself tells the failure
    }
}

bool SectionEditor::saveSection(bool withLayers) {
    const QString typed = tpl.txtChn;
    if (vb::Trim(typed).isEmpty()) {
        ui::MsgBox(QStringLiteral("1st give Chainage..."));
        return false;
    }
    std::optional<QString> normal;
    try {
        normal = savedChainage(typed);
        // A locked section is never overwritten: refused before any question.
        if (normal && isLockedRow(*normal)) {
            ui::MsgBox(lockedMessage());
            return false;
        }
    } catch (const vb::Error& e) {
        showError("OrvaneMain-SaveMe-", e.description());
        return false;
    }
    if (!normal) {
        ui::MsgBox(core::badChainageMessage(typed));
        return false;
    }
    QString rem;
    if (tpl.chkMid) {
        core::BoxSettings box;
        for (int i = 0; i < 2; ++i) {
            box.depth[i] = vb::Val(tpl.txtMidA[i]);
            box.length[i] = vb::Val(tpl.txtBoxLen[i]);
        }
        const std::optional<QString> text = core::boxText(box);
        if (!text) {
            ui::MsgBox(core::boxRangeMessage());
            return false;
        }
        rem = *text;
    }
    GridReadings readings = gridReadings(grid);
    if (!readings.message.isEmpty()) {
        ui::MsgBox(readings.message);
        return false;
    }

    db::Database& db = MdlRoad::DbRoad;
    QString chn = *normal;
    bool stored = false;
    try {
        // A stored chainage: overwrite, or store under the text with "X" appended.
        bool appending = false;
        while (store::hasSection(db, chn)) {
            if (appending) {
                chn += u'X';
                continue;
            }
            const ui::Answer a =
                AskUser ? ui::MsgBox(chn + QStringLiteral(" Chainage is allready exists! Do you want to overwrite?"),
                                     ui::Buttons::YesNoCancel, QStringLiteral("Verify"))
                        : ui::Answer::Yes;
            if (a == ui::Answer::Yes) {
                stored = true;
                break;
            }
            if (a != ui::Answer::No) {
                tpl.setText(tpl.txtChn, chn, "txtChn");
                return false;
            }
            appending = true;
            chn += u'X';
        }
        tpl.setText(tpl.txtChn, chn, "txtChn");
    } catch (const vb::Error& e) {
        showError("OrvaneMain-SaveMe-", e.description());
        return false;
    }

    StoreOutcome outcome;
    {
        ui::HiddenGrid hidden(grid);
        outcome = storeSection(db, chn, stored, sectionRowOf(tpl, labels, grid, rem, !CalOnly), std::move(readings.rows),
                               withLayers ? std::optional<store::Row>(layerRowOf(layers)) : std::nullopt);
    }
    if (!outcome.stored) {
        // A batch run stops at a failure of the storage, with one message of its own.
        if (env.batchRun && db::isStorageFailure(outcome.number)) throw vb::Error(outcome.number, outcome.failure);
        showError("OrvaneMain-SaveMe-", outcome.failure);
        return false;
    }

    // Stored: the list, the row of the shared recordset and the editor follow.
    if (!stored) {
        const int at = list.add(chn);
        list.setCurrent(at);
    }
    store::seekSection(MdlRoad::RsLSect, chn);
    loadedChn_ = chn;
    if (withLayers) layerRow = true;
    env.unSaved = false;
    Dsb();
    return true;
}

} // namespace edit

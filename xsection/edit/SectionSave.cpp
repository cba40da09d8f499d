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
#include "xsection/edit/StoredChanges.h"

namespace edit {

SaveOutcome SectionEditor::SavMe() { return saveSection(false); }

void SectionEditor::cmdSave_Click() {
    if (saveSection(true) != SaveOutcome::Stored) return;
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

std::optional<QString> SectionEditor::boxCuttingText() const {
    if (!tpl.chkMid) return QString();
    core::BoxSettings box;
    for (int i = 0; i < 2; ++i) {
        box.depth[i] = vb::Val(tpl.txtMidA[i]);
        box.length[i] = vb::Val(tpl.txtBoxLen[i]);
    }
    return core::boxText(box);
}

store::Row SectionEditor::rowOnScreen(const QString& boxText) const {
    return sectionRowOf(tpl, labels, grid, boxText, !CalOnly);
}

SaveOutcome SectionEditor::saveSection(bool withLayers) {
    const QString typed = tpl.txtChn;
    if (vb::Trim(typed).isEmpty()) {
        ui::MsgBox(QStringLiteral("1st give Chainage..."));
        return SaveOutcome::Stopped;
    }
    std::optional<QString> normal;
    try {
        normal = savedChainage(typed);
        // A locked section is never overwritten: refused before any question.
        if (normal && isLockedRow(*normal)) {
            ui::MsgBox(lockedMessage());
            return SaveOutcome::Stopped;
        }
    } catch (const vb::Error& e) {
        showError("OrvaneMain-SaveMe-", e.description());
        return SaveOutcome::Failed;
    }
    if (!normal) {
        ui::MsgBox(core::badChainageMessage(typed));
        return SaveOutcome::Stopped;
    }
    const std::optional<QString> rem = boxCuttingText();
    if (!rem) {
        ui::MsgBox(core::boxRangeMessage());
        return SaveOutcome::Stopped;
    }
    GridReadings readings = gridReadings(grid);
    if (!readings.message.isEmpty()) {
        ui::MsgBox(readings.message);
        return SaveOutcome::Stopped;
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
            // The section read here, changed in the project since by a window
            // that did not say so: what the save would replace is named first.
            if (AskUser && asRead_ && chn == loadedChn_) {
                if (const std::optional<store::Section> now = store::readSection(db, chn)) {
                    const std::vector<KeptValue> replaced =
                        replacedChanges(*asRead_, *now, rowOnScreen(*rem), readings.rows);
                    if (!replaced.empty() && ui::MsgBox(replaceQuestion(chn, replaced), ui::Buttons::YesNo,
                                                        ui::Answer::No) != ui::Answer::Yes)
                        return SaveOutcome::Stopped;
                }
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
                return SaveOutcome::Stopped;
            }
            appending = true;
            chn += u'X';
        }
        tpl.setText(tpl.txtChn, chn, "txtChn");
    } catch (const vb::Error& e) {
        showError("OrvaneMain-SaveMe-", e.description());
        return SaveOutcome::Failed;
    }

    StoreOutcome outcome;
    {
        ui::HiddenGrid hidden(grid);
        outcome = storeSection(db, chn, stored, rowOnScreen(*rem), std::move(readings.rows),
                               withLayers ? std::optional<store::Row>(layerRowOf(layers)) : std::nullopt);
    }
    if (!outcome.stored) {
        // A batch run stops at a failure of the storage, with one message of its own.
        if (env.batchRun && db::isStorageFailure(outcome.number)) throw vb::Error(outcome.number, outcome.failure);
        showError("OrvaneMain-SaveMe-", outcome.failure);
        return SaveOutcome::Failed;
    }

    // Stored: the list, the row of the shared recordset and the editor follow.
    if (!stored) {
        const int at = list.add(chn);
        list.setCurrent(at);
    }
    store::seekSection(MdlRoad::RsLSect, chn);
    loadedChn_ = chn;
    // What is stored now is what the screen shows (a batch run loads the next
    // section anyway).
    asRead_.reset();
    if (!env.batchRun) {
        try {
            asRead_ = store::readSection(db, chn);
        } catch (const vb::Error&) {
            // Stored all the same; a later change by another window is then not told.
        }
    }
    if (withLayers) layerRow = true;
    env.unSaved = false;
    Dsb();
    return SaveOutcome::Stored;
}

} // namespace edit

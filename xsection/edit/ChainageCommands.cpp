// The chainage commands beside the list: an interpolated chainage between two
// stored ones, delete, rename, and the clean-up of repeated chainages and of
// sections that hold nothing but their centre reading. The database half of
// each is a plain function over the store (ChainageCommands.h) that works in
// one transaction; the handlers here ask before it and update the list and
// show the messages after the commit. A section's readings and layer row go
// (or move) with it, and locked sections are left as they are.
#include "xsection/edit/ChainageCommands.h"

#include "core/ChainageText.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/Records.h"
#include "core/clsOrvaneG2.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"
#include "xsection/edit/SectionEditor.h"

#include <QListWidget>
#include <algorithm>

namespace edit {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

namespace {

// Every handler below works on this one road database.
db::Database& Db() { return MdlRoad::DbRoad; }

} // namespace

// ---- the database halves ----------------------------------------------------------------------------

SectionReadings interpolationReadings(const store::Row& section, const std::vector<store::Row>& readings) {
    // The centre GRL defaults to the section row's own value and is replaced only by a C reading
    // at offset 0. Readings of any other side, and C readings at a nonzero offset, are dropped.
    SectionReadings s;
    s.frl = section.number(ls::FRL);
    s.centreGrl = section.number(ls::Grl);   // when the section has no centre reading
    for (const store::Row& r : readings) {
        const QString side = r.text(cs::Side);
        const SideReading reading{r.number(cs::oft), r.number(cs::Grl)};
        // Left readings go to side[0] and right ones to side[1], kept in the order the readings
        // arrive.
        if (side == QLatin1String("C") && reading.oft == 0)
            s.centreGrl = reading.grl;
        else if (side == QLatin1String("L"))
            s.side[0].push_back(reading);
        else if (side == QLatin1String("R"))
            s.side[1].push_back(reading);
    }
    return s;
}

// Builds a new section between its two stored neighbours and writes its row and readings in one
// transaction. Every early return before the pairing reports Outside, because the result is set to
// Outside before the neighbour search.
InterpolationOutcome insertInterpolatedSection(db::Database& db, const QString& n) {
    InterpolationOutcome out;
    try {
        if (store::hasSection(db, n)) {
            out.result = InterpolationOutcome::Result::Exists;
            return out;
        }
        // The neighbours: the first chainage in index order lying beyond the
        // new one, and the one before it.
        out.result = InterpolationOutcome::Result::Outside;
        const QStringList chns = store::sectionChainages(db);
        const double cN = G2().StoF(n);
        // The first chainage in index order whose value is above the new one. Example: with 100,
        // 200, 300 and a new 250, at is 2, so the neighbours are 300 and 200.
        qsizetype at = 0;
        while (at < chns.size() && !(G2().StoF(chns[at]) > cN)) ++at;
        // A new chainage beyond the last stored one, or below the first, has only one neighbour
        // and is not created.
        if (at == chns.size() || at == 0) return out;
        const std::optional<store::Section> upper = store::readSection(db, chns[at]);
        const std::optional<store::Section> lower = store::readSection(db, chns[at - 1]);
        if (!upper || !lower) return out;
        const QString upperChn = upper->row.text(ls::chn), lowerChn = lower->row.text(ls::chn);
        const double cU = G2().StoF(upperChn), cL = G2().StoF(lowerChn);
        // Example: 250 between 200 and 300 gives t = 0.5. Two neighbours of equal value give t =
        // 0, the lower neighbour's readings.
        const double t = cU != cL ? (cN - cL) / (cU - cL) : 0.0;
        int side = 0;
        // When pairing fails, side reports which side's counts differ: 0 for Left, anything else
        // for Right.
        const std::optional<SectionReadings> mid = interpolateSections(
            interpolationReadings(lower->row, lower->readings), interpolationReadings(upper->row, upper->readings), t,
            &side);
        if (!mid) {
            out.result = InterpolationOutcome::Result::Unpaired;
            out.message = QStringLiteral("The ") + (side == 0 ? QStringLiteral("Left") : QStringLiteral("Right")) +
                          QStringLiteral(" readings of ") + lowerChn + QStringLiteral(" and ") + upperChn +
                          QStringLiteral(" differ in number, so they cannot be paired: give the readings of ") + n +
                          QStringLiteral(" yourself...");
            return out;
        }

        // Every field of the lower neighbour's row; a new chainage is unlocked
        // and has no distance override of its own.
        store::Row row(ls::def);
        // Lok and Rem2 are never copied, so the new section does not inherit a lock or the lower
        // neighbour's Rem2 value.
        for (const fld::Field& f : ls::def)
            if (lower->row.has(f) && f.position != ls::Lok.position && f.position != ls::Rem2.position)
                row.set(f, lower->row.stored(f));
        row.set(ls::chn, n);
        row.set(ls::Grl, mid->centreGrl);
        row.set(ls::FRL, mid->frl);
        row.set(ls::Lok, false);
        // The inserts run under one transaction, and Commit is reached only if every insert
        // passed. A raise jumps to the Failed branch without committing.
        db::Transaction tx(db);
        store::insertRow(db, row);
        auto add = [&](const QString& s, double oft, double grl, const QVariant& frl) {
            // Two interpolated pairs can meet at the same side and offset; only the first one is
            // stored.
            if (store::hasReading(db, n, s, oft)) return;   // two pairs met at one offset
            store::Row r(cs::def);
            r.set(cs::chn, n);
            r.set(cs::Side, s);
            r.set(cs::oft, oft);
            r.set(cs::Grl, grl);
            if (frl.isValid()) r.set(cs::FRL, frl);
            store::insertRow(db, r);
        };
        // Only the centre reading gets an FRL. Side readings at offset 0 are skipped because the
        // centre reading already fills that place.
        add(QStringLiteral("C"), 0.0, mid->centreGrl, mid->frl);
        for (int s = 0; s < 2; ++s)
            for (const SideReading& r : mid->side[s])
                if (r.oft != 0) add(s == 0 ? QStringLiteral("L") : QStringLiteral("R"), r.oft, r.grl, {});
        tx.Commit();
        out.result = InterpolationOutcome::Result::Created;
    } catch (const vb::Error& e) {
        out.result = InterpolationOutcome::Result::Failed;
        out.message = e.description();
    }
    return out;
}

// Reads only the chainage and lock fields. It returns the text as stored, which is what the
// deletes below pass to the store.
std::optional<StoredChainage> storedChainage(db::Database& db, const QString& chn) {
    const std::optional<store::LSectRow> row = store::readFirst<store::LSectRow>(db, ls::chn, chn, {ls::chn, ls::Lok});
    if (!row) return std::nullopt;
    return StoredChainage{row->chn, row->locked()};
}

// An empty list makes no call. An empty return means success, and any other text is the error's
// description.
QString deleteChainages(db::Database& db, const QStringList& chns) {
    try {
        if (!chns.isEmpty()) store::deleteSections(db, chns);
    } catch (const vb::Error& e) {
        return e.description();
    }
    return {};
}

// A DuplicateKey error is reported through its own flag, so the caller can show the "already
// exists" message rather than a failure.
RenameOutcome renameChainage(db::Database& db, const QString& from, const QString& to) {
    RenameOutcome out;
    try {
        store::renameSection(db, from, to);
        out.renamed = true;
    } catch (const vb::Error& e) {
        if (e.number() == vb::err::DuplicateKey)
            out.duplicate = true;
        else
            out.failure = e.description();
    }
    return out;
}

// ---- the handlers -------------------------------------------------------------------------------------

bool SectionEditor::isLockedRow(const QString& chainage) const {
    // A chainage that is not stored counts as unlocked.
    const std::optional<StoredChainage> s = storedChainage(Db(), chainage);
    return s && s->locked;
}

void SectionEditor::showLocked(const QStringList& chainages) const {
    if (chainages.isEmpty()) return;
    ui::MsgBox(QStringLiteral("Locked, left unchanged: ") + chainages.join(QStringLiteral(", ")));
}

// ---- interpolated chainage ----------------------------------------------------------------------

void SectionEditor::cmdBtChn_Click() {
    // A blank answer cancels quietly. typedChainage gives the normalised text, or nothing when the
    // answer is not a chainage.
    try {
        const QString answer = ui::InputBox(QStringLiteral("Enter New Chainage to Create..."),
                                            QStringLiteral("Inserting Chainage"));
        if (vb::Trim(answer).isEmpty()) return;
        const std::optional<QString> normal = typedChainage(answer);
        if (!normal) {
            ui::MsgBox(core::badChainageMessage(answer));
            return;
        }
        const InterpolationOutcome o = insertInterpolatedSection(Db(), *normal);
        switch (o.result) {
        case InterpolationOutcome::Result::Created: list.add(*normal); break;
        case InterpolationOutcome::Result::Exists: ui::MsgBox(QStringLiteral("Given Chainage is Allready Exists...")); break;
        // A chainage outside the stored range is passed over without a message.
        case InterpolationOutcome::Result::Outside: break;
        case InterpolationOutcome::Result::Unpaired: ui::MsgBox(o.message); break;
        case InterpolationOutcome::Result::Failed: showError("OrvaneMain-", o.message); break;
        }
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

// ---- delete -----------------------------------------------------------------------------------------

void SectionEditor::cmdDel_Click() {
    if (list.current() < 0) {
        ui::MsgBox(QStringLiteral("Select Chainage Frist to Delete...."));
        return;
    }
    QList<int> positions = list.selectedPositions();
    // Without a multi-selection, the current entry is the one deleted.
    if (positions.isEmpty()) positions << list.current();
    const int first = positions.first();
    QList<QPair<int, QString>> doomed;   // last to first
    QStringList lockedOnes;
    bool notFound = false;
    try {
        // Walked from the last selected position back to the first, so that removing by position
        // later leaves the lower positions still to go pointing at the same items, as long as the
        // positions ascend.
        for (int k = int(positions.size()) - 1; k >= 0; --k) {
            const QString chn = list.item(positions[k]);
            if (isLockedRow(chn)) {
                lockedOnes << chn;
                continue;
            }
            // No and Cancel both skip only this chainage; the walk goes on to the next one.
            if (ui::MsgBox(QStringLiteral("Are you sure to delete ") + chn + QStringLiteral(" Reading..."),
                           ui::Buttons::YesNoCancel, ui::Answer::No, QStringLiteral("Delete")) != ui::Answer::Yes)
                continue;
            const std::optional<StoredChainage> stored = storedChainage(Db(), chn);
            // The walk stops here. Chainages already confirmed are still deleted below, but the
            // list's current entry is not reset.
            if (!stored) {
                ui::MsgBox(QStringLiteral("Item not Found...."));
                notFound = true;
                break;
            }
            doomed << qMakePair(positions[k], stored->chn);
        }
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
        return;
    }
    QStringList chns;
    for (const auto& d : doomed) chns << d.second;
    // One call deletes every confirmed chainage. On a failure the list is left as it was.
    const QString failure = deleteChainages(Db(), chns);
    if (!failure.isEmpty()) {
        showError("OrvaneMain-", failure);
        return;
    }
    for (const auto& d : doomed) list.removeAt(d.first);   // positions from last to first
    if (!notFound) {
        // The current entry goes back to the first selected position, clamped to the last item.
        // Example: with 5 items, first 4 and one deleted, it becomes 3.
        int f = first;
        if (!(f < list.count() - 1)) f = list.count() - 1;
        if (list.count() > 0) list.setCurrent(f);
    }
    showLocked(lockedOnes);
}

// Deletes only the current chainage. DelOk is set only when it was removed, which tells
// cmdRmvX_Click that the list shrank.
void SectionEditor::DelD() {
    const QString chn = list.currentText();
    try {
        if (isLockedRow(chn)) {
            showLocked({chn});
            return;
        }
        if (ui::MsgBox(QStringLiteral("Are you sure to delete ") + chn + QStringLiteral(" Reading..."),
                       ui::Buttons::YesNoCancel, ui::Answer::No, QStringLiteral("Delete")) != ui::Answer::Yes)
            return;
        const std::optional<StoredChainage> stored = storedChainage(Db(), chn);
        if (!stored) {
            ui::MsgBox(QStringLiteral("Item not Found...."));
            return;
        }
        const QString failure = deleteChainages(Db(), {stored->chn});
        if (!failure.isEmpty()) {
            showError("OrvaneMain-DelD-", failure);
            return;
        }
        // Removes by the current position, which is still the entry whose text was read at the
        // start.
        list.removeAt(list.current());
        DelOk = true;
    } catch (const vb::Error& e) {
        showError("OrvaneMain-DelD-", e.description());
    }
}

// ---- rename -----------------------------------------------------------------------------------------

void SectionEditor::cmdRen_Click() {
    if (list.current() < 0) {
        ui::MsgBox(QStringLiteral("Select Chainage Frist to rename...."));
        return;
    }
    const QString old = list.currentText();
    try {
        const std::optional<StoredChainage> stored = storedChainage(Db(), old);
        if (!stored) {
            ui::MsgBox(QStringLiteral("Chainage not Found...."));
            return;
        }
        if (stored->locked) {
            showLocked({old});
            return;
        }
        const QString answer = ui::InputBox(QStringLiteral("Enter new name for ") + old + QStringLiteral(" Chainage"),
                                            QStringLiteral("Are you sure"), G2().RemvX(old));
        if (answer == old || answer.isEmpty()) return;
        const std::optional<QString> normal = typedChainage(answer);
        if (!normal) {
            ui::MsgBox(core::badChainageMessage(answer));
            return;
        }
        const QString fresh = *normal;
        if (fresh == old) return;
        // Checked before renaming. A DuplicateKey raised by the rename itself is still caught
        // below with the same message.
        if (store::hasSection(Db(), fresh)) {
            ui::MsgBox(QStringLiteral("Given Chainage in Allready Exists!!! Give Another name..."));
            return;
        }
        RenameOutcome o;
        {
            const ui::WaitCursor wait;
            o = renameChainage(Db(), old, fresh);
        }
        if (o.renamed) {
            // The old entry is removed and the new text is added; the position add returns becomes
            // current.
            const int at = list.current();
            list.removeAt(at);
            list.setCurrent(list.add(fresh));
        } else if (o.duplicate) {
            ui::MsgBox(QStringLiteral("Given Chainage is allready Exists..."));
        } else {
            showError("OrvaneMain-", o.failure);
        }
    } catch (const vb::Error& e) {
        if (e.number() == vb::err::DuplicateKey)
            ui::MsgBox(QStringLiteral("Given Chainage is allready Exists..."));
        else
            showError("OrvaneMain-", e.description());
    }
    // Focus returns to the list only when it is enabled and its window is shown.
    if (lstChn->isEnabled() && root_->window()->isVisible()) lstChn->setFocus();
}

// ---- repeated chainages ----------------------------------------------------------------------------

void SectionEditor::cmdRmvX_Click() {
    // The first pass deletes an item when the next item starts with its text. Example: for "100"
    // followed by "100X", "100" goes after DelD asks. When it was deleted, j steps back so the
    // item that moved up is compared from the same place.
    try {
        // Older copies: an item followed by one that begins with its text.
        const int n = list.count();
        int j = 0;
        // At most as many passes as the list had items, and it stops once no pair is left after j.
        for (int pass = 0; pass < n; ++pass) {
            if (j + 1 < list.count() && list.item(j + 1).startsWith(list.item(j))) {
                list.setCurrent(j);
                DelOk = false;
                DelD();
                if (DelOk) --j;
            }
            if (j >= list.count() - 2) break;
            ++j;
        }
        // The "X" copies left alone take the plain text back.
        const int count = list.count();
        for (int i = 0; i < count && i < list.count(); ++i) {
            const QString item = list.item(i);
            if (!(item.endsWith(u'X') || item.endsWith(u'x'))) continue;
            if (i + 1 < list.count() && list.item(i + 1).startsWith(item)) continue;
            list.setCurrent(i);
            cmdRen_Click();
        }
        // Shown after both passes, even if the user declined every delete or rename.
        ui::MsgBox(QStringLiteral("OK"));
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

void SectionEditor::cmdRmvX_KeyPress(int& keyAscii) {
    // Only a line feed starts the clean-up. Any other key above the space code just shows "ok".
    if (keyAscii != ui::key::LineFeed) {
        if (keyAscii > ui::key::Space) ui::MsgBox(QStringLiteral("ok"));
        return;
    }
    // Setting the key to 0 swallows the line feed.
    keyAscii = 0;
    try {
        // Sections that hold nothing but their centre reading.
        QStringList empty, lockedOnes;
        // Locked centre-only sections are kept apart and only named at the end; they are never
        // deleted.
        for (const store::CentreOnly& c : store::centreOnlySections(Db())) (c.locked ? lockedOnes : empty) << c.chn;
        if (empty.isEmpty()) {
            ui::MsgBox(QStringLiteral("No chainage holds only its centre reading; nothing removed."));
            showLocked(lockedOnes);
            return;
        }
        if (ui::MsgBox(QString::number(empty.size()) +
                           QStringLiteral(" chainage(s) hold nothing but the centre reading: ") +
                           empty.join(QStringLiteral(", ")) + QStringLiteral(". Delete them?"),
                       ui::Buttons::YesNo, ui::Answer::No, QStringLiteral("Delete")) != ui::Answer::Yes)
            return;
        const QString failure = deleteChainages(Db(), empty);
        if (!failure.isEmpty()) {
            showError("OrvaneMain-", failure);
            return;
        }
        // After this bulk delete the list is not edited item by item; sectionsChanged is called
        // instead.
        sectionsChanged();
        ui::MsgBox(QStringLiteral("Removed ") + QString::number(empty.size()) + QStringLiteral(" chainage(s): ") +
                   empty.join(QStringLiteral(", ")));
        showLocked(lockedOnes);
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

} // namespace edit

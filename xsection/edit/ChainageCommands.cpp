// The chainage commands beside the list: an interpolated chainage between two
// stored ones, delete, rename, and the clean-up of repeated chainages and of
// sections that hold nothing but their centre reading. Each works on the
// stored sections in one transaction; the list follows after the commit. A
// section's readings and layer row go (or move) with it, and locked sections
// are left as they are.
#include "xsection/edit/SectionEditor.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/edit/ChainageText.h"
#include "xsection/edit/InterpolatedChainage.h"
#include "xsection/edit/RowFields.h"

#include <QCursor>
#include <QGuiApplication>
#include <QListWidget>
#include <algorithm>

namespace edit {

using namespace fields;

namespace {

db::Database& Db() { return MdlRoad::DbRoad; }

// Removes a section with its readings and layer row (inside the caller's transaction).
void deleteSection(const QString& chn) {
    Db().Execute(QStringLiteral("DELETE FROM CSect WHERE chn = ?"), {chn});
    Db().Execute(QStringLiteral("DELETE FROM NLay WHERE chn = ?"), {chn});
    Db().Execute(QStringLiteral("DELETE FROM LSect WHERE chn = ?"), {chn});
}

// The readings of a stored section, each side outward.
SectionReadings readSection(db::Recordset& lsect) {
    SectionReadings s;
    const QString chn = text(lsect, "chn");
    s.frl = number(lsect, "FRL");
    s.centreGrl = number(lsect, "Grl");   // when the section has no centre reading
    db::Recordset q = Db().OpenQuery(
        QStringLiteral("SELECT Side, oft, Grl FROM CSect WHERE chn = ? ORDER BY Side, oft"), {chn});
    while (!q.Eof()) {
        const QString side = G2().IsN(q.Fields(u"Side")).toString();
        const SideReading r{G2().IsN(q.Fields(u"oft")).toDouble(), G2().IsN(q.Fields(u"Grl")).toDouble()};
        if (side == QLatin1String("C") && r.oft == 0)
            s.centreGrl = r.grl;
        else if (side == QLatin1String("L"))
            s.side[0].push_back(r);
        else if (side == QLatin1String("R"))
            s.side[1].push_back(r);
        q.MoveNext();
    }
    q.Close();
    return s;
}

} // namespace

bool SectionEditor::isLockedRow(const QString& chainage) const {
    db::Recordset& rs = MdlRoad::RsLSect;
    return seekSection(rs, chainage) && flag(rs, "Lok");
}

void SectionEditor::showLocked(const QStringList& chainages) const {
    if (chainages.isEmpty()) return;
    ui::MsgBox(QStringLiteral("Locked, left unchanged: ") + chainages.join(QStringLiteral(", ")));
}

// ---- interpolated chainage ----------------------------------------------------------------------

void SectionEditor::cmdBtChn_Click() {
    db::Recordset& ls = MdlRoad::RsLSect;
    db::Recordset& cs = MdlRoad::RsCSect;
    try {
        const QString answer = ui::InputBox(QStringLiteral("Enter New Chainage to Create..."),
                                            QStringLiteral("Inserting Chainage"));
        if (vb::Trim(answer).isEmpty()) return;
        const std::optional<QString> normal = normalChainage(answer, kmDigits());
        if (!normal) {
            ui::MsgBox(badChainageMessage(answer));
            return;
        }
        const QString n = *normal;
        if (seekSection(ls, n)) {
            ui::MsgBox(QStringLiteral("Given Chainage is Allready Exists..."));
            return;
        }
        const double cN = G2().StoF(n);
        if (ls.RecordCount() == 0) return;
        ls.MoveFirst();
        while (!ls.Eof() && !(G2().StoF(text(ls, "chn")) > cN)) ls.MoveNext();
        if (ls.Eof()) return;   // after the last chainage
        const QString upperChn = text(ls, "chn");
        const double cU = G2().StoF(upperChn);
        const SectionReadings upper = readSection(ls);
        ls.MovePrevious();
        if (ls.Bof()) return;   // before the first chainage
        const QString lowerChn = text(ls, "chn");
        const double cL = G2().StoF(lowerChn);
        const SectionReadings lower = readSection(ls);
        // Every field of the lower neighbour's row, copied onto the new row.
        const QStringList names = ls.FieldNames();
        QVariantList values;
        for (const QString& f : names) values << ls.Value(f);

        const double t = cU != cL ? (cN - cL) / (cU - cL) : 0.0;
        int side = 0;
        const std::optional<SectionReadings> mid = interpolateSections(lower, upper, t, &side);
        if (!mid) {
            ui::MsgBox(QStringLiteral("The ") + (side == 0 ? QStringLiteral("Left") : QStringLiteral("Right")) +
                       QStringLiteral(" readings of ") + lowerChn + QStringLiteral(" and ") + upperChn +
                       QStringLiteral(" differ in number, so they cannot be paired: give the readings of ") + n +
                       QStringLiteral(" yourself..."));
            return;
        }

        db::Transaction tx(Db());
        try {
            ls.AddNew();
            for (int i = 0; i < names.size(); ++i) {
                const QString& f = names[i];
                // A new chainage is unlocked and has no distance override of its own.
                if (f.compare(u"Lok", Qt::CaseInsensitive) == 0 || f.compare(u"Rem2", Qt::CaseInsensitive) == 0)
                    continue;
                ls.Fields(f).SetValue(values[i]);
            }
            set(ls, "chn", n);
            set(ls, "Grl", mid->centreGrl);
            set(ls, "FRL", mid->frl);
            set(ls, "Lok", false);
            ls.Update();
            cs.SetIndex(QStringLiteral("CSO"));
            auto add = [&](const QString& s, double oft, double grl, const QVariant& frl) {
                cs.Seek(u"=", {n, s, oft});
                if (!cs.NoMatch()) return;   // two pairs met at one offset
                cs.AddNew();
                set(cs, "chn", n);
                set(cs, "Side", s);
                set(cs, "oft", oft);
                set(cs, "Grl", grl);
                if (frl.isValid()) set(cs, "FRL", frl);
                cs.Update();
            };
            add(QStringLiteral("C"), 0.0, mid->centreGrl, mid->frl);
            for (int s = 0; s < 2; ++s)
                for (const SideReading& r : mid->side[s])
                    if (r.oft != 0) add(s == 0 ? QStringLiteral("L") : QStringLiteral("R"), r.oft, r.grl, {});
            tx.Commit();
        } catch (...) {
            cancelPending(ls);
            cancelPending(cs);
            throw;
        }
        list.add(n);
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
    if (positions.isEmpty()) positions << list.current();
    const int first = positions.first();
    QList<QPair<int, QString>> doomed;   // last to first
    QStringList lockedOnes;
    bool notFound = false;
    try {
        for (int k = int(positions.size()) - 1; k >= 0; --k) {
            const QString chn = list.item(positions[k]);
            if (isLockedRow(chn)) {
                lockedOnes << chn;
                continue;
            }
            if (ui::MsgBox(QStringLiteral("Are you sure to delete ") + chn + QStringLiteral(" Reading..."),
                           ui::Buttons::YesNoCancel, QStringLiteral("Delete")) != ui::Answer::Yes)
                continue;
            db::Recordset& rs = MdlRoad::RsLSect;
            if (!seekSection(rs, chn)) {
                ui::MsgBox(QStringLiteral("Item not Found...."));
                notFound = true;
                break;
            }
            doomed << qMakePair(positions[k], text(rs, "chn"));
        }
        if (!doomed.isEmpty()) {
            db::Transaction tx(Db());
            for (const auto& d : doomed) deleteSection(d.second);
            tx.Commit();
        }
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
        return;
    }
    for (const auto& d : doomed) list.removeAt(d.first);   // positions from last to first
    if (!notFound) {
        int f = first;
        if (!(f < list.count() - 1)) f = list.count() - 1;
        if (list.count() > 0) list.setCurrent(f);
    }
    showLocked(lockedOnes);
}

void SectionEditor::DelD() {
    const QString chn = list.currentText();
    try {
        if (isLockedRow(chn)) {
            showLocked({chn});
            return;
        }
        if (ui::MsgBox(QStringLiteral("Are you sure to delete ") + chn + QStringLiteral(" Reading..."),
                       ui::Buttons::YesNoCancel, QStringLiteral("Delete")) != ui::Answer::Yes)
            return;
        db::Recordset& rs = MdlRoad::RsLSect;
        if (!seekSection(rs, chn)) {
            ui::MsgBox(QStringLiteral("Item not Found...."));
            return;
        }
        const QString stored = text(rs, "chn");
        db::Transaction tx(Db());
        deleteSection(stored);
        tx.Commit();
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
    bool busy = false;
    try {
        db::Recordset& rs = MdlRoad::RsLSect;
        if (!seekSection(rs, old)) {
            ui::MsgBox(QStringLiteral("Chainage not Found...."));
            return;
        }
        if (flag(rs, "Lok")) {
            showLocked({old});
            return;
        }
        const QString answer = ui::InputBox(QStringLiteral("Enter new name for ") + old + QStringLiteral(" Chainage"),
                                            QStringLiteral("Are you sure"), G2().RemvX(old));
        if (answer == old || answer.isEmpty()) return;
        const std::optional<QString> normal = normalChainage(answer, kmDigits());
        if (!normal) {
            ui::MsgBox(badChainageMessage(answer));
            return;
        }
        const QString fresh = *normal;
        if (fresh == old) return;
        rs.Seek(u"=", {fresh});
        if (!rs.NoMatch()) {
            ui::MsgBox(QStringLiteral("Given Chainage in Allready Exists!!! Give Another name..."));
            return;
        }
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        busy = true;
        db::Transaction tx(Db());
        // Readings and a layer row left under the new text by other tools go first.
        Db().Execute(QStringLiteral("DELETE FROM CSect WHERE chn = ?"), {fresh});
        Db().Execute(QStringLiteral("DELETE FROM NLay WHERE chn = ?"), {fresh});
        Db().Execute(QStringLiteral("UPDATE LSect SET chn = ? WHERE chn = ?"), {fresh, old});
        Db().Execute(QStringLiteral("UPDATE CSect SET chn = ? WHERE chn = ?"), {fresh, old});
        Db().Execute(QStringLiteral("UPDATE NLay SET chn = ? WHERE chn = ?"), {fresh, old});
        tx.Commit();
        const int at = list.current();
        list.removeAt(at);
        list.setCurrent(list.add(fresh));
    } catch (const vb::Error& e) {
        if (e.number() == vb::err::DuplicateKey)
            ui::MsgBox(QStringLiteral("Given Chainage is allready Exists..."));
        else
            showError("OrvaneMain-", e.description());
    }
    if (busy) QGuiApplication::restoreOverrideCursor();
    if (lstChn->isEnabled() && root_->window()->isVisible()) lstChn->setFocus();
}

// ---- repeated chainages ----------------------------------------------------------------------------

void SectionEditor::cmdRmvX_Click() {
    try {
        // Older copies: an item followed by one that begins with its text.
        const int n = list.count();
        int j = 0;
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
        ui::MsgBox(QStringLiteral("OK"));
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

void SectionEditor::cmdRmvX_KeyPress(int& keyAscii) {
    if (keyAscii != 10) {
        if (keyAscii > 32) ui::MsgBox(QStringLiteral("ok"));
        return;
    }
    keyAscii = 0;
    try {
        // Sections that hold nothing but their centre reading.
        db::Recordset q = Db().OpenQuery(QStringLiteral(
            "SELECT L.chn, L.Lok FROM LSect L WHERE "
            "EXISTS (SELECT 1 FROM CSect C WHERE C.chn = L.chn AND C.Side = 'C' AND C.oft = 0) AND "
            "NOT EXISTS (SELECT 1 FROM CSect C WHERE C.chn = L.chn AND NOT (C.Side = 'C' AND C.oft = 0)) "
            "ORDER BY L.chn"));
        QStringList empty, lockedOnes;
        while (!q.Eof()) {
            const QString chn = G2().IsN(q.Fields(u"chn")).toString();
            (G2().IsN(q.Fields(u"Lok")).toBool() ? lockedOnes : empty) << chn;
            q.MoveNext();
        }
        q.Close();
        if (empty.isEmpty()) {
            ui::MsgBox(QStringLiteral("No chainage holds only its centre reading; nothing removed."));
            showLocked(lockedOnes);
            return;
        }
        if (ui::MsgBox(QString::number(empty.size()) +
                           QStringLiteral(" chainage(s) hold nothing but the centre reading: ") +
                           empty.join(QStringLiteral(", ")) + QStringLiteral(". Delete them?"),
                       ui::Buttons::YesNo, QStringLiteral("Delete")) != ui::Answer::Yes)
            return;
        {
            db::Transaction tx(Db());
            for (const QString& chn : empty) deleteSection(chn);
            tx.Commit();
        }
        fillList();
        ui::MsgBox(QStringLiteral("Removed ") + QString::number(empty.size()) + QStringLiteral(" chainage(s): ") +
                   empty.join(QStringLiteral(", ")));
        showLocked(lockedOnes);
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

} // namespace edit

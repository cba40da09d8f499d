// Saving the section in the editor: the chainage box, the template panel, the
// area labels and the reading grid become one section row and that chainage's
// readings; with the Save command also its layer row. The chainage is checked
// and written in the project's form first, a stored chainage is overwritten
// or the section is stored with "X" appended, and everything is written in one
// transaction: a failure leaves the stored section as it was.
#include "xsection/edit/SectionEditor.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "platform/db/FieldValue.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/BoxText.h"
#include "xsection/edit/ChainageText.h"
#include "xsection/edit/RowFields.h"

#include <set>
#include <vector>

namespace edit {

using namespace fields;

namespace {

struct Reading {
    QString side;
    double oft = 0;
    double grl = 0;
    double frl = 0;
    double area = 0;
    bool calc = false;
    QString rmk;
};

double val(const QString& t) { return vb::Val(t); }

} // namespace

bool SectionEditor::SavMe() { return saveSection(false); }

void SectionEditor::cmdSave_Click() {
    if (!saveSection(true)) return;
    CQty();
}

bool SectionEditor::saveSection(bool withLayers) {
    const QString typed = tpl.txtChn;
    if (vb::Trim(typed).isEmpty()) {
        ui::MsgBox(QStringLiteral("1st give Chainage..."));
        return false;
    }
    const std::optional<QString> normal = normalChainage(typed, kmDigits());
    if (!normal) {
        ui::MsgBox(badChainageMessage(typed));
        return false;
    }
    QString rem;
    if (tpl.chkMid) {
        BoxSettings box;
        for (int i = 0; i < 2; ++i) {
            box.depth[i] = val(tpl.txtMidA[i]);
            box.length[i] = val(tpl.txtBoxLen[i]);
        }
        const std::optional<QString> text = boxText(box);
        if (!text) {
            ui::MsgBox(boxRangeMessage());
            return false;
        }
        rem = *text;
    }

    // The readings: the centre row, then every row with a side of "L" or "R".
    // An empty row (no side, no offset, no level) is passed over; a row with
    // values but no side is refused, so nothing is stored under another side.
    std::vector<Reading> readings;
    for (int r = 1; r < grid.rows(); ++r) {
        Reading rd;
        const QChar s = design::sideOf(grid, r);
        if (r == 1) {
            rd.side = QStringLiteral("C");
        } else if (s == u'L' || s == u'R') {
            rd.side = QString(s);
        } else {
            bool empty = true;
            for (int c = design::gc::Offset; c <= design::gc::Frl; ++c)
                if (!vb::Trim(grid.text(r, c)).isEmpty()) empty = false;
            if (empty) continue;
            ui::MsgBox(QStringLiteral("Row ") + QString::number(r) +
                       QStringLiteral(" has no Side (Left or Right), correct it before saving..."));
            return false;
        }
        rd.oft = r == 1 ? 0.0 : val(grid.text(r, design::gc::Offset));
        rd.calc = design::isComputed(grid, r);
        rd.grl = val(grid.text(r, design::gc::Grl));
        rd.frl = val(grid.text(r, design::gc::Frl));
        rd.area = val(grid.text(r, design::gc::Area));
        rd.rmk = grid.text(r, design::gc::Rem);
        readings.push_back(rd);
    }

    db::Recordset& ls = MdlRoad::RsLSect;
    db::Recordset& cs = MdlRoad::RsCSect;
    db::Recordset& nl = MdlRoad::RsNLay;
    QString chn = *normal;
    bool stored = false;
    try {
        // A stored chainage: overwrite, or store under the text with "X" appended.
        ls.SetIndex(QStringLiteral("Chn"));
        bool appending = false;
        for (;;) {
            ls.Seek(u"=", {chn});
            if (ls.NoMatch()) break;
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

    grid.setVisible(false);
    try {
        db::Transaction tx(MdlRoad::DbRoad);
        // Every stored reading of the chainage goes, whether or not it has a centre row.
        MdlRoad::DbRoad.Execute(QStringLiteral("DELETE FROM CSect WHERE chn = ?"), {chn});

        ls.SetIndex(QStringLiteral("Chn"));
        if (stored) {
            ls.Seek(u"=", {chn});
            ls.Edit();
        } else {
            ls.AddNew();
        }
        const bool percent = tpl.chkPer;
        // The key is written only when it changes: rewriting it moves its index entry.
        if (!stored || text(ls, "chn") != chn) set(ls, "chn", chn);
        set(ls, "Grl", val(grid.text(1, design::gc::Grl)));
        set(ls, "FRL", val(grid.text(1, design::gc::Frl)));
        set(ls, "LfA", val(labels.lblFL));
        set(ls, "RfA", val(labels.lblFR));
        set(ls, "LcA", val(labels.lblCL));
        set(ls, "RcA", val(labels.lblCR));
        set(ls, "TKper", percent ? 1 : 0);
        set(ls, "CamPer", val(percent ? tpl.txtCrgCam[0] : tpl.txtCamHt[0]));
        set(ls, "ShdPer", val(percent ? tpl.txtSldCam[0] : tpl.txtCamber[0]));
        set(ls, "LExCrW", val(tpl.txtExCamWt[0]));
        set(ls, "RExCrW", val(tpl.txtExCamWt[1]));
        set(ls, "Rem1", tpl.chkExCamWt ? QStringLiteral("T") : QStringLiteral(" "));
        set(ls, "RNum", val(tpl.txtSldCam[1]));
        set(ls, "DrnTWid", val(tpl.txtGSlp[0]));
        set(ls, "RGIS", val(tpl.txtGSlp[1]));
        set(ls, "LGOS", val(tpl.txtGOSlp[0]));
        set(ls, "RGOS", val(tpl.txtGOSlp[1]));
        set(ls, "LgA", val(labels.lblGL));
        set(ls, "RgA", val(labels.lblGR));
        set(ls, "LGDst", val(tpl.txtDGNp[0]));
        set(ls, "RGDst", val(tpl.txtDGNp[1]));
        set(ls, "SElev", tpl.superElevation == design::SuperElevation::Left    ? QStringLiteral("L")
                         : tpl.superElevation == design::SuperElevation::Right ? QStringLiteral("R")
                                                                               : QStringLiteral("N"));
        set(ls, "DrnDep", val(tpl.txtDDrn[0]));
        set(ls, "RGD", val(tpl.txtDDrn[1]));
        set(ls, "DrnWid", val(tpl.txtWDrn[0]));
        set(ls, "RGW", val(tpl.txtWDrn[1]));
        set(ls, "Wc", tpl.chkWC);
        if (tpl.chkWC) {
            set(ls, "LCoft", val(tpl.txtLOft));
            set(ls, "Rcoft", val(tpl.txtROft));
            set(ls, "LCrl", val(tpl.txtLrl));
            set(ls, "Rcrl", val(tpl.txtRrl));
        }
        if (tpl.widthMode == design::WidthMode::Sides) {
            set(ls, "LRW", val(tpl.txtLW));
            set(ls, "RRW", val(tpl.txtRW));
        } else {
            set(ls, "LRW", val(tpl.txtTW) / 2);
            set(ls, "RRW", val(tpl.txtTW) / 2);
        }
        set(ls, "CSlp", val(tpl.cboCut[0]));
        set(ls, "FSlp", val(tpl.cboFill[0]));
        set(ls, "RCSlp", val(tpl.cboCut[1]));
        set(ls, "RFSlp", val(tpl.cboFill[1]));
        set(ls, "Lg", tpl.chkLG);
        set(ls, "Rg", tpl.chkRg);
        if (val(tpl.txtInvLvl[0]) != 0) set(ls, "RNum1", val(tpl.txtInvLvl[0]));
        if (val(tpl.txtInvLvl[1]) != 0) set(ls, "RNum2", val(tpl.txtInvLvl[1]));
        set(ls, "Rem", rem);
        set(ls, "Mir", tpl.chkMirror ? QStringLiteral("1") : QStringLiteral("0"));
        set(ls, "chk", !CalOnly);
        // LCam and RCam: the camber slopes in per cent when the template is
        // given in per cent, the shoulder heights when it is given in heights.
        set(ls, "LCam", val(percent ? tpl.txtCrgCam[0] : tpl.txtCamber[0]));
        set(ls, "RCam", val(percent ? tpl.txtCrgCam[1] : tpl.txtCamber[1]));
        set(ls, "LCamH", val(tpl.txtCamHt[0]));
        set(ls, "RCamH", val(tpl.txtCamHt[1]));
        set(ls, "LCamW", val(tpl.txtCamWt[0]));
        set(ls, "RCamW", val(tpl.txtCamWt[1]));
        ls.Update();

        // The readings, in one prepared statement. The chainage's readings are
        // gone: only an earlier row of this save can hold the same side and
        // offset (offsets are kept in single precision), and a second such row
        // is passed over. Each value is taken as its field takes it (a text too
        // long for its field fails the save); a field the table lacks is left out.
        static const char* const columns[8] = {"chn", "Side", "oft", "Calc", "Grl", "FRL", "Area", "Rmk"};
        const db::TableDef def = MdlRoad::DbRoad.Definition(QStringLiteral("CSect"));
        std::vector<std::pair<int, const db::FieldDef*>> present;
        QStringList names, marks;
        for (int i = 0; i < 8; ++i) {
            if (const db::FieldDef* f = def.field(QString::fromLatin1(columns[i]))) {
                present.push_back({i, f});
                names << QString::fromLatin1(columns[i]);
                marks << QStringLiteral("?");
            }
        }
        std::set<std::pair<QString, double>> written;
        db::Statement add = MdlRoad::DbRoad.Prepare(QStringLiteral("INSERT INTO CSect (%1) VALUES (%2)")
                                                        .arg(names.join(u','), marks.join(u',')));
        for (const Reading& rd : readings) {
            const QVariant values[8] = {chn, rd.side, float(rd.oft), rd.calc, rd.grl, rd.frl, rd.area, rd.rmk};
            std::vector<QVariant> stored;
            for (const auto& [i, f] : present) stored.push_back(db::coerce(values[i], *f));
            if (!written.insert({rd.side, double(float(rd.oft))}).second) continue;
            for (size_t k = 0; k < stored.size(); ++k) add.Bind(int(k) + 1, stored[k]);
            add.Run();
        }

        if (withLayers) {
            nl.SetIndex(QStringLiteral("Chn"));
            nl.Seek(u"=", {chn});
            if (nl.NoMatch())
                nl.AddNew();
            else
                nl.Edit();
            if (nl.Mode() == db::EditMode::AddNew || text(nl, "chn") != chn) set(nl, "chn", chn);
            for (int k = 0; k <= 9; ++k) {
                const design::LayerRow& r = layers.rows[k];
                const QByteArray l = "L" + QByteArray::number(k);
                set(nl, l.constData(), r.chkLayer);
                if (!r.chkLayer) continue;
                if (!r.txtLay.isEmpty()) set(nl, (l + "n").constData(), r.txtLay);
                if (val(r.txtLyrH) != 0) set(nl, (l + "h").constData(), val(r.txtLyrH));
                if (k <= 7) {
                    if (val(r.txtLyrWL) != 0) set(nl, (l + "wl").constData(), val(r.txtLyrWL));
                    if (val(r.txtLyrWR) != 0) set(nl, (l + "wr").constData(), val(r.txtLyrWR));
                }
                if (val(r.lblArea) != 0) set(nl, (l + "a").constData(), val(r.lblArea));
                if (val(r.txtLColor) < 257) set(nl, (l + "Cr").constData(), val(r.txtLColor));
            }
            const QString shoulder = layers.rows[design::LayerPanel::ShoulderRow].lblArea;
            if (val(shoulder) > 0) set(nl, "Remk", shoulder);
            nl.Update();
        }
        tx.Commit();
    } catch (const vb::Error& e) {
        cancelPending(ls);
        cancelPending(cs);
        cancelPending(nl);
        grid.setVisible(true);
        showError("OrvaneMain-SaveMe-", e.description());
        return false;
    }
    grid.setVisible(true);

    // Stored: the list, the row of the shared recordset and the editor follow.
    if (!stored) {
        const int at = list.add(chn);
        list.setCurrent(at);
    }
    ls.SetIndex(QStringLiteral("Chn"));
    ls.Seek(u"=", {chn});
    if (withLayers) layerRow = true;
    env.unSaved = false;
    Dsb();
    return true;
}

} // namespace edit

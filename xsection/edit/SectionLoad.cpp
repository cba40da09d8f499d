// Loading a chainage into the editor: the section row into the chainage box,
// the area labels and the template panel; the readings into the grid, with the
// level range and the datum; the layer row into the layer record. The panels
// are put back to their defaults first, so nothing of the section shown before
// stays behind where the stored row is silent.
#include "xsection/edit/SectionEditor.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/BoxText.h"
#include "xsection/edit/RowFields.h"

#include <QCursor>
#include <QGuiApplication>
#include <cmath>

namespace edit {

using namespace fields;
using design::gc::Area;
using design::gc::Cuting;
using design::gc::Filing;
using design::gc::Frl;
using design::gc::Grl;
using design::gc::Offset;
using design::gc::Rem;
using design::gc::Side;

namespace {

// Text of a numeric value for the panel: set, its plain text; else the default.
QString orDefault(const db::Recordset& rs, const char* name, const QString& def) {
    return isSet(rs, name) ? valueText(rs, name) : def;
}

// An area label: "--" unless the area is set.
QString areaText(const db::Recordset& rs, const char* name) { return orDefault(rs, name, QStringLiteral("--")); }

// A total of two stored areas, rounded to 0.001, "--" when it rounds to 0 at 0.01.
QString totalText(const db::Recordset& rs, const char* a, const char* b) {
    float f = 0;
    if (isSet(rs, a)) f += float(number(rs, a));
    if (isSet(rs, b)) f += float(number(rs, b));
    if (G2().Rond(f, 0.01f) == 0) return QStringLiteral("--");
    return vb::CStr(G2().Rond(f, 0.001f));
}

QString gutterText(double v) { return v != 0 ? vb::Format(v, u"0.000") : QStringLiteral("--"); }

// A grid cell's text from the reading table: numbers "#0.00#", other texts as they are.
QString cellText(const QString& t) { return vb::Val(t) != 0 ? vb::Format(vb::Val(t), u"#0.00#") : t; }

} // namespace

void SectionEditor::resetPanels() {
    const design::TemplatePanel fresh;
    for (int i = 0; i < 2; ++i) {
        tpl.setText(tpl.txtCamWt[i], fresh.txtCamWt[i], "txtCamWt", i);
        tpl.setText(tpl.txtCamHt[i], fresh.txtCamHt[i], "txtCamHt", i);
        tpl.setText(tpl.txtCamber[i], fresh.txtCamber[i], "txtCamber", i);
        tpl.setText(tpl.txtCrgCam[i], fresh.txtCrgCam[i], "txtCrgCam", i);
        tpl.setText(tpl.txtSldCam[i], fresh.txtSldCam[i], "txtSldCam", i);
        tpl.setText(tpl.txtExCamWt[i], fresh.txtExCamWt[i], "txtExCamWt", i);
        tpl.setText(tpl.txtMidA[i], fresh.txtMidA[i], "txtMidA", i);
        tpl.setText(tpl.txtBoxLen[i], fresh.txtBoxLen[i], "txtBoxLen", i);
        tpl.setText(tpl.txtWDrn[i], fresh.txtWDrn[i], "txtWDrn", i);
        tpl.setText(tpl.txtDDrn[i], fresh.txtDDrn[i], "txtDDrn", i);
        tpl.setText(tpl.txtGOSlp[i], fresh.txtGOSlp[i], "txtGOSlp", i);
        tpl.setText(tpl.txtInvLvl[i], fresh.txtInvLvl[i], "txtInvLvl", i);
        tpl.setText(tpl.cboFill[i], fresh.cboFill[i], "cboFill", i);
        tpl.setText(tpl.cboCut[i], fresh.cboCut[i], "cboCut", i);
    }
    const MainSettings& s = main_.settings();
    tpl.setText(tpl.txtGSlp[0], s.hasGutterSlope ? s.gutterSlope : fresh.txtGSlp[0], "txtGSlp", 0);
    tpl.setText(tpl.txtGSlp[1], fresh.txtGSlp[1], "txtGSlp", 1);
    for (int i = 0; i < 4; ++i) tpl.setText(tpl.txtDGNp[i], fresh.txtDGNp[i], "txtDGNp", i);
    tpl.setText(tpl.txtLOft, QString(), "txtLOft");
    tpl.setText(tpl.txtROft, QString(), "txtROft");
    tpl.setText(tpl.txtLrl, QString(), "txtLrl");
    tpl.setText(tpl.txtRrl, QString(), "txtRrl");
    tpl.setChkBCS(false);
    tpl.setChkMid(false);
    tpl.setChkExCamWt(false);
    tpl.setChkPer(true);
    tpl.setChkMirror(true);
    tpl.setChkLG(true);
    tpl.setChkRg(true);
    tpl.setSuperElevation(design::SuperElevation::None);
    if (tpl.chkWC) {
        tpl.chkWC = false;
        chkWC_Click();
    }

    // The layer record: rows 0 to 9 unticked with their default texts.
    const design::LayerPanel freshLayers(fresh, env);
    for (int k = 0; k <= 9; ++k) {
        layers.setLayerChecked(k, false);
        design::LayerRow& r = layers.rows[k];
        const design::LayerRow& d = freshLayers.rows[k];
        r.txtLay = d.txtLay;
        r.txtLyrH = d.txtLyrH;
        r.txtLyrWL = d.txtLyrWL;
        r.txtLyrWR = d.txtLyrWR;
        r.lblArea = d.lblArea;
        r.txtLColor = d.txtLColor;
        if (layers.changed) layers.changed("row", k);
    }
}

void SectionEditor::DoubleClick() {
    grid.setVisible(true);
    if (list.current() < 0) return;
    if (EdtMode) return;
    if (env.unSaved) {
        const ui::Answer a = ui::MsgBox(
            QStringLiteral("You make corrections & not to check or Save!! Are You sure to See another Chainage???"),
            ui::Buttons::YesNoCancel);
        if (a != ui::Answer::Yes) return;
    }
    env.unSaved = false;
    QString text = list.currentText();
    if (text.endsWith(u'*')) text.chop(1);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    try {
        db::Recordset& rs = MdlRoad::RsLSect;
        if (!seekSection(rs, text)) {
            ui::MsgBox(QStringLiteral("Not Found"));
            list.removeAt(list.current());
        } else {
            loadSection(text);
        }
    } catch (const vb::Error& e) {
        grid.setVisible(true);
        showError("OrvaneMain-DoubleClick-", e.description());
    }
    QGuiApplication::restoreOverrideCursor();
}

void SectionEditor::loadSection(const QString&) {
    db::Recordset& rs = MdlRoad::RsLSect;
    resetPanels();

    // Header and first block of the panel.
    if (isSet(rs, "chn")) tpl.setText(tpl.txtChn, text(rs, "chn"), "txtChn");
    labels.lblFL = areaText(rs, "LfA");
    labels.lblCL = areaText(rs, "LcA");
    labels.lblFR = areaText(rs, "RfA");
    labels.lblCR = areaText(rs, "RcA");
    labels.lblFT = totalText(rs, "LfA", "RfA");
    labels.lblCT = totalText(rs, "LcA", "RcA");
    tpl.setTxtExCamWt(0, valueText(rs, "LExCrW"));
    tpl.setTxtExCamWt(1, valueText(rs, "RExCrW"));
    tpl.setChkExCamWt(text(rs, "Rem1").startsWith(u'T'));
    // Shoulder heights: what the section row keeps in LCam and RCam depends on
    // the template's mode (heights, or camber slopes in per cent); see the
    // block of "Take %" below.
    const bool percent = value(rs, "TKper").toInt() == 1;
    const QString lcamh = orDefault(rs, "LCamH", QStringLiteral("0"));
    tpl.setText(tpl.txtCamHt[0], lcamh, "txtCamHt", 0);
    tpl.setText(tpl.txtCamHt[1], orDefault(rs, "RCamH", lcamh), "txtCamHt", 1);
    const QString lcamw = orDefault(rs, "LCamW", QStringLiteral("0"));
    tpl.setTxtCamWt(0, lcamw);
    tpl.setTxtCamWt(1, orDefault(rs, "RCamW", lcamw));
    if (isSet(rs, "DrnDep")) {
        tpl.setText(tpl.txtDDrn[0], valueText(rs, "DrnDep"), "txtDDrn", 0);
        tpl.setText(tpl.txtDDrn[1], orDefault(rs, "RGD", QStringLiteral("0")), "txtDDrn", 1);
    } else {
        tpl.setText(tpl.txtDDrn[0], QStringLiteral("0.0"), "txtDDrn", 0);
        tpl.setText(tpl.txtDDrn[1], orDefault(rs, "RGD", QStringLiteral("0.0")), "txtDDrn", 1);
    }
    if (isSet(rs, "DrnWid")) {
        tpl.setText(tpl.txtWDrn[0], valueText(rs, "DrnWid"), "txtWDrn", 0);
        tpl.setText(tpl.txtWDrn[1], orDefault(rs, "RGW", valueText(rs, "DrnWid")), "txtWDrn", 1);
    } else {
        tpl.setText(tpl.txtWDrn[0], QStringLiteral("0.0"), "txtWDrn", 0);
        tpl.setText(tpl.txtWDrn[1], orDefault(rs, "RGW", QStringLiteral("0.0")), "txtWDrn", 1);
    }
    tpl.setText(tpl.txtGSlp[0], orDefault(rs, "DrnTWid", QStringLiteral("1")), "txtGSlp", 0);
    tpl.setText(tpl.txtGSlp[1], orDefault(rs, "RGIS", QStringLiteral("1")), "txtGSlp", 1);
    tpl.setText(tpl.txtGOSlp[0], orDefault(rs, "LGOS", QStringLiteral("1")), "txtGOSlp", 0);
    tpl.setText(tpl.txtGOSlp[1], orDefault(rs, "RGOS", QStringLiteral("1")), "txtGOSlp", 1);
    tpl.setText(tpl.txtDGNp[0], orDefault(rs, "LGDst", QStringLiteral("0")), "txtDGNp", 0);
    tpl.setText(tpl.txtDGNp[1], orDefault(rs, "RGDst", QStringLiteral("0")), "txtDGNp", 1);
    tpl.setText(tpl.txtInvLvl[0], orDefault(rs, "RNum1", QString()), "txtInvLvl", 0);
    tpl.setText(tpl.txtInvLvl[1], orDefault(rs, "RNum2", QString()), "txtInvLvl", 1);

    // Second block.
    const QString se = text(rs, "SElev");
    if (se == QLatin1String("N")) tpl.setSuperElevation(design::SuperElevation::None);
    if (se == QLatin1String("L")) tpl.setSuperElevation(design::SuperElevation::Left);
    if (se == QLatin1String("R")) tpl.setSuperElevation(design::SuperElevation::Right);
    tpl.setText(tpl.txtLW, orDefault(rs, "LRW", QStringLiteral("0.0")), "txtLW");
    tpl.setText(tpl.txtRW, orDefault(rs, "RRW", QStringLiteral("0.0")), "txtRW");
    tpl.setText(tpl.txtTW, vb::CStr(vb::Val(tpl.txtLW) + vb::Val(tpl.txtRW)), "txtTW");
    // Side slopes: the right takes the left's when it has none of its own.
    auto loadSlopes = [&](const char* left, const char* right, QString (&boxes)[2], const char* control,
                          const QString& fallback) {
        const QString l = isSet(rs, left) ? valueText(rs, left) : fallback;
        const QString r = !isSet(rs, left) ? fallback : number(rs, right) != 0 ? valueText(rs, right) : l;
        tpl.setText(boxes[0], l, control, 0);
        tpl.setText(boxes[1], r, control, 1);
    };
    loadSlopes("CSlp", "RCSlp", tpl.cboCut, "cboCut", QStringLiteral("1.0"));
    loadSlopes("FSlp", "RFSlp", tpl.cboFill, "cboFill", QStringLiteral("2.0"));
    tpl.setChkLG(flag(rs, "Lg"));
    tpl.setChkRg(flag(rs, "Rg"));

    // Box cutting, read by its commas.
    if (const std::optional<BoxSettings> box = readBoxText(text(rs, "Rem"))) {
        tpl.setChkMid(true);
        tpl.setText(tpl.txtMidA[0], vb::CStr(box->depth[0]), "txtMidA", 0);
        tpl.setText(tpl.txtMidA[1], vb::CStr(box->depth[1]), "txtMidA", 1);
        if (box->depth[0] == 0 && box->depth[1] == 0) tpl.setChkMid(false);
        if (box->hasLengths) {
            tpl.setText(tpl.txtBoxLen[0], vb::CStr(box->length[0]), "txtBoxLen", 0);
            tpl.setText(tpl.txtBoxLen[1], vb::CStr(box->length[1]), "txtBoxLen", 1);
            tpl.setChkBCS(box->length[0] == 0 && box->length[1] == 0);
        } else {
            tpl.setText(tpl.txtBoxLen[0], QStringLiteral("0"), "txtBoxLen", 0);
            tpl.setText(tpl.txtBoxLen[1], QStringLiteral("0"), "txtBoxLen", 1);
            tpl.setChkBCS(true);
        }
    } else {
        tpl.setChkMid(false);
    }
    labels.lblGL = gutterText(number(rs, "LgA"));
    labels.lblGR = gutterText(number(rs, "RgA"));
    labels.lblGT = gutterText(number(rs, "LgA") + number(rs, "RgA"));
    const bool wc = flag(rs, "Wc");
    if (wc) {
        tpl.setText(tpl.txtLOft, orDefault(rs, "LCoft", QStringLiteral("0.0")), "txtLOft");
        tpl.setText(tpl.txtROft, orDefault(rs, "Rcoft", QStringLiteral("0.0")), "txtROft");
        tpl.setText(tpl.txtLrl, orDefault(rs, "LCrl", QStringLiteral("0.0")), "txtLrl");
        tpl.setText(tpl.txtRrl, orDefault(rs, "Rcrl", QStringLiteral("0.0")), "txtRrl");
    } else {
        tpl.setText(tpl.txtLOft, QString(), "txtLOft");
        tpl.setText(tpl.txtROft, QString(), "txtROft");
        tpl.setText(tpl.txtLrl, QString(), "txtLrl");
        tpl.setText(tpl.txtRrl, QString(), "txtRrl");
    }
    if (tpl.chkWC != wc) {
        tpl.chkWC = wc;
        chkWC_Click();
    }
    if (percent) {
        // LCam and RCam hold the camber slopes; the shoulder heights are not stored.
        tpl.setChkPer(true);
        tpl.setText(tpl.txtCrgCam[0], valueText(rs, "CamPer"), "txtCrgCam", 0);
        tpl.setText(tpl.txtSldCam[0], valueText(rs, "ShdPer"), "txtSldCam", 0);
        tpl.setText(tpl.txtCrgCam[1], valueText(rs, "RCam"), "txtCrgCam", 1);
        tpl.setText(tpl.txtSldCam[1], valueText(rs, "RNum"), "txtSldCam", 1);
    } else {
        // LCam and RCam hold the shoulder heights.
        tpl.setChkPer(false);
        tpl.setText(tpl.txtCamHt[0], valueText(rs, "LCamH"), "txtCamHt", 0);
        tpl.setText(tpl.txtCamHt[1], valueText(rs, "RCamH"), "txtCamHt", 1);
        tpl.setText(tpl.txtCamber[0], valueText(rs, "LCam"), "txtCamber", 0);
        tpl.setText(tpl.txtCamber[1], valueText(rs, "RCam"), "txtCamber", 1);
    }
    refreshLabels();

    // Readings.
    const QString chn = text(rs, "chn");
    db::Recordset& cs = MdlRoad::RsCSect;
    cs.SetIndex(QStringLiteral("CSO"));
    cs.Seek(u"=", {tpl.txtChn, QStringLiteral("C"), 0.0});
    if (cs.NoMatch()) {
        cs.AddNew();
        set(cs, "chn", chn);
        set(cs, "Side", QStringLiteral("C"));
        set(cs, "oft", 0.0);
        set(cs, "Grl", number(rs, "Grl"));
        set(cs, "FRL", number(rs, "FRL"));
        cs.Update();
        cs.Seek(u"=", {tpl.txtChn, QStringLiteral("C"), 0.0});
    }
    struct Row {
        QString cells[8];
        bool calc = false;
    };
    std::vector<Row> table;
    table.reserve(64);
    Initl();
    MinRL = 32000;
    MaxRL = 0;
    const auto range = [&](const char* name) {
        const QVariant v = cs.Value(QLatin1String(name));
        if (!v.isValid()) return;
        const double level = v.toDouble();
        if (level > 0 && level < MinRL) MinRL = int(std::floor(level));
    };
    const auto rangeMax = [&](const char* name) {
        const QVariant v = cs.Value(QLatin1String(name));
        if (!v.isValid()) return;
        const double level = v.toDouble();
        if (level > 0 && level > MaxRL) MaxRL = int(std::floor(level));
    };
    while (!cs.NoMatch() && !cs.Eof() && db::textEqual(text(cs, "chn"), tpl.txtChn)) {
        Row r;
        const QString side = text(cs, "Side");
        r.cells[Side] = side == QLatin1String("C")   ? QStringLiteral("Centr")
                        : side == QLatin1String("L") ? QStringLiteral("Left")
                        : side == QLatin1String("R") ? QStringLiteral("Right")
                                                     : QString();
        r.cells[Offset] = valueText(cs, "oft");
        const double g = number(cs, "Grl");
        const double f = number(cs, "FRL");
        r.cells[Grl] = g != 0 ? valueText(cs, "Grl") : QString();
        range("Grl");
        range("FRL");
        rangeMax("Grl");
        rangeMax("FRL");
        r.cells[Frl] = f != 0 ? valueText(cs, "FRL") : QString();
        const float d = g != 0 && f != 0 ? float(f) - float(g) : 0.0f;
        r.cells[Filing] = d > 0 ? vb::CStr(d) : QStringLiteral("--");
        r.cells[Cuting] = d < 0 ? vb::CStr(std::fabs(d)) : QStringLiteral("--");
        r.cells[Area] = number(cs, "Area") != 0 ? valueText(cs, "Area") : QStringLiteral("--");
        r.cells[Rem] = text(cs, "Rmk");
        r.calc = flag(cs, "Calc");
        table.push_back(r);
        cs.MoveNext();
    }
    grid.setVisible(false);
    grid.setRows(int(table.size()) + 1);
    for (int i = 1; i <= int(table.size()); ++i) {
        const Row& r = table[size_t(i - 1)];
        for (int j = 0; j <= Rem; ++j) {
            grid.setText(i, j, j == Rem ? r.cells[j] : cellText(r.cells[j]));
            if (r.calc && j > 0) grid.setBackColour(i, j, design::ComputedBack);
        }
        if (opts.chkAlignment) {
            const ui::Align a = i == 1                         ? ui::Align::Centre
                                : r.cells[Side].startsWith(u'L') ? ui::Align::Left
                                                               : ui::Align::Right;
            grid.setAlignment(i, Offset, a);
        }
    }
    if (!table.empty()) grid.setCurrent(int(table.size()), Rem);
    grid.setVisible(true);

    // Site remark, datum, Mirror, lock.
    lblTip = text(rs, "RemRem");
    if (MaxRL - MinRL < 7) MinRL -= 1;
    MdlRoad::MinRL = MinRL;
    MdlRoad::MaxRL = MaxRL;
    tpl.setTxtDtm(QString());
    design.FndDtm();
    const QVariant mir = rs.HasField(QLatin1String("Mir")) ? rs.Value(QLatin1String("Mir")) : QVariant();
    if (!mir.isValid())
        tpl.setChkMirror(true);
    else if (mir.toString() == QLatin1String("1"))
        tpl.setChkMirror(true);
    else if (mir.toString() == QLatin1String("0"))
        tpl.setChkMirror(false);
    locked = flag(rs, "Lok");
    grid.setGridForeColour(locked ? vb::vbRed : vb::vbBlack);
    refreshLock();

    // Pavement layers.
    for (int k = 0; k <= 9; ++k) layers.setLayerChecked(k, false);
    db::Recordset& nl = MdlRoad::RsNLay;
    nl.SetIndex(QStringLiteral("Chn"));
    nl.Seek(u"=", {tpl.txtChn});
    layerRow = !nl.NoMatch();
    if (layerRow) {
        for (int k = 0; k <= 9; ++k) {
            const QByteArray l = "L" + QByteArray::number(k);
            layers.setLayerChecked(k, flag(nl, l.constData()));
            design::LayerRow& r = layers.rows[k];
            r.txtLay = text(nl, (l + "n").constData());
            layers.setLyrH(k, valueText(nl, (l + "h").constData()));
            if (k <= 7) {
                layers.setLyrWL(k, valueText(nl, (l + "wl").constData()));
                layers.setLyrWR(k, valueText(nl, (l + "wr").constData()));
            }
            r.lblArea = valueText(nl, (l + "a").constData());
            r.txtLColor = valueText(nl, (l + "Cr").constData());
            if (layers.changed) layers.changed("row", k);
        }
    }
    // The section row stays the current row of the shared recordset.
    rs.Seek(u"=", {chn});
}

} // namespace edit

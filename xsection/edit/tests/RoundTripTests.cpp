// Load, edit, Check, Save and load again give back the same section: template
// panel, readings, areas and layer rows, in per-cent and in height mode, with
// a box and box cutting.
#include "EditorFixture.h"

#include "xsection/design/TemplateRecord.h"

#include <QSet>
#include <algorithm>

namespace edittest {
namespace {

using design::gc::Count;

std::string lines(const QStringList& l) { return l.join(u'\n').toStdString(); }

// Numbers compared by value, other texts as they are.
QString norm(const QString& t) {
    const QString s = t.trimmed();
    if (s.isEmpty() || s == QLatin1String("--") || s == QLatin1String("-")) return QStringLiteral("0");
    bool ok = false;
    s.toDouble(&ok);
    return ok ? vb::CStr(vb::Round(vb::Val(s), 3)) : s;
}

class RoundTrip : public EditorFixture {
protected:
    // The panel as the stored row keeps it, walked from the template record:
    // every box stored in the panel's mode (the box-cutting values only with
    // "Box" ticked), every stored check box, the total width that follows the
    // sides, the superelevation and the chainage.
    QStringList panel() const {
        const design::TemplatePanel& t = ed->tpl;
        QStringList out;
        for (const design::TemplateBox& b : design::templateBoxes()) {
            const design::StoredIn& in = b.in(t.chkPer);
            if (!in.field || (*in.field == fld::LSect::Rem && !t.chkMid)) continue;
            out << b.name() + u'#' + QString::number(b.index) + u'=' + norm(b.get(t));
        }
        for (const design::TemplateFlag& f : design::templateFlags())
            out << QString::fromLatin1(f.control) + u'=' + (t.*f.member ? u'1' : u'0');
        out << QStringLiteral("txtTW=") + norm(t.txtTW);
        out << QStringLiteral("SElev=") + QString::number(int(t.superElevation));
        out << QStringLiteral("txtChn=") + norm(t.txtChn);
        return out;
    }
    QStringList readingsShown() const {
        QStringList out;
        const ui::GridModel& g = ed->grid;
        for (int r = 1; r < g.rows(); ++r) {
            QString row = QString(design::sideOf(g, r));
            for (int c = 1; c <= design::gc::Area; ++c) row += u' ' + norm(g.text(r, c));
            row += u' ' + g.text(r, design::gc::Rem) + (design::isComputed(g, r) ? QStringLiteral(" *") : QString());
            out << row;
        }
        return out;
    }
    // The readings as the reading table keeps them: one per side and offset
    // (the first of rows that share both), in side and offset order.
    static QStringList stored(const QStringList& shown) {
        QStringList out;
        QSet<QString> seen;
        for (const QString& r : shown) {
            const QStringList parts = r.split(u' ');
            const QString key = parts[0] + u' ' + parts[1];
            if (seen.contains(key)) continue;
            seen.insert(key);
            out << r;
        }
        std::stable_sort(out.begin() + 1, out.end(), [](const QString& a, const QString& b) {
            if (a[0] != b[0]) return a[0] < b[0];
            return vb::Val(a.section(u' ', 1, 1)) < vb::Val(b.section(u' ', 1, 1));
        });
        return out;
    }
    // The side areas; the totals are checked against them (the load rounds the sum).
    QStringList areas() const {
        const design::AreaLabels& l = ed->labels;
        EXPECT_NEAR(vb::Val(l.lblFT), vb::Val(l.lblFL) + vb::Val(l.lblFR), 0.0015);
        EXPECT_NEAR(vb::Val(l.lblCT), vb::Val(l.lblCL) + vb::Val(l.lblCR), 0.0015);
        return {norm(l.lblFL), norm(l.lblFR), norm(l.lblCL), norm(l.lblCR),
                norm(l.lblGL), norm(l.lblGR), norm(l.lblGT)};
    }
    QStringList layerRows() const {
        QStringList out;
        for (int k = 0; k <= 9; ++k) {
            const design::LayerRow& r = ed->layers.rows[k];
            out << QString::number(r.chkLayer) + u' ' + r.txtLay + u' ' + norm(r.txtLyrH) + u' ' + norm(r.txtLyrWL) +
                       u' ' + norm(r.txtLyrWR) + u' ' + norm(r.lblArea) + u' ' + norm(r.txtLColor);
        }
        return out;
    }

    // Edits the loaded section, checks it, saves it, loads another section and
    // this one again; the editor must show what it showed before the save.
    void roundTrip(const std::function<void()>& edits) {
        load(QStringLiteral("00-040"));
        ed->cmdEdit_Click();
        ASSERT_TRUE(ed->EdtMode);
        edits();
        ed->cmdChk_Click();
        const QStringList p = panel(), rd = stored(readingsShown()), ar = areas(), ly = layerRows();
        ASSERT_GT(rd.size(), 5);
        saveOver();
        EXPECT_FALSE(ed->EdtMode);
        EXPECT_FALSE(ed->UnSaved());
        load(QStringLiteral("00-020"));
        load(QStringLiteral("00-040"));
        EXPECT_EQ(lines(panel()), lines(p));
        EXPECT_EQ(lines(readingsShown()), lines(rd));
        EXPECT_EQ(lines(areas()), lines(ar));
        EXPECT_EQ(lines(layerRows()), lines(ly));
        EXPECT_TRUE(lsect(QStringLiteral("00-040"), fld::LSect::chk).toBool());
    }
};

TEST_F(RoundTrip, PercentModeWithBoxCutting) {
    roundTrip([this] {
        design::TemplatePanel& t = ed->tpl;
        // An existing carriageway needs the formation at the ground on the centre line.
        ed->grid.setText(1, design::gc::Frl, ed->grid.text(1, design::gc::Grl));
        t.setChkMirror(false);
        t.setText(t.txtCrgCam[1], QStringLiteral("2"), "txtCrgCam", 1);
        t.setText(t.txtSldCam[1], QStringLiteral("4"), "txtSldCam", 1);
        t.setChkExCamWt(true);
        t.setTxtExCamWt(0, QStringLiteral("2.25"));
        t.setTxtExCamWt(1, QStringLiteral("1.5"));
        t.setChkMid(true);
        t.setText(t.txtMidA[0], QStringLiteral("0.3"), "txtMidA", 0);
        t.setText(t.txtMidA[1], QStringLiteral("0.25"), "txtMidA", 1);
        t.setText(t.txtBoxLen[0], QStringLiteral("1.5"), "txtBoxLen", 0);
        t.setText(t.txtBoxLen[1], QStringLiteral("1.2"), "txtBoxLen", 1);
        t.setSuperElevation(design::SuperElevation::Left);
        ed->layers.setLayerChecked(6, true);
        ed->layers.setLyrWL(6, QStringLiteral("2"));
    });
    EXPECT_EQ(lsect(QStringLiteral("00-040"), fld::LSect::Rem).toString(), QStringLiteral("D,000.300,000.250,001.500,001.200"));
    EXPECT_TRUE(ed->tpl.chkMid);
    EXPECT_FALSE(ed->tpl.chkBCS);
    EXPECT_TRUE(ed->layers.rows[6].chkLayer);
}

TEST_F(RoundTrip, HeightModeKeepsBothShoulderHeights) {
    roundTrip([this] {
        design::TemplatePanel& t = ed->tpl;
        t.setChkMirror(false);
        t.setChkPer(false);
        t.setText(t.txtCamHt[0], QStringLiteral("0.08"), "txtCamHt", 0);
        t.setText(t.txtCamHt[1], QStringLiteral("0.07"), "txtCamHt", 1);
        t.setText(t.txtCamber[0], QStringLiteral("0.09"), "txtCamber", 0);
        t.setText(t.txtCamber[1], QStringLiteral("0.12"), "txtCamber", 1);
        ed->grid.setText(1, design::gc::Frl, ed->grid.text(1, design::gc::Grl));
        t.setChkExCamWt(true);
        t.setTxtExCamWt(0, QStringLiteral("2.25"));
        t.setChkMid(true);
        t.setChkBCS(true);
        t.setText(t.txtBoxLen[0], QStringLiteral("0"), "txtBoxLen", 0);
        t.setText(t.txtBoxLen[1], QStringLiteral("0"), "txtBoxLen", 1);
        ed->layers.setLayerChecked(1, false);
    });
    EXPECT_EQ(ed->tpl.txtCamber[1], QStringLiteral("0.12"));
    EXPECT_EQ(lsect(QStringLiteral("00-040"), fld::LSect::TKper).toInt(), 0);
    EXPECT_TRUE(ed->tpl.chkBCS);
}

} // namespace
} // namespace edittest

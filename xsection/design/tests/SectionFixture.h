#pragma once
// A section in the editor, without a screen: the reading grid, the template and
// layer panels, the area labels and the environment, with helpers to enter
// readings and to look at rows. The drawing tests build on EditorSection.
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/SectionDesign.h"

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace designtest {

using namespace design;

// The section at chainage 00-100 with an empty reading grid, and the entry of
// its readings.
class EditorSection : public testsupport::ScriptedDialogsFixture {
protected:
    ui::GridModel grid{2, 10};
    TemplatePanel tpl;
    DesignEnv env;
    LayerPanel layers{tpl, env};
    AreaLabels labels;
    SectionDesign d{grid, tpl, layers, labels, env};

    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        initReadingGrid(grid);
        tpl.txtChn = QStringLiteral("00-100");
    }

    void centre(const QString& grl, const QString& frl = {}) {
        grid.setText(1, gc::Grl, grl);
        grid.setText(1, gc::Frl, frl);
    }
    void reading(const QString& side, const QString& offset, const QString& grl, const QString& frl = {}) {
        const int r = grid.rows();
        grid.setRows(r + 1);
        grid.setText(r, gc::Side, side);
        grid.setText(r, gc::Offset, offset);
        grid.setText(r, gc::Grl, grl);
        grid.setText(r, gc::Frl, frl);
    }
    void left(const QString& o, const QString& g, const QString& f = {}) { reading("Left", o, g, f); }
    void right(const QString& o, const QString& g, const QString& f = {}) { reading("Right", o, g, f); }
};

// The section 10 m wide (5 m a side) with the environment at its chainage.
class SectionFixture : public EditorSection {
protected:
    void SetUp() override {
        EditorSection::SetUp();
        env.sectionChainage = QStringLiteral("00-100");
        tpl.txtLW = tpl.txtRW = QStringLiteral("5");
        tpl.txtTW = QStringLiteral("10");
    }

    // A template without gutters or existing carriageway: carriageway 3 m at
    // 2 %, shoulder to 5 m at 4 %, fill 2:1, cut 1:1.
    void plainTemplate() {
        for (int i = 0; i < 2; ++i) {
            tpl.txtCamWt[i] = "3";
            tpl.txtCrgCam[i] = "2";
            tpl.txtSldCam[i] = "4";
            tpl.cboFill[i] = "2";
            tpl.cboCut[i] = "1";
        }
        tpl.chkLG = tpl.chkRg = false;
    }

    // The same readings (offset, G.R.L.) on the left and then on the right.
    void bothSides(std::initializer_list<std::pair<const char*, const char*>> readings) {
        for (const auto& [o, g] : readings) left(o, g);
        for (const auto& [o, g] : readings) right(o, g);
    }

    QString cell(int r, int c) const { return grid.text(r, c); }
    double val(int r, int c) const { return vb::Val(grid.text(r, c)); }
    // The row of a side ('L' or 'R') at an offset text; -1 when none.
    int rowAt(QChar side, double offset, int nth = 0) const {
        for (int r = 2; r < grid.rows(); ++r)
            if (sideOf(grid, r) == side && vb::Val(grid.text(r, gc::Offset)) == offset && nth-- == 0) return r;
        return -1;
    }
    // "offset grl frl rem" of a row, with "*" after a computed row.
    QString row(int r) const {
        return cell(r, gc::Offset) + " " + cell(r, gc::Grl) + " " + cell(r, gc::Frl) + " " + cell(r, gc::Rem) +
               (isComputed(grid, r) ? "*" : "");
    }
    // The rows of one side, outward, as row() shows them.
    QStringList sideRows(QChar side) const {
        QStringList out;
        for (int r = 2; r < grid.rows(); ++r)
            if (sideOf(grid, r) == side) out << row(r);
        return out;
    }
};

} // namespace designtest

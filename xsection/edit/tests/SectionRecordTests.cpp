// Load and save of a section without the editor's widgets: the stored rows
// into the template panel, the labels, the grid and the layer record, and back.
#include "core/SectionStore.h"
#include "tests/project/ProjectFixture.h"
#include "xsection/design/DesignEnv.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplateRecord.h"
#include "xsection/edit/SectionRecord.h"

#include <random>
#include <tuple>

namespace edittest {
namespace {

namespace ls = fld::LSect;
namespace cs = fld::CSect;
namespace nl = fld::NLay;

// Fixture over a generated project with three chainages. load fills the panels from a stored
// section and leaves its results in tpl, labels, grid, layers, range and hasLayers. saveAs writes
// the panels back under another chainage, so a test can compare stored rows.
class Record : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 3; }

    // The load as the editor does it, on plain objects.
    void load(const QString& chn) {
        section = store::readSection(db(), chn);
        ASSERT_TRUE(section);
        // Resetting both panels first means each load starts from the same state, whatever the
        // previous load left in boxes that the stored row does not fill.
        edit::resetTemplate(tpl, nullptr);
        edit::resetLayers(layers);
        edit::showTemplate(tpl, section->row);
        edit::showAreas(labels, section->row);
        design::initReadingGrid(grid);
        // The level range returned here is what CheckBoxesAndTheLevelRange checks; hasLayers
        // records whether a layer record was shown.
        range = edit::showReadings(grid, section->readings, false);
        hasLayers = edit::showLayers(layers, section->layers);
    }
    // The save as the editor does it, under another chainage.
    void saveAs(const QString& chn) {
        const edit::GridReadings readings = edit::gridReadings(grid);
        // gridReadings returns either rows or a message naming the faulty row, as
        // GridReadingsToStore shows; a message here stops the save before anything is stored.
        ASSERT_TRUE(readings.message.isEmpty());
        // hasSection tells storeSection whether a row for chn is already stored, so the same
        // helper serves a first save and a save over a stored one.
        const edit::StoreOutcome o = edit::storeSection(db(), chn, store::hasSection(db(), chn),
                                                        edit::sectionRowOf(tpl, labels, grid, QString(), true),
                                                        readings.rows, edit::layerRowOf(layers));
        ASSERT_TRUE(o.stored) << o.failure.toStdString();
    }
    store::Row row(const QString& chn) {
        const std::optional<store::Row> r = store::readRow(db(), ls::chn, chn);
        EXPECT_TRUE(r);
        // On a missing row the expectation fails without stopping the test, and a default row is
        // returned so the field comparisons that follow still run.
        return r ? *r : store::Row(ls::def);
    }

    design::TemplatePanel tpl;
    design::DesignEnv env;
    // The layer panel is built over this fixture's template panel and environment, so it shares
    // the same template state.
    design::LayerPanel layers{tpl, env};
    design::AreaLabels labels;
    ui::GridModel grid{2, 10};
    std::optional<store::Section> section;
    edit::LevelRange range;
    bool hasLayers = false;
};

// Each case changes fields of 00-020 and reloads it. Updates are never undone, so a case also sees
// the fields set by the cases before it. For example, the last case gives LRW 4 and RRW 3.5, and
// txtTW shows their sum, 7.5.
TEST_F(Record, LoadRulesOfTheTemplate) {
    const struct {
        const char* stored;   // SET clause for 00-020
        const char* control;
        int index;
        const char* shown;
    } cases[] = {
        {"DrnTWid = 0, RGIS = 0.75", "txtGSlp", 0, "1"},
        {"DrnTWid = 0, RGIS = 0.75", "txtGSlp", 1, "0.75"},
        {"LCamW = 3.5, RCamW = 0", "txtCamWt", 1, "3.5"},
        {"DrnDep = 0, RGD = 0", "txtDDrn", 0, "0.0"},
        {"DrnDep = 0, RGD = 0", "txtDDrn", 1, "0.0"},
        {"DrnDep = 0.6, RGD = 0", "txtDDrn", 1, "0"},
        {"DrnWid = 0.4, RGW = 0", "txtWDrn", 1, "0.4"},
        {"CSlp = 0, RCSlp = 2", "cboCut", 1, "1.0"},
        {"CSlp = 1.5, RCSlp = 0", "cboCut", 1, "1.5"},
        {"FSlp = 2, RFSlp = 3", "cboFill", 1, "3"},
        {"TKper = 1, RCam = 2.5", "txtCrgCam", 1, "2.5"},
        {"TKper = 1, RCam = 2.5", "txtCamber", 1, "0.09"},
        {"TKper = 0, LCam = 0.1", "txtCamber", 0, "0.1"},
        {"TKper = 0, LCam = 0.1", "txtCrgCam", 0, "3"},
        {"TKper = 0, RCamH = 0, LCamH = 0.07", "txtCamHt", 1, "0"},
        {"TKper = 1, RCamH = 0, LCamH = 0.07", "txtCamHt", 1, "0.07"},
        {"Wc = 0, LCoft = 4", "txtLOft", -1, ""},
        {"Wc = 1, LCoft = 0", "txtLOft", -1, "0.0"},
        {"RNum1 = 0", "txtInvLvl", 0, ""},
        {"LRW = 4, RRW = 3.5", "txtTW", -1, "7.5"},
    };
    for (const auto& c : cases) {
        // Names the stored clause and control in any failure, since all cases share one test.
        SCOPED_TRACE(std::string(c.stored) + " " + c.control);
        exec(QStringLiteral("UPDATE LSect SET %1 WHERE chn = '00-020'").arg(QLatin1String(c.stored)));
        load(QStringLiteral("00-020"));
        // templateBox gives a null pointer when no box matches the control and index; get reads
        // that box's text from tpl.
        const design::TemplateBox* b = design::templateBox(c.control, c.index);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->get(tpl), QString::fromLatin1(c.shown));
    }
}

TEST_F(Record, CheckBoxesAndTheLevelRange) {
    exec(QStringLiteral("UPDATE LSect SET Mir = NULL, Rem = 'D,000.300,000.300', Lg = 0 WHERE chn = '00-020'"));
    // Unchecking the mirror before the load proves that a NULL Mir checks it by itself, not by
    // what the panel held already.
    tpl.setChkMirror(false);
    load(QStringLiteral("00-020"));
    EXPECT_TRUE(tpl.chkMirror);
    EXPECT_TRUE(tpl.chkMid);
    EXPECT_TRUE(tpl.chkBCS);   // the older text holds no lengths
    EXPECT_FALSE(tpl.chkLG);
    // Mir '0' and a NULL Rem clear both boxes that the first load checked.
    exec(QStringLiteral("UPDATE LSect SET Mir = '0', Rem = NULL WHERE chn = '00-020'"));
    load(QStringLiteral("00-020"));
    EXPECT_FALSE(tpl.chkMirror);
    EXPECT_FALSE(tpl.chkMid);
    EXPECT_TRUE(hasLayers);
    // The range must lie above zero and span at least one unit of level.
    EXPECT_GT(range.minRL, 0);
    EXPECT_GE(range.maxRL - range.minRL, 1);
}

// 00-020 is saved as 00-030, then 00-030 as 00-040. Fields loaded other than under WorkComplete,
// and Rem aside, must survive the first save unchanged. Every field a box writes, including
// alsoWritten, must agree between the second and third rows.
TEST_F(Record, WhatTheSaveWritesTheLoadReadsBack) {
    // A stored row need not agree with itself (LCam besides CamPer); the first
    // save makes it agree, and from then on load and save change nothing.
    for (bool percent : {true, false}) {
        SCOPED_TRACE(percent ? "percent" : "height");
        // The bound parameter fills the ? with the camber mode for this pass.
        exec(QStringLiteral("UPDATE LSect SET TKper = ?, LCam = 0.11, RCam = 0.13, Mir = '0' WHERE chn = '00-020'"),
             {percent ? 1 : 0});
        load(QStringLiteral("00-020"));
        saveAs(QStringLiteral("00-030"));
        load(QStringLiteral("00-030"));
        saveAs(QStringLiteral("00-040"));
        const store::Row first = row(QStringLiteral("00-020")), a = row(QStringLiteral("00-030")),
                         b = row(QStringLiteral("00-040"));
        for (const design::TemplateBox& box : design::templateBoxes()) {
            // A box's storage depends on the camber mode, so the rule is looked up per pass.
            const design::StoredIn& in = box.in(percent);
            if (in.field && in.load != design::LoadRule::WorkComplete && *in.field != ls::Rem)
                EXPECT_EQ(a.valueText(*in.field), first.valueText(*in.field)) << box.control << " " << in.field->name;
            for (const fld::Field* f : {in.field, in.alsoWritten})
                if (f) EXPECT_EQ(b.valueText(*f), a.valueText(*f)) << box.control << " " << f->name;
        }
        // Fields held outside the template boxes must also pass through the first save unchanged.
        for (const fld::Field* f : {&ls::Grl, &ls::FRL, &ls::LfA, &ls::RcA, &ls::TKper, &ls::Mir, &ls::SElev, &ls::Lg})
            EXPECT_EQ(a.valueText(*f), first.valueText(*f)) << f->name;
        EXPECT_EQ(readingsOf(QStringLiteral("00-030")), readingsOf(QStringLiteral("00-020")));
        const std::optional<store::Row> la = store::readRow(db(), nl::chn, QStringLiteral("00-020"));
        const std::optional<store::Row> lb = store::readRow(db(), nl::chn, QStringLiteral("00-030"));
        ASSERT_TRUE(la && lb);
        // All ten layer slots must be copied to 00-030 field by field.
        for (int k = 0; k <= 9; ++k) {
            const nl::Slot& s = nl::slot(k);
            for (const fld::Field* f : {&s.on, &s.name, &s.thickness, &s.area})
                EXPECT_EQ(lb->valueText(*f), la->valueText(*f)) << f->name;
        }
    }
}

TEST_F(Record, TheModeDecidesWhatCamberFieldsHold) {
    tpl.setText(tpl.txtCrgCam[0], QStringLiteral("2.5"), "txtCrgCam", 0);
    tpl.setText(tpl.txtCamHt[0], QStringLiteral("0.08"), "txtCamHt", 0);
    tpl.setText(tpl.txtCamber[0], QStringLiteral("0.12"), "txtCamber", 0);
    tpl.setText(tpl.txtSldCam[1], QStringLiteral("4"), "txtSldCam", 1);
    const struct {
        bool percent;
        double camPer, shdPer, lCam, lCamH, rNum;
    } cases[] = {{true, 2.5, 5, 2.5, 0.08, 4}, {false, 0.08, 0.12, 0.12, 0.08, 4}};
    for (const auto& c : cases) {
        // Only the mode changes between cases; the typed texts stay as set above.
        tpl.setChkPer(c.percent);
        const store::Row r = edit::sectionRowOf(tpl, labels, grid, QString(), true);
        EXPECT_DOUBLE_EQ(r.number(ls::CamPer), c.camPer) << c.percent;
        EXPECT_DOUBLE_EQ(r.number(ls::ShdPer), c.shdPer) << c.percent;
        EXPECT_DOUBLE_EQ(r.number(ls::LCam), c.lCam) << c.percent;
        EXPECT_DOUBLE_EQ(r.number(ls::LCamH), c.lCamH) << c.percent;
        EXPECT_DOUBLE_EQ(r.number(ls::RNum), c.rNum) << c.percent;
        EXPECT_EQ(r.number(ls::TKper), c.percent ? 1 : 0);
        EXPECT_TRUE(r.isAssigned(ls::RNum1));    // an empty invert level clears what is stored
        EXPECT_EQ(r.number(ls::RNum1), 0);
        EXPECT_FALSE(r.isAssigned(ls::LCoft));   // meet points only with "Work Complete"
    }
}

TEST_F(Record, GridReadingsToStore) {
    design::initReadingGrid(grid);
    grid.setRows(5);
    grid.setText(2, design::gc::Side, QStringLiteral("Left"));
    grid.setText(2, design::gc::Offset, QStringLiteral("3"));
    // Row 3 is empty: passed over. Row 4 has values but no side.
    grid.setText(4, design::gc::Grl, QStringLiteral("100"));
    // Row 4 has a level but no side, so no rows are returned, only the message.
    edit::GridReadings r = edit::gridReadings(grid);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.message, QStringLiteral("Row 4 has no Side (Left or Right), correct it before saving..."));
    grid.setText(4, design::gc::Side, QStringLiteral("R"));
    r = edit::gridReadings(grid);
    // Three rows remain: the centre row the grid starts with, Left 3 and Right. The side is stored
    // as one letter, so "Left" becomes "L".
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].text(cs::Side), QStringLiteral("C"));
    EXPECT_EQ(r.rows[1].text(cs::Side), QStringLiteral("L"));
    EXPECT_DOUBLE_EQ(r.rows[1].number(cs::oft), 3);
    EXPECT_EQ(r.rows[2].text(cs::Side), QStringLiteral("R"));
}

// The layer record set box by box, each change working out the shoulder and
// full-length areas at once, as a user's edits do.
void showLayersBoxByBox(design::LayerPanel& layers, const store::Row& row) {
    // Every slot is unchecked first. Each setter then recomputes the areas, as a user's edit does.
    // Only slots 0 to 7 have left and right widths.
    for (int k = 0; k <= 9; ++k) layers.setLayerChecked(k, false);
    for (int k = 0; k <= 9; ++k) {
        const nl::Slot& s = nl::slot(k);
        layers.setLayerChecked(k, row.flag(s.on));
        layers.rows[k].txtLay = row.text(s.name);
        layers.setLyrH(k, row.valueText(s.thickness));
        if (k <= 7) {
            layers.setLyrWL(k, row.valueText(s.widthLeft));
            layers.setLyrWR(k, row.valueText(s.widthRight));
        }
        layers.rows[k].lblArea = row.valueText(s.area);
        layers.rows[k].txtLColor = row.valueText(s.colour);
    }
}

// Loading a layer row works the areas out once, not after every box: the
// record ends as when every box was set with its own recomputation, from a
// reset record and from another section's, over generated rows whose stored
// areas need not agree with their dimensions.
TEST(LayerRecordLoad, EndsAsWhenEveryBoxWorkedItsAreasOut) {
    // A fixed seed makes the 300 generated cases the same on every run. pick(n) gives 0 to n-1. A
    // stored area is zero one time in three, otherwise 0 to 9.99.
    std::mt19937 random(1213);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto randomRow = [&] {
        store::Row r(nl::def);
        for (int k = 0; k <= 9; ++k) {
            const nl::Slot& s = nl::slot(k);
            r.set(s.on, pick(2) == 1);
            r.set(s.name, QStringLiteral("L%1").arg(k));
            const char* thickness[] = {"0.02", "0.075", "0.15", "0.3", "0.25"};
            r.set(s.thickness, QString::fromLatin1(thickness[pick(5)]));
            r.set(s.widthLeft, 3.5 + pick(4) * 0.25);
            r.set(s.widthRight, 3.5 + pick(4) * 0.25);
            r.set(s.area, pick(3) == 0 ? 0.0 : pick(1000) / 100.0);
            r.set(s.colour, pick(16));
        }
        return r;
    };
    design::TemplatePanel tpl;
    design::DesignEnv env;
    for (int i = 0; i < 300; ++i) {
        design::LayerPanel loaded(tpl, env), boxByBox(tpl, env);
        edit::resetLayers(loaded);
        edit::resetLayers(boxByBox);
        // Odd cases first put the same other record on both panels, so the load must also replace
        // what that record left behind.
        if (i % 2 == 1) {   // another section's record first, as after the layer window
            const store::Row before = randomRow();
            showLayersBoxByBox(loaded, before);
            showLayersBoxByBox(boxByBox, before);
        }
        const store::Row row = randomRow();
        ASSERT_TRUE(edit::showLayers(loaded, row));
        showLayersBoxByBox(boxByBox, row);
        EXPECT_EQ(loaded.SldSlp, boxByBox.SldSlp);
        for (int k = 0; k < design::LayerPanel::RowCount; ++k) {
            const design::LayerRow &a = loaded.rows[k], &b = boxByBox.rows[k];
            // std::tie compares every box of a row at once. The first mismatch stops the test,
            // naming the case and the row.
            ASSERT_EQ(std::tie(a.chkLayer, a.txtLay, a.txtLyrH, a.txtLyrWL, a.txtLyrWR, a.lblArea, a.txtLColor, a.visible),
                      std::tie(b.chkLayer, b.txtLay, b.txtLyrH, b.txtLyrWL, b.txtLyrWR, b.lblArea, b.txtLColor, b.visible))
                << "case " << i << ", row " << k;
        }
    }
}

} // namespace
} // namespace edittest

// The pavement layer editor: its rows and areas, showing a stored row, the
// chainage list of list mode, and what Apply writes.
#include "LayersTestSupport.h"
#include "tests/support/UserKeys.h"

#include "layers/LayerEditor.h"
#include "layers/LayerSave.h"
#include "layers/LayerWindows.h"
#include "layers/frmLayerQry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <map>

namespace layerstest {
namespace {

using namespace layers;

TEST(LayerEditor, DesignStateAndAreaRules) {
    LayerEditor ed;
    EXPECT_EQ(ed.rows[0].txtLay, "B.T.");
    EXPECT_EQ(ed.rows[4].txtLay, "WBM.3");
    EXPECT_EQ(ed.rows[5].txtLay, "");
    EXPECT_EQ(ed.rows[3].txtLyrH, "0.150");
    EXPECT_EQ(ed.rows[13].txtLyrH, "0.300");
    EXPECT_EQ(ed.rows[15].txtLColor, "256");
    EXPECT_FALSE(ed.rows[0].visible);

    // A left width makes the layer symmetric; a right width typed afterwards
    // changes only the right side: (3.5 + 3.5) × 0.02 = 0.14, (3.5 + 3) × 0.02 = 0.13.
    ed.setLayerChecked(0, true);
    EXPECT_TRUE(ed.rows[0].visible && ed.rows[0].widthsVisible);
    ed.setLyrWL(0, "3.5");
    EXPECT_EQ(ed.rows[0].txtLyrWR, "3.5");
    EXPECT_EQ(ed.rows[0].lblArea, "0.14");
    ed.setLyrWR(0, "3");
    EXPECT_EQ(ed.rows[0].lblArea, "0.13");

    // The full-length slots show no widths; a thickness change of 8 or 9 shows 0.00.
    for (int k : {8, 9, 15}) {
        ed.setLayerChecked(k, true);
        EXPECT_FALSE(ed.rows[k].widthsVisible) << k;
    }
    ed.rows[9].lblArea = "2.07";
    ed.setLyrH(9, "0.25");
    EXPECT_EQ(ed.rows[9].lblArea, "0.00");

    // Clear All hides every row and keeps what the boxes hold.
    ed.clearAll();
    EXPECT_FALSE(ed.rows[0].chkLayer || ed.rows[0].visible);
    EXPECT_EQ(ed.rows[0].txtLyrWR, "3");
}

TEST(LayerEditor, ShowRecordTicksStoredSlotsAndKeepsUntickedBoxes) {
    LayerEditor ed;
    ed.setLayerChecked(1, true);
    ed.rows[2].txtLay = "typed";
    store::NLayRow row;
    row.chn = "00-100";
    row.layer[0] = {true, "B.T.", 0.020, 3.5, 3.5, 0.14, std::nullopt};
    row.layer[1] = {true, std::nullopt, 0.075, std::nullopt, std::nullopt, std::nullopt, 12.0};
    row.layer[2] = {false, "WBM.1", 0.075, 3.0, 3.0, 0.45, 7.0};   // values behind a False flag
    row.layer[5] = {true, "Sub", 0.3, 4, 4, 2.4, 3.0};

    EXPECT_EQ(ed.showRecord(nullptr), -1);
    EXPECT_FALSE(ed.rows[0].chkLayer);

    // Slot 1 was ticked already, so the focus ends in the last newly ticked slot.
    EXPECT_EQ(ed.showRecord(&row), 5);
    const LayerEditorRow& r0 = ed.rows[0];
    EXPECT_TRUE(r0.chkLayer);
    EXPECT_EQ(QStringList({r0.txtLay, r0.txtLyrH, r0.txtLyrWL, r0.txtLyrWR, r0.lblArea, r0.txtLColor}),
              QStringList({"B.T.", "0.02", "3.5", "3.5", "0.14", "0"}));
    EXPECT_EQ(QStringList({ed.rows[1].txtLay, ed.rows[1].txtLyrWL, ed.rows[1].txtLColor}), QStringList({"", "0", "12"}));
    EXPECT_FALSE(ed.rows[2].chkLayer);
    EXPECT_EQ(ed.rows[2].txtLay, "typed");
}

TEST(LayerEditor, ChainageListOfListMode) {
    const QStringList chns = {"00-000", "00-020", "00-020X", "00-040", "00-060", "00-060X", "00-060XX", "00-080"};
    struct Case {
        const char* from;
        const char* to;
        bool all;
        QStringList expected;
    } cases[] = {
        {"00-000", "00-080", false, {"00-000", "00-020X", "00-040", "00-060XX", "00-080"}},
        {"00-020", "00-040", false, {"00-020X", "00-040"}},
        {"00-010", "00-050", false, {"00-020X", "00-040"}},   // ends with the last run not above To
        {"00-040", "00-000", false, {"00-040"}},                          // From above To: one chainage
        {"00-040", "00-000", true, {"00-000", "00-020X", "00-040", "00-060XX", "00-080"}},
        {"00-090", "00-100", false, {"kept"}},                            // nothing from From on: the list stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(layerChainageList(chns, c.from, c.to, c.all, {"kept"}), c.expected) << c.from << " " << c.to;
    EXPECT_EQ(layerChainageList({}, "00-000", "00-100", false, {"kept"}), QStringList({"kept"}));
}

// The editor with slot k ticked and its thickness and area label set.
LayerEditor editorWith(int k, const QString& h, const QString& area = "0.00") {
    LayerEditor ed;
    ed.setLayerChecked(k, true);
    ed.rows[k].txtLyrH = h;
    ed.rows[k].lblArea = area;
    return ed;
}

TEST(LayerSave, FullLengthAreasFromTheSectionWidths) {
    // Slot 9: 0.3 × ((3.75 + 3.75) − 2 × 0.3) = 0.3 × 6.9 = 2.07, shown unrounded and stored.
    {
        const SectionWidths w{3.75, 3.75, 0.0};
        const LayerSave s = saveLayers(editorWith(9, "0.3"), "00-000", nullptr, &w);
        ASSERT_TRUE(s.row);
        EXPECT_EQ(s.lblArea9, "2.07");
        EXPECT_DOUBLE_EQ(*s.row->layer[9].a, 2.07);
        EXPECT_FALSE(s.row->layer[9].wl || s.row->layer[9].wr);
    }
    // Slot 15: 0.2 × ((5.5 − 3.5) − 0.01) = 0.2 × 1.99 = 0.398, shown "0.40" and stored 0.4;
    // with LRW 3.0 it is 0.2 × (−0.51) = −0.102, shown "-0.10" and stored −0.1.
    struct Case {
        double LRW;
        const char* label;
        double stored;
    } cases[] = {{5.5, "0.40", 0.4}, {3.0, "-0.10", -0.1}};
    for (const Case& c : cases) {
        const SectionWidths w{c.LRW, 7.0, 3.5};
        const LayerSave s = saveLayers(editorWith(15, "0.2"), "00-000", nullptr, &w);
        ASSERT_TRUE(s.row);
        EXPECT_EQ(s.lblArea15, c.label);
        EXPECT_DOUBLE_EQ(*s.row->layer[15].a, c.stored);
    }
    // An area already shown is stored whatever the widths; no section row derives nothing.
    {
        const SectionWidths w{3.75, 3.75, 0.0};
        EXPECT_DOUBLE_EQ(*saveLayers(editorWith(9, "0.3", "1.5"), "00-000", nullptr, &w).row->layer[9].a, 1.5);
        store::NLayRow stored;
        stored.layer[9].a = 1.9;
        const LayerSave s = saveLayers(editorWith(9, "0.3"), "00-000", &stored, nullptr);
        EXPECT_EQ(s.lblArea9, "0.00");
        EXPECT_DOUBLE_EQ(*s.row->layer[9].a, 1.9);
    }
    // An empty LRW fails the chainage: nothing is stored.
    const SectionWidths noLeft{std::nullopt, 3.75, 0.0};
    const LayerSave failed = saveLayers(editorWith(9, "0.3"), "00-000", nullptr, &noLeft);
    EXPECT_FALSE(failed.row);
    EXPECT_EQ(failed.failure, "Invalid use of Null");
    EXPECT_EQ(failed.lblArea9, "0.00");
}

TEST(LayerSave, ValuesWrittenOnlyWhenTheyCarryOne) {
    store::NLayRow stored;
    stored.chn = "00-020";
    stored.layer[0] = {true, "B.T.", 0.02, 3.5, 3.5, 0.14, 5.0};
    stored.layer[1] = {true, "B.B.M.", 0.075, 3.0, 3.0, 0.45, 9.0};
    stored.Remk = "1.25";

    LayerEditor ed;
    ed.setLayerChecked(0, true);
    ed.rows[0].txtLay = "";
    ed.rows[0].txtLyrH = "0.0250";
    ed.rows[0].txtLyrWL = "0";
    ed.rows[0].txtLyrWR = "abc";
    ed.rows[0].lblArea = "0.00";
    ed.rows[0].txtLColor = "12.7";
    ed.rows[1].txtLay = "changed";   // unticked: only its flag is written
    ed.setLayerChecked(3, true);     // a new slot: its defaults
    ed.rows[3].txtLColor = "300";

    const LayerSave s = saveLayers(ed, "00-020", &stored, nullptr);
    ASSERT_TRUE(s.row);
    const store::NLayRow& row = *s.row;
    EXPECT_EQ(row.chn, "00-020");
    EXPECT_EQ(row.layer[0], (store::LayerSlot{true, "B.T.", 0.025, 3.5, 3.5, 0.14, 12.0}));
    EXPECT_EQ(row.layer[1], (store::LayerSlot{false, "B.B.M.", 0.075, 3.0, 3.0, 0.45, 9.0}));
    EXPECT_EQ(row.layer[3], (store::LayerSlot{true, "WBM.2", 0.15, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(row.layer[4], (store::LayerSlot{false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(row.Remk, "1.25");
}

// Stored rows and section widths of a small project.
struct Project {
    std::map<QString, store::NLayRow> rows;
    std::map<QString, SectionWidths> sections;
    LayerSources sources() {
        return {[this](const QString& c) -> std::optional<store::NLayRow> {
                    auto it = rows.find(c);
                    return it == rows.end() ? std::nullopt : std::optional<store::NLayRow>(it->second);
                },
                [this](const QString& c) -> std::optional<SectionWidths> {
                    auto it = sections.find(c);
                    return it == sections.end() ? std::nullopt : std::optional<SectionWidths>(it->second);
                }};
    }
};

TEST(LayerApply, ListModeDerivesEachChainagesOwnAreasAndNamesTheFailures) {
    Project p;
    p.sections["00-000"] = {3.75, 3.75, 0};   // 0.3 × 6.9 = 2.07
    p.sections["00-020"] = {5.0, 5.0, 0};     // 0.3 × 9.4 = 2.82
    p.sections["00-040"] = {std::nullopt, 5.0, 0};
    LayerEditor ed = editorWith(9, "0.3");

    const ApplyOutcome out = applyLayers(ed, kAllChainages, {"00-000", "00-020", "00-040", "00-060"}, p.sources());
    EXPECT_TRUE(out.refusal.isEmpty());
    ASSERT_EQ(out.writes.size(), 3u);   // 00-060 has no section: written without a derived area
    EXPECT_DOUBLE_EQ(*out.writes[0].layer[9].a, 2.07);
    EXPECT_DOUBLE_EQ(*out.writes[1].layer[9].a, 0.3 * 9.4);
    EXPECT_EQ(out.writes[2].chn, "00-060");
    EXPECT_FALSE(out.writes[2].layer[9].a);
    EXPECT_EQ(out.failed, QStringList({"00-040"}));
    EXPECT_EQ(out.message, "Changes are not applied to 1 of 4 Chainages:\n00-040: Invalid use of Null");
    EXPECT_EQ(ed.rows[9].lblArea, "0.00");   // the next Apply derives again

    const ApplyOutcome none = applyLayers(ed, kAllChainages, {}, p.sources());
    EXPECT_TRUE(none.writes.empty());
    EXPECT_EQ(none.message, kApplied);
}

TEST(LayerApply, ChainageModeKeepsTheDerivedAreaAndRefusals) {
    Project p;
    p.sections["00-000"] = {5.5, 7.0, 3.5};
    LayerEditor ed = editorWith(15, "0.2");
    const ApplyOutcome out = applyLayers(ed, "00-000", {}, p.sources());
    ASSERT_EQ(out.writes.size(), 1u);
    EXPECT_EQ(out.message, kApplied);
    EXPECT_EQ(ed.rows[15].lblArea, "0.40");

    // Nothing is written for a chainage mode without a chainage, a colour
    // outside 0 to 256, or a name the table cannot hold.
    EXPECT_EQ(applyLayers(ed, "  ", {}, p.sources()).refusal, kNoChainage);
    struct Case {
        int slot;
        const char* colour;
        QString name;
        const char* refusal;
    } cases[] = {
        {2, "257", "", "Color of Layer 3 must be from 0 to 256..."},
        {11, "-1", "", "Color of side Widening Layer 2 must be from 0 to 256..."},
        {0, "256", QString(51, u'n'), "Name of Layer 1 is longer than 50 characters..."},
    };
    for (const Case& c : cases) {
        LayerEditor bad;
        bad.setLayerChecked(c.slot, true);
        bad.rows[c.slot].txtLColor = c.colour;
        if (!c.name.isEmpty()) bad.rows[c.slot].txtLay = c.name;
        const ApplyOutcome r = applyLayers(bad, kAllChainages, {"00-000"}, p.sources());
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_TRUE(r.writes.empty());
    }
    // Colours 0 and 256 pass; an unticked slot's colour is not looked at.
    LayerEditor edge;
    edge.setLayerChecked(0, true);
    edge.rows[0].txtLColor = "0";
    edge.rows[1].txtLColor = "999";
    EXPECT_EQ(applyLayers(edge, "00-000", {}, p.sources()).writes.at(0).layer[0].Cr, 0.0);
}

// ---- the window over a project ----------------------------------------------------------

namespace nl = fld::NLay;

class LayerWindow : public LayersProject {
protected:
    void open(const QString& chainage, const std::function<void(layers::frmLayerQry&)>& drive) {
        driveModal<layers::frmLayerQry>(dialogs(), "frmLayerQry", [&] { openLayerEditor(nullptr, db(), chainage); }, drive);
    }
    QStringList listed(const layers::frmLayerQry& w) {
        QStringList out;
        for (int i = 0; i < w.lstChn->count(); ++i) out << w.lstChn->item(i)->text();
        return out;
    }
};

TEST_F(LayerWindow, ChainageModeShowsTheStoredRowAndStoresTheFullLengthAreas) {
    addSection("00-000", 100, 100.5);
    addSection("00-020", 100, 100.5);
    exec("UPDATE LSect SET LRW = 3.75, RRW = 3.75 WHERE chn = '00-000'");
    exec("UPDATE LSect SET LRW = 5.5, LExCrW = 3.5 WHERE chn = '00-020'");
    // B.T. ticked with no colour stored; B.B.M. stored behind a False flag.
    exec("INSERT INTO NLay (chn, L0, L0n, L0h, L0wl, L0wr, L0a, L1, L1n, L1h) "
         "VALUES ('00-000', 1, 'B.T.', 0.02, 3.5, 3.5, 0.14, 0, 'B.B.M.', 0.075)");

    open("00-000", [&](layers::frmLayerQry& w) {
        EXPECT_EQ(w.windowTitle(), "Layer Quary");
        EXPECT_FALSE(w.f1->isVisibleTo(&w) || w.lstChn->isVisibleTo(&w));
        EXPECT_TRUE(w.chkLayer[0]->isChecked());
        EXPECT_EQ(w.txtLyrH[0]->text(), "0.02");
        EXPECT_EQ(w.txtLColor[0]->text(), "0");
        EXPECT_EQ(w.lblArea[0]->text(), "0.14");
        EXPECT_FALSE(w.chkLayer[1]->isChecked());
        EXPECT_FALSE(w.txtLay[1]->isVisibleTo(&w));

        // Typing a left width gives the right width and the area.
        w.txtLyrWL[0]->setText("3.75");
        EXPECT_EQ(w.txtLyrWR[0]->text(), "3.75");
        EXPECT_EQ(w.lblArea[0]->text(), "0.15");

        // Slot 9 (shown as 10): h × ((LRW + RRW) − 2h) = 0.3 × 6.9 = 2.07.
        w.chkLayer[9]->setChecked(true);
        EXPECT_TRUE(w.txtLyrH[9]->isVisibleTo(&w));
        EXPECT_FALSE(w.txtLyrWL[9]->isVisibleTo(&w));
        w.txtLyrH[9]->setText("0.3");
        EXPECT_EQ(w.lblArea[9]->text(), "0.00");
        dialogs().expectMessage(kApplied);
        w.cmdOK->click();
        EXPECT_EQ(w.lblArea[9]->text(), "2.07");
    });
    EXPECT_TRUE(field(nl::layerOn(9), "00-000").toBool());
    EXPECT_DOUBLE_EQ(field(nl::layerArea(9), "00-000").toDouble(), 2.07);
    EXPECT_DOUBLE_EQ(field(nl::layerArea(0), "00-000").toDouble(), 0.15);
    EXPECT_DOUBLE_EQ(field(nl::layerWidthRight(0), "00-000").toDouble(), 3.75);
    EXPECT_EQ(field(nl::layerColour(0), "00-000"), 0);   // a colour below 257 is written, 0 too
    EXPECT_FALSE(field(nl::layerOn(1), "00-000").toBool());
    EXPECT_EQ(field(nl::layerName(1), "00-000").toString(), "B.B.M.");
    EXPECT_EQ(count("NLay", "00-000"), 1);

    // Slot 15 at a chainage without a layer row: h × ((LRW − LExCrW) − 0.01) =
    // 0.2 × 1.99 = 0.398, shown 0.40 and stored as shown.
    open("00-020", [&](layers::frmLayerQry& w) {
        EXPECT_FALSE(w.chkLayer[0]->isChecked());
        EXPECT_EQ(w.txtLay[0]->text(), "B.T.");
        w.chkLayer[15]->setChecked(true);
        w.txtLyrH[15]->setText("0.2");
        dialogs().expectMessage(kApplied);
        w.cmdOK->click();
        EXPECT_EQ(w.lblArea[15]->text(), "0.40");
    });
    EXPECT_DOUBLE_EQ(field(nl::layerArea(15), "00-020").toDouble(), 0.4);
    EXPECT_FALSE(field(nl::layerOn(0), "00-020").toBool());
    EXPECT_FALSE(field(nl::layerName(0), "00-020").isValid());   // an unticked slot writes its flag only

    // A chainage mode without a chainage writes nothing.
    open("", [&](layers::frmLayerQry& w) {
        dialogs().expectMessage(kNoChainage);
        w.cmdOK->click();
    });
    EXPECT_EQ(testsupport::rowCount(db(), "NLay"), 2);
}

TEST_F(LayerWindow, ListModeWritesEachListedChainageWithItsOwnAreas) {
    for (const char* c : {"00-000", "00-020", "00-020X", "00-040", "00-060"}) addSection(c, 100, 100.5);
    exec("UPDATE LSect SET LRW = NULL WHERE chn = '00-040'");
    exec("INSERT INTO NLay (chn, L2, L2n, L2h) VALUES ('00-060', 1, 'Murum', 0.1)");

    open(kAllChainages, [&](layers::frmLayerQry& w) {
        EXPECT_TRUE(w.f1->isVisibleTo(&w));
        EXPECT_EQ(w.cboFrChn->currentText(), "00-000");
        EXPECT_EQ(w.cboToChn->currentText(), "00-060");
        EXPECT_EQ(listed(w), QStringList({"00-000", "00-020X", "00-040", "00-060"}));
        w.cboFrChn->setCurrentText("00-020");
        w.cboFrChn_LostFocus();
        EXPECT_EQ(listed(w), QStringList({"00-020X", "00-040", "00-060"}));

        // A listed chainage's row is a starting point.
        w.lstChn->setCurrentRow(2);
        w.lstChn_DblClick();
        EXPECT_TRUE(w.chkLayer[2]->isChecked());
        EXPECT_EQ(w.txtLay[2]->text(), "Murum");
        EXPECT_EQ(w.lblChn->text(), "All");

        w.chkLayer[9]->setChecked(true);
        w.txtLyrH[9]->setText("0.3");
        dialogs().expectMessage("Changes are not applied to 1 of 3 Chainages:\n00-040: Invalid use of Null");
        w.cmdOK->click();
        EXPECT_FALSE(w.pbr->isVisibleTo(&w));
    });
    // Each chainage's own widths: 0.3 × (10 − 0.6) = 2.82.
    for (const char* c : {"00-020X", "00-060"}) {
        EXPECT_DOUBLE_EQ(field(nl::layerArea(9), c).toDouble(), 0.3 * 9.4) << c;
        EXPECT_EQ(field(nl::layerName(2), c).toString(), "Murum") << c;
    }
    EXPECT_EQ(count("NLay", "00-040"), 0);
    EXPECT_EQ(count("NLay", "00-000"), 0);
    EXPECT_EQ(count("NLay", "00-020"), 0);
}

// The list of "All" reads a typed range as chainages in the project's form
// when a box is left: To "1-000" lists up to 01-000, not past 09-980. An end
// that is no chainage is refused naming its box and lists nothing, so Apply
// writes nothing.
TEST_F(LayerWindow, ListModeReadsATypedRangeAsChainagesOrListsNothing) {
    for (const char* c : {"00-000", "00-980", "01-000", "09-980"}) addSection(c, 100, 100.5);
    open(kAllChainages, [&](layers::frmLayerQry& w) {
        testsupport::UserKeys keys(&w);
        keys.press(w.cboToChn, QKeySequence::SelectAll);
        keys.type(w.cboToChn, "1-000");
        keys.press(w.cboToChn, Qt::Key_Tab);
        EXPECT_EQ(listed(w), QStringList({"00-000", "00-980", "01-000"}));

        keys.press(w.cboToChn, QKeySequence::SelectAll);
        keys.type(w.cboToChn, "40");
        dialogs().expectMessage("To Chainage: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)...");
        keys.press(w.cboToChn, Qt::Key_Tab);
        EXPECT_EQ(listed(w), QStringList());
        w.chkLayer[0]->setChecked(true);
        w.txtLyrH[0]->setText("0.3");
        dialogs().expectMessage(kApplied);
        keys.press(w.cmdOK, Qt::Key_Space);
    });
    EXPECT_EQ(testsupport::rowCount(db(), "NLay"), 0);
}

} // namespace
} // namespace layerstest

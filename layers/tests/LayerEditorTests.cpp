// The pavement layer editor: its rows and areas, showing a stored row, the
// chainage list of list mode, and what Apply writes.
#include "LayersTestSupport.h"

#include "layers/LayerEditor.h"
#include "layers/LayerSave.h"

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
    NLayRow row;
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
        NLayRow stored;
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
    NLayRow stored;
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
    const NLayRow& row = *s.row;
    EXPECT_EQ(row.chn, "00-020");
    EXPECT_EQ(row.layer[0], (LayerSlot{true, "B.T.", 0.025, 3.5, 3.5, 0.14, 12.0}));
    EXPECT_EQ(row.layer[1], (LayerSlot{false, "B.B.M.", 0.075, 3.0, 3.0, 0.45, 9.0}));
    EXPECT_EQ(row.layer[3], (LayerSlot{true, "WBM.2", 0.15, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(row.layer[4], (LayerSlot{false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(row.Remk, "1.25");
}

// Stored rows and section widths of a small project.
struct Project {
    std::map<QString, NLayRow> rows;
    std::map<QString, SectionWidths> sections;
    LayerSources sources() {
        return {[this](const QString& c) -> std::optional<NLayRow> {
                    auto it = rows.find(c);
                    return it == rows.end() ? std::nullopt : std::optional<NLayRow>(it->second);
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

} // namespace
} // namespace layerstest

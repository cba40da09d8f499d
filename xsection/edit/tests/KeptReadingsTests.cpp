// Surveyed readings through AutoCal with Save: a computed row the check or the
// area calculation puts at a reading's offset never takes the reading's place,
// so a second run finds the same ground and gives the same areas.
#include "EditorFixture.h"

#include "core/ProjectGenerator.h"
#include "xsection/edit/BatchFrame.h"
#include "xsection/edit/SectionCommands.h"

#include <QComboBox>
#include <QPushButton>

#include <map>
#include <tuple>

namespace edittest {
namespace {

class KeptReadings : public EditorFixture {
protected:
    int chainages() const override { return 0; }

    struct Key {
        QString chn, side;
        float oft;
        bool operator<(const Key& o) const { return std::tie(chn, side, oft) < std::tie(o.chn, o.side, o.oft); }
    };
    struct Stored {
        double grl, frl, area;
        bool calc;
        QString rmk;
    };
    std::map<Key, Stored> storedReadings() {
        std::map<Key, Stored> out;
        db::Recordset rs = db().OpenQuery("SELECT chn, Side, oft, Grl, FRL, Area, Calc, Rmk FROM CSect");
        for (; !rs.Eof(); rs.MoveNext())
            out[{rs.Value(u"chn").toString(), rs.Value(u"Side").toString(), float(rs.Value(u"oft").toDouble())}] = {
                rs.Value(u"Grl").toDouble(), rs.Value(u"FRL").toDouble(), rs.Value(u"Area").toDouble(),
                rs.Value(u"Calc").toBool(), rs.Value(u"Rmk").toString()};
        rs.Close();
        return out;
    }
    // LfA, RfA, LcA, RcA, LgA, RgA of every section.
    std::map<QString, std::vector<double>> storedAreas() {
        std::map<QString, std::vector<double>> out;
        db::Recordset rs = db().OpenQuery("SELECT chn, LfA, RfA, LcA, RcA, LgA, RgA FROM LSect");
        for (; !rs.Eof(); rs.MoveNext()) {
            std::vector<double>& a = out[rs.Value(u"chn").toString()];
            for (const char16_t* f : {u"LfA", u"RfA", u"LcA", u"RcA", u"LgA", u"RgA"})
                a.push_back(rs.Value(f).toDouble());
        }
        rs.Close();
        return out;
    }
    // AutoCal over the whole list, saving, started with its Start button.
    void autoCalWithSave() {
        ed->commands->mnuAutoCal_Click();
        edit::BatchFrame& f = *ed->commands->batchFrame;
        ASSERT_TRUE(f.options().save);
        f.cboFrChn->setEditText(ed->list.item(0));
        f.cboToChn->setEditText(ed->list.item(ed->list.count() - 1));
        ed->cmdStart->click();
    }
};

TEST_F(KeptReadings, AReadingUnderAMeetOrCrossingRowIsStoredWithItsOwnLevel) {
    // A flat formation at 101, 5 m a side, fill slopes 2 : 1. 00-000: the
    // left fill slope meets the ground at 6.995, a meet row at 7 put in before
    // the reading at 7. 00-020: the formation crosses the ground at 3.496,
    // 4 mm inside the carriageway edge's reading at 3.5; the area calculation
    // puts its crossing row (3.50) before that reading.
    addSection("00-000", 100, 101, {"L 6 99.9", "L 7 100.003", "L 9 100", "R 3 100", "R 6 100", "R 9 100"});
    addSection("00-020", 100, 101, {"L 1.5 100.5", "L 3.5 101.001", "L 6 101.5", "L 9 101.5", "R 3 100", "R 9 100"});
    exec("UPDATE LSect SET TKper = 1, CamPer = 0, ShdPer = 0, LCam = 0, RCam = 0, RNum = 0, Lg = 0, Rg = 0, "
         "CSlp = 1, FSlp = 2, RCSlp = 1, RFSlp = 2, LCamW = 3.5, RCamW = 3.5, Mir = '0', SElev = 'N'");
    const Key meet{"00-000", "L", 7}, crossing{"00-020", "L", 3.5};
    std::map<QString, std::vector<double>> first;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        autoCalWithSave();
        const std::map<Key, Stored> s = storedReadings();
        ASSERT_EQ(s.count(meet), 1u);
        ASSERT_EQ(s.count(crossing), 1u);
        const Stored& m = s.at(meet);
        EXPECT_DOUBLE_EQ(m.grl, 100.003);
        EXPECT_FALSE(m.calc);
        // The formation meets the ground there, as the meet row said.
        EXPECT_DOUBLE_EQ(m.frl, 100.003);
        EXPECT_DOUBLE_EQ(m.area, 0.3);
        EXPECT_EQ(m.rmk, "11");
        const Stored& c = s.at(crossing);
        EXPECT_DOUBLE_EQ(c.grl, 101.001);
        EXPECT_FALSE(c.calc);
        EXPECT_EQ(c.rmk, "6");
        EXPECT_EQ(readingsOf("00-020"), (QStringList{"C 0 100", "L 1.5 100.5", "L 3.5 101.001", "L 5 101.3",
                                                    "L 5.4 101.375", "L 6 101.5", "L 9 101.5", "R 3 100", "R 3.5 100",
                                                    "R 5 100", "R 7 100", "R 9 100"}));
        if (run == 1) first = storedAreas();
        else EXPECT_EQ(storedAreas(), first);
    }
    EXPECT_DOUBLE_EQ(first["00-000"][0], 6.356);   // LfA
    EXPECT_DOUBLE_EQ(first["00-020"][2], 0.286);   // LcA
}

TEST_F(KeptReadings, GroundLaidBeyondReadingsEndingInsideTheFormationIsTheChecksOwn) {
    // Readings to 3.75 a side inside a formation of 6 (carriageway 3.75 at
    // 2.5 %, shoulder at 3 %, a gutter 0.3 deep and wide with 1 : 1 walls).
    // 00-000 in cut: the left ground goes on at 7.0 (the slope start + 1) and
    // at 7.9 (beyond the gutter), the cut slope meets it at 8.05, and the
    // slope ran on 2 m past 7.9 to 9.9. 00-020 in fill. 00-040 holds a row at
    // 9.9 as an earlier build stored it, a reading: it stays one.
    const QStringList cut{"L 1.5 101.25", "L 3.75 101.213", "R 1.5 101.383", "R 3.75 101.4"};
    addSection("00-000", 101.338, 100.239, cut);
    addSection("00-020", 99.6, 100.239, {"L 1.5 99.55", "L 3.75 99.4", "R 1.5 99.6", "R 3.75 99.5"});
    addSection("00-040", 101.338, 100.239, cut + QStringList{"L 9.9 101.213"});
    exec("UPDATE LSect SET TKper = 1, CamPer = 2.5, ShdPer = 3, LCam = 2.5, RCam = 2.5, RNum = 3, LCamW = 3.75, "
         "RCamW = 3.75, DrnTWid = 1, RGIS = 1, LGOS = 1, RGOS = 1, SElev = 'N', DrnDep = 0.3, RGD = 0.3, "
         "DrnWid = 0.3, RGW = 0.3, LRW = 6, RRW = 6, CSlp = 1, FSlp = 2, RCSlp = 1, RFSlp = 2, Lg = 1, Rg = 1, "
         "Mir = '1'");
    const std::map<Key, Stored> surveyed = storedReadings();
    std::map<Key, Stored> first;
    std::map<QString, std::vector<double>> firstAreas;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        autoCalWithSave();
        const std::map<Key, Stored> s = storedReadings();
        // Every surveyed reading as it was; every other row stored is computed.
        for (const auto& [key, row] : s) {
            const auto it = surveyed.find(key);
            if (it == surveyed.end())
                EXPECT_TRUE(row.calc) << key.chn.toStdString() << ' ' << key.side.toStdString() << ' ' << key.oft;
            else
                EXPECT_TRUE(!row.calc && row.grl == it->second.grl)
                    << key.chn.toStdString() << ' ' << key.side.toStdString() << ' ' << key.oft;
        }
        for (const auto& [key, reading] : surveyed) EXPECT_EQ(s.count(key), 1u) << key.oft;
        EXPECT_EQ(readingsOf("00-000").mid(3, 9),
                  (QStringList{"L 6 101.215", "L 6.3 101.215", "L 6.6 101.215", "L 6.9 101.215", "L 7 101.213",
                               "L 7.9 101.213", "L 8.05 101.215", "L 9.9 101.213", "R 1.5 101.383"}));
        if (run == 1) {
            first = s;
            firstAreas = storedAreas();
            continue;
        }
        for (const auto& [key, row] : first) {
            const auto it = s.find(key);
            EXPECT_TRUE(it != s.end() && it->second.grl == row.grl && it->second.frl == row.frl &&
                        it->second.area == row.area && it->second.calc == row.calc && it->second.rmk == row.rmk)
                << key.chn.toStdString() << ' ' << key.side.toStdString() << ' ' << key.oft;
        }
        EXPECT_EQ(s.size(), first.size());
        EXPECT_EQ(storedAreas(), firstAreas);
    }
    EXPECT_GT(firstAreas["00-020"][0], 0);   // LfA
    // The earlier build's row: the slope meets the ground between 6.9 and it.
    EXPECT_EQ(readingsOf("00-040").mid(6, 3), (QStringList{"L 6.9 101.215", "L 8.05 101.215", "L 9.9 101.213"}));
}

// Generated projects of ordinary and steep ground, with readings to 15 m a
// side and with readings ending at 3.75 inside the formation of 6 m (the
// check lays the ground on beyond them until the slopes meet it): every
// surveyed reading stays with its level, and a second run stores the same
// rows and areas.
TEST_F(KeptReadings, AutoCalTwiceOverGeneratedProjects) {
    struct Ground {
        const char* name;
        double crossSlope;
        int readings;
        int chainages;
        unsigned seed;
    };
    for (const Ground& ground : {Ground{"ordinary", 0.04, 40, 200, 7}, Ground{"steep", 0.5, 40, 200, 11},
                                 Ground{"ordinary to 3.75", 0.04, 11, 120, 5},
                                 Ground{"steep to 3.75", 0.5, 11, 120, 13}}) {
        SCOPED_TRACE(ground.name);
        exec("DELETE FROM CSect");
        exec("DELETE FROM NLay");
        exec("DELETE FROM LSect");
        ProjectGenerator::Options o;
        o.chainages = ground.chainages;
        o.readings = ground.readings;
        o.seed = ground.seed;
        o.crossSlope = ground.crossSlope;
        ProjectGenerator::fill(db(), o);
        ed->fillList();
        const std::map<Key, Stored> surveyed = storedReadings();

        autoCalWithSave();
        const std::map<Key, Stored> first = storedReadings();
        const std::map<QString, std::vector<double>> firstAreas = storedAreas();
        int lost = 0;
        for (const auto& [key, reading] : surveyed) {
            const auto it = first.find(key);
            const bool kept = it != first.end() && !it->second.calc && it->second.grl == reading.grl;
            if (!kept && ++lost <= 5)
                ADD_FAILURE() << key.chn.toStdString() << ' ' << key.side.toStdString() << ' ' << key.oft
                              << (it == first.end() ? " is gone" : " is stored as a computed row or with another level");
        }
        EXPECT_EQ(lost, 0);
        // Cut and fill slopes on both sides.
        std::map<QString, int> meets;
        for (const auto& [key, row] : first)
            if (row.rmk == "16" || row.rmk == "11") ++meets[key.side + row.rmk];
        for (const char* m : {"L16", "L11", "R16", "R11"}) EXPECT_GT(meets[m], 0) << m;

        autoCalWithSave();
        const std::map<Key, Stored> second = storedReadings();
        int changed = 0;
        for (const auto& [key, row] : first) {
            const auto it = second.find(key);
            const bool same = it != second.end() && it->second.grl == row.grl && it->second.frl == row.frl &&
                              it->second.area == row.area && it->second.calc == row.calc &&
                              it->second.rmk == row.rmk;
            if (!same && ++changed <= 5)
                ADD_FAILURE() << key.chn.toStdString() << ' ' << key.side.toStdString() << ' ' << key.oft
                              << (it == second.end() ? " is gone" : " is stored otherwise");
        }
        for (const auto& [key, row] : second)
            if (!first.count(key) && ++changed <= 5)
                ADD_FAILURE() << key.chn.toStdString() << ' ' << key.side.toStdString() << ' ' << key.oft
                              << " is new";
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(storedAreas(), firstAreas);
    }
}

} // namespace
} // namespace edittest

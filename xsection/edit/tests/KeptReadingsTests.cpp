// Surveyed readings through AutoCal with Save: a computed row the check or the
// area calculation puts at a reading's offset never takes the reading's place,
// so a second run finds the same ground and gives the same areas.
#include "EditorFixture.h"

#include "core/ProjectGenerator.h"
#include "xsection/edit/BatchFrame.h"
#include "xsection/edit/SectionCommands.h"

#include <QComboBox>
#include <QPushButton>

#include <cmath>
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

// Generated projects of ordinary and steep ground: every surveyed reading
// stays with its level, and a second run leaves the areas where they were.
TEST_F(KeptReadings, AutoCalTwiceOverGeneratedProjects) {
    struct Ground {
        const char* name;
        double crossSlope;
        unsigned seed;
    };
    for (const Ground& ground : {Ground{"ordinary", 0.04, 7}, Ground{"steep", 0.5, 11}}) {
        SCOPED_TRACE(ground.name);
        exec("DELETE FROM CSect");
        exec("DELETE FROM NLay");
        exec("DELETE FROM LSect");
        ProjectGenerator::Options o;
        o.chainages = 200;
        o.readings = 40;
        o.seed = ground.seed;
        o.crossSlope = ground.crossSlope;
        ProjectGenerator::fill(db(), o);
        ed->fillList();
        const std::map<Key, Stored> surveyed = storedReadings();

        autoCalWithSave();
        const std::map<QString, std::vector<double>> first = storedAreas();
        autoCalWithSave();
        const std::map<QString, std::vector<double>> second = storedAreas();

        const std::map<Key, Stored> after = storedReadings();
        int lost = 0;
        for (const auto& [key, reading] : surveyed) {
            const auto it = after.find(key);
            const bool kept = it != after.end() && !it->second.calc && it->second.grl == reading.grl;
            if (!kept && ++lost <= 5)
                ADD_FAILURE() << key.chn.toStdString() << ' ' << key.side.toStdString() << ' ' << key.oft
                              << (it == after.end() ? " is gone" : " is stored as a computed row or with another level");
        }
        EXPECT_EQ(lost, 0);
        ASSERT_EQ(first.size(), second.size());
        int changed = 0;
        for (const auto& [chn, areas] : first)
            for (size_t k = 0; k < areas.size(); ++k)
                if (std::fabs(areas[k] - second.at(chn)[k]) > 0.01 && ++changed <= 5)
                    ADD_FAILURE() << chn.toStdString() << " area " << k << ": " << areas[k] << " then "
                                  << second.at(chn)[k];
        EXPECT_EQ(changed, 0);
    }
}

} // namespace
} // namespace edittest

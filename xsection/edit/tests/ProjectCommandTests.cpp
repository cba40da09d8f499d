// Whole-project commands: the quantities shown in the main window, and the
// formation levels from the vertical curves less the crust.
#include "EditorFixture.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "core/Records.h"
#include "core/clsOrvaneG2.h"
#include "platform/files/TextFile.h"
#include "tests/project/OldestProject.h"
#include "xsection/edit/FormationLevels.h"

namespace edittest {
namespace {

// The fixture starts with no generated chainages. Tests add their own sections and set the
// quantity range through the sst.zq1 file in the project folder.
class Project : public EditorFixture {
protected:
    int chainages() const override { return 0; }
    void range(const QString& from, const QString& to) {
        // The file holds the from and to chainages, one per line.
        files::writeLines(folder + QStringLiteral("sst.zq1"), {from, to});
    }
    // The fill and cut captions are the first and second entries of state.quantities.
    QString fill() const { return state.quantities[0]; }
    QString cut() const { return state.quantities[1]; }
};

// ---- quantities ----------------------------------------------------------------------------

TEST_F(Project, QuantitiesByAverageEndAreas) {
    addSection(QStringLiteral("00-000"), 100, 101);
    addSection(QStringLiteral("00-020"), 100, 101);
    addSection(QStringLiteral("00-040"), 100, 101);
    exec(QStringLiteral("UPDATE LSect SET LfA = 6, RfA = 4, LcA = 1 WHERE chn = '00-000'"));
    exec(QStringLiteral("UPDATE LSect SET LfA = 20, RcA = 2 WHERE chn = '00-020'"));
    range(QStringLiteral("00-000"), QStringLiteral("00-040"));
    // Fill and cut come from average end areas over 20 m intervals. Fill is 6 + 4 = 10 at 00-000,
    // 20 at 00-020 and 0 at 00-040. That gives (10 + 20) / 2 × 20 + (20 + 0) / 2 × 20 = 300 + 200
    // = 500. Cut is 1, then 2, then 0, which gives 30 + 20 = 50.
    ed->CQty();
    EXPECT_EQ(fill(), QStringLiteral("Fill=500.0"));
    EXPECT_EQ(cut(), QStringLiteral("Cut=50.0"));
    // A distance override gives the first interval 25 m.
    exec(QStringLiteral("UPDATE LSect SET Rem2 = '25' WHERE chn = '00-020'"));
    ed->CQty();
    // The override on the interval's far section, 00-020, makes the first interval 25 m: (10 + 20)
    // / 2 × 25 = 375, plus 200, gives 575.
    EXPECT_EQ(fill(), QStringLiteral("Fill=575.0"));
    // The start row's own override is not used; an empty one is the chainage difference.
    exec(QStringLiteral("UPDATE LSect SET Rem2 = '' WHERE chn = '00-020'"));
    exec(QStringLiteral("UPDATE LSect SET Rem2 = '99' WHERE chn = '00-000'"));
    ed->CQty();
    EXPECT_EQ(fill(), QStringLiteral("Fill=500.0"));
    // A range that ends between chainages stops at the last one before it.
    range(QStringLiteral("00-000"), QStringLiteral("00-030"));
    ed->CQty();
    // Only the 00-000 to 00-020 interval is counted, (10 + 20) / 2 × 20 = 300.
    EXPECT_EQ(fill(), QStringLiteral("Fill=300.0"));
}

TEST_F(Project, QuantitiesWithoutAnIntervalShowZero) {
    // A project without sections has no quantities: the captions stay.
    ed->CQty();
    EXPECT_EQ(fill(), QStringLiteral("Fill="));
    addSection(QStringLiteral("00-000"), 100, 101);
    addSection(QStringLiteral("00-020"), 100, 101);
    exec(QStringLiteral("UPDATE LSect SET LfA = 10"));
    // The caption is preset to a non-zero value so the test can see CQty overwrite it.
    state.quantities[0] = QStringLiteral("Fill=123.0");
    ed->CQty();   // no range file
    EXPECT_EQ(fill(), QStringLiteral("Fill=0.0"));
    // A range of one chainage holds no interval.
    range(QStringLiteral("00-020"), QStringLiteral("00-020"));
    state.quantities[0] = QStringLiteral("Fill=123.0");
    ed->CQty();
    EXPECT_EQ(fill(), QStringLiteral("Fill=0.0"));
    // The range lies past every section.
    range(QStringLiteral("00-500"), QStringLiteral("00-900"));
    state.quantities[0] = QStringLiteral("Fill=123.0");
    ed->CQty();
    EXPECT_EQ(fill(), QStringLiteral("Fill=0.0"));
    // The range file has a from line but no to line.
    files::writeLines(folder + QStringLiteral("sst.zq1"), {QStringLiteral("00-000")});
    dialogs().expectMessage(QStringLiteral("OrvaneMain-CQty-"));
    ed->CQty();
}

TEST_F(Project, SaveShowsTheNewQuantities) {
    addSection(QStringLiteral("00-000"), 100, 101, {QStringLiteral("L 3 100"), QStringLiteral("R 3 100")});
    addSection(QStringLiteral("00-020"), 100, 101, {QStringLiteral("L 3 100"), QStringLiteral("R 3 100")});
    range(QStringLiteral("00-000"), QStringLiteral("00-020"));
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    // The labels give the section a fill area of 3 + 2 = 5. The save then gives (0 + 5) / 2 × 20 =
    // 50 over the interval from 00-000, whose fill area is zero.
    ed->labels.lblFL = QStringLiteral("3");
    ed->labels.lblFR = QStringLiteral("2");
    saveOver();
    EXPECT_EQ(fill(), QStringLiteral("Fill=50.0"));
    // The distance override of the far section stays through its save.
    exec(QStringLiteral("UPDATE LSect SET Rem2 = '30' WHERE chn = '00-020'"));
    ed->cmdEdit_Click();
    saveOver();
    // With the kept 30 m override the result is (0 + 5) / 2 × 30 = 75.
    EXPECT_EQ(fill(), QStringLiteral("Fill=75.0"));
}

// ---- formation levels ------------------------------------------------------------------------

class Formation : public Project {
protected:
    void SetUp() override {
        Project::SetUp();
        // Chainages 00-000 to 00-100; curve points at 00-020 (101) and 00-060 (103).
        const double grl[6] = {99, 100.5, 101.8, 102.7, 103, 103};
        // FtoS(20 × i, 2) gives the chainage texts 00-000 to 00-100. Each section has FRL 100.
        for (int i = 0; i < 6; ++i) addSection(G2().FtoS(20.0 * i, 2), grl[i], 100);
        exec(QStringLiteral("INSERT INTO VCur (SNo, chn, FFrl) VALUES (1, '00-020', 101)"));
        exec(QStringLiteral("INSERT INTO VCur (SNo, chn, FFrl) VALUES (2, '00-060', 103)"));
        // One crust case of 250 mm.
        exec(QStringLiteral("INSERT INTO Othr (Tno, chn, RemNum) VALUES (1, '00-000', 250)"));
    }
    double frl(const char* chn) { return lsect(QString::fromLatin1(chn), fld::LSect::FRL).toDouble(); }
    double centreFrl(const char* chn) {
        db::Recordset rs = MdlRoad::DbRoad.OpenQuery(
            QStringLiteral("SELECT FRL FROM CSect WHERE chn = ? AND Side = 'C'"), {QString::fromLatin1(chn)});
        // The centre row's FRL should follow the section's FRL after a run.
        return rs.Value(u"FRL").toDouble();
    }
    void run() {
        // cmdStart_KeyPress takes the key code by reference, so a variable is needed.
        int key = 10;
        ed->cmdStart_KeyPress(key);
    }
};

TEST_F(Formation, CurveLevelsLessTheCrust) {
    dialogs().expectMessage(QStringLiteral("This action -> Subtract the Layer thickness from your DATA.."));
    run();
    // 00-020: curve 101, h = 101 - 0.25 - 100.5 = 0.25, so 475 mm.
    EXPECT_NEAR(frl("00-020"), 100.525, 1e-9);
    EXPECT_NEAR(lsect(QStringLiteral("00-020"), fld::LSect::LRW).toDouble(), 4.7, 1e-9);
    // The FRL is the curve level less this crust: 101 − 0.475 = 100.525.
    EXPECT_EQ(lsect(QStringLiteral("00-020"), fld::LSect::lyr).toInt(), 475);
    EXPECT_NEAR(centreFrl("00-020"), 100.525, 1e-9);
    // 00-040: curve 102, h = -0.05, so 325 mm.
    EXPECT_NEAR(frl("00-040"), 101.675, 1e-9);
    // 00-060: curve 103, h = 0.05, the case's own 250 mm.
    EXPECT_NEAR(frl("00-060"), 102.75, 1e-9);
    // Outside the curves nothing changes.
    for (const char* c : {"00-000", "00-080", "00-100"}) {
        EXPECT_DOUBLE_EQ(frl(c), 100) << c;
        EXPECT_EQ(lsect(QString::fromLatin1(c), fld::LSect::lyr).toInt(), 0) << c;
    }
}

TEST_F(Formation, RunningTwiceGivesTheSameLevels) {
    dialogs().expectMessage(QStringLiteral("This action -> Subtract"));
    run();
    // The levels after one run are kept so the second run can be compared with them, which shows
    // the run does not subtract the crust again.
    const double once[3] = {frl("00-020"), frl("00-040"), frl("00-100")};
    dialogs().expectMessage(QStringLiteral("This action -> Subtract"));
    run();
    EXPECT_DOUBLE_EQ(frl("00-020"), once[0]);
    EXPECT_DOUBLE_EQ(frl("00-040"), once[1]);
    EXPECT_DOUBLE_EQ(frl("00-100"), once[2]);
}

TEST_F(Formation, LockedSectionsAndEditModeAreLeftAlone) {
    exec(QStringLiteral("UPDATE LSect SET Lok = 1 WHERE chn = '00-040'"));
    dialogs().expectMessage(QStringLiteral("This action -> Subtract"));
    dialogs().expectMessage(QStringLiteral("Locked, left unchanged: 00-040"));
    run();
    // The locked section keeps FRL 100, while the unlocked 00-020 still gets its new level.
    EXPECT_DOUBLE_EQ(frl("00-040"), 100);
    EXPECT_NEAR(frl("00-020"), 100.525, 1e-9);

    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    // While the editor is in edit mode, the run only shows a message about edit mode.
    dialogs().expectMessage(QStringLiteral("edit mode"));
    run();
}

TEST_F(Formation, WithoutCrustCasesTheCurveLevelsStay) {
    exec(QStringLiteral("DELETE FROM Othr"));
    dialogs().expectMessage(QStringLiteral("This action -> Subtract"));
    dialogs().expectMessage(QStringLiteral("There is no any Layer Defination...."));
    run();
    // With no crust cases the FRL of 00-040 stays at the plain curve level, 102, midway between
    // 101 and 103.
    EXPECT_DOUBLE_EQ(frl("00-040"), 102);
    exec(QStringLiteral("DELETE FROM VCur"));
    dialogs().expectMessage(QStringLiteral("There is no data Saved in the Vertcal Curve table"));
    run();
}

TEST_F(Formation, CurveLevelAndCrustRules) {
    // The two points at 60 make a step. At 60 the first of them, 103, applies. Between 60 and 100
    // the level runs from 104 to 104. Outside 20 to 100 there is no curve level.
    const std::vector<edit::CurvePoint> p = {{20, 101}, {60, 103}, {60, 104}, {100, 104}};
    EXPECT_FALSE(edit::curveLevel(p, 19.9));
    EXPECT_DOUBLE_EQ(*edit::curveLevel(p, 20), 101);
    EXPECT_DOUBLE_EQ(*edit::curveLevel(p, 40), 102);
    EXPECT_DOUBLE_EQ(*edit::curveLevel(p, 60), 103);
    EXPECT_DOUBLE_EQ(*edit::curveLevel(p, 80), 104);
    EXPECT_FALSE(edit::curveLevel(p, 100.1));
    // Each case pairs a crust case thickness in metres and a height h with the expected layer in
    // mm and whether the case B warning is raised. For example, 0.15 with h = 0.2 gives 250 mm and
    // a warning.
    const struct {
        double thk;
        float h;
        int lyr;
        bool warn;
    } cases[] = {{0.15, 0.1f, 150, false},   {0.15, 0.15f, 250, false}, {0.15, 0.175f, 250, false},
                 {0.15, 0.2f, 250, true},    {0.15, -0.01f, 325, false}, {0.25, 0.125f, 250, false},
                 {0.25, 0.4f, 625, false},   {0.325, 0.31f, 625, false}, {0.475, 0.15f, 475, false},
                 {0.475, 0.2f, 625, false},  {0.2, 5.0f, 200, false}};
    for (const auto& c : cases) {
        bool warn = false;
        EXPECT_EQ(edit::crustThickness(c.thk, c.h, &warn), c.lyr) << c.thk << " " << c.h;
        EXPECT_EQ(warn, c.warn) << c.thk << " " << c.h;
    }
}

TEST_F(Formation, TheWarningOfCaseBNamesTheChainage) {
    exec(QStringLiteral("UPDATE Othr SET RemNum = 150"));
    exec(QStringLiteral("UPDATE LSect SET Grl = 101 WHERE chn = '00-020'"));     // h = -0.15
    exec(QStringLiteral("UPDATE LSect SET Grl = 100.5 WHERE chn = '00-040'"));   // h = 1.35
    dialogs().expectMessage(QStringLiteral("This action -> Subtract"));
    dialogs().expectMessage(QStringLiteral("Check chn 00-040 For height because case B exceeds ht"));
    run();
    // At 00-040 the height 1.35 exceeds the 150 mm case's range, so the layer becomes 250 mm and
    // the warning names that chainage.
    EXPECT_EQ(lsect(QStringLiteral("00-040"), fld::LSect::lyr).toInt(), 250);
}

// The oldest project file, given the curve table: the crust case read without
// the fields the file lacks, the levels set and the crust thickness passed over.
TEST(FormationOfTheOldestFile, LevelsAreSetWithoutTheMissingFields) {
    testsupport::ProjectFolder folder(-1);
    // The oldest project lacks the curve table, so the test creates it before adding two curve
    // points.
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    d.CreateTable(*ProjectSchema::projectTable(QStringLiteral("VCur")));
    d.Execute(QStringLiteral("INSERT INTO VCur (SNo, chn, FFrl) VALUES (1, '00-000', 101.5), (2, '00-040', 102.5)"));

    // The one crust case is 150 mm; every height exceeds its range: 250 mm and a warning.
    const edit::FormationOutcome o = edit::formationLevels(d);
    // The curve runs from 101.5 at 00-000 to 102.5 at 00-040. Less 250 mm this gives 101.25,
    // 101.75 and 102.25.
    EXPECT_EQ(o.result, edit::FormationOutcome::Result::Done) << o.failure.toStdString();
    EXPECT_FALSE(o.noCrustCases);
    EXPECT_EQ(o.caseBWarnings, (QStringList{"00-000", "00-020", "00-040"}));
    EXPECT_TRUE(o.locked.isEmpty());
    const std::vector<store::LSectRow> rows = store::readAll<store::LSectRow>(d, {}, {fld::LSect::chn});
    ASSERT_EQ(rows.size(), 3u);
    const double frl[3] = {101.25, 101.75, 102.25};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(rows[i].FRL.value_or(0), frl[i], 1e-9) << i;
        EXPECT_NEAR(rows[i].LRW.value_or(0), 4.25, 1e-9) << i;
        EXPECT_EQ(rows[i].lyr, 0) << i;   // lacking
        // The section's centre row in CSect gets the same FRL as the section.
        const std::vector<store::CSectRow> centre = store::readRows<store::CSectRow>(d, fld::CSect::chn, rows[i].chn);
        ASSERT_FALSE(centre.empty());
        EXPECT_NEAR(centre[0].FRL.value_or(0), frl[i], 1e-9) << i;
    }
    d.Close();
}

} // namespace
} // namespace edittest

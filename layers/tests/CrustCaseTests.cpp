// Crust cases: the list grid with its code rule and row buttons, the save,
// the attach to formation levels and the thickness file of Exit.
#include "LayersTestSupport.h"

#include "core/clsOrvaneG2.h"
#include "layers/CrustCases.h"
#include "layers/GridEdit.h"
#include "layers/LayerWindows.h"
#include "layers/frmLayers.h"
#include "platform/widgets/GridView.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/ui/KeyCodes.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace layerstest {
namespace {

using namespace layers;
namespace cc = layers::crustcol;

// The particular is taken by dereferencing crustCaseParticular(code), so the code must have one;
// the two trailing fields stay empty.
store::OthrRow crustCase(int sno, const QString& chn, int code, double mm) {
    return {0, tno::CrustCase, sno, chn, code, *crustCaseParticular(code), mm, std::nullopt, std::nullopt};
}
// A structure row (Tno Structure) sits among the cases to show that crust loading and planning
// leave other Othr rows out.
store::OthrRow structure(const QString& chn) {
    return {0, tno::Structure, 1, chn, 1, " Culvert", 12.0, 1.0f, QStringLiteral("--")};
}

// Each key goes through crustKeyPress with the initial case boxes, and the messages it returns are
// collected in order.
QStringList press(ui::GridModel& g, const QString& keys) {
    const CaseBoxes boxes = initialCaseBoxes();
    return typeKeys(keys, [&](int k) { return crustKeyPress(g, k, boxes); });
}

TEST(CrustGrid, LoadEditAndTheCodeRule) {
    ui::GridModel g;
    // With no crust case among the rows, the grid shows the header and one numbered empty row.
    loadCrustGrid(g, {structure("00-050")});
    EXPECT_EQ(rowTexts(g, 0), QStringList({"SrNo", "Chainage", "Code", "Perticular", "Height"}));
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(rowTexts(g, 1), QStringList({"1", "", "", "", ""}));
    // crustEdit fills the empty chainage of that row with the given chainage.
    crustEdit(g, "00-000");
    EXPECT_EQ(g.text(1, cc::Chn), "00-000");

    // Code 3 with the initial case boxes; Enter moves on from Height to a new row.
    g.setCurrent(1, cc::Code);
    // Code 3 brings " Case - C" and 250, the third initial case box, and leaves the cursor on
    // Height.
    EXPECT_TRUE(press(g, "3\r").isEmpty());
    EXPECT_EQ(rowTexts(g, 1), QStringList({"1", "00-000", "3", " Case - C", "250"}));
    EXPECT_EQ(g.col(), cc::Height);
    // Enter on Height appends row 2, numbered 2, and moves to Chainage.
    press(g, "\r");
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(rowTexts(g, 2, 0, 1), QStringList({"2", ""}));
    EXPECT_EQ(g.col(), cc::Chn);
    // The letter 'a' is dropped, so "00-5/00" is kept; code 8 gives " New Alignment" with "New
    // Alignment" as the height text.
    press(g, "00a-5/00\r8\r");   // letters are dropped in the first three columns
    EXPECT_EQ(rowTexts(g, 2), QStringList({"2", "00-5/00", "8", " New Alignment", "New Alignment"}));

    struct Case {
        const char* code;
        const char* message;
        const char* particular;
    } cases[] = {{"0", "Code is not Correct", ""}, {"9", "Code is not Correct", ""}, {"", "Code is not Correct", ""},
                 {"2.9", "", " Case - B"}};
    for (const Case& c : cases) {
        // The particular is cleared each round, so an earlier case's particular cannot mask a
        // refusal.
        g.setText(2, cc::Perticular, "");
        g.setText(2, cc::Code, c.code);
        g.setCurrent(2, cc::Code);
        EXPECT_EQ(press(g, "\r"), c.message[0] ? QStringList({c.message}) : QStringList()) << c.code;
        EXPECT_EQ(g.text(2, cc::Perticular), c.particular) << c.code;
    }

    // A stored case keeps its chainage when Edit is pressed.
    ui::GridModel stored;
    loadCrustGrid(stored, {crustCase(1, "00-300", 3, 250), structure("00-050")});
    EXPECT_EQ(rowTexts(stored, 1), QStringList({"1", "00-300", "3", " Case - C", "250"}));
    crustEdit(stored, "00-000");
    EXPECT_EQ(stored.text(1, cc::Chn), "00-300");
}

TEST(CrustGrid, InsertAndDeleteRows) {
    ui::GridModel g;
    loadCrustGrid(g, {crustCase(1, "00-000", 1, 75), crustCase(2, "00-100", 2, 150), crustCase(3, "00-200", 3, 250)});
    g.setCurrent(2, cc::Code);
    // Inserting at row 2 leaves an empty row there and renumbers to 1..4, with the cursor on
    // Chainage.
    insertNumberedRow(g);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), cc::Chn);
    const QStringList numbers = {g.text(1, 0), g.text(2, 0), g.text(3, 0), g.text(4, 0)};
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(rowTexts(g, 2, 1, 4), QStringList({"", "", "", ""}));
    EXPECT_EQ(g.text(3, cc::Chn), "00-100");
    EXPECT_EQ(g.text(4, cc::Chn), "00-200");
    // The current, inserted row is deleted and the numbers close up to 1..3.
    deleteNumberedRow(g);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(QStringList({g.text(1, cc::Chn), g.text(2, cc::Chn), g.text(3, cc::Chn)}),
              QStringList({"00-000", "00-100", "00-200"}));
    EXPECT_EQ(g.text(3, 0), "3");

    ui::GridModel one;
    loadCrustGrid(one, {crustCase(1, "00-000", 1, 75)});
    one.setCurrent(1, cc::Code);
    // Deleting the only row leaves one numbered empty row, not an empty grid.
    deleteNumberedRow(one);
    EXPECT_EQ(rowTexts(one, 1), QStringList({"1", "", "", "", ""}));
}

TEST(CrustSave, NumbersTheRowsAndRefusesABadRowBeforeAnything) {
    ui::GridModel g;
    loadCrustGrid(g, {crustCase(1, "00-300", 3, 250), crustCase(2, "00-000", 1, 75), crustCase(3, "00-600", 8, 0)});
    g.setCurrent(2, cc::Chn);
    // The empty row at 2 is skipped, so the three filled rows are saved as SNo 1, 2 and 3.
    insertNumberedRow(g);          // an empty row in between is not stored
    g.setText(4, cc::Chn, "1-200");   // stored in the project's form
    g.setText(4, cc::Height, "New Alignment");

    // With 2 as the second argument, "1-200" is stored as "01-200", and a New Alignment height is
    // stored as 0.0.
    const CrustSave s = planCrustSave(g, 2);
    ASSERT_TRUE(s.refusal.isEmpty()) << s.refusal.toStdString();
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0], crustCase(1, "00-300", 3, 250));
    EXPECT_EQ(s.rows[1], crustCase(2, "00-000", 1, 75));
    EXPECT_EQ(s.rows[2], (store::OthrRow{0, tno::CrustCase, 3, "01-200", 8, " New Alignment", 0.0, std::nullopt, std::nullopt}));

    struct Case {
        const char* chn;
        const char* code;
        const char* refusal;
    } cases[] = {{"00-1a0", "1", "Row 1: \"00-1a0\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
                 {"00-100", "", "Row 1: Code is not Correct"},
                 {"00-100", "9", "Row 1: Code is not Correct"},
                 {"00-100", "2x", "Row 1: Code is not Correct"}};
    // Each refusal names the row, and any refused row leaves rows empty, so nothing is
    // half-planned.
    for (const Case& c : cases) {
        ui::GridModel bad;
        loadCrustGrid(bad, {crustCase(1, c.chn, 1, 75), crustCase(2, "00-500", 2, 150)});
        bad.setText(1, cc::Code, c.code);
        const CrustSave r = planCrustSave(bad, 2);
        EXPECT_EQ(r.refusal, c.refusal) << c.chn << " " << c.code;
        EXPECT_TRUE(r.rows.empty());
    }
}

TEST(CrustAttach, RaisesFromTheFirstCaseToTheEndAndLeavesLockedSectionsAlone) {
    // Cases saved out of order: 00-300 case C (250 mm), 00-100 case A (75 mm).
    const std::vector<store::OthrRow> othr = {crustCase(1, "00-300", 3, 250), structure("00-000"), crustCase(2, "00-100", 1, 75)};
    // Cases apply in chainage order, not save order: each section takes the last case at or before
    // it. So 00-200 gets case A, 101.0 + 0.075 = 101.075, and 00-500 gets case C, 102.5 + 0.25 =
    // 102.75.
    std::vector<CrustSection> sections = {
        {"00-000", 100.0, false, true, 100.0},    // before the first case
        {"00-100", 100.5, false, true, 100.5},    // case A: 100.5 + 0.075
        {"00-200", 101.0, false, false, {}},      // case A, no centre reading
        {"00-300", 101.5, false, true, 101.45},   // case C: 101.5 + 0.25, its reading 101.45 + 0.25
        {"00-400", 102.0, true, true, 102.0},     // locked
        {"00-500", 102.5, false, true, 102.5},    // the last stretch runs to the end
    };
    const CrustAttach a = planCrustAttach(othr, sections);
    ASSERT_FALSE(a.noCases);
    const std::vector<CrustLevelChange> expected = {
        {"00-100", 100.5 + 0.075, 75, 100.5 + 0.075},
        {"00-200", 101.0 + 0.075, 75, std::nullopt},
        {"00-300", 101.5 + 0.25, 250, 101.45 + 0.25},
        {"00-500", 102.5 + 0.25, 250, 102.5 + 0.25},
    };
    // The locked 00-400 and the earlier 00-000 produce no change and are listed apart for the
    // message.
    EXPECT_EQ(a.changes, expected);
    EXPECT_EQ(a.before, QStringList({"00-000"}));
    EXPECT_EQ(a.locked, QStringList({"00-400"}));
    EXPECT_EQ(a.message(), "Crust Cases are attached to 4 Chainages.\n1 locked Chainages are left as they were.\n"
                           "1 Chainages before the first Crust Case are left as they were.\n"
                           "Areas of the changed Chainages need recalculating (AutoCal).");

    // Thicknesses round to whole millimetres, halves to even; New Alignment gives FRL = Grl.
    struct Case {
        double mm;
        long lyr;
    } cases[] = {{74.5, 74}, {75.5, 76}, {0, 0}};
    for (const Case& c : cases) {
        const CrustAttach r = planCrustAttach({crustCase(1, "00-000", 1, c.mm)}, {{"00-000", 100.0, false, false, {}}});
        ASSERT_EQ(r.changes.size(), 1u);
        EXPECT_EQ(r.changes[0].lyr, c.lyr);
        EXPECT_DOUBLE_EQ(r.changes[0].FRL, 100.0 + c.lyr / 1000.0);
    }
    // Rows without any crust case set noCases, and the message becomes kNoCrustCases.
    const CrustAttach none = planCrustAttach({structure("00-000")}, sections);
    EXPECT_TRUE(none.noCases);
    EXPECT_EQ(none.message(), kNoCrustCases);
}

TEST(CrustExit, WritesTheCaseBoxesIntoTheProgramFolder) {
    const QString path = crustThicknessFile();
    EXPECT_EQ(path, files::programFile("tmp1.tm1"));
    writeCrustThicknesses(initialCaseBoxes(), path);
    // The file holds the marker, then the seven initial thicknesses, each ended by CRLF.
    EXPECT_EQ(files::readText(path), kCrustFileMarker + "\r\n75\r\n150\r\n250\r\n325\r\n475\r\n625\r\n825\r\n");
    QFile::remove(path);
}

// ---- the window over a project ----------------------------------------------------------

namespace ls = fld::LSect;
namespace ot = fld::Othr;

class CrustWindow : public LayersProject {
protected:
    void open(const std::function<void(layers::frmLayers&)>& drive) {
        // driveModal opens the window through openCrustCases and runs drive while it is modal.
        driveModal<layers::frmLayers>(dialogs(), "frmLayers", [&] { openCrustCases(nullptr, db(), main); }, drive);
    }
    // The stored Othr rows as "Tno SNo chn Code Remk RemNum", in storage order.
    QStringList othr() {
        QStringList out;
        // Ordering by rowid gives insertion order, so the test sees where a save placed the rows.
        db::Recordset rs = db().OpenQuery("SELECT Tno, SNo, chn, Code, Remk, RemNum FROM Othr ORDER BY rowid");
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringList{rs.Value(u"Tno").toString(), rs.Value(u"SNo").toString(), rs.Value(u"chn").toString(),
                               rs.Value(u"Code").toString(), rs.Value(u"Remk").toString(), rs.Value(u"RemNum").toString()}
                       .join(u'|');
        rs.Close();
        return out;
    }
    // A cross-drainage work the drain window keeps among the road structures.
    void addDrainRow() {
        // This Tno 2 row must survive every crust save and keep its place ahead of the cases.
        exec("INSERT INTO Othr (Tno, SNo, chn, Code, Remk, RemNum) VALUES (2, 4, '00-260', 2, 'Bridge', 99.875)");
    }
};

TEST_F(CrustWindow, CasesTypedSavedAndAttachedOverSixSections) {
    // Sections every 100 m, formation levels 99 to show which are set.
    const double grl[6] = {100.0, 100.5, 101.0, 101.5, 102.0, 102.5};
    // FtoS(i * 100, 2) gives 00-000 to 00-500, each with FRL 99.
    for (int i = 0; i < 6; ++i) addSection(G2().FtoS(i * 100.0, 2), grl[i], 99.0);
    exec("DELETE FROM CSect WHERE chn = '00-200'");                     // no centre reading
    exec("UPDATE CSect SET Grl = 101.45 WHERE chn = '00-300'");         // the reading's own ground level counts
    exec("UPDATE LSect SET Lok = 1 WHERE chn = '00-400'");
    addDrainRow();

    open([&](layers::frmLayers& w) {
        EXPECT_EQ(rowTexts(w.grid, 1), QStringList({"1", "", "", "", ""}));
        // In view mode the grid and the first case box stay disabled until Edit is pressed.
        EXPECT_FALSE(w.MSFG->isEnabled() || w.txtG[0]->isEnabled());
        w.cmdEdit->click();
        // Edit fills the empty first row with the project's first chainage.
        EXPECT_EQ(w.grid.text(1, cc::Chn), "00-000");   // the project's first chainage
        EXPECT_TRUE(w.MSFG->isEnabled());

        // Case C from 00-300, then case A from 00-100 (out of order).
        w.MSFG->sendKey(ui::key::Delete);
        // "0-300" is shown as typed in the grid and stored as "00-300" by the save.
        w.MSFG->typeText("0-300\r3\r\r0-100\r1\r");
        EXPECT_EQ(rowTexts(w.grid, 1), QStringList({"1", "0-300", "3", " Case - C", "250"}));
        EXPECT_EQ(rowTexts(w.grid, 2), QStringList({"2", "0-100", "1", " Case - A", "75"}));
        w.cmdSave->click();
        EXPECT_TRUE(w.ff2->isVisibleTo(&w) && !w.ff1->isVisibleTo(&w));

        // The expected answers are queued before the click and used in order by it.
        dialogs().expectMessage(kAttachQuestion, ui::Answer::Yes);
        dialogs().expectMessage("Crust Cases are attached to 4 Chainages.\n1 locked Chainages are left as they were.\n"
                                "1 Chainages before the first Crust Case are left as they were.\n"
                                "Areas of the changed Chainages need recalculating (AutoCal).");
        w.cmdAttach->click();
    });
    // The drain row is kept first, and the cases follow with SNo 1 and 2 and chainages in the
    // project's form.
    EXPECT_EQ(othr(), QStringList({"2|4|00-260|2|Bridge|99.875", "1|1|00-300|3| Case - C|250", "1|2|00-100|1| Case - A|75"}));

    // 00-000 lies before the first case and 00-400 is locked: both keep FRL 99.
    // Case A (75 mm) runs from 00-100 to 00-200, case C (250 mm) from 00-300 to the end.
    struct Expect {
        const char* chn;
        double frl;
        long long lyr;
        std::optional<double> centre;
    } expected[] = {
        {"00-000", 99.0, 0, 99.0},          {"00-100", 100.575, 75, 100.575}, {"00-200", 101.075, 75, std::nullopt},
        {"00-300", 101.75, 250, 101.7},     {"00-400", 99.0, 0, 99.0},        {"00-500", 102.75, 250, 102.75},
    };
    for (const Expect& e : expected) {
        EXPECT_NEAR(field(ls::FRL, e.chn).toDouble(), e.frl, 1e-9) << e.chn;
        EXPECT_EQ(field(ls::lyr, e.chn).toLongLong(), e.lyr) << e.chn;
        if (e.centre) {
            EXPECT_NEAR(readingFRL(e.chn, "C", 0).toDouble(), *e.centre, 1e-9) << e.chn;
        }
    }
}

TEST_F(CrustWindow, ARefusedSaveOrAttachLosesNothingAndExitWritesTheCaseBoxes) {
    addSection("00-000", 100, 100);
    exec("INSERT INTO Othr (Tno, SNo, chn, Code, Remk, RemNum) VALUES (1, 1, '00-000', 2, ' Case - B', 150)");
    addDrainRow();
    const QStringList stored = othr();

    open([&](layers::frmLayers& w) {
        w.cmdEdit->click();
        EXPECT_EQ(w.grid.text(1, cc::Chn), "00-000");   // a stored case keeps its chainage
        // The first case box is set to 80, the first value Exit writes to the thickness file.
        w.txtG[0]->setText("80");
        w.grid.setCurrent(1, cc::Code);
        w.MSFG->sendKey(ui::key::Delete);
        // Code 9 followed by Enter is refused while typing with kBadCrustCode.
        dialogs().expectMessage(kBadCrustCode);
        w.MSFG->typeText("9\r");
        // The save then refuses with the row-numbered message and writes nothing.
        dialogs().expectMessage("Row 1: Code is not Correct");
        w.cmdSave->click();
        EXPECT_TRUE(w.ff1->isVisibleTo(&w));   // still in edit mode
        w.cmdCancel->click();
        // Cancel only leaves edit mode; the typed text stays in the grid.
        EXPECT_EQ(w.grid.text(1, cc::Code), "9");   // Cancel keeps what was typed
        // Attach waits while the main window edits a section.
        main.editing = true;
        dialogs().expectMessage("Current C/S is not saved, 1st save it");
        w.cmdAttach->click();
        w.cmdExit->click();
        EXPECT_FALSE(w.isVisible());
    });
    // Othr and the FRL are unchanged, and the file begins with 80 followed by the default boxes.
    EXPECT_EQ(othr(), stored);
    EXPECT_DOUBLE_EQ(field(ls::FRL, "00-000").toDouble(), 100.0);
    const QString file = crustThicknessFile();
    EXPECT_EQ(files::readText(file), kCrustFileMarker + "\r\n80\r\n150\r\n250\r\n325\r\n475\r\n625\r\n825\r\n");
    QFile::remove(file);
}

} // namespace
} // namespace layerstest

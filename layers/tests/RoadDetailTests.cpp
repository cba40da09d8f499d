// Road details: the code tables, the register's grids with their keys, save
// and export, and the upgrade of an older project file's table.
#include "LayersTestSupport.h"

#include "core/ProjectSchema.h"
#include "layers/LayerWindows.h"
#include "layers/RoadDetailsRegister.h"
#include "layers/frmOthers.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "platform/ui/KeyCodes.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include "platform/widgets/GridView.h"

namespace layerstest {
namespace {

using namespace layers;
namespace rc = layers::regcol;

// Table-driven: tno 2 uses the structure look-up, 3 the feature look-up, any other value the
// crust-case look-up; a code with no entry, such as structure 7 or 0 and feature 19, gives
// nullopt.
TEST(RoadDetailCodes, Particulars) {
    struct Case {
        int tno, code;
        std::optional<QString> particular;
    } cases[] = {
        {2, 1, " Culvert"},      {2, 6, " Pipes"},           {2, 7, std::nullopt}, {2, 0, std::nullopt},
        {3, 9, "Km. Stone."},    {3, 12, " Mandatory Sign"}, {3, 6, "Gate/Wall"},  {3, 18, " Others"},
        {3, 19, std::nullopt},   {1, 8, " New Alignment"},   {1, 3, " Case - C"},  {1, 9, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QString> p = c.tno == tno::Structure ? structureParticular(c.code)
                                         : c.tno == tno::Feature ? featureParticular(c.code)
                                                                 : crustCaseParticular(c.code);
        EXPECT_EQ(p, c.particular) << c.tno << "/" << c.code;
    }
    // The labels are separate from the particulars: structure 7 has no particular but still has
    // the label "7. Others".
    EXPECT_EQ(structureLabel(7), "7. Others");
    EXPECT_EQ(featureLabel(16), "16. Power Electric Pole.");
}

// Sends each key of keys to registerKeyPress for the given tab, sharing copied between presses,
// and returns the messages those presses reported (compared with kBadCode below).
QStringList press(ui::GridModel& g, int tab, const QString& keys, QString& copied) {
    return typeKeys(keys, [&](int k) { return registerKeyPress(g, tab, k, copied); });
}

// The rows a save leaves in the table: the crust cases stay, the register's replace the rest.
std::vector<store::OthrRow> storedAfter(const std::vector<store::OthrRow>& before, const std::vector<store::OthrRow>& saved) {
    // Keeps the crust cases in their stored order, then appends the saved rows, which is the order
    // the rows are expected in after the save.
    std::vector<store::OthrRow> out;
    for (const store::OthrRow& o : before)
        if (o.Tno == tno::CrustCase) out.push_back(o);
    out.insert(out.end(), saved.begin(), saved.end());
    return out;
}

TEST(RoadDetailsRegister, TypedRowsRoundTripWithTheirLookUps) {
    const store::OthrRow crust{0, tno::CrustCase, 1, "00-000", 1, " Case - A", 75.0, std::nullopt, std::nullopt};
    // Stored with SNo 4, yet the grid shows it as SrNo 1: loading numbers the rows again from 1.
    const store::OthrRow drain{0, tno::Structure, 4, "00-260", 2, "Bridge", 3.5, std::nullopt, std::nullopt};   // written by the drain window
    std::vector<store::OthrRow> stored = {crust, drain};

    ui::GridModel s, f;
    // Each grid takes only its own tab's rows; with no feature rows, the feature grid still has
    // one empty data row under its header.
    loadRegisterGrid(s, kStructureTab, stored);
    loadRegisterGrid(f, kFeatureTab, stored);
    EXPECT_EQ(rowTexts(s, 0), QStringList({"SrNo", "Chainage", "Code", "Perticular", "Length", "Width", "Remark"}));
    EXPECT_EQ(rowTexts(s, 1), QStringList({"1", "00-260", "2", "Bridge", "3.5", "", ""}));
    EXPECT_EQ(rowTexts(f, 0), QStringList({"SrNo", "Chainage", "Code", "Perticular", "Offset", "Remark"}));
    EXPECT_EQ(rowTexts(f, 1), QStringList({"1", "", "", "", "", ""}));

    // A culvert typed after the bridge, width and remark left empty.
    QString copied;
    s.setCurrent(1, registerRemarkColumn(kStructureTab));
    // Enter in the remark column of the last row appends row 2 and numbers it.
    press(s, kStructureTab, "\r", copied);
    EXPECT_EQ(s.rows(), 3);
    EXPECT_EQ(s.text(2, rc::SNo), "2");
    // Keys go to the chainage cell: "0.1-4.8-0/" keeps "0.1-480/"; Enter moves to Code, "1" plus
    // Enter fills " Culvert", and the next Enter passes on.
    press(s, kStructureTab, "0.1-4.8-0/\r1\r\r", copied);   // a second "." and "-" are ignored
    EXPECT_EQ(rowTexts(s, 2, 1, 3), QStringList({"0.1-480/", "1", " Culvert"}));
    // The typed text is not a chainage, so it is set directly before the length is typed.
    s.setText(2, rc::Chn, "00-480");
    s.setCurrent(2, rc::Number);
    press(s, kStructureTab, "6", copied);
    // Features: a tree 7.5 m to the left with a 60-character remark, kept whole.
    const QString longRemark = QString(60, u'r');
    f.setCurrent(1, rc::Chn);
    // Chainage, Enter, code 3 (filling "Tree"), Enter, Enter past the particular, then the offset
    // -7.5.
    press(f, kFeatureTab, "00-100\r3\r\r-7.5\r", copied);
    f.setText(1, 5, longRemark);
    EXPECT_EQ(rowTexts(f, 1, 1, 4), QStringList({"00-100", "3", "Tree", "-7.5"}));

    const RegisterSave saved = planRegisterSave(s, f, 2);
    ASSERT_TRUE(saved.refusal.isEmpty()) << saved.refusal.toStdString();
    ASSERT_EQ(saved.rows.size(), 3u);
    // Structures left without width and remark are stored with 1.0 and "--"; the bridge is saved
    // as SNo 1, though it was stored as 4.
    EXPECT_EQ(saved.rows[0], (store::OthrRow{0, 2, 1, "00-260", 2, "Bridge", 3.5, 1.0f, QStringLiteral("--")}));
    EXPECT_EQ(saved.rows[1], (store::OthrRow{0, 2, 2, "00-480", 1, " Culvert", 6.0, 1.0f, QStringLiteral("--")}));
    // The feature keeps Widt unset and its whole 60-character remark.
    EXPECT_EQ(saved.rows[2], (store::OthrRow{0, 3, 1, "00-100", 3, "Tree", -7.5, std::nullopt, longRemark}));

    stored = storedAfter(stored, saved.rows);
    EXPECT_EQ(stored.front(), crust);
    ui::GridModel s2, f2;
    loadRegisterGrid(s2, kStructureTab, stored);
    loadRegisterGrid(f2, kFeatureTab, stored);
    // After the reload, the width and remark the save filled in show in the grid.
    EXPECT_EQ(rowTexts(s2, 1), QStringList({"1", "00-260", "2", "Bridge", "3.5", "1", "--"}));
    EXPECT_EQ(rowTexts(s2, 2), QStringList({"2", "00-480", "1", " Culvert", "6", "1", "--"}));
    EXPECT_EQ(rowTexts(f2, 1), QStringList({"1", "00-100", "3", "Tree", "-7.5", longRemark}));
    // Saving what was loaded stores the same rows again.
    EXPECT_EQ(planRegisterSave(s2, f2, 2).rows, saved.rows);
}

TEST(RoadDetailsRegister, KeysOfTheGrid) {
    ui::GridModel s;
    loadRegisterGrid(s, kStructureTab, {});
    QString copied;
    s.setCurrent(1, rc::Code);
    // Structure code 7 has no look-up, so the press reports kBadCode and the particular stays
    // empty.
    EXPECT_EQ(press(s, kStructureTab, "7\r", copied), QStringList({kBadCode}));   // 7 has no look-up
    EXPECT_EQ(s.text(1, rc::Perticular), "");
    s.setCurrent(1, rc::Perticular);
    press(s, kStructureTab, "Pipe, 300", copied);   // anything goes right of Code
    EXPECT_EQ(s.text(1, rc::Perticular), "Pipe, 300");
    // Ctrl+C puts the current cell's text into copied, for the paste into the remark below.
    press(s, kStructureTab, QString(QChar(3)), copied);   // Ctrl+C
    s.setCol(registerRemarkColumn(kStructureTab));
    press(s, kStructureTab, QString(QChar(22)) + QChar(2) + QChar(ui::key::Back), copied);   // Ctrl+V, Ctrl+B, Backspace
    // After Ctrl+V, Ctrl+B and Backspace the remark holds the copied text twice, less its last
    // character.
    EXPECT_EQ(s.text(1, registerRemarkColumn(kStructureTab)), "Pipe, 300Pipe, 30");
    // Delete clears the whole current cell.
    registerKeyDown(s, ui::key::Delete);
    EXPECT_EQ(s.text(1, registerRemarkColumn(kStructureTab)), "");

    ui::GridModel f;
    loadRegisterGrid(f, kFeatureTab, {});
    f.setCurrent(1, rc::Code);
    // Each of 19, -2 and 0 is refused on Enter; 12 is then accepted, fills the particular and
    // moves the current column to Perticular.
    for (const char* bad : {"19", "-2", "0"}) {
        f.setText(1, rc::Code, bad);
        EXPECT_EQ(press(f, kFeatureTab, "\r", copied), QStringList({kBadCode})) << bad;
    }
    f.setText(1, rc::Code, "12");
    press(f, kFeatureTab, "\r", copied);
    EXPECT_EQ(f.text(1, rc::Perticular), " Mandatory Sign");
    EXPECT_EQ(f.col(), rc::Perticular);
}

TEST(RoadDetailsRegister, SaveRefusesABadRowBeforeDeletingAnything) {
    struct Case {
        int tab, col;
        const char* text;
        const char* refusal;
    } cases[] = {
        {kStructureTab, rc::Chn, "abc", "Notetions, row 2: \"abc\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
        {kStructureTab, rc::Number, "abc", "Notetions, row 2: Length \"abc\" is not a number..."},
        {kStructureTab, rc::Width, "1,5", "Notetions, row 2: Width \"1,5\" is not a number..."},
        {kStructureTab, rc::Code, "1a", "Notetions, row 2: Code \"1a\" is not a number..."},
        {kFeatureTab, rc::Number, "3 m", "Symbols, row 2: Offset \"3 m\" is not a number..."},
    };
    // Each case loads two structures and two features, spoils row 2 of one grid, and expects a
    // refusal naming the sheet, the row and the column.
    for (const Case& c : cases) {
        ui::GridModel s, f;
        const std::vector<store::OthrRow> rows = {{0, 2, 1, "00-100", 1, " Culvert", 6.0, 1.0f, QStringLiteral("--")},
                                           {0, 2, 2, "00-200", 2, " Bridge", 20.0, 2.0f, QStringLiteral("--")},
                                           {0, 3, 1, "00-100", 3, "Tree", 4.0, std::nullopt, QStringLiteral("--")},
                                           {0, 3, 2, "00-200", 3, "Tree", 5.0, std::nullopt, QStringLiteral("--")}};
        loadRegisterGrid(s, kStructureTab, rows);
        loadRegisterGrid(f, kFeatureTab, rows);
        (c.tab == kStructureTab ? s : f).setText(2, c.col, c.text);
        const RegisterSave r = planRegisterSave(s, f, 2);
        EXPECT_EQ(r.refusal, c.refusal);
        // With a refusal no rows are planned, so the save deletes nothing before the problem is
        // reported.
        EXPECT_TRUE(r.rows.empty());
    }

    // Rows without a chainage are skipped and the rest numbered without gaps;
    // a structure's remark keeps its first 50 characters.
    ui::GridModel s, f;
    loadRegisterGrid(s, kStructureTab, {});
    loadRegisterGrid(f, kFeatureTab, {});
    // A header and three data rows.
    s.setRows(4);
    s.setText(1, rc::Chn, "00-010");
    s.setText(2, rc::Code, "1");   // no chainage
    // "0-30" is saved as "00-030"; row 2 has no chainage and is skipped, so this row becomes SNo
    // 2.
    s.setText(3, rc::Chn, "0-30");
    s.setText(3, registerRemarkColumn(kStructureTab), QString(60, u'x'));
    const RegisterSave r = planRegisterSave(s, f, 2);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1].SNo, 2);
    EXPECT_EQ(r.rows[1].chn, "00-030");
    EXPECT_EQ(r.rows[1].RemTx, QString(50, u'x'));
    // Row 1 left Code and Length empty, so both are saved unset.
    EXPECT_FALSE(r.rows[0].Code || r.rows[0].RemNum);
}

TEST(RoadDetailsRegister, ExportQuotesFieldsThatNeedIt) {
    ui::GridModel f;
    loadRegisterGrid(f, kFeatureTab, {{0, 3, 1, "00-100", 1, "Electric Pole", -3.0, std::nullopt, QStringLiteral("near well, left")}});
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // The feature tab exports to Oth1.csv in the given folder. Each line ends with a comma and
    // CRLF, -3.0 is written as -3, and the remark with a comma is quoted.
    EXPECT_EQ(exportRegister(f, folder, kFeatureTab), folder + "Oth1.csv file is Generated.");
    EXPECT_EQ(files::readText(folder + "Oth1.csv"),
              "SrNo,Chainage,Code,Perticular,Offset,Remark,\r\n1,00-100,1,Electric Pole,-3,\"near well, left\",\r\n");
}

TEST(RoadDetailUpgrade, AddsTheChainageIndexAndWidthToAnOlderTable) {
    QTemporaryDir dir;
    db::Database d = db::Database::Create(dir.filePath("old.mdb"), "k");
    // An older table is made from the current schema without the Widt field and without the Chn
    // index.
    db::TableDef old = *ProjectSchema::projectTable("Othr");
    old.fields.removeIf([](const db::FieldDef& f) { return f.name == "Widt"; });
    old.indexes.removeIf([](const db::IndexDef& i) { return i.name == "Chn"; });
    d.CreateTable(old);
    d.Execute("INSERT INTO Othr (Tno, SNo, chn, Code) VALUES (?, ?, ?, ?)", {2, 1, QStringLiteral("00-100"), 1});

    const OthrUpgrade u = upgradeOthr(d);
    // The first upgrade adds both: Widt as a Single, and the Chn index, through which the existing
    // row can be read with Widt Null.
    EXPECT_TRUE(u.addedIndex && u.addedWidt);
    EXPECT_TRUE(d.HasIndex("Othr", "Chn"));
    ASSERT_TRUE(d.HasField("Othr", "Widt"));
    EXPECT_EQ(d.Definition("Othr").field(u"Widt")->type, db::FieldType::Single);
    db::Recordset rs = d.OpenTable("Othr");
    rs.SetIndex("Chn");
    rs.MoveFirst();
    EXPECT_EQ(rs.Value("chn").toString(), "00-100");
    EXPECT_TRUE(rs["Widt"].IsNull());
    rs.Close();

    // A second upgrade finds both already there and adds nothing.
    const OthrUpgrade again = upgradeOthr(d);
    EXPECT_FALSE(again.addedIndex || again.addedWidt);
    d.Close();
}

// ---- the window over a project ----------------------------------------------------------

class RegisterWindow : public LayersProject {
protected:
    void open(const std::function<void(layers::frmOthers&)>& drive) {
        // Opens frmOthers as a modal dialog over the project database; drive runs while the window
        // is shown.
        driveModal<layers::frmOthers>(dialogs(), "frmOthers", [&] { openRoadDetails(nullptr, db(), main); }, drive);
    }
    // Every stored row, its fields joined by "|" (Null as "null"), in storage order.
    QStringList othr() {
        QStringList out;
        // Ordered by rowid, so rows come in insertion order and the rows a save writes show after
        // those it kept.
        db::Recordset rs = db().OpenQuery("SELECT Tno, SNo, chn, Code, Remk, RemNum, Widt, RemTx FROM Othr ORDER BY rowid");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i).Value();
                // A Null field comes back as an invalid QVariant and is shown as "null".
                f << (v.isValid() ? v.toString() : QStringLiteral("null"));
            }
            out << f.join(u'|');
        }
        rs.Close();
        return out;
    }
};

TEST_F(RegisterWindow, RoundTripKeepsTheDrainWorksAndTheOtherCategories) {
    exec("INSERT INTO Othr (Tno, SNo, chn, Code, Remk, RemNum) VALUES (1, 1, '00-000', 1, ' Case - A', 75)");
    // A bridge the drain window stored: no width, no remark.
    exec("INSERT INTO Othr (Tno, SNo, chn, Code, Remk, RemNum) VALUES (2, 4, '00-260', 2, 'Bridge', 99.875)");
    exec("INSERT INTO Othr (Tno, SNo, chn, Code, Remk, RemNum, RemTx) VALUES (3, 1, '00-100', 3, 'Tree', -7.5, 'near well')");
    // Tno 5 belongs to neither tab; the save must leave it as it is.
    exec("INSERT INTO Othr (Tno, SNo, chn, Code, Remk) VALUES (5, 1, '00-300', 1, 'kept by nobody')");
    const QString folder_ = folder;

    open([&](layers::frmOthers& w) {
        EXPECT_EQ(w.windowTitle(), "Road-Details.");
        EXPECT_EQ(w.SSTTovrik->currentIndex(), kStructureTab);
        // The bridge, stored as SNo 4 with length 99.875, is shown as row 1 with its length whole.
        EXPECT_EQ(rowTexts(w.grid[0], 1), QStringList({"1", "00-260", "2", "Bridge", "99.875", "", ""}));
        EXPECT_EQ(rowTexts(w.grid[1], 1), QStringList({"1", "00-100", "3", "Tree", "-7.5", "near well"}));
        EXPECT_EQ(w.grid[0].rows(), 2);

        // View mode: typing is ignored, a double-click edits the cell.
        w.grid[0].setCurrent(1, rc::Perticular);
        // In view mode typed keys do not change the cell.
        w.MSFG[0]->typeText("x");
        EXPECT_EQ(w.grid[0].text(1, rc::Perticular), "Bridge");
        w.grid[1].setCurrent(1, 5);
        // The double-click asks for the new text in an input box; the answer is queued before the
        // click.
        dialogs().expectInput("Enter New Text: ", QStringLiteral("near the well"));
        w.MSFG_DblClick(kFeatureTab);
        EXPECT_EQ(w.grid[1].text(1, 5), "near the well");

        // A culvert typed after the bridge, its particular from the code.
        w.cmdEdit->click();
        EXPECT_FALSE(w.f1[0]->isHidden() || w.f1[1]->isHidden());
        w.grid[0].setCurrent(1, registerRemarkColumn(kStructureTab));
        // Enter at row 1's remark adds row 2; then chainage, code 1 (" Culvert"), Enter past the
        // particular, length 6, Enter past the width, and the remark. The chainage stays "0-480"
        // until the save.
        w.MSFG[0]->typeText("\r0-480\r1\r\r6\r\rBox culvert");
        EXPECT_EQ(rowTexts(w.grid[0], 2), QStringList({"2", "0-480", "1", " Culvert", "6", "", "Box culvert"}));

        // A bad offset refuses the save before anything is deleted.
        w.grid[1].setText(1, rc::Number, "abc");
        const QStringList before = othr();
        // The refusal names grid row 1, the tree, and is expected before the click.
        dialogs().expectMessage("Symbols, row 1: Offset \"abc\" is not a number...");
        w.cmdSave->click();
        EXPECT_EQ(othr(), before);
        // ff1 stays shown after a refused save and is hidden after one that succeeds.
        EXPECT_TRUE(w.ff1->isVisibleTo(&w));
        w.grid[1].setText(1, rc::Number, "-7.5");
        w.cmdSave->click();
        EXPECT_FALSE(w.ff1->isVisibleTo(&w));

        // The export works on the tab shown, here the features, and writes into the project
        // folder.
        w.SSTTovrik->setCurrentIndex(kFeatureTab);
        dialogs().expectMessage(folder_ + "Oth1.csv file is Generated.");
        w.cmdExport->click();
    });
    EXPECT_TRUE(files::exists(folder + "Oth1.csv"));
    // The crust case and the row of another category stay; the bridge keeps its
    // code, particular and level, numbered again and given the register's width
    // and remark; the culvert's chainage is stored in the project's form.
    EXPECT_EQ(othr(), QStringList({"1|1|00-000|1| Case - A|75|null|null", "5|1|00-300|1|kept by nobody|0|null|null",
                                   "2|1|00-260|2|Bridge|99.875|1|--", "2|2|00-480|1| Culvert|6|1|Box culvert",
                                   "3|1|00-100|3|Tree|-7.5|null|near the well"}));

    open([&](layers::frmOthers& w) {
        // After reopening, the structures show the width and remark that were stored; the feature
        // grid still holds a header and the tree.
        EXPECT_EQ(rowTexts(w.grid[0], 1), QStringList({"1", "00-260", "2", "Bridge", "99.875", "1", "--"}));
        EXPECT_EQ(rowTexts(w.grid[0], 2), QStringList({"2", "00-480", "1", " Culvert", "6", "1", "Box culvert"}));
        EXPECT_EQ(w.grid[1].rows(), 2);
    });
}

// A project file of an older version: its road-detail table lacks the index
// "Chn" and the field Widt.
class OlderProject : public RegisterWindow {
protected:
    int chainages() const override { return -1; }
};

TEST_F(OlderProject, OpeningUpgradesTheTableAndTheRegisterKeepsWidths) {
    // A scratch folder for the older file, also set as the main folder so the project opens from
    // it.
    folder = scratch("old");
    main.folder = folder;
    {
        // A full project file whose Othr table is dropped and made again without Widt and Chn,
        // holding one culvert.
        db::Database d = ProjectSchema::createProjectFile(folder + "Road.mdb");
        db::TableDef old = *ProjectSchema::projectTable("Othr");
        old.fields.removeIf([](const db::FieldDef& f) { return f.name == "Widt"; });
        old.indexes.removeIf([](const db::IndexDef& i) { return i.name == "Chn"; });
        d.Execute("DROP TABLE Othr");
        d.CreateTable(old);
        d.Execute("INSERT INTO Othr (Tno, SNo, chn, Code, Remk, RemNum) VALUES (2, 1, '00-100', 1, ' Culvert', 6)");
        d.Close();
    }
    // Opening alone leaves the table as it was; upgradeOpenProject adds Widt to RsOthr and the Chn
    // index.
    MdlRoad::OpnPrj(folder);
    EXPECT_FALSE(MdlRoad::RsOthr.HasField("Widt"));
    upgradeOpenProject();
    EXPECT_TRUE(MdlRoad::RsOthr.HasField("Widt"));
    EXPECT_TRUE(db().HasIndex("Othr", "Chn"));

    open([&](layers::frmOthers& w) {
        EXPECT_EQ(rowTexts(w.grid[0], 1), QStringList({"1", "00-100", "1", " Culvert", "6", "", ""}));
        w.cmdEdit->click();
        w.grid[0].setText(1, rc::Width, "2.5");
        // The width typed into the upgraded table is saved into the new Widt field and read back
        // as 2.5.
        w.cmdSave->click();
    });
    EXPECT_EQ(field(fld::Othr::Widt, "00-100").toFloat(), 2.5f);
}

} // namespace
} // namespace layerstest

// The main window: load and unload with the settings files, the connection of
// the drain files, the name of work, Close, menus, merge and backup.
#include "ShellFixture.h"

#include "alterations/frmChange.h"
#include "alterations/frmQuery.h"
#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "core/ProjectFields.h"
#include "core/StoredRow.h"
#include "core/clsOrvaneG2.h"
#include "levelbook/frmGrl.h"
#include "levels/frmFRL5.h"
#include "levels/frmRls.h"
#include "lsection/LSectOptions.h"
#include "lsection/frmLSect.h"
#include "statements/StatementGrid.h"
#include "statements/frmStmt.h"
#include "plan/frmHorCurve.h"
#include "shell/DrainFiles.h"
#include "shell/ProjectFiles.h"
#include "tests/support/ErrorOf.h"
#include "platform/widgets/GridView.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "shell/frmHelp2.h"
#include "shell/frmInfo.h"
#include "xsection/edit/BatchFrame.h"
#include "xsection/edit/SectionCommands.h"
#include "xsection/edit/SectionEditor.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "alterations/AlterationWindows.h"
#include "layers/frmLayerQry.h"
#include "plan/PlanWindows.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/cad/Entities.h"
#include "platform/cadview/DrawingWindow.h"
#include "platform/cadview/DrawingView.h"
#include "plan/frmPlan.h"
#include "tests/project/StatementWatch.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/UserKeys.h"
#include "tests/support/PeerReaders.h"
#include "xsection/draw/EditorHooks.h"
#include "xsection/draw/frmPrview.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

namespace {

// Each test gets a new project "Road1" whose name of work is "Village road"; the helpers write
// rows straight into its database before it is opened and read chainages through the open project
// afterwards.
class MainWindowTest : public shelltest::ShellFixture {
protected:
    QString project;

    // Only the project is made here; each test opens it itself, so that it can first write
    // settings files, drain files or table rows that the opening must read.
    void SetUp() override {
        ShellFixture::SetUp();
        project = makeProject("Road1", "Village road");
    }

    // Opens the project through the chooser.
    frmMain* open(const QString& path) { return openThroughChooser(path); }

    // Section rows of the project (before it is opened) with nothing but their chainage.
    void storeChainages(const QStringList& chainages) {
        // The project is not open yet, so its database is opened directly with the project key;
        // each added row holds its chainage and nothing else.
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        db::Recordset rs = d.OpenTable("LSect");
        for (const QString& c : chainages) {
            rs.AddNew();
            rs["chn"] = c;
            rs.Update();
        }
        rs.Close();
        d.Close();
    }

    // Reads through MdlRoad::DbRoad, the open project's connection, so it can be called only while
    // a project is open; the chainages come back sorted by their text.
    QStringList chainagesOf(const QString& table) {
        QStringList list;
        db::Recordset rs = MdlRoad::DbRoad.OpenQuery("SELECT chn FROM " + table + " ORDER BY chn");
        while (!rs.Eof()) {
            list << rs.Value("chn").toString();
            rs.MoveNext();
        }
        rs.Close();
        return list;
    }
};

// setup.ini lines are keyed by a text prefix, tSet.ini lines by a five-digit number. Both set the
// area option: "Area1" from setup.ini is read first and "00002-2" from tSet.ini replaces it,
// giving 2; "00003-14" gives the template 14 and so a sheet centre of 14.0.
TEST_F(MainWindowTest, SettingsFilesRoundTripThroughLoadAndUnload) {
    files::writeLines(files::programFile("setup.ini"),
                      {"c00-1", "c01-2", "c02-3", "c03-ByBlock", "c04-5", "c05-6", "c06-256", "Area1", "GRLD",
                       "GSlp1.5", "Incr20", "NilQ0", "SmeG1"});
    files::writeLines(project + "tSet.ini", {"00001-a", "00002-2", "00003-14", "00020-z"});
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    MainSettings& s = m->settings();
    EXPECT_EQ(s.txtCol[0], "1");
    EXPECT_EQ(s.txtCol[3], "ByBlock");
    EXPECT_EQ(s.txtCol[6], "256");
    EXPECT_EQ(s.optArea, 2);            // tSet.ini after setup.ini
    EXPECT_TRUE(s.chkGLD);
    EXPECT_FALSE(s.chkFLD);
    EXPECT_EQ(s.gutterSlope, "1.5");
    EXPECT_EQ(s.cboCIncr, "20");
    EXPECT_FALSE(s.chkNilQty);
    EXPECT_TRUE(s.chkSameGrl);
    EXPECT_EQ(s.cboDigit, "2");
    EXPECT_EQ(s.txtTmpl, "14");
    EXPECT_EQ(m->sheetCentreX(), 14.0);

    // The settings frame changes them; the unload keeps them.
    s.optArea = 3;
    s.txtTmpl = "16.5";
    s.txtCol[1] = "ByLayer";
    s.chkGLD = false;
    s.chkFLD = true;
    s.cboCIncr = "50";
    // Closing writes the project settings back; processDeletes runs the deferred deletion of the
    // closed window before the file is read.
    m->cmdClose_Click();
    processDeletes();
    EXPECT_EQ(files::readLines(project + "tSet.ini"),
              QStringList({"00001-a", "00002-3", "00003-16.5", "00004-2", "00005-", "00006-", "00007-", "00008-",
                           "00009-", "00010-", "00011-", "00012-", "00013-", "00014-", "00015-", "00016-",
                           "00017-", "00018-", "00019-", "00020-z"}));

    // Reopening reads back what closing wrote: the project values from tSet.ini, the colour and
    // flags from setup.ini, and the gutter slope that nobody changed.
    m = open(project);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->settings().optArea, 3);
    EXPECT_EQ(m->settings().txtTmpl, "16.5");
    EXPECT_EQ(m->settings().txtCol[1], "ByLayer");
    EXPECT_EQ(m->settings().txtCol[0], "1");
    EXPECT_TRUE(m->settings().chkFLD);
    EXPECT_FALSE(m->settings().chkGLD);
    EXPECT_EQ(m->settings().cboCIncr, "50");
    EXPECT_EQ(m->settings().gutterSlope, "1.5");
}

TEST_F(MainWindowTest, ABadSettingsLineKeepsItsDefaultAndTheRestIsReadAndWrittenBack) {
    // A number too large for a Double once stopped the reading at its line,
    // and closing wrote the defaults over every later line.
    files::writeLines(files::programFile("setup.ini"), {"c00-1", "NilQ1e999", "SmeG0", "Incr50", "Area2"});
    files::writeLines(project + "tSet.ini", {"00001-a", "00002-1e400", "00003-14", "00020-z"});
    dialogs().expectMessage("These settings could not be read and keep their values: line 2 of setup.ini "
                            "(\"NilQ1e999\"), line 2 of tSet.ini (\"00002-1e400\").");
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    const MainSettings& s = m->settings();
    // The unread NilQ line leaves its default, true.
    EXPECT_TRUE(s.chkNilQty); // the default
    EXPECT_FALSE(s.chkSameGrl);
    EXPECT_EQ(s.cboCIncr, "50");
    EXPECT_EQ(s.optArea, 2);  // setup.ini's, tSet.ini's line being unread
    EXPECT_EQ(s.txtTmpl, "14");
    m->cmdClose_Click();
    processDeletes();
    // On closing, the kept default is written back as "NilQ1" and the other setup.ini lines keep
    // their values.
    const QStringList setup = files::readLines(files::programFile("setup.ini"));
    for (const char* line : {"c00-1", "SmeG0", "Incr50", "Area2", "NilQ1"})
        EXPECT_TRUE(setup.contains(line)) << line;
    // The lines of tSet.ini around the unread one are written back unchanged, so the bad line
    // costs nothing but its own value.
    const QStringList tset = files::readLines(project + "tSet.ini");
    EXPECT_EQ(tset.value(0), "00001-a");
    EXPECT_EQ(tset.value(2), "00003-14");
    EXPECT_EQ(tset.value(19), "00020-z");
}

TEST_F(MainWindowTest, DrainFilesFillOnlyEmptyDrainTables) {
    // In LGut.txt the quoted chainage loses its quotes, the blank line is passed over and the
    // empty fields of "00-200,200,," are read as 0; serial numbers run 1, 2, 3 in file order.
    files::writeLines(project + "LGut.txt", {"00-000,0,0.5,100.25", "\"00-100\",100,-0.25,100.75", "", "00-200,200,,"});
    files::writeLines(project + "RGut.txt", {"00-000,0,1,99"});
    {
        // RDrn is given a row before the project opens, so RGut.txt must not be read into it.
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        db::Recordset rs = d.OpenTable("RDrn");
        rs.AddNew();
        rs["SNo"] = 1;
        rs["chn"] = "00-050";
        rs["FRL"] = 12.5;
        rs.Update();
        rs.Close();
        d.Close();
    }
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);

    db::Recordset l = MdlRoad::DbRoad.OpenQuery("SELECT SNo, chn, Dist, g1, FRL FROM LDrn ORDER BY SNo");
    struct Row {
        int sno;
        const char* chn;
        double dist, g1, frl;
    };
    // The expected LDrn rows, in SNo order, each compared field by field with the chainage,
    // distance, grade and formation level read from the file.
    const Row want[] = {{1, "00-000", 0, 0.5, 100.25}, {2, "00-100", 100, -0.25, 100.75}, {3, "00-200", 200, 0, 0}};
    for (const Row& r : want) {
        ASSERT_FALSE(l.Eof());
        EXPECT_EQ(l.Value("SNo").toInt(), r.sno);
        EXPECT_EQ(l.Value("chn").toString(), r.chn);
        EXPECT_DOUBLE_EQ(l.Value("Dist").toDouble(), r.dist);
        EXPECT_DOUBLE_EQ(l.Value("g1").toDouble(), r.g1);
        EXPECT_DOUBLE_EQ(l.Value("FRL").toDouble(), r.frl);
        l.MoveNext();
    }
    EXPECT_TRUE(l.Eof());
    l.Close();
    EXPECT_EQ(chainagesOf("RDrn"), QStringList({"00-050"}));

    // Connecting again adds nothing to a table that has rows.
    m->Conct();
    // Still three rows: the second connection found LDrn filled and read nothing more into it.
    EXPECT_EQ(chainagesOf("LDrn").size(), 3);
}

TEST_F(MainWindowTest, ADrainFileWithABadLineIsRefusedWholeAndReadAgainOnceMended) {
    struct Case {
        const char* what;
        QStringList lines;
        const char* message;
    };
    const Case cases[] = {
        {"long chainage", {"00-000,0,0.5,100", QString(60, u'9') + ",1,1,1", "00-200,2,2,2"},
         "LGut.txt was not imported: line 2, the chainage is longer than 50 characters."},
        {"binary", {"00-000,0,0.5,100", QString::fromLatin1("\x01\x02\x7f,1,1,1")},
         "LGut.txt was not imported: line 2, the chainage holds control characters."},
        {"too large", {"00-000,1e999,0.5,100"}, "LGut.txt was not imported: line 1, the distance \"1e999\" is not a number."},
        {"text", {"00-000,0,abc,100"}, "LGut.txt was not imported: line 1, the grade \"abc\" is not a number."},
        {"nan", {"", "00-000,0,0,NaN"}, "LGut.txt was not imported: line 2, the formation level \"NaN\" is not a number."},
        {"inf", {"00-000,Inf,0,0"}, "LGut.txt was not imported: line 1, the distance \"Inf\" is not a number."},
        {"decimal commas", {"00-000,0,0,5,100,25"},
         "LGut.txt was not imported: line 1, the line holds 6 values, not the four of a drain point (chainage, distance, "
         "grade, formation level)."},
        {"ten values", {"00-000,0,0,100", "00-020,1,2,3,4,5,6,7,8,9"},
         "LGut.txt was not imported: line 2, the line holds 10 values, not the four of a drain point (chainage, "
         "distance, grade, formation level)."},
        {"two values", {"00-000,0"},
         "LGut.txt was not imported: line 1, the line holds 2 values, not the four of a drain point (chainage, "
         "distance, grade, formation level)."},
        {"quoted decimal comma", {"00-000,0,0,\"5,100\""},
         "LGut.txt was not imported: line 1, the formation level \"5,100\" is not a number."},
        {"unbalanced quote", {"\"00-000,0,0,100"}, "LGut.txt was not imported: line 1, a quote does not close its field."},
        {"level beyond a road", {"00-000,0,0.5,100", "00-020,20,0.5,1e308"},
         "LGut.txt was not imported: line 2, the formation level: \"1e308\" is out of range (-9999.999 to 9999.999)."},
        {"level below a road", {"00-000,0,0.5,-10000"},
         "LGut.txt was not imported: line 1, the formation level: \"-10000\" is out of range (-9999.999 to 9999.999)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files::writeLines(project + "LGut.txt", c.lines);
        dialogs().expectMessage(c.message);
        frmMain* m = open(project);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(chainagesOf("LDrn").isEmpty());
        // The project is closed between cases so that the next opening reads the drain file again
        // from an empty table.
        m->cmdClose_Click();
        processDeletes();
    }
    // Once the file is mended, the next opening imports it.
    files::writeLines(project + "LGut.txt", {"00-000,0,0.5,100", "00-020,20,0.5,100.1"});
    open(project);
    EXPECT_EQ(chainagesOf("LDrn"), QStringList({"00-000", "00-020"}));
}

// The limits are given small here so that the files are.
TEST_F(MainWindowTest, ADrainFileBeyondItsLimitsIsRefused) {
    const QString file = project + "RGut.txt";
    files::writeLines(file, {"00-000,0,0.5,100", "", "00-020,20,0.5,100.1", "00-040,40,0.5,100.2"});
    shell::DrainFileLimits limits;
    limits.maxPoints = 3;
    EXPECT_EQ(shell::readDrainFile(file, 50, limits).size(), 3);
    limits.maxPoints = 2;
    EXPECT_EQ(testsupport::errorText([&] { shell::readDrainFile(file, 50, limits); }),
              "RGut.txt was not imported: line 4, the file holds more than 2 drain points, more than a road of 100 km.");
    limits.maxLineLength = 17;
    EXPECT_EQ(testsupport::errorText([&] { shell::readDrainFile(file, 50, limits); }),
              "RGut.txt was not imported: line 3, the line is longer than 17 characters.");
}

// Setting the name with false only puts it in the box; with true, and when the box loses the
// focus, the name is written to the first Dddd row. The other fields of that row keep their
// values.
TEST_F(MainWindowTest, NameOfWorkIsStoredWhenTheBoxLosesTheFocus) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nameOfWork(), "Village road");
    // From code: shown, not stored.
    m->setNameOfWork("From code", false);
    EXPECT_EQ(m->txPName->text(), "From code");
    EXPECT_EQ(shell::readNameOfWork(MdlRoad::RsDddd), "Village road");
    // Losing the focus stores it in the first Dddd row.
    m->txPName->setText("Village road, km 0 to 3");
    m->txPName_LostFocus();
    EXPECT_EQ(shell::readNameOfWork(MdlRoad::RsDddd), "Village road, km 0 to 3");
    m->setNameOfWork("Stored from code", true);
    EXPECT_EQ(shell::readNameOfWork(MdlRoad::RsDddd), "Stored from code");
    const shell::ProjectInfo info = shell::readInfo(MdlRoad::RsDddd);
    EXPECT_EQ(info.subDivision, "Sub Div");
    EXPECT_EQ(info.surveyor, "Surveyor");

    // A name the field cannot hold is refused with the window's tag; the
    // stored name stays.
    m->txPName->setText(QString(300, u'x'));
    // The refused name brings a message that must match the window's tag text "OrvaneMain-".
    dialogs().expectMessage("OrvaneMain-");
    m->txPName_LostFocus();
    EXPECT_EQ(shell::readNameOfWork(MdlRoad::RsDddd), "Stored from code");

    // A project without information rows gets its first row.
    MdlRoad::DbRoad.Execute("DELETE FROM Dddd");
    m->txPName->setText("Kherdi road");
    m->txPName_LostFocus();
    EXPECT_EQ(shell::readNameOfWork(MdlRoad::RsDddd), "Kherdi road");
}

TEST_F(MainWindowTest, ProjectInformationIsChangedAndShown) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    // Inside the information window the current values are read, two are changed and Save is run;
    // the window's result is handed back as the modal's result.
    dialogs().expectModal("frmInfo", [](QWidget& window) {
        auto& w = static_cast<frmInfo&>(window);
        EXPECT_EQ(w.txtWork->text(), "Village road");
        EXPECT_EQ(w.txtDiv->text(), "Division");
        w.txtWork->setText("Village road to Kherdi");
        w.txtSurveyor->setText("S. Patil");
        w.cmdSave_Click();
        return w.result();
    });
    // After the window closes, the name box shows the new name of work, the row holds both changes
    // and the sub-division that was not touched keeps its value.
    m->mnuInfo_Click();
    EXPECT_EQ(m->txPName->text(), "Village road to Kherdi");
    const shell::ProjectInfo info = shell::readInfo(MdlRoad::RsDddd);
    EXPECT_EQ(info.nameOfWork, "Village road to Kherdi");
    EXPECT_EQ(info.subDivision, "Sub Div");
    EXPECT_EQ(info.surveyor, "S. Patil");
}

TEST_F(MainWindowTest, CloseIsRefusedWhileEditingThenReturnsToTheChooser) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    // While a section is being edited, Close shows the message and changes nothing: the window
    // stays up and the project and its LSect recordset stay open.
    m->setSectionBeingEdited(true);
    dialogs().expectMessage("Current C/S is not saved, 1st save it");
    m->cmdClose_Click();
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(MdlRoad::PrjOpen());
    EXPECT_TRUE(MdlRoad::RsLSect.IsOpen());

    // Once editing ends, Close deletes the window (run by processDeletes), shows the chooser
    // again, closes the project and clears mainState.
    m->setSectionBeingEdited(false);
    m->cmdClose_Click();
    processDeletes();
    EXPECT_EQ(shell::mainWindow(), nullptr);
    ASSERT_NE(shell::chooserWindow(), nullptr);
    EXPECT_TRUE(shell::chooserWindow()->isVisible());
    EXPECT_FALSE(MdlRoad::PrjOpen());
    EXPECT_EQ(mainState(), nullptr);
    // Each of the project's shared recordsets must be either not set or closed after the close.
    for (db::Recordset* rs : {&MdlRoad::RsLSect, &MdlRoad::RsCSect, &MdlRoad::RsNLay, &MdlRoad::RsDddd,
                              &MdlRoad::RsOthr, &MdlRoad::RsPlan, &MdlRoad::RsFRL, &MdlRoad::RsVCur,
                              &MdlRoad::RsLDrn, &MdlRoad::RsRDrn, &MdlRoad::RsGrl, &MdlRoad::RsGFrl,
                              &MdlRoad::RsOrgn, &MdlRoad::RsCen, &MdlRoad::RsMid, &MdlRoad::RsOffset,
                              &MdlRoad::RsLLNED, &MdlRoad::RsStrata, &MdlRoad::RsTts, &MdlRoad::RsMervask})
        EXPECT_FALSE(rs->IsSet() && rs->IsOpen());
    // The project opens again.
    m = open(project);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(MdlRoad::RsLSect.IsOpen());
}

// Each menu action is checked for its caption with its & mnemonic, its shortcut (empty where none
// is listed) and its enabled state, then the menus that hold them and the captions of the main
// buttons.
TEST_F(MainWindowTest, MenusCarryTheirShortcutsAndWaitForTheirWindows) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    struct Item {
        QAction* action;
        const char* text;
        QKeySequence key;
        bool enabled;
    };
    const Item items[] = {
        {m->mnuQry, "&Quary", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
        {m->mnuAStation, "Orvane Station", {}, true},
        {m->mnuChn, "Chainage Notes", {}, true},
        {m->mnuFB, "&Field Book", {}, true},
        {m->mnuGRL, "Field Book", {}, true},
        {m->mnuPlan, "&Plan", QKeySequence(Qt::Key_F4), true},
        {m->mnuHCurve, "&Hor. Curve", {}, true},
        {m->mnuChange, "&Change", {}, true},
        {m->mnuLay, "&Laying Chart", {}, true},
        {m->mnuCrust, "Cr&ust Cases", {}, true},
        {m->mnuDesign, "&Design Tables", {}, true},
        {m->mnuWidths, "Road &Widths", {}, true},
        {m->mnuStrata, "Stratawise &Dataentry", {}, true},
        {m->mnuStrata2, "Stratawise &Grid", {}, true},
        {m->mnuIRCTables, "&IRC Tables", {}, true},
        {m->mnuSettings, "&Settings", QKeySequence(Qt::Key_F6), true},
        {m->mnuAutoCal, "AutoCal", QKeySequence(Qt::Key_F9), true},
        {m->mnuAuto, "&AutoDraw", QKeySequence(Qt::Key_F7), true},
        {m->mnuInfo, "Project &Information...", {}, true},
        {m->mnuMerge, "&Merge Project...", {}, true},
        {m->mnuBackup, "&Backup", {}, true},
        {m->mnuPassword, "Change &Password...", {}, true},
        {m->mnuExit, "E&xit", {}, true},
    };
    for (const Item& i : items) {
        ASSERT_NE(i.action, nullptr) << i.text;
        EXPECT_EQ(i.action->text(), i.text);
        EXPECT_EQ(i.action->shortcut(), i.key) << i.text;
        EXPECT_EQ(i.action->isEnabled(), i.enabled) << i.text;
    }
    EXPECT_EQ(m->mnuFile->title(), "&File");
    EXPECT_EQ(m->mnuCSect->title(), "C-&Sect");
    EXPECT_EQ(m->mnuTools->title(), "&Tools");
    EXPECT_TRUE(m->mnuFile->actions().contains(m->mnuQry));
    EXPECT_TRUE(m->mnuFile->actions().contains(m->mnuAStation));
    EXPECT_TRUE(m->mnuCSect->actions().contains(m->mnuSettings));
    EXPECT_TRUE(m->mnuTools->actions().contains(m->mnuHCurve));
    EXPECT_EQ(m->cmdstat->text(), "S&tatement");
    EXPECT_TRUE(m->cmdstat->isEnabled());
    EXPECT_EQ(m->cmdLSect->text(), "L-Sect");
    EXPECT_EQ(m->cmdDraw->text(), "Connect AutoCAD");
    EXPECT_TRUE(m->cmdDraw->isEnabled());
    EXPECT_EQ(m->cmdTitle->text(), "T..");
    EXPECT_TRUE(m->cmdTitle->isEnabled());
    EXPECT_TRUE(m->cmdLSect->isEnabled());
}

// Every item of every menu and every button the wiring connects is enabled
// once the window is built: an item is disabled until something answers it, so
// one left out of the wiring (or of the window's description) stays disabled.
TEST_F(MainWindowTest, EveryMenuItemAndWiredButtonIsAnswered) {
    // Every action on the menu bar must open a menu. The 30 counted items exclude separators; a
    // different count means an item was added to or dropped from the menus.
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    int items = 0;
    for (QAction* menu : m->menuBar()->actions()) {
        ASSERT_NE(menu->menu(), nullptr) << menu->text().toStdString();
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator()) continue;
            ++items;
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        }
    }
    EXPECT_EQ(items, 30);   // every item of the menus was walked
    for (QPushButton* button : {m->cmdTitle, m->cmdstat, m->cmdLSect, m->cmdClose, m->cmdDraw, m->cmdOK})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

// plan: the plan window brings an older road-detail table up to date before
// it loads; the horizontal-curve window reads the editor's road template.
TEST_F(MainWindowTest, PlanWindowsOpenFromTheirMenus) {
    {
        // Othr is recreated from its schema without the Widt field and the Chn index; the plan
        // window must add both before it loads, which is checked while it is shown.
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        d.Execute("DROP TABLE Othr");
        db::TableDef old = *ProjectSchema::projectTable("Othr");
        old.fields.removeIf([](const db::FieldDef& f) { return f.name == "Widt"; });
        old.indexes.removeIf([](const db::IndexDef& i) { return i.name == "Chn"; });
        d.CreateTable(old);
        d.Close();
    }
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    dialogs().expectModal("frmPlan", [](QWidget&) {
        EXPECT_TRUE(MdlRoad::DbRoad.HasField("Othr", "Widt"));
        EXPECT_TRUE(MdlRoad::DbRoad.HasIndex("Othr", "Chn"));
        return 0;
    });
    m->mnuPlan->trigger();
    dialogs().expectModal("frmHorCurve", [](QWidget& w) {
        auto& h = static_cast<plan::frmHorCurve&>(w);
        EXPECT_EQ(h.txtRW->text(), "3.8");   // mirrored 1.9
        EXPECT_EQ(h.txtNCam->text(), "3");
        return 0;
    });
    m->mnuHCurve->trigger();
    // The design tables open modeless, so the log records them as shown; the window is closed at
    // the end so it does not stay open after the test.
    m->mnuDesign->trigger();
    EXPECT_EQ(dialogs().modelessShown().last(), "frmDesign");   // not modal
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmDesign") top->close();
}

TEST_F(MainWindowTest, StatementButtonOpensTheStatementsAndTakesTheirTotals) {
    {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        // Three sections 20 m apart with cut areas 10, 20 and 0: the expected total 500 equals the
        // mean of each pair of neighbouring areas times 20 m, (10+20)/2×20 + (20+0)/2×20 = 300 +
        // 200.
        d.Execute("INSERT INTO LSect (chn, LcA) VALUES ('00-000', 10), ('00-020', 20), ('00-040', 0)");
        d.Close();
    }
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    dialogs().expectModal("frmStmt", [](QWidget& w) {
        w.findChild<QPushButton*>("cmdExit")->click();
        return 0;
    });
    m->cmdstat->click();
    EXPECT_EQ(m->lblQ[1]->text(), "Cut=500.00");
    // Ctrl+Enter on the button: the camber-correction statement.
    dialogs().expectModal("frmStmt2");
    // Ctrl+Enter is sent as a key event to the focused button, as a keyboard user presses it, and
    // must open the camber-correction statement.
    m->cmdstat->setFocus();
    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::sendEvent(m->cmdstat, &ctrlEnter);
    // The end of a batch run that saved.
    ASSERT_TRUE(m->editor->commands->showStatement);
    dialogs().expectModal("frmStmt");
    m->editor->commands->showStatement();
}

TEST_F(MainWindowTest, TheMainWindowAndTheStatementShowOneTotal) {
    // 400 sections 17 to 25 m apart with cut areas of two decimals and fill
    // areas of three: summed in single precision the fill total ends a tenth
    // below the statement's.
    {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        db::Transaction t(d);
        // The spacing cycles through 17, 23, 20 and 25 m by i % 4, starting at chainage 0. For i =
        // 1: chainage 23, left cut 60.37, right cut 0.71, left fill 40.053.
        const int steps[] = {17, 23, 20, 25};
        double at = 0;
        for (int i = 0; i < 400; ++i) {
            if (i > 0) at += steps[i % 4];
            d.Execute("INSERT INTO LSect (chn, LcA, RcA, LfA) VALUES (?, ?, ?, ?)",
                      {G2().FtoS(at, 2), 60 + (i * 37 % 100) / 100.0, (i * 71 % 100) / 100.0,
                       40 + (i * 53 % 1000) / 1000.0});
        }
        t.Commit();
        d.Close();
    }
    files::writeLines(project + "sst.zq1", {"00-000", "09-000"});
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    // The captions before the statement opens are the main window's own totals; the statement puts
    // its totals back into the same labels.
    const QString fill = m->lblQ[0]->text(), cut = m->lblQ[1]->text();
    dialogs().expectModal("frmStmt", [](QWidget& w) {
        w.findChild<QPushButton*>("cmdExit")->click();
        return 0;
    });
    m->cmdstat->click();
    // The statement's totals to two decimals are the main window's to one.
    const auto oneDecimal = [](const QString& caption) {
        const qsizetype eq = caption.indexOf(u'=');
        return caption.left(eq + 1) + vb::Format(vb::Val(caption.mid(eq + 1)), u"#0.0");
    };
    EXPECT_EQ(oneDecimal(m->lblQ[0]->text()), fill);
    EXPECT_EQ(oneDecimal(m->lblQ[1]->text()), cut);
}

TEST_F(MainWindowTest, AnAttachedLevelShowsAsItsSingleDigits) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    // Each chainage gets a centre reading at level 100 and a formation level of 0, which the
    // attached grade line replaces.
    for (const char* chn : {"00-000", "00-010", "00-020"}) {
        MdlRoad::DbRoad.Execute("INSERT INTO LSect (chn, Grl, FRL) VALUES (?, 100, 0)", {QString::fromLatin1(chn)});
        MdlRoad::DbRoad.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?, 'C', 0, 100, 0)",
                                {QString::fromLatin1(chn)});
    }
    // A grade line from 00-000 at 100.5 rising 0.5 %, keyed, saved and
    // attached from the L-section window: 00-010 gets 100.55 (worked in
    // single precision), and the table shown again says so.
    dialogs().expectModal("frmLSect", [this](QWidget& window) {
        auto& l = static_cast<lsection::frmLSect&>(window);
        dialogs().expectModal("frmFRL5", [](QWidget& w) {
            auto& g = static_cast<levels::frmFRL5&>(w);
            testsupport::UserKeys keys(&g);
            QTest::mouseClick(g.cmdEdit, Qt::LeftButton);
            keys.type(g.MSFG, QStringLiteral("00-000\r\r0.5\r100.5\r\r00-020\r\r\r\r\r"));
            QTest::mouseClick(g.cmdSave, Qt::LeftButton);
            QTest::mouseClick(g.cmdAttach, Qt::LeftButton);
            QTest::mouseClick(g.cmdExit, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(l.cmdFRL, Qt::LeftButton);
        // Row 1 is 00-000 after the header, so row 2 is 00-010: 100.5 + 0.5 % × 10 m = 100.55; row
        // 3, 00-020, gets 100.6.
        EXPECT_EQ(l.table().text(2, lsection::col::FRL), "100.55");
        EXPECT_EQ(l.table().text(3, lsection::col::FRL), "100.6");
        l.cmdExit->click();
        return 0;
    });
    m->cmdLSect->click();
    // The earthwork statement of the same sections.
    dialogs().expectModal("frmStmt", [](QWidget& w) {
        auto& s = static_cast<stmt::frmStmt&>(w);
        // The statement reads the attached level from the stored sections: the same 100.55 at
        // 00-010.
        EXPECT_EQ(s.statement.MSFGS.text(2, stmt::sc::Chn), "00-010");
        EXPECT_EQ(s.statement.MSFGS.text(2, stmt::sc::Frl), "100.55");
        s.cmdExit->click();
        return 0;
    });
    m->cmdstat->click();
}

TEST_F(MainWindowTest, TheLSectionButtonAndTheLevelMenusOpenTheirWindows) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    for (const char* chn : {"00-000", "00-100"}) {
        MdlRoad::DbRoad.Execute("INSERT INTO LSect (chn, Grl, FRL) VALUES (?, 100, 0)", {QString::fromLatin1(chn)});
        MdlRoad::DbRoad.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?, 'C', 0, 100, 0)",
                                {QString::fromLatin1(chn)});
    }
    // The L-section window, and the grade-line window it opens with the help behind F1.
    dialogs().expectModal("frmLSect", [this](QWidget& window) {
        auto& l = static_cast<lsection::frmLSect&>(window);
        // Three rows: the header and the two sections.
        EXPECT_EQ(l.table().rows(), 3);
        dialogs().expectModal("frmFRL5", [this](QWidget& grade) {
            // The help expectation is set inside the grade-line callback, before F1 is sent to its
            // grid.
            dialogs().expectModal("frmHelp2");
            static_cast<levels::frmFRL5&>(grade).MSFG->sendKey(ui::key::F1);
            return 0;
        });
        l.cmdFRL_Click();
        return 0;
    });
    m->cmdLSect->click();
    // The level list, and the level book's review behind "Orginal FB".
    dialogs().expectModal("frmRls", [this](QWidget& window) {
        auto& r = static_cast<levels::frmRls&>(window);
        EXPECT_TRUE(r.cmdFB->isEnabled());
        dialogs().expectModal("frmFB");
        r.cmdFB->click();
        return 0;
    });
    m->mnuFB->trigger();
    // The IRC tables menu opens its window modally.
    dialogs().expectModal("frmIRCTables");
    m->mnuIRCTables->trigger();
}

using testsupport::underWaitCursor;

// The override cursor at the events the L-section window and its controls
// get before the window is shown: while it is made and reads its rows.
class CursorBeforeShown : public QObject {
public:
    // The filter is installed on the whole application for the object's lifetime and removed in
    // the destructor, so it sees the events of every widget.
    CursorBeforeShown() { qApp->installEventFilter(this); }
    ~CursorBeforeShown() override { qApp->removeEventFilter(this); }
    int waiting = 0;            // events under the wait cursor
    bool lastWaiting = false;   // the last of them, as the window is shown, was

protected:
    // Only events of widgets whose window is frmLSect are looked at, and only until that window is
    // first seen visible; shown_ then latches and later events are ignored. No event is ever
    // consumed.
    bool eventFilter(QObject* o, QEvent*) override {
        const auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window()->objectName() != QLatin1String("frmLSect") || shown_) return false;
        shown_ = w->window()->isVisible();
        if (shown_) return false;
        // lastWaiting holds the cursor state at the latest event before showing, so after the load
        // it tells whether the layout for showing still ran under the wait cursor.
        lastWaiting = underWaitCursor();
        if (lastWaiting) ++waiting;
        return false;
    }

private:
    bool shown_ = false;
};

// The statements the L-section window's load runs on the project (while the
// window is made and not shown yet), and how many of them ran under the
// wait cursor.
struct LoadReads {
    // Each statement run on the project's connection is counted only while a frmLSect top-level
    // window exists and is hidden, that is while the window is being made and loaded.
    int reads = 0, waiting = 0;
    testsupport::StatementWatch watch{MdlRoad::DbRoad, [this](const QString&) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const bool loading = std::any_of(windows.begin(), windows.end(), [](const QWidget* w) {
            return w->objectName() == QLatin1String("frmLSect") && !w->isVisible();
        });
        if (!loading) return;
        ++reads;
        if (underWaitCursor()) ++waiting;
    }};
};

// The L-section button: the window reads the chainages and the table of the
// whole road, and is laid out for showing, under the wait cursor, which is
// gone once the window is up and before any message the load has ("There is no Data Entry..." on a road
// without sections).
TEST_F(MainWindowTest, TheLSectionWindowLoadsUnderTheWaitCursorAndOpensWithoutIt) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    testsupport::UserKeys keys(m);
    {
        SCOPED_TRACE("no sections");
        dialogs().clearLog();
        // With no sections the load reports that there is no data; the window then opens with an
        // empty chainage box and no wait cursor.
        dialogs().expectMessage("There is no Data Entry...");
        dialogs().expectModal("frmLSect", [](QWidget& window) {
            EXPECT_FALSE(underWaitCursor());
            EXPECT_EQ(static_cast<lsection::frmLSect&>(window).cboFrChn->count(), 0);
            return 0;
        });
        LoadReads load;
        keys.press(m->cmdLSect, Qt::Key_Space);
        EXPECT_GT(load.reads, 0);
        EXPECT_EQ(load.waiting, load.reads) << "the chainages are read under the wait cursor";
        // The log holds two entries, the message first: so the message comes before the window is
        // shown, and it was not shown under the wait cursor.
        ASSERT_EQ(dialogs().log().size(), 2u);
        EXPECT_EQ(dialogs().log().front().text, "There is no Data Entry...");
        EXPECT_FALSE(dialogs().log().front().waitCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Three sections are added through the open project, so the second press loads real rows.
    for (const char* chn : {"00-000", "00-020", "00-040"}) {
        MdlRoad::DbRoad.Execute("INSERT INTO LSect (chn, Grl, FRL) VALUES (?, 100, 100.5)", {QString::fromLatin1(chn)});
        MdlRoad::DbRoad.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?, 'C', 0, 100, 100.5)",
                                {QString::fromLatin1(chn)});
    }
    {
        SCOPED_TRACE("three sections");
        CursorBeforeShown loading;
        LoadReads load;
        bool waitingWhenUp = true;
        dialogs().expectModal("frmLSect", [&](QWidget& window) {
            waitingWhenUp = underWaitCursor();
            // Four rows: the header and the three sections.
            EXPECT_EQ(static_cast<lsection::frmLSect&>(window).table().rows(), 4);
            return 0;
        });
        keys.press(m->cmdLSect, Qt::Key_Space);
        // The chainage list, the range and the readings of each section.
        EXPECT_GE(load.reads, 5);
        EXPECT_EQ(load.waiting, load.reads) << "the project is read under the wait cursor";
        EXPECT_GT(loading.waiting, 0);
        EXPECT_TRUE(loading.lastWaiting) << "the window is laid out for showing under the wait cursor";
        // Inside the shown window the wait cursor is already gone, and none is left overriding
        // after it closes.
        EXPECT_FALSE(waitingWhenUp);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(MainWindowTest, OrvaneStationReplacesTheSectionsAndTheChainageListFollows) {
    {
        // Stations of a picked centre line, stored by an earlier opening of the survey window.
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        // Two LSect chainages and two stored survey stations, at 00-000 and 00-012.
        d.Execute("INSERT INTO LSect (chn) VALUES ('00-000'), ('00-020')");
        d.Execute("INSERT INTO Mid (x, y, Z, dSt, chn) VALUES (0, 0, 100, 0, '00-000'), (0, 12, 101, 12, '00-012')");
        d.Close();
    }
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->chainages(), (QStringList{"00-000", "00-020"}));
    // The survey window transfers its stations, the replacement is confirmed with Yes and the
    // update is reported; the chainage list then shows the station chainages in place of the old
    // ones.
    dialogs()
        .expectModal("frmTostn", [](QWidget& w) {
            w.findChild<QPushButton*>("cmdTrans")->click();
            return 0;
        })
        .expectMessage("will be replaced by the survey", ui::Answer::Yes)
        .expectMessage("Data is updated..");
    m->mnuAStation->trigger();
    EXPECT_EQ(m->chainages(), (QStringList{"00-000", "00-012"}));
}

// The layer window opened from the editor's Layer button writes the layer
// row; the editor's Save that follows keeps what was applied there.
TEST_F(MainWindowTest, TheEditorsSaveKeepsTheLayersAppliedInTheLayerWindow) {
    {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        d.Execute("INSERT INTO LSect (chn) VALUES ('00-000'), ('00-020')");
        // Layer 0 of 00-020 is on, named B.T., 0.075 thick.
        d.Execute("INSERT INTO NLay (chn, L0, L0n, L0h, L0wl, L0wr) VALUES ('00-020', 1, 'B.T.', 0.075, 3.5, 3.5)");
        d.Close();
    }
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    edit::SectionEditor& ed = *m->editor;
    ed.list.setCurrent(1);
    ed.DoubleClick();
    ASSERT_EQ(ed.tpl.txtChn, "00-020");
    ed.cmdEdit->click();
    ASSERT_TRUE(ed.cmdLayer->isEnabled());

    dialogs().expectModal("frmLayerQry", [this](QWidget& w) {
        auto& q = static_cast<layers::frmLayerQry&>(w);
        testsupport::UserKeys keys(&q);
        // Selecting the text first makes the typed "0.5" replace the thickness instead of adding
        // to it.
        q.txtLyrH[0]->selectAll();
        keys.type(q.txtLyrH[0], "0.5");
        q.chkLayer[2]->click();   // a layer the section had not
        dialogs().expectMessage("Changes apply successfully..");
        q.cmdOK->click();
        q.cmdClose->click();
        return 0;
    });
    ed.cmdLayer->click();
    // After the layer window closes, the editor's own layer rows hold what was applied there.
    EXPECT_EQ(ed.layers.rows[0].txtLyrH, "0.5");
    EXPECT_TRUE(ed.layers.rows[2].chkLayer);

    // The chainage is already stored, so Save asks to overwrite; Yes writes the editor's layers,
    // which must be the applied ones.
    dialogs().expectMessage("00-020 Chainage is allready exists! Do you want to overwrite?", ui::Answer::Yes);
    ed.cmdSave->click();
    const std::optional<store::Row> stored = store::readRow(MdlRoad::DbRoad, fld::NLay::chn, "00-020");
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(float(stored->number(fld::NLay::layerThickness(0))), 0.5f);
    EXPECT_TRUE(stored->flag(fld::NLay::layerOn(2)));

    // Closed without Apply: the record keeps what the editor holds.
    ed.cmdEdit->click();
    // The stored thickness is changed behind the editor; the layer window closed without Apply
    // must leave the editor at 0.5, not take up the 0.3.
    MdlRoad::DbRoad.Execute("UPDATE NLay SET L0h = 0.3 WHERE chn = '00-020'");
    dialogs().expectModal("frmLayerQry");
    ed.cmdLayer->click();
    EXPECT_EQ(ed.layers.rows[0].txtLyrH, "0.5");
    ed.cmdCancel->click();
}

TEST_F(MainWindowTest, LayerWindowsOpenFromTheirPlaces) {
    {
        // 00-000 has layer 0 on, which the section editor's layer window must show checked.
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        d.Execute("INSERT INTO LSect (chn) VALUES ('00-000'), ('00-020')");
        d.Execute("INSERT INTO NLay (chn, L0, L0n) VALUES ('00-000', 1, 'B.T.')");
        d.Close();
    }
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    // The section editor's Layer button: the layers of its chainage.
    ASSERT_TRUE(m->editor->openLayerWindow);
    dialogs().expectModal("frmLayerQry", [](QWidget& w) {
        auto& q = static_cast<layers::frmLayerQry&>(w);
        EXPECT_EQ(q.lblChn->text(), "00-000");
        EXPECT_TRUE(q.chkLayer[0]->isChecked());
        return 0;
    });
    // Calling the hook with a chainage opens the layer window for that chainage alone.
    m->editor->openLayerWindow("00-000");
    // The Layer button of "Record Alternations": every chainage.
    ASSERT_TRUE(alter::hooks().openLayersForAll);
    dialogs().expectModal("frmLayerQry", [](QWidget& w) {
        EXPECT_EQ(static_cast<layers::frmLayerQry&>(w).lblChn->text(), "All");
        return 0;
    });
    // The alteration hook opens the same window for every chainage, labelled "All".
    alter::hooks().openLayersForAll(m);
    // "&GIS" of the plan window: the road details register.
    ASSERT_TRUE(plan::hooks().openRoadDetails);
    // The plan window's road-details hook and the laying and crust menus each open their own modal
    // window.
    dialogs().expectModal("frmOthers");
    plan::hooks().openRoadDetails(m);
    dialogs().expectModal("frmLaying");
    m->mnuLay->trigger();
    dialogs().expectModal("frmLayers");
    m->mnuCrust->trigger();
    // The statement window's "&Layer": the layer statement over it.
    dialogs().expectModal("frmStmt", [this](QWidget& w) {
        auto* layer = w.findChild<QPushButton*>("cmdLayer");
        EXPECT_TRUE(layer->isEnabled());
        dialogs().expectModal("frmStmtLyr");
        layer->click();
        return 0;
    });
    m->cmdstat->click();
}

TEST_F(MainWindowTest, SectionMenusRunTheEditorsCommandsWhileItLives) {
    storeChainages({"00-000", "00-025"});
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    // AutoCal shows the ff5 frame inside the main window, and the batch frame's from-chainage box
    // lists the two stored chainages.
    m->mnuAutoCal->trigger();
    EXPECT_TRUE(m->ff5->isVisibleTo(m));
    EXPECT_EQ(m->editor->commands->batchFrame->cboFrChn->count(), 2);
    // The chainage notes menu reports that there are no corrections, then opens the notes window.
    dialogs().expectMessage("There is no Corrections..");
    dialogs().expectModal("frmNotes");
    m->mnuChn->trigger();

    // The editor is deleted and its pointer cleared; both menus must then return without doing
    // anything, and no dialog is expected.
    delete m->editor;
    m->editor = nullptr;
    m->mnuAutoCal->trigger();   // the editor is gone: nothing happens
    m->mnuChn->trigger();
}

TEST_F(MainWindowTest, LevelBookOpensAtTheChosenChainageAndLoadsChainagesBack) {
    {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        for (const char* c : {"00-000", "00-025"}) {
            d.Execute("INSERT INTO LSect (chn, Grl, FRL) VALUES (?1, 100, 101)", {QString(c)});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?1, 'C', 0, 100, 101)", {QString(c)});
        }
        d.Close();
    }
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    edit::SectionEditor& ed = *m->editor;
    auto book = [](QWidget& w) -> levelbook::frmGrl& { return static_cast<levelbook::frmGrl&>(w); };

    // One chosen chainage; a transfer adds 00-050 and the list shows it; a
    // double-click on its line loads it into the editor.
    m->lstChn->item(1)->setSelected(true);
    dialogs().expectModal("frmGrl", [&](QWidget& w) {
        levelbook::frmGrl& g = book(w);
        EXPECT_EQ(g.lblChn->text(), "00-025");
        ui::GridModel& b = g.books[0];
        // All ten columns of row 1 of the first book are cleared, then filled with a reading for
        // the new chainage 00-050; the update adds it, and the main window's list shows it at
        // once.
        for (int c = 0; c < 10; ++c) b.setText(1, c, QString());
        b.setText(1, 0, "00-050");
        b.setText(1, 2, "0");
        b.setText(1, 8, "99.5");
        dialogs().expectMessage("Data update successfully...");
        g.cmdUpdate_Click(1);
        EXPECT_EQ(m->chainages(), QStringList({"00-000", "00-025", "00-050"}));
        // A double-click on the row with the new chainage loads it into the section editor.
        b.setCurrent(1, 0);
        g.MSFG_DblClick(0);
        EXPECT_EQ(ed.tpl.txtChn, "00-050");
        g.cmdExit_Click();
        return 0;
    });
    m->mnuGRL->trigger();

    // F11 in the reading grid: the chainage in the editor.
    dialogs().expectModal("frmGrl", [&](QWidget& w) {
        EXPECT_EQ(book(w).lblChn->text(), "00-050");
        return 0;
    });
    // F11 in the reading grid opens the level book at the chainage loaded in the editor, not at
    // the list's selection.
    ed.MSFG->sendKey(ui::key::F11);

    // Two chosen: none.
    m->lstChn->item(0)->setSelected(true);
    m->lstChn->item(1)->setSelected(true);
    dialogs().expectModal("frmGrl", [&](QWidget& w) {
        // With more than one chainage selected, the level book shows "--".
        EXPECT_EQ(book(w).lblChn->text(), "--");
        return 0;
    });
    m->mnuGRL->trigger();
}

// The alteration windows from the menus: a chainage shift and a reformat
// refill the chainage list; neither opens while a section is being edited.
// The list widget shows the editor's list in its order: the entry clicked is
// the chainage loaded and deleted, also among texts that differ only in the
// case of a trailing "x" and in the number of them.
TEST_F(MainWindowTest, TheEntryClickedIsTheChainageActedOn) {
    // The chainages are stored out of order and differ only in how many trailing x's they have and
    // in their case; the list shows them in the order checked below, not in the order they were
    // stored.
    const QStringList stored{"00-020XX", "00-040", "00-020", "00-020xXx", "00-020x"};
    {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        for (const QString& c : stored) {
            d.Execute("INSERT INTO LSect (chn, Grl, FRL) VALUES (?1, 100, 101)", {c});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?1, 'C', 0, 100, 101)", {c});
        }
        d.Close();
    }
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    m->show();
    edit::SectionEditor& ed = *m->editor;
    ASSERT_EQ(m->lstChn->count(), stored.size());
    EXPECT_EQ(m->chainages(), QStringList({"00-020", "00-020x", "00-020XX", "00-020xXx", "00-040"}));
    // A press and a release are sent to the list's viewport at the middle of the item, as a mouse
    // click arrives, so selection runs the same way it does for a user.
    auto click = [&](int row) {
        QWidget* vp = m->lstChn->viewport();
        const QPoint at = m->lstChn->visualItemRect(m->lstChn->item(row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(vp, &release);
    };
    // For each row the shown text must be the editor's list entry in the same place, the click
    // must make it current and selected, Enter must load it, and Delete must ask about that text;
    // answering No keeps it.
    for (int row = 0; row < m->lstChn->count(); ++row) {
        const QString shown = m->lstChn->item(row)->text();
        EXPECT_EQ(shown, ed.list.item(row));
        click(row);
        EXPECT_EQ(ed.list.currentText(), shown);
        EXPECT_EQ(m->selectedChainages(), QStringList{shown});
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(m->lstChn, &enter);
        EXPECT_EQ(ed.tpl.txtChn, shown);
        dialogs().expectMessage("Are you sure to delete " + shown + " Reading...", ui::Answer::No, "Delete");
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(m->lstChn, &del);
    }
    // Deleting one takes out that entry and no other.
    click(2);
    dialogs().expectMessage("Are you sure to delete 00-020XX Reading...", ui::Answer::Yes, "Delete");
    ed.cmdDel_Click();
    EXPECT_EQ(m->chainages(), QStringList({"00-020", "00-020x", "00-020xXx", "00-040"}));
    EXPECT_EQ(chainagesOf("LSect"), QStringList({"00-020", "00-020x", "00-020xXx", "00-040"}));
}

TEST_F(MainWindowTest, AlterationWindowsKeepTheChainageListUpToDate) {
    storeChainages({"00-000", "00-025"});
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    // All chainages are shifted by the entered 5 m: 00-000 becomes 00-005 and 00-025 becomes
    // 00-030. The list is refilled and nothing is current afterwards.
    dialogs().expectModal("Record Alternations", [](QWidget& w) {
        auto& q = static_cast<alter::frmQuery&>(w);
        q.chkAll->setChecked(true);
        q.cmdChn_Click();
        return 0;
    });
    dialogs().expectInput("change then chainages", QString("5"));
    dialogs().expectMessage("Chainage Changes Successfully");
    m->mnuQry->trigger();
    EXPECT_EQ(m->editor->list.items(), QStringList({"00-005", "00-030"}));
    EXPECT_EQ(m->editor->list.current(), -1);

    // 00-030 double-clicked, then its kilometre digits changed.
    const QPoint at = m->lstChn->visualItemRect(m->lstChn->item(1)).center();
    QTest::mouseClick(m->lstChn->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(m->lstChn->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(m->editor->tpl.txtChn, "00-030");
    dialogs().expectModal("Change/Add Records", [](QWidget& w) {
        auto& c = static_cast<alter::frmChange&>(w);
        // Setting three kilometre digits reformats every chainage, so 00-030 becomes 000-030; the
        // reformat and the changed value each report "Completed".
        c.cboKmDgt->setCurrentText("3");
        c.cmdChange_Click();
        c.txtDGNp[0]->setText("1.5");
        c.cmdOk3_Click();
        return 0;
    });
    dialogs().expectMessage("Completed");
    dialogs().expectMessage("Completed");
    m->mnuChange->trigger();
    EXPECT_EQ(m->editor->list.items(), QStringList({"000-005", "000-030"}));
    EXPECT_EQ(m->editor->list.currentText(), "000-030");
    // The section shown is shown again as stored, under its new text.
    EXPECT_EQ(m->editor->tpl.txtChn, "000-030");
    EXPECT_EQ(m->editor->tpl.txtDGNp[0], "1.5");

    // While a section is being edited, the change window must not open; only the message is
    // expected.
    m->setSectionBeingEdited(true);
    dialogs().expectMessage("Current C/S is not saved, 1st save it");
    m->mnuChange->trigger();
    m->setSectionBeingEdited(false);
}

// The settings frame replaces the main frame and the grid's place; OK brings them back, and the
// rounding chosen in the frame becomes the shared round step.
TEST_F(MainWindowTest, SettingsFrameTakesThePlaceOfGridAndScale) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->fraSet->isVisible());
    EXPECT_FALSE(m->ff5->isVisible());
    m->mnuSettings->trigger();
    EXPECT_TRUE(m->fraSet->isVisible());
    EXPECT_FALSE(m->FMain->isVisible());
    EXPECT_FALSE(m->gridPlace()->isVisible());
    m->cboRound->setCurrentText("0.01");
    m->cmdOK_Click();
    EXPECT_FALSE(m->fraSet->isVisible());
    EXPECT_TRUE(m->FMain->isVisible());
    EXPECT_TRUE(m->gridPlace()->isVisible());
    EXPECT_FLOAT_EQ(mainState()->roundStep(), 0.01f);
}

TEST_F(MainWindowTest, StateIsReadThroughMainState) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    MainState* s = mainState();
    // mainState hands out the main window itself, so reading through it and reading the window
    // agree.
    ASSERT_EQ(s, m);
    EXPECT_EQ(s->projectFolder(), project);
    // A new project starts at two kilometre digits, a round step of 0.005 and a drawing scale of
    // 100.
    EXPECT_EQ(s->kmDigitText(), "2");
    EXPECT_EQ(s->kmDigits(), 2);
    // Setting the digits through the state changes the window's kilometre-digit box.
    s->setKmDigitText("3");
    EXPECT_EQ(m->cboKmDgt->currentText(), "3");
    EXPECT_FLOAT_EQ(s->roundStep(), 0.005f);
    EXPECT_EQ(s->drawingScale(), 100.0);
    // Items added unsorted come back sorted by chainages(); the selected rows 0 and 2, "00-050"
    // and "00-025", are returned in sorted order.
    m->lstChn->addItems({"00-050", "00-000", "00-025"});
    m->lstChn->item(0)->setSelected(true);
    m->lstChn->item(2)->setSelected(true);
    EXPECT_EQ(s->chainages(), QStringList({"00-000", "00-025", "00-050"}));
    EXPECT_EQ(s->selectedChainages(), QStringList({"00-000", "00-050"}));
    // Caption 0 holds "Fill=" before any total; caption 1 is set through the state, and the third
    // label stays hidden.
    EXPECT_EQ(s->quantityCaption(0), "Fill=");
    s->setQuantityCaption(1, "Cut=125.5");
    EXPECT_EQ(m->lblQ[1]->text(), "Cut=125.5");
    EXPECT_FALSE(m->lblQ[2]->isVisible());
}

TEST_F(MainWindowTest, MergeAddsOnlyMissingChainages) {
    // Adds LSect rows with a chainage and a ground level of 100 to an open database.
    auto addSections = [](db::Database& d, const QStringList& chns) {
        db::Recordset rs = d.OpenTable("LSect");
        for (const QString& c : chns) {
            rs.AddNew();
            rs["chn"] = c;
            rs["Grl"] = 100.0;
            rs.Update();
        }
        rs.Close();
    };
    {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        addSections(d, {"00-000", "00-025"});
        d.Close();
    }
    // The other project file holds 00-025, which Road1 already has, and 00-050 and 00-075, which
    // it has not: 2 are merged.
    const QString other = tempPath("other.jq2");
    {
        db::Database d = ProjectSchema::createProjectFile(other);
        addSections(d, {"00-025", "00-050", "00-075"});
        d.Close();
    }
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    dialogs().expectOpenFile(other);
    dialogs().expectMessage("2 Chainages merged successfully..");
    m->mnuMerge_Click();
    EXPECT_EQ(chainagesOf("LSect"), QStringList({"00-000", "00-025", "00-050", "00-075"}));

    // Merging the same file again finds no new chainage and adds nothing.
    dialogs().expectOpenFile(other);
    dialogs().expectMessage("There is no new Chainage to merge...");
    m->mnuMerge_Click();
    EXPECT_EQ(chainagesOf("LSect").size(), 4);

    // Choosing the open project's own database is refused.
    dialogs().expectOpenFile(project + "Road.mdb");
    dialogs().expectMessage("The open project can not be merged into itself...");
    m->mnuMerge_Click();

    // The database of another project's folder merges as well, and the
    // dialog lists it beside the project files.
    const QString road2 = makeProject("Road2");
    {
        db::Database d = db::Database::Open(road2 + "Road.mdb", ProjectKeys::projectKey());
        addSections(d, {"00-100"});
        d.Close();
    }
    dialogs().expectOpenFile(road2 + "Road.mdb");
    dialogs().expectMessage("1 Chainages merged successfully..");
    m->mnuMerge_Click();
    EXPECT_EQ(chainagesOf("LSect").size(), 5);
    const auto& shown = dialogs().log();
    // The latest open-file dialog in the log gives the filter the merge offered.
    const auto dialog = std::find_if(shown.rbegin(), shown.rend(), [](const ui::ScriptedDialogs::Shown& s) {
        return s.kind == ui::ScriptedDialogs::Kind::OpenFile;
    });
    ASSERT_NE(dialog, shown.rend());
    // Takes the first filter of the dialog's filter text and splits what stands between its
    // parentheses into patterns; both project files and Road.mdb must match and the drawing file
    // must not.
    const QString first = ui::qtFileFilter(dialog->detail).section(";;", 0, 0);
    const QStringList patterns = first.mid(first.indexOf('(') + 1).chopped(1).split(' ');
    EXPECT_TRUE(QDir::match(patterns, "other.jq2"));
    EXPECT_TRUE(QDir::match(patterns, "Road.mdb"));
    EXPECT_FALSE(QDir::match(patterns, "Road.dxf"));
}

TEST_F(MainWindowTest, BackupHoldsTheDatabaseAndTheProjectFiles) {
    files::writeLines(project + "tSet.ini", {"00002-1"});
    files::writeLines(project + "sst.zq1", {"00-000", "00-100"});
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    // A row is added through the open project's recordset before the backup, so the copied
    // database must hold it.
    MdlRoad::RsLSect.AddNew();
    MdlRoad::RsLSect["chn"] = "00-000";
    MdlRoad::RsLSect.Update();
    dialogs().expectMessage("Backup is made in ");
    m->mnuBackup_Click();
    // The backup folder is read from the message after its fixed opening; its name must start with
    // "RBak".
    const QString shown = dialogs().lastMessage().mid(QString("Backup is made in ").size());
    EXPECT_TRUE(QDir(shown).dirName().startsWith("RBak"));
    EXPECT_TRUE(files::exists(shown + "sst.zq1"));
    EXPECT_TRUE(files::exists(shown + "tSet.ini"));
    EXPECT_TRUE(files::exists(shown + "Road.dxf"));
    db::Database copy = db::Database::Open(shown + "Road.mdb", ProjectKeys::projectKey());
    db::Recordset rs = copy.OpenTable("LSect");
    // The copy holds exactly the one row added.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Value("chn").toString(), "00-000");
    rs.Close();
    copy.Close();
}

// A changed setting is left unsaved: Exit must not write tSet.ini, must close the project, and
// must leave neither the main window nor the chooser.
TEST_F(MainWindowTest, ExitEndsWithoutWritingTheProjectSettings) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    m->settings().txtTmpl = "20";
    m->mnuExit_Click();
    processDeletes();
    EXPECT_FALSE(files::exists(project + "tSet.ini"));
    EXPECT_FALSE(MdlRoad::PrjOpen());
    EXPECT_EQ(shell::mainWindow(), nullptr);
    EXPECT_EQ(shell::chooserWindow(), nullptr);
}

} // namespace

// F1 in the reading grid opens the help window; its text must be present and must not be "Under
// Development".
TEST_F(MainWindowTest, F1InTheReadingGridShowsTheDataEntryHelp) {
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    QString shown;
    dialogs().expectModal("frmHelp2", [&](QWidget& w) {
        shown = static_cast<frmHelp2&>(w).rtfText->toPlainText();
        return 0;
    });
    m->editor->MSFG->sendKey(ui::key::F1);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_NE(shown, "Under Development");
}

// draw: the sections of the project drawing Road.dxf and the preview.
class DrawingTest : public MainWindowTest {
protected:
    // Every drawing document is closed before the base teardown, so no drawing stays open after
    // the test.
    void TearDown() override {
        cad::Application::instance().Documents().CloseAll();
        MainWindowTest::TearDown();
    }
    // Sections of three readings, datum found on load.
    void addSections(const QStringList& chainages) { addPlainSections(project, chainages, 99.6, 100.3); }
    // Finds the editor's drawing hooks by their object name, "drawHooks", and returns the drawing
    // they hold.
    static draw::EditorDrawing& drawingOf(frmMain& m) {
        auto* hooks = dynamic_cast<draw::EditorDrawHooks*>(m.editor->findChild<QObject*>("drawHooks"));
        EXPECT_NE(hooks, nullptr);
        return hooks->drawing;
    }
    // Makes the chainage current in the editor's list and double-clicks it, as a user loads a
    // section.
    void load(frmMain& m, const QString& chainage) {
        m.editor->list.setCurrent(m.editor->list.indexOf(chainage));
        m.editor->DoubleClick();
        ASSERT_EQ(m.editor->tpl.txtChn, chainage);
    }
    // What the saved drawing holds: entities per layer, texts of layer "0".
    std::map<QString, int> savedLayers(QStringList* titles = nullptr) const {
        std::map<QString, int> out;
        const auto doc = cad::Document::open(project + "Road.dxf");
        for (const auto& e : doc->ModelSpace()) {
            ++out[e->Layer()];
            if (auto* t = dynamic_cast<const cad::Text*>(e.get()); t && titles && e->Layer() == "0")
                *titles << t->TextString();
        }
        return out;
    }
};

TEST_F(DrawingTest, DrawButtonAndKeyDrawIntoTheProjectDrawing) {
    addSections({"00-000", "00-020"});
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    const std::map<QString, int> before = savedLayers();
    // Nothing connected yet: the title button does nothing.
    m->cmdTitle->click();
    EXPECT_EQ(savedLayers(), before);

    // Without the drawing the Draw reports it and stays unconnected.
    load(*m, "00-000");
    // The drawing is moved away so that Draw finds no Road.dxf; the button keeps its caption, and
    // the file is put back afterwards.
    ASSERT_TRUE(QFile::rename(project + "Road.dxf", project + "Road.keep"));
    dialogs().expectMessage("Road.dxf drawing file is not found in the specific project directory");
    m->cmdDraw->click();
    EXPECT_EQ(m->cmdDraw->text(), "Connect AutoCAD");
    ASSERT_TRUE(QFile::rename(project + "Road.keep", project + "Road.dxf"));

    // The grid's "d" key draws the section and saves the drawing.
    m->editor->MSFG->typeText("d");
    EXPECT_EQ(m->cmdDraw->text(), "Draw");
    EXPECT_GT(savedLayers()["00-000"], 10);
    // The button draws the next one; drawn again, it goes on a layer of its
    // own, the only section layer left on, and the chainage box keeps its text.
    load(*m, "00-020");
    // Drawn twice, 00-020 gets as many entities as 00-000, and among section layers only
    // "00-020X", the layer of the second drawing, is left on.
    m->cmdDraw->click();
    m->cmdDraw->click();
    EXPECT_EQ(m->editor->tpl.txtChn, "00-020");
    EXPECT_EQ(savedLayers()["00-020"], savedLayers()["00-000"]);
    cad::Document* doc = drawingOf(*m).drawer.document();
    ASSERT_NE(doc, nullptr);
    QStringList shown;
    for (const auto& l : doc->Layers())
        if (l->LayerOn() && l->Name().startsWith("00-")) shown << l->Name();
    EXPECT_EQ(shown, QStringList{"00-020X"});

    // "T.." writes the name of work on layer "0".
    QStringList titles;
    // "T.." writes the name of work as a text on layer "0" of the saved drawing.
    m->cmdTitle->click();
    savedLayers(&titles);
    EXPECT_TRUE(titles.contains("Village road"));
}

TEST_F(DrawingTest, PreviewOpensFromTheKeyAndTheRightButton) {
    addSections({"00-000"});
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    load(*m, "00-000");
    QStringList heads;
    // The preview's sheet texts must carry the division, sub-division and name of work from the
    // project information.
    dialogs().expectModal("frmPrview", [&](QWidget& w) {
        auto& p = static_cast<draw::frmPrview&>(w);
        p.Prev();
        for (const draw::SheetText& t : p.sheet().texts)
            if (t.text.contains("DIVISION: ") || t.text.startsWith("NAME OF WORK: ")) heads << t.text;
        return 0;
    });
    m->editor->MSFG->typeText("P");
    EXPECT_EQ(heads, QStringList({"DIVISION: Division", "SUB-DIVISION: Sub Div", "NAME OF WORK: Village road"}));
    dialogs().expectModal("frmPrview");
    // A mouse-up of button 2 on the grid opens the preview as well.
    m->editor->MSFG->onMouseUp(2, 0, 10, 10);
}

// AutoDraw draws every section of its range and saves the drawing once.
TEST_F(DrawingTest, AutoDrawSavesTheDrawingOnce) {
    addSections({"00-000", "00-020", "00-040", "00-060"});
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    edit::SectionCommands& c = *m->editor->commands;
    // AutoDraw shows the batch frame; its drawing option is checked and the range set from 00-000
    // to 00-040.
    m->mnuAuto->trigger();
    edit::BatchFrame& f = *c.batchFrame;
    ASSERT_TRUE(f.chkSS[1]->isEnabled());
    f.chkSS[1]->setChecked(true);
    f.cboFrChn->setEditText("00-000");
    f.cboToChn->setEditText("00-040");
    const edit::BatchResult r = c.cmdStart_Click();
    // Three sections are drawn and the drawing is saved once for the whole run; 00-060, outside
    // the range, gets no layer.
    EXPECT_EQ(r.drawn, QStringList({"00-000", "00-020", "00-040"}));
    EXPECT_EQ(drawingOf(*m).drawer.saveCount(), 1);
    const std::map<QString, int> layers = savedLayers();
    for (const QString& chn : r.drawn) EXPECT_GT(layers.count(chn), 0u) << chn.toStdString();
    EXPECT_EQ(layers.count("00-060"), 0u);
    EXPECT_EQ(m->cmdDraw->text(), "Draw");
}

namespace {

// The layers of the LWPOLYLINEs of a drawing file as ezdxf reads them;
// empty when python3 with ezdxf is not there.
QStringList ezdxfPolylineLayers(const QString& path) {
    // Runs a short python script with the file as its argument; its output is the sorted layer
    // names, one per line, split into a list without empty entries.
    return QString::fromUtf8(testsupport::peerOutput(
                                 "import sys, ezdxf\n"
                                 "doc = ezdxf.readfile(sys.argv[1])\n"
                                 "print('\\n'.join(sorted(set(e.dxf.layer for e in doc.modelspace().query('LWPOLYLINE')))))\n",
                                 {path}))
        .split(u'\n', Qt::SkipEmptyParts);
}

// "Draw L-Section" from the modal L-section window: the drawing window comes
// in front and takes the keys, and the sheet is saved as it is drawn, so Esc
// closes the window without a question.
TEST_F(MainWindowTest, AnLSectionDrawnFromItsModalWindowIsShownInFrontAndSaved) {
    {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        d.Execute("INSERT INTO LSect (chn, Grl, FRL) VALUES ('00-000', 100, 100.5), ('00-020', 100.2, 100.7), "
                  "('00-040', 100.4, 100.9)");
        d.Close();
    }
    const QString lrod = project + "LRod.dxf";
    // The drawing window is set up as the application's drawing window before the project opens,
    // so the L-section window draws into it.
    cad::DrawingWindow::installAsApplicationWindow();
    cad::DrawingWindow& drawing = cad::DrawingWindow::shared();
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    dialogs().expectModal("frmLSect", [&](QWidget& window) {
        auto& w = static_cast<lsection::frmLSect&>(window);
        // Modality set while a window is visible takes effect only once it is hidden and shown
        // again, hence the hide and show.
        w.hide();
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        testsupport::UserKeys keys(&w);
        keys.press(w.cmdDrawLSect, Qt::Key_Space);
        // The drawing window must come in front as the active modal widget, and the sheet must
        // already be saved with one polyline layer.
        EXPECT_EQ(QApplication::activeModalWidget(), &drawing);
        EXPECT_EQ(ezdxfPolylineLayers(lrod).size(), 1u);
        // Esc closes the drawing window without a question and gives the input back to the
        // L-section window.
        keys.press(&drawing.view(), Qt::Key_Escape);
        EXPECT_FALSE(drawing.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &w);
        keys.press(w.cmdExit, Qt::Key_Space);
        // The window is set back to non-modal before returning, so the test's handling of the
        // modal ends with it as it began.
        w.setWindowModality(Qt::NonModal);
        return 0;
    });
    m->cmdLSect->click();
    // The visibility handler is cleared and the documents closed, so the shared drawing window
    // keeps nothing for later tests.
    cad::Application::instance().setVisibilityHandler({});
    cad::Application::instance().Documents().CloseAll();
}

// The plan drawn from the plan window, which is modal over the main window:
// the drawing window comes in front of it and takes the keys; Esc or its
// Close button close it and ask about the plan drawing, which the plan's Draw
// leaves unsaved; Exit asks the same about a drawing still unsaved.
TEST_F(MainWindowTest, APlanDrawnFromTheModalPlanWindowIsShownInFrontAndAskedAboutOnClosing) {
    {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        d.Execute("INSERT INTO LSect (chn) VALUES ('00-000')");
        int n = 0;
        // Three plan points numbered 1 to 3, with field bearings and no widths.
        for (auto [chn, fb] : {std::pair{"00-000", 90}, {"00-250", 45}, {"00-520", 80}})
            d.Execute("INSERT INTO Plan (Apx, chn, FB, LW, RW) VALUES (?, ?, ?, 0, 0)", {QString::number(++n), chn, fb});
        d.Close();
    }
    const QString lrod = project + "LRod.dxf";
    // The project already holds LRod.dxf, which the plan draws into.
    ASSERT_TRUE(QFile::exists(lrod));
    cad::DrawingWindow::installAsApplicationWindow();
    cad::DrawingWindow& drawing = cad::DrawingWindow::shared();
    frmMain* m = open(project);
    ASSERT_NE(m, nullptr);
    // The question every close of an unsaved plan drawing must ask; Yes saves, No discards and
    // Cancel keeps the window.
    const QString question = "The drawing LRod.dxf has changes that are not saved.\n\n"
                             "Yes: save them\nNo: discard them\nCancel: go back";

    dialogs().expectModal("frmPlan", [&](QWidget& window) {
        auto& w = static_cast<plan::frmPlan&>(window);
        // Shown modally, as the program shows it.
        w.hide();
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        testsupport::UserKeys keys(&w);
        // The plan is set up and drawn; the polyline layer name is taken from the plan window's
        // box to check the saved file later.
        w.cmdSet->click();
        w.cmdDraw->click();
        const QString layer = w.txtPLName->text();
        EXPECT_TRUE(drawing.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &drawing);   // in front, taking the input
        EXPECT_EQ(testsupport::UserKeys::activeWindow(), &drawing);

        // Esc: the plan is not saved; Cancel keeps the window.
        dialogs().expectMessage(question, ui::Answer::Cancel);
        // Esc answered with Cancel keeps the drawing window up; answered with Yes it saves and
        // closes, and the file then holds the plan's layer.
        keys.press(&drawing.view(), Qt::Key_Escape);
        EXPECT_TRUE(drawing.isVisible());
        dialogs().expectMessage(question, ui::Answer::Yes);
        keys.press(&drawing.view(), Qt::Key_Escape);
        EXPECT_FALSE(drawing.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &w);   // the plan window takes the input again
        EXPECT_EQ(ezdxfPolylineLayers(lrod), QStringList{layer});

        // Drawn again and discarded with the Close button: the file keeps the first plan.
        w.cmdDraw->click();
        EXPECT_EQ(QApplication::activeModalWidget(), &drawing);
        auto* close = drawing.findChild<QToolButton*>("cmdClose");
        EXPECT_NE(close, nullptr);
        dialogs().expectMessage(question, ui::Answer::No);
        if (close) close->click();
        EXPECT_FALSE(drawing.isVisible());
        EXPECT_EQ(ezdxfPolylineLayers(lrod), QStringList{layer});

        // Drawn once more, and the window put away unsaved.
        w.cmdDraw->click();
        drawing.hide();
        keys.press(w.cmdExit, Qt::Key_Space);
        w.setWindowModality(Qt::NonModal);
        return 0;
    });
    m->mnuPlan->trigger();
    // Exit asks about the unsaved drawing: Cancel keeps the main window, Yes saves and closes it.
    dialogs().expectMessage(question, ui::Answer::Cancel);
    m->mnuExit_Click();
    EXPECT_EQ(shell::mainWindow(), m);
    dialogs().expectMessage(question, ui::Answer::Yes);
    m->mnuExit_Click();
    processDeletes();
    EXPECT_EQ(shell::mainWindow(), nullptr);
    // Two layers: the first plan saved at Esc and the third saved at Exit; the discarded second
    // one is not in the file.
    EXPECT_EQ(ezdxfPolylineLayers(lrod).size(), 2);
    cad::Application::instance().setVisibilityHandler({});
}

} // namespace

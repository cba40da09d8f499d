// The survey window on a project: the import into Orgn, Create & Transfer into
// the project's sections and plan, the centre line and cross lines picked in
// the drawing and the update from the grids, the survey drawing read back from
// its file, F9 and the offset list's controls.
#include "SurveyTestSupport.h"
#include "core/AcadConct.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/files/TextFile.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"
#include "survey/CentreLinePick.h"
#include "survey/CreateTransfer.h"
#include "survey/SurveyDrawing.h"
#include "survey/SurveyGrids.h"
#include "survey/SurveyWindows.h"
#include "survey/Transfer.h"
#include "survey/frmTostn.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/DxfChecks.h"
#include "tests/support/KeyCases.h"
#include "tests/support/UserKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <map>

namespace survey {
namespace {

using Counts = std::map<QString, int>; // "TYPE@layer" -> count

Counts countEntities(const cad::Document& d) {
    Counts out;
    for (const auto& e : d.ModelSpace()) ++out[e->dxfType() + u'@' + e->Layer()];
    return out;
}

QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

QStringList items(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

QStringList column(const ui::GridModel& g, int col) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r) out << g.text(r, col);
    return out;
}

class SurveyWindow : public testsupport::ProjectFixture {
protected:
    // Three sections entered by hand: 00-000, 00-020 and 00-040.
    int chainages() const override { return 3; }

    void SetUp() override {
        ProjectFixture::SetUp();
        main.folder = folder;
        hooks().sectionsReplaced = [this] { ++refills; };
    }
    void TearDown() override {
        hooks().sectionsReplaced = nullptr;
        cad::Application::instance().Documents().CloseAll();
        AcadDoc = nullptr;
        AcadMS = nullptr;
        ProjectFixture::TearDown();
    }

    // The window as it opens; `stations`: Mid holds rows, else the empty-Mid message is expected.
    std::unique_ptr<survey::frmTostn> open(bool stations = false) {
        if (!stations) dialogs().expectMessage(kNoStations);
        auto w = std::make_unique<survey::frmTostn>(db(), main);
        w->Form_Load();
        return w;
    }
    QString pointFile(const QString& name, const QStringList& lines) {
        const QString path = scratch("files") + name;
        files::writeLines(path, lines);
        return path;
    }
    // The file chosen in the open dialog, and the message that follows, if any.
    void choose(survey::frmTostn& w, const std::optional<QString>& path, const QString& message = {}) {
        dialogs().expectOpenFile(path);
        if (!message.isEmpty()) dialogs().expectMessage(message);
        w.btnFlselect_Click();
    }
    // Values of one query, each row's columns joined by blanks.
    QStringList rows(const QString& sql) {
        db::Recordset rs = db().OpenQuery(sql);
        QStringList out;
        while (!rs.Eof()) {
            QStringList cells;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i).Value();
                cells << (v.isValid() ? v.toString() : QStringLiteral("null"));
            }
            out << cells.join(u' ');
            rs.MoveNext();
        }
        return out;
    }
    long long rowsOf(const char* table) { return testsupport::rowCount(db(), QString::fromLatin1(table)); }

    SimpleMainState main;
    int refills = 0;
};

// ---- import -------------------------------------------------------------------------------------

TEST_F(SurveyWindow, ImportReplacesThePointsOnlyWhenTheWholeFileIsGood) {
    auto w = open();
    const QString fifty(50, u'R');
    w->optLC[4]->setChecked(true); // least count 0.005
    const QString good = pointFile("good.csv", {"1,100.5,250.25,101.3,CL", "", "2,-10,20,30,O'Neil", "3,1,1,1,cl",
                                                "4,2,2,2," + fifty});
    choose(*w, good);
    EXPECT_EQ(rows("SELECT Srno, x, y, Z, rm, Xc, Yc FROM Orgn ORDER BY rowid"),
              (QStringList{"1 100.5 250.25 101.3 CL 2 5", "2 -10 20 30 O'Neil -1 0", "3 1 1 1 cl 0 0",
                           "4 2 2 2 " + fifty + " 0 0"}));
    EXPECT_EQ(w->grid[0].rows(), 5);
    EXPECT_EQ(w->grid[0].text(2, pc::Remark), "O'Neil");
    // the distinct remarks, case ignored; nothing chosen yet
    EXPECT_EQ(items(w->cboRem), (QStringList{"CL", "O'Neil", fifty}));
    EXPECT_EQ(items(w->cboCenter), items(w->cboRem));
    EXPECT_EQ(w->cboRem->currentIndex(), -1);
    EXPECT_EQ(w->cboCenter->currentText(), "");
    EXPECT_EQ(w->LstCnt, 0.005f);
    EXPECT_EQ(w->lblFN->text(), good);
    EXPECT_EQ(w->lblFN->toolTip(), good);
    EXPECT_TRUE(w->lbll->isHidden());
    EXPECT_EQ(w->sst->currentIndex(), survey::frmTostn::TabFileData);

    // A file with a bad line and a remark longer than the stored field: both
    // told by number, and the points stored before stay as they were.
    const QString bad = pointFile("bad.csv", {"1,0,0,1,X", "2,5", "3,1,1,1," + fifty + "R"});
    choose(*w, bad, kBadFormat);
    const QString told = dialogs().lastMessage();
    EXPECT_TRUE(told.contains("Lines without a point number and two coordinates: 2")) << told.toStdString();
    EXPECT_TRUE(told.contains("Lines whose remark is longer than 50 characters: 3")) << told.toStdString();
    EXPECT_EQ(rowsOf("Orgn"), 4);
    EXPECT_EQ(w->grid[0].rows(), 5);
    EXPECT_EQ(w->grid[0].text(1, pc::Remark), "CL");

    // A file of no bytes has no point: refused, the points kept.
    const QString empty = scratch("files") + "empty.csv";
    files::writeEmpty(empty);
    choose(*w, empty, "There is no point in the file. Select another File...");
    EXPECT_EQ(rowsOf("Orgn"), 4);
}

TEST_F(SurveyWindow, ChoicesThatReadNothing) {
    pointFile("pts.csv", {"1,0,0,1,TR", "2,5,5,1,c", "3,9,9,9,C"});
    {
        auto w = open();
        choose(*w, scratch("files") + "pts.csv");
    }
    // The lists start empty at every opening; a name without a file lists
    // what Orgn still holds.
    auto w = open();
    EXPECT_EQ(w->cboRem->count(), 0);
    choose(*w, scratch("files") + "gone.csv");
    EXPECT_EQ(items(w->cboRem), (QStringList{"c", "TR"}));
    EXPECT_EQ(w->grid[0].rows(), 2);
    EXPECT_EQ(rowsOf("Orgn"), 3);

    // A name the dialog gives back as a pattern is no file.
    choose(*w, "*.csv", "Not Valid File.Select File Again.");
    EXPECT_EQ(w->FlName, "");
    EXPECT_EQ(w->sst->currentIndex(), survey::frmTostn::TabFileData);
    // Cancelling the dialog takes the name it held before.
    choose(*w, std::nullopt, "Not Valid File.Select File Again.");
}

// ---- Create & Transfer --------------------------------------------------------------------------

// Ground z = 100 + 0.1x + 0.2y surveyed every 5 m, with the centre line
// (0,0), (6,8), (14,2) as points of remark "C".
QStringList planeSurvey() {
    QStringList lines = surveytest::gridPointLines(-20, -20, 5, 17, [](double x, double y) { return 100 + 0.1 * x + 0.2 * y; });
    lines << "1001,0,0,100,C"
          << "1002,6,8,102.2,C"
          << "1003,14,2,101.8,C";
    return lines;
}

// An interval that is no number, or that would make more sections than a road
// can have, is refused before anything is built or asked.
TEST_F(SurveyWindow, IntervalsARoadCannotHoldAreRefusedBeforeAnythingIsBuilt) {
    auto w = open();
    choose(*w, pointFile("plane.csv", planeSurvey()));
    w->optCen[0]->setChecked(true);
    w->optCen_Click(0);
    w->cboRem->setCurrentIndex(w->cboRem->findText("C"));
    w->txtp->setText("2");
    w->btnAdd_Click();
    const struct {
        const char* interval;
        QString message;
    } cases[] = {
        {"1e-9", "\"Chainage Interval\": 1E-09 m over the centre line of 20.25 m would make about 20247137394 "
                 "sections, more than a road can have (100000); give a longer interval..."},
        {"0.0001", "would make about 202474 sections, more than a road can have (100000)"},
        {"1e999", "\"Chainage Interval\": \"1e999\" is out of range (0.000 to 9999999.999)."},
        {"abc", kBadInterval},
        {"2,5", "\"Chainage Interval\": \"2,5\" is not a number: write decimals with a point (\".\"), not a comma."},
        {"-4", kBadInterval},
    };
    for (const auto& c : cases) {
        w->txtChIn->setText(c.interval);
        dialogs().expectMessage(c.message);
        w->cmdCreate->click();
        EXPECT_EQ(rowsOf("Mid") + rowsOf("Offset"), 0) << c.interval;
    }
    EXPECT_EQ(rows("SELECT chn FROM LSect ORDER BY chn"), (QStringList{"00-000", "00-020", "00-040"}));
}

TEST_F(SurveyWindow, CreateAndTransferAsksThenReplacesSectionsReadingsAndApexes) {
    const long long layerRows = rowsOf("NLay");
    auto w = open();
    // no point file read in this opening
    dialogs().expectMessage(kNoPointFile);
    w->cmdCreate_Click();

    choose(*w, pointFile("plane.csv", planeSurvey()));
    w->optCen[0]->setChecked(true);
    w->optCen_Click(0);
    EXPECT_FALSE(w->cboRem->isHidden());
    EXPECT_TRUE(w->cmdGetLine->isHidden());
    dialogs().expectMessage(kNoRemark);
    w->cmdCreate_Click();

    w->cboRem->setCurrentIndex(w->cboRem->findText("C"));
    w->txtChIn->setText("4");
    w->chkZ->setChecked(false);
    w->optOff[0]->setChecked(true);
    w->txtp->setText("2");
    w->btnAdd_Click();
    ASSERT_EQ(items(w->lst7), (QStringList{"L2.00", "R2.00"}));

    // Answered No: nothing stored, the hand-made sections stay.
    dialogs().expectMessage(kReplaceQuestion, ui::Answer::No);
    w->cmdCreate_Click();
    EXPECT_EQ(rows("SELECT chn FROM LSect ORDER BY chn"), (QStringList{"00-000", "00-020", "00-040"}));
    EXPECT_EQ(rowsOf("Cen") + rowsOf("Mid") + rowsOf("Offset"), 0);
    EXPECT_EQ(refills, 0);
    EXPECT_TRUE(dialogs().modelessShown().contains("frmFront"));

    dialogs().expectMessage(kReplaceQuestion, ui::Answer::Yes).expectMessage("Data is Updated");
    w->cmdCreate_Click();
    // Stations every 4 m along legs of 10 m at 36.87 and 126.87 degrees; each
    // a section whose formation level is its ground level.
    EXPECT_EQ(rows("SELECT chn, Grl = FRL FROM LSect ORDER BY chn"),
              (QStringList{"00-000 1", "00-004 1", "00-008 1", "00-012 1", "00-016 1"}));
    // Station 00-004 at (2.4, 3.2): level 100.88; its side points 2 m square
    // to its own leg, left (0.8, 4.4) and right (4.0, 2.0).
    EXPECT_EQ(rows("SELECT Side, oft, round(Grl, 6), FRL FROM CSect WHERE chn = '00-004' ORDER BY Side"),
              (QStringList{"C 0 100.88 100.88", "L 2 100.96 0", "R 2 100.8 0"}));
    EXPECT_EQ(rowsOf("CSect"), 15);
    // The apexes: each centre-line point at its running length with the
    // bearing of the leg leaving it, the last one repeating the last leg's.
    EXPECT_EQ(rows("SELECT Apx, chn, round(FB, 2) FROM Plan ORDER BY chn"),
              (QStringList{"1 00-000 36.87", "2 00-010 126.87", "3 00-020 126.87"}));
    // The survey's own tables: the centre line, the stations (no chainage
    // text) and the section points (no offset on a centre point).
    EXPECT_EQ(rows("SELECT Srno, dSt FROM Cen ORDER BY rowid"), (QStringList{"1001 0", "1002 10", "1003 10"}));
    EXPECT_EQ(rows("SELECT dSt, chn FROM Mid ORDER BY rowid"),
              (QStringList{"0 null", "4 null", "8 null", "12 null", "16 null"}));
    EXPECT_EQ(rows("SELECT sd, dSt FROM Offset WHERE chn = 4 ORDER BY rowid"), (QStringList{"C null", "L 2", "R 2"}));
    EXPECT_EQ(rowsOf("NLay"), layerRows);
    EXPECT_EQ(refills, 1);
    // The grids: the remark's points, and every section point with one blank row below.
    EXPECT_EQ(column(w->grid[1], cc::Pnt), (QStringList{"1001", "1002", "1003"}));
    EXPECT_EQ(w->grid[2].rows(), 17);
    EXPECT_EQ(w->grid[2].text(2, sc::Chainage), "00-000");
    EXPECT_EQ(w->grid[2].text(4, sc::GRL), "100.88");
    EXPECT_EQ(w->grid[2].text(5, sc::Left), "2");

    // F9 in any grid writes both grids beside the project; while a grid is
    // written it is hidden and the progress bar shows how far the writing is.
    w->sst->setCurrentWidget(w->MSFG[1]);
    QStringList seen;   // progress value, the centre-line grid hidden, the bar shown
    QObject::connect(w->pbr, &QProgressBar::valueChanged, w.get(), [&](int v) {
        seen << QStringLiteral("%1 %2 %3").arg(v).arg(w->MSFG[1]->isHidden()).arg(w->pbr->isVisible());
    });
    testsupport::UserKeys keys(w.get());
    dialogs().expectMessage(folder + "stn.csv file is created");
    keys.press(w->MSFG[1], Qt::Key_F9);
    ASSERT_EQ(seen.size(), 4 + 16);   // the start of each grid, then each step
    EXPECT_EQ(seen.mid(0, 5), (QStringList{"0 1 1", "25 1 1", "50 1 1", "75 1 1", "0 0 1"}));
    EXPECT_EQ(seen.last(), "88 0 1");   // row 15 of 17
    EXPECT_FALSE(w->pbr->isVisible());
    EXPECT_TRUE(w->MSFG[1]->isVisible());
    EXPECT_TRUE(w->MSFG[2]->isHidden());   // not its tab: it stays hidden
    EXPECT_EQ(testsupport::UserKeys::focus(), w->MSFG[1]);
    EXPECT_EQ(files::readLines(folder + "stn.csv").size(), 4);
    const QStringList stn1 = files::readLines(folder + "stn1.csv");
    ASSERT_EQ(stn1.size(), 16);
    EXPECT_EQ(stn1[4], ",,100.88,00-004, 0 ");
    EXPECT_EQ(stn1[5], ",,100.96,00-004,-2 ");

    // Opened again, the window shows the stored stations.
    auto again = open(true);
    EXPECT_EQ(column(again->grid[1], cc::Dist), (QStringList{"0", "4", "8", "12", "16"}));
    EXPECT_EQ(column(again->grid[1], cc::RnChn), (QStringList{"", "", "", "", ""}));

    // "3. UpDate" now has no row with a chainage to write: refused before the
    // question, the project's sections, readings and apexes kept.
    const QStringList sections = rows("SELECT chn, Grl, FRL FROM LSect ORDER BY chn");
    const QStringList apexes = rows("SELECT Apx, chn, FB FROM Plan ORDER BY chn");
    dialogs().expectMessage(kNothingToUpdate);
    again->show();
    QTest::mouseClick(again->cmdTrans, Qt::LeftButton);
    EXPECT_EQ(rows("SELECT chn, Grl, FRL FROM LSect ORDER BY chn"), sections);
    EXPECT_EQ(rowsOf("CSect"), 15);
    EXPECT_EQ(rows("SELECT Apx, chn, FB FROM Plan ORDER BY chn"), apexes);
    EXPECT_EQ(refills, 1);
}

// ---- picked lines and the update from the grids -------------------------------------------------

class PickedLines : public SurveyWindow {
protected:
    void SetUp() override {
        SurveyWindow::SetUp();
        // The drawing current in the drawing program: a centre line due north
        // from (100, 200, 50) with segments 4.6, 5.5 and 7.2, a cross line at
        // its second vertex drawn from left to right, one at its third drawn
        // from right to left, and a plain line.
        drawing = cad::Application::instance().Documents().Add();
        cad::ModelSpace& ms = drawing->ModelSpace();
        centre = ms.Add3DPoly({100, 200, 50, 100, 204.6, 50, 100, 210.1, 50, 100, 217.3, 50})->handle();
        crossA = ms.Add3DPoly({98, 204.6, 49.5, 100, 204.6, 50, 103, 204.6, 49})->handle();
        crossB = ms.Add3DPoly({102.5, 210.1, 49.8, 100, 210.1, 50, 97, 210.1, 49.6})->handle();
        line = ms.AddLine({0, 0, 0}, {1, 1, 0})->handle();
    }
    void pickCentre(survey::frmTostn& w) {
        w.txtStChn->setText("00-000");
        w.cboChn->setEditText("5");
        w.txtMN->setText("1");
        w.chkZ->setChecked(false);
        picks->queueSelection(cad::ScriptedPicks::these({centre}));
        dialogs().expectMessage(kCentreLineDone);
        w.cmdGetLine_Click();
    }

    surveytest::ScopedPicks picks;
    cad::Document* drawing = nullptr;
    uint64_t centre = 0, crossA = 0, crossB = 0, line = 0;
};

TEST_F(PickedLines, CentreLineAndCrossLinesBecomeTheProjectsSections) {
    auto w = open();
    pickCentre(*w);
    // The drawing is kept as the project's survey drawing.
    ASSERT_TRUE(files::exists(folder + "TotStn.dxf"));
    EXPECT_EQ(cad::Document::open(folder + "TotStn.dxf")->ModelSpace().Count(), 4);
    // The measured lengths added as they are, snapped to 5 within 1 m:
    // 4.6 shows 5, 10.1 shows 10, 17.3 stays (the running length goes on as measured).
    EXPECT_EQ(rows("SELECT x, y, Z, dSt, chn FROM Mid ORDER BY rowid"),
              (QStringList{"100 200 50 0 00-000", "100 204.6 50 4.6 00-005", "100 210.1 50 5.5 00-010",
                           "100 217.3 50 7.2 00-017.3"}));

    // Cross lines: the side of each vertex from where it lies, whichever way
    // the line was drawn; the plain line is passed over and told.
    picks->queueSelection(cad::ScriptedPicks::these({crossA, crossB, line}));
    dialogs().expectMessage("2 cross lines used, 6 readings added.");
    w->cmdCSect_Click();
    EXPECT_TRUE(dialogs().lastMessage().contains("1 entities passed over: not 3D polylines.")) << dialogs().lastMessage().toStdString();
    const QStringList sides = {"00-005||0||50", "00-005|2.0|||49.5", "00-005|||3.0|49",
                               "00-010||0||50", "00-010|3.0|||49.6", "00-010|||2.5|49.8"};
    QStringList got;
    for (int r = 1; r < w->grid[2].rows() - 1; ++r) {
        QStringList cells;
        for (int c = sc::Chainage; c <= sc::GRL; ++c) cells << w->grid[2].text(r, c);
        got << cells.join(u'|');
    }
    EXPECT_EQ(got, sides);

    // "3. UpDate": the stations of the centre-line grid and the readings.
    dialogs().expectMessage(kReplaceQuestion, ui::Answer::Yes).expectMessage("Data is updated..");
    w->cmdTrans_Click();
    EXPECT_EQ(rows("SELECT chn, Grl, FRL FROM LSect ORDER BY chn"),
              (QStringList{"00-000 50 50", "00-005 50 50", "00-010 50 50", "00-017.3 50 50"}));
    EXPECT_EQ(rows("SELECT chn, Side, oft, Grl, FRL FROM CSect WHERE chn = '00-010' ORDER BY Side, oft"),
              (QStringList{"00-010 C 0 50 50", "00-010 L 3 49.6 0", "00-010 R 2.5 49.8 0"}));
    EXPECT_EQ(rowsOf("CSect"), 8);
    // an apex for each row with a fore bearing: all but the last
    EXPECT_EQ(rows("SELECT Apx, chn, FB FROM Plan ORDER BY chn"),
              (QStringList{"1 00-000 0", "2 00-005 0", "3 00-010 0"}));
    EXPECT_EQ(refills, 1);

    // "PLAN": the stations with their levels and chainages, and the line through them.
    const int before = drawing->ModelSpace().Count();
    w->cmdPlan_Click();
    Counts plan;
    for (int i = before; i < drawing->ModelSpace().Count(); ++i) {
        const cad::Entity* e = drawing->ModelSpace().Item(i);
        ++plan[e->dxfType() + u'@' + e->Layer()];
    }
    EXPECT_EQ(plan, (Counts{{"POINT@0", 4}, {"TEXT@OGL", 4}, {"TEXT@Chn", 4}, {"POLYLINE@0", 1}}));
}

// The rounding step and the snapping distance are read by their leading
// number: "5m" and "1 m" snap as 5 and 1 do. A step without a number reads 0
// and is refused; a distance without one reads 0 and snaps nothing.
TEST_F(PickedLines, RoundingStepAndDistanceTypedWithTheirUnit) {
    auto w = open();
    testsupport::UserKeys keys(w.get());
    w->txtStChn->setText("00-000");
    w->chkZ->setChecked(false);
    const auto pick = [&](const char* step, const char* distance) {
        keys.press(w->cboChn, QKeySequence::SelectAll);
        keys.type(w->cboChn, step);
        keys.press(w->txtMN, QKeySequence::SelectAll);
        keys.type(w->txtMN, distance);
        if (QString(step) != "abc") picks->queueSelection(cad::ScriptedPicks::these({centre}));
        keys.press(w->cmdGetLine, Qt::Key_Space);
    };
    dialogs().expectMessage("Select Chainage Round more than 0...");
    pick("abc", "1");   // refused before anything is picked
    EXPECT_EQ(rowsOf("Mid"), 0);
    dialogs().expectMessage(kCentreLineDone);
    pick("5m", "1 m");
    EXPECT_EQ(rows("SELECT chn FROM Mid ORDER BY rowid"), (QStringList{"00-000", "00-005", "00-010", "00-017.3"}));
    dialogs().expectMessage(kCentreLineDone);
    pick("5 m", "abc");
    EXPECT_EQ(rows("SELECT chn FROM Mid ORDER BY rowid"), (QStringList{"00-000", "00-004.6", "00-010.1", "00-017.3"}));
}

TEST_F(PickedLines, NothingTakenLeavesTheStationsAndTheProject) {
    auto w = open();
    pickCentre(*w);
    const QStringList stations = rows("SELECT chn FROM Mid ORDER BY rowid");
    // a pick of no 3D polyline, and a cancelled one
    picks->queueSelection(cad::ScriptedPicks::these({line}));
    dialogs().expectMessage("No 3D polyline was picked");
    w->cmdGetLine_Click();
    picks->queueCancel();
    dialogs().expectMessage("No 3D polyline was picked");
    w->cmdGetLine_Click();
    EXPECT_EQ(rows("SELECT chn FROM Mid ORDER BY rowid"), stations);
    EXPECT_EQ(w->grid[1].rows(), 5);
    // a rounding step of 0 is refused before anything is picked
    w->cboChn->setEditText("0");
    dialogs().expectMessage("Select Chainage Round more than 0...");
    w->cmdGetLine_Click();
    // the update answered No
    dialogs().expectMessage(kReplaceQuestion, ui::Answer::No);
    w->cmdTrans_Click();
    EXPECT_EQ(rows("SELECT chn FROM LSect ORDER BY chn"), (QStringList{"00-000", "00-020", "00-040"}));
    EXPECT_EQ(refills, 0);
}

// ---- the survey drawing -------------------------------------------------------------------------

TEST_F(SurveyWindow, SurveyDrawingReadBackFromItsFileAndARerunGetsXLayers) {
    auto w = open();
    w->show();
    dialogs().expectMessage(kNoFileChosen);
    w->cmdDWG_Click();

    choose(*w, pointFile("site.csv", {"1,0,0,100,C", "2,10,0,100.5,C", "3,20,0,101,c", "4,5,5,,TR1", "5,5,-5,99,EP",
                                      "6,15,-5,99.2,EP", "7,25,5,98,O'Neil"}));
    // "DWG": the frame with the remark's points, found with the remark as a
    // value (an apostrophe is only a character), and the remark codes.
    w->cboRem->setCurrentIndex(w->cboRem->findText("O'Neil"));
    w->cmdShowDwg_Click();
    EXPECT_FALSE(w->fraDWG->isHidden());
    EXPECT_EQ(w->grid[3].rows(), 2);
    EXPECT_EQ(w->grid[3].text(1, cc::Pnt), "7");
    EXPECT_EQ(items(w->lstLayers), (QStringList{"C", "EP", "O'", "TR"}));
    w->lstLayers->item(1)->setCheckState(Qt::Checked);
    w->cboCenter->setEditText(" c ");

    dialogs().expectMessage("Done");
    w->cmdDWG_Click();
    EXPECT_TRUE(w->fraDWG->isHidden());
    EXPECT_FALSE(w->DifLyr);
    // the ticked code's rows kept as candidates, the last point row among them
    EXPECT_EQ(column(w->gridT, pc::SNo), (QStringList{"5", "6", ""}));

    ASSERT_NE(AcadDoc, nullptr);
    const int layersBefore = cad::Document().Layers().Count();
    AcadDoc->SaveAs(folder + "TotStn.dxf");
    EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(folder + "TotStn.dxf"));
    auto read = cad::Document::open(folder + "TotStn.dxf");
    EXPECT_EQ(read->Layers().Count(), layersBefore + 6);
    // seven points with their numbers, remarks and levels, and the centre
    // line through the three "C" points (the remark typed " c " matches them)
    EXPECT_EQ(countEntities(*read), (Counts{{"POINT@Points", 7}, {"TEXT@SNo", 7}, {"TEXT@Rem", 7}, {"TEXT@Elev", 7},
                                           {"POLYLINE@CenLine", 1}}));

    // A second run into the same drawing: new layers with an "X", the
    // first run's switched off, and the boxes keep the new names.
    w->cmdShowDwg_Click();
    dialogs().expectMessage("Done");
    w->cmdDWG_Click();
    EXPECT_EQ(w->txtLayer[0]->text(), "PointsX");
    EXPECT_EQ(w->txtLayer[5]->text(), "CrossLinesX");
    AcadDoc->Save();
    read = cad::Document::open(folder + "TotStn.dxf");
    EXPECT_EQ(read->Layers().Count(), layersBefore + 12);
    for (const char* name : {"Points", "SNo", "Rem", "Elev", "CenLine", "CrossLines"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(read->Layers().find(name)->LayerOn());
        EXPECT_TRUE(read->Layers().find(QString::fromLatin1(name) + 'X')->LayerOn());
    }
    EXPECT_EQ(countEntities(*read)["POINT@PointsX"], 7);

    // Esc closes the frame, not the window.
    w->cmdShowDwg_Click();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &esc);
    EXPECT_TRUE(w->fraDWG->isHidden());
    EXPECT_TRUE(w->isVisible());
}

// ---- numbers read by their leading number -------------------------------------------------------

// The coordinates and level of a point file are read by their leading number:
// a field 12.5m reads 12.5, a field 1 2 reads 12 and a point number P12 reads
// 0. A coordinate or level that is no number (a decimal comma in quotes), or
// one beyond what a road can have, refuses the file naming its lines; the
// points stored before stay.
TEST_F(SurveyWindow, PointFileNumbersReadAsTheirLeadingNumber) {
    auto w = open();
    testsupport::UserKeys keys(w.get());
    dialogs().expectOpenFile(pointFile("units.csv", {"1,12.5m,250.25 m,101.3m,CL", "P12,1 2,20,30,CL"}));
    keys.press(w->btnFlselect, Qt::Key_Space);
    EXPECT_EQ(rows("SELECT Srno, x, y, Z, rm, Xc, Yc FROM Orgn ORDER BY rowid"),
              (QStringList{"1 12.5 250.25 101.3 CL 0 5", "0 12 20 30 CL 0 0"}));
    EXPECT_EQ(w->grid[0].text(1, pc::Noerthing), "12.5");

    dialogs().expectOpenFile(pointFile("far.csv", {"1,0,0,1e308,X", "2,\"1,5\",0,1,X", "3,1e9,0,1,X", "4,1,2,3,X"}));
    dialogs().expectMessage(kBadFormat + "\r\nLines whose coordinates or level are not numbers: 2"
                                         "\r\nLines of far.csv whose coordinates or level lie beyond what a road can "
                                         "have (coordinates within 99999999.999 m either way, levels within 9999.999 m): 1, 3");
    keys.press(w->btnFlselect, Qt::Key_Space);
    EXPECT_EQ(rowsOf("Orgn"), 2);
}

// From the offset list to Create & Transfer, values typed with their unit:
// an offset "2m" on both sides gives L2.00 and R2.00, an interval "4m" places
// the stations every 4 m. An offset without a number reads 0 ("Enter Offset
// value..."), an interval without one reads 0 and is refused.
TEST_F(SurveyWindow, OffsetsAndIntervalTypedWithTheirUnitBuildTheSections) {
    auto w = open();
    testsupport::UserKeys keys(w.get());
    dialogs().expectOpenFile(pointFile("plane.csv", planeSurvey()));
    keys.press(w->btnFlselect, Qt::Key_Space);
    keys.press(w->optCen[0], Qt::Key_Space);
    ASSERT_FALSE(w->cboRem->isHidden());
    w->cboRem->setCurrentIndex(w->cboRem->findText("C"));
    keys.press(w->SSTab1, Qt::Key_Tab, Qt::ControlModifier);   // the "From .CSV file" tab
    keys.press(w->chkZ, Qt::Key_Space);
    ASSERT_FALSE(w->chkZ->isChecked());
    keys.press(w->optOff[0], Qt::Key_Space);   // distance mode, both sides
    for (const char* typed : {"abc", "2,5m"}) {
        keys.press(w->txtp, QKeySequence::SelectAll);
        keys.type(w->txtp, typed);
        dialogs().expectMessage(typed[0] == 'a' ? kEnterOffset
                                                : "\"Offset\": \"2,5m\" is not a number: write decimals with a point "
                                                  "(\".\"), not a comma.");
        keys.press(w->btnAdd, Qt::Key_Space);
    }
    EXPECT_EQ(w->lst7->count(), 0);
    keys.press(w->txtp, QKeySequence::SelectAll);
    keys.type(w->txtp, "2m");
    keys.press(w->btnAdd, Qt::Key_Space);
    EXPECT_EQ(items(w->lst7), (QStringList{"L2.00", "R2.00"}));

    keys.press(w->txtChIn, QKeySequence::SelectAll);
    keys.type(w->txtChIn, "abc");
    dialogs().expectMessage(kBadInterval);
    keys.press(w->cmdCreate, Qt::Key_Space);
    EXPECT_EQ(rowsOf("Mid"), 0);
    keys.press(w->txtChIn, QKeySequence::SelectAll);
    keys.type(w->txtChIn, "4m");
    dialogs().expectMessage(kReplaceQuestion, ui::Answer::Yes).expectMessage("Data is Updated");
    keys.press(w->cmdCreate, Qt::Key_Space);
    EXPECT_EQ(rows("SELECT dSt FROM Mid ORDER BY rowid"), (QStringList{"0", "4", "8", "12", "16"}));
    EXPECT_EQ(rows("SELECT Side, oft FROM CSect WHERE chn = '00-004' ORDER BY Side"),
              (QStringList{"C 0", "L 2", "R 2"}));
}

// ---- the offset list's controls -----------------------------------------------------------------

TEST_F(SurveyWindow, OffsetListControls) {
    auto w = open();
    // one entry on the left, then the count changed: its multiples
    w->optOff[0]->setChecked(true);
    w->optOff_Click(0);
    EXPECT_TRUE(w->txtNp->isHidden());
    w->optSd[2]->setChecked(true);
    w->txtp->setText("2");
    w->btnAdd_Click();
    EXPECT_EQ(items(w->lst7), (QStringList{"L2.00"}));
    EXPECT_EQ(w->txtp->text(), "2");
    w->txtNp->setText("4");
    EXPECT_EQ(items(w->lst7), (QStringList{"L2.00", "L4.00", "L6.00", "L8.00"}));
    // Delete on the selected entry, "<<" on the first, double-click down to one
    w->lst7->setCurrentRow(1);
    int del = ui::key::Delete;
    w->lst7_KeyDown(del, 0);
    EXPECT_EQ(items(w->lst7), (QStringList{"L2.00", "L6.00", "L8.00"}));
    w->lst7->setCurrentRow(0);
    w->cmdDel_Click();
    EXPECT_EQ(items(w->lst7), (QStringList{"L6.00", "L8.00"}));
    w->lst7->setCurrentRow(0);
    w->lst7_DblClick();
    EXPECT_EQ(items(w->lst7), (QStringList{"L8.00"}));
    EXPECT_FALSE(w->txtNp->isHidden());
    w->cmdCL_Click();
    // interval mode on both sides; a zero offset is refused
    w->optOff[1]->setChecked(true);
    w->optSd[0]->setChecked(true);
    w->txtp->setText("1.5");
    w->txtNp->setText("2");
    w->btnAdd_Click();
    EXPECT_EQ(items(w->lst7), (QStringList{"L1.50", "L3.00", "R1.50", "R3.00"}));
    EXPECT_EQ(w->txtp->text(), "");
    dialogs().expectMessage(kEnterOffset);
    w->btnAdd_Click();
    EXPECT_EQ(w->lst7->count(), 4);
}

// Keys as a user presses them: the window has no close button, so Esc closes
// it unless the drawing frame is shown, whose Cancel it then presses.
TEST_F(SurveyWindow, Keys) {
    using Case = testsupport::KeyCase<survey::frmTostn>;
    using testsupport::closes;
    // "2" at an interval of 3 on both sides: six entries.
    const auto csvTab = [](survey::frmTostn& w) { w.SSTab1->setCurrentIndex(survey::frmTostn::TabFromCsv); };
    const auto offsets = [csvTab](survey::frmTostn& w) {
        csvTab(w);
        w.txtp->setText("2");
        w.btnAdd_Click();
        w.lst7->setCurrentRow(0);
    };
    testsupport::runKeyCases<survey::frmTostn>([&] { return open(); }, {
        Case{"Esc in a grid closes", {}, [](survey::frmTostn& w) { return w.MSFG[1]; }, Qt::Key_Escape, {}, closes<survey::frmTostn>()},
        Case{"Esc in the starting chainage closes", {}, [](survey::frmTostn& w) { return w.txtStChn; }, Qt::Key_Escape, {},
             closes<survey::frmTostn>()},
        Case{"Esc with the drawing frame shown is its Cancel", [](survey::frmTostn& w) { w.cmdShowDwg_Click(); },
             [](survey::frmTostn& w) { return w.txtLayer[0]; }, Qt::Key_Escape, {},
             [](survey::frmTostn& w) {
                 EXPECT_TRUE(w.isVisible());
                 EXPECT_FALSE(w.fraDWG->isVisibleTo(&w));
             }},
        Case{"Enter in the offset adds nothing", [csvTab](survey::frmTostn& w) { csvTab(w); w.txtp->setText("2"); },
             [](survey::frmTostn& w) { return w.txtp; }, Qt::Key_Return, {},
             [](survey::frmTostn& w) {
                 EXPECT_TRUE(w.isVisible());
                 EXPECT_EQ(w.lst7->count(), 0);
             }},
        Case{"Delete takes the offset out of the list", offsets, [](survey::frmTostn& w) { return w.lst7; }, Qt::Key_Delete, {},
             [](survey::frmTostn& w) { EXPECT_EQ(w.lst7->count(), 5); }},
        Case{"F9 in a grid writes the two lists",
             [&](survey::frmTostn& w) {
                 w.sst->setCurrentIndex(survey::frmTostn::TabFieldBook);
                 dialogs().expectMessage(folder + "stn.csv file is created");
             },
             [](survey::frmTostn& w) { return w.MSFG[2]; }, Qt::Key_F9, {},
             [&](survey::frmTostn&) { EXPECT_TRUE(QFile::exists(folder + "stn1.csv")); }},
    });
}

} // namespace
} // namespace survey

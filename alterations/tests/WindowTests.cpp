// "Record Alternations" and "Change/Add Records" on a generated project: the
// handlers called as the controls call them, the questions scripted, the
// stored rows read back with plain SQL.
#include "alterations/CarryOut.h"
#include "alterations/LevelShifts.h"
#include "alterations/Prompts.h"
#include "alterations/AlterationWindows.h"
#include "alterations/WindowSupport.h"
#include "alterations/frmChange.h"
#include "alterations/frmQuery.h"
#include "core/MainState.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/QtDialogs.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/KeyCases.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/UserKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using alter::frmChange;
using alter::frmQuery;
using testsupport::underWaitCursor;
namespace ls = fld::LSect;

// Five sections 00-000 .. 00-080; the hooks the wiring would set are recorded.
class AlterWindow : public testsupport::ProjectFixture {
protected:
    // Each generated section has seven readings and a layer row, as the rename checks below count.
    int chainages() const override { return 5; }
    // The hooks are saved so TearDown can put them back. refillChainages only counts its calls, so
    // a test can check that the main window's list was asked to refill.
    void SetUp() override {
        ProjectFixture::SetUp();
        main.folder = folder;
        saved = alter::hooks();
        alter::hooks().refillChainages = [this] { ++refills; };
    }
    // The hooks are restored before the project goes, so no later test sees this test's counter
    // hook.
    void TearDown() override {
        alter::hooks() = saved;
        ProjectFixture::TearDown();
    }
    // Runs Form_Load as showing the window would, so the choosers and boxes are filled before a
    // test touches them.
    std::unique_ptr<frmQuery> query() {
        auto w = std::make_unique<frmQuery>(db(), main);
        w->Form_Load();
        return w;
    }
    std::unique_ptr<frmChange> change() {
        auto w = std::make_unique<frmChange>(db());
        w->Form_Load();
        return w;
    }
    // Sets the texts as if typed into the editable choosers. The handlers read them when a command
    // runs.
    static void setRange(QComboBox* from, QComboBox* to, const QString& f, const QString& t) {
        from->setCurrentText(f);
        to->setCurrentText(t);
    }
    // Reads the stored chainage texts in text order, so a rename shows as the list it leaves.
    QStringList chainageTexts(const char* table) {
        QStringList out;
        db::Recordset rs = db().OpenQuery(QStringLiteral("SELECT chn FROM %1 ORDER BY chn").arg(table));
        for (; !rs.Eof(); rs.MoveNext()) out << rs["chn"].Value().toString();
        return out;
    }

    SimpleMainState main;
    alter::Hooks saved;
    int refills = 0;
};

TEST_F(AlterWindow, LoadsTheRangeAndOpensOnlyOutsideEditMode) {
    auto w = query();
    EXPECT_EQ(w->cboFrChn->currentText(), "00-000");
    EXPECT_EQ(w->cboToChn->currentText(), "00-080");
    EXPECT_EQ(w->cboFrChn->count(), 5);
    // Nothing set in the wiring: the buttons to other modules' windows wait.
    EXPECT_FALSE(w->cmdLayer->isEnabled());
    EXPECT_FALSE(w->cmdRec->isEnabled());

    // While a section is being edited, both windows refuse to open with the same message and
    // return false.
    main.editing = true;
    dialogs().expectMessage("Current C/S is not saved, 1st save it");
    EXPECT_FALSE(alter::openQuery(nullptr, db(), main));
    dialogs().expectMessage("Current C/S is not saved, 1st save it");
    EXPECT_FALSE(alter::openChange(nullptr, db(), main));
    main.editing = false;
    // Outside edit mode the window is shown modally, and openQuery reports that it opened.
    dialogs().expectModal("Record Alternations");
    EXPECT_TRUE(alter::openQuery(nullptr, db(), main));
}

// The hooks are set before the window is built, since the test expects its buttons enabled at
// once.
TEST_F(AlterWindow, LayerAndRecordsOpenWhatTheWiringSet) {
    int layers = 0, records = 0;
    alter::hooks().openLayersForAll = [&](QWidget*) { ++layers; };
    alter::hooks().openRecords = [&](QWidget*) { ++records; };
    auto w = query();
    ASSERT_TRUE(w->cmdLayer->isEnabled() && w->cmdRec->isEnabled());
    w->cmdLayer->click();
    w->cmdRec->click();
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(records, 1);
}

// Apply writes the ticked parameters into the unlocked sections of the range,
// also a box hidden after it was ticked; a locked section keeps everything.
TEST_F(AlterWindow, ApplyWritesTheTickedParametersOfTheRange) {
    // 00-040 is locked. 00-020 gets a Null mark and TKper 0, so Apply's flag writes show there.
    exec("UPDATE LSect SET Lok = 1 WHERE chn = '00-040'");
    exec("UPDATE LSect SET SElev = NULL, TKper = 0 WHERE chn = '00-020'");
    auto w = query();
    w->chk[2]->setChecked(true);
    w->txt[2]->setText(QStringLiteral("3.75"));
    // Ticking the right width copies the left text into it.
    w->chk[3]->setChecked(true);                       // takes the left text
    EXPECT_EQ(w->txt[3]->text(), "3.75");
    w->chkCam->setChecked(true);
    w->optCam[1]->setChecked(true);                    // "Hight": the height boxes show
    ASSERT_FALSE(w->chk[16]->isHidden());
    w->chk[16]->setChecked(true);
    w->txt[16]->setText(QStringLiteral("0.125"));
    // Hiding the height boxes leaves chk[16] ticked, so 0.125 is still written.
    w->optCam[0]->setChecked(true);                    // "% ge" hides them, ticked
    EXPECT_TRUE(w->chk[16]->isHidden());
    // The range holds the locked 00-040 and leaves 00-000 and 00-080 outside.
    setRange(w->cboFrChn, w->cboToChn, "00-020", "00-060");
    dialogs().expectMessage("00-020 to 00-060 above Changes is now Apply sucessffully");
    w->cmdOK_Click();
    for (const char* c : {"00-020", "00-060"}) {
        EXPECT_DOUBLE_EQ(lsect(c, ls::LRW).toDouble(), 3.75) << c;
        EXPECT_DOUBLE_EQ(lsect(c, ls::RRW).toDouble(), 3.75) << c;
        EXPECT_DOUBLE_EQ(lsect(c, ls::LCamH).toDouble(), 0.125) << c;
        EXPECT_EQ(lsect(c, ls::TKper).toInt(), 1) << c;
        EXPECT_EQ(lsect(c, ls::Rem1).toString(), " ") << c;
    }
    // The Null mark becomes "N", as applyParameters does.
    EXPECT_EQ(lsect("00-020", ls::SElev).toString(), "N");
    EXPECT_DOUBLE_EQ(lsect("00-040", ls::LRW).toDouble(), 6);   // locked
    EXPECT_DOUBLE_EQ(lsect("00-000", ls::LRW).toDouble(), 6);   // outside
}

TEST_F(AlterWindow, WidthButtonsAndTheValueKeyFilter) {
    auto w = query();
    // A total width of 7 is split into two halves of 3.5, and both width boxes get ticked.
    dialogs().expectInput("Enter Total Formation Width: ", QStringLiteral("7"));
    w->cmdTW_Click();
    EXPECT_TRUE(w->chk[2]->isChecked() && w->chk[3]->isChecked());
    EXPECT_EQ(w->txt[2]->text(), "3.5");
    EXPECT_EQ(w->txt[3]->text(), "3.5");
    // A cancelled width question leaves the boxes as typed.
    dialogs().expectInput("Enter Total Formation Width: ", std::nullopt);
    w->txt[2]->setText(QStringLiteral("1"));
    w->cmdTW_Click();
    EXPECT_EQ(w->txt[2]->text(), "1");

    // Typed into a value box: "2", ".", "." and "5" give 2.5; "-" is dropped.
    w->chk[6]->setChecked(true);
    QLineEdit* t = w->txt[6];
    t->clear();
    // Each character is sent as a real key event, so the window's key filter decides what stays.
    for (QChar ch : QStringLiteral("2..5-")) {
        const ui::QtKeyStroke k = ui::qtKeyStrokeFor(ch);
        QKeyEvent e(QEvent::KeyPress, k.key, k.modifiers, QString(ch));
        QCoreApplication::sendEvent(t, &e);
    }
    EXPECT_EQ(t->text(), "2.5");
    // Editing keys are not typing: Backspace and Delete still work.
    t->setCursorPosition(1);
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Delete ? QStringLiteral("\x7f") : QStringLiteral("\b"));
        QCoreApplication::sendEvent(t, &e);
    }
    EXPECT_EQ(t->text(), "5");
}

// The shift renames from the far end, refills the main window's list and both
// choosers; a collision is refused before anything changes.
TEST_F(AlterWindow, ChainageShiftRenamesAndRefillsTheLists) {
    auto w = query();
    // Shifting 00-020 and 00-040 by 10 m gives 00-030 and 00-050. Neither meets an existing
    // chainage.
    setRange(w->cboFrChn, w->cboToChn, "00-020", "00-040");
    dialogs().expectInput("Enter +/- Value in Meters to change then chainages...", QStringLiteral("10"));
    dialogs().expectMessage("Chainage Changes Successfully");
    w->cmdChn_Click();
    EXPECT_EQ(chainageTexts("LSect"), QStringList({"00-000", "00-030", "00-050", "00-060", "00-080"}));
    // The readings and the layer row go with the renamed section.
    EXPECT_EQ(count("CSect", "00-030"), 7);
    EXPECT_EQ(count("NLay", "00-050"), 1);
    // One refill of the main list. The choosers are refilled too, keeping To at the last chainage.
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(w->cboFrChn->itemText(1), "00-030");
    EXPECT_EQ(w->cboToChn->currentText(), "00-080");

    // Take All hides the choosers, and the shift then covers every section.
    w->chkAll->setChecked(true);
    EXPECT_TRUE(w->cboFrChn->isHidden());
    // Minus 30 would move 00-030 onto 00-000. The first collision is named and nothing is renamed.
    dialogs().expectInput("change then chainages", QStringLiteral("-30"));
    dialogs().expectMessage("Chainage 00-030 would become 00-000, which is there already; nothing is changed.");
    w->cmdChn_Click();
    EXPECT_EQ(chainageTexts("LSect"), QStringList({"00-000", "00-030", "00-050", "00-060", "00-080"}));
    // Cancel stores nothing and does not ask for a refill, so refills stays 1.
    dialogs().expectInput("change then chainages", std::nullopt);   // Cancel: nothing, no message
    w->cmdChn_Click();
    EXPECT_EQ(refills, 1);
}

TEST_F(AlterWindow, LevelCommandsAskAndCancelChangesNothing) {
    auto w = query();
    setRange(w->cboFrChn, w->cboToChn, "00-020", "00-020");
    const QStringList before = readingsOf("00-020");
    // A cancelled X, a No to the question and a zero shift all leave the readings untouched.
    dialogs().expectInput("Enter value to add in GRL and take as FRL (?)", std::nullopt);
    w->cmdGRLFRL_Click();
    dialogs().expectMessage(alter::prompt::kGroundFromFormation, ui::Answer::No);
    w->cmdFRLGRL_Click();
    dialogs().expectInput("change the FRL's", QStringLiteral("0"));
    w->cmdFRL_Click();
    EXPECT_EQ(readingsOf("00-020"), before);

    // The section row's own ground level, kept for the checks below; 00-000 lies outside the
    // range.
    const double grl = lsect("00-020", ls::Grl).toDouble();
    const QVariant outside = lsect("00-000", ls::Grl);
    dialogs().expectInput("Enter +/- Value in Meters to change All GRL's...", QStringLiteral("-0.5"));
    dialogs().expectMessage("GRL Changes Successfully");
    w->cmdGRL_Click();
    EXPECT_NEAR(lsect("00-020", ls::Grl).toDouble(), grl - 0.5, 1e-9);
    dialogs().expectInput("Enter value to add in GRL and take as FRL (?)", QStringLiteral("0.25"));
    dialogs().expectMessage("GRL now transfer to FRL Successfully");
    w->cmdGRLFRL_Click();
    // FRL is the lowered ground level plus 0.25, so the old ground level minus 0.25.
    EXPECT_NEAR(lsect("00-020", ls::FRL).toDouble(), grl - 0.25, 1e-9);
    // LfA is left at 0 after the transfer.
    EXPECT_EQ(lsect("00-020", ls::LfA).toDouble(), 0);
    EXPECT_EQ(lsect("00-000", ls::Grl), outside);
}

// The distances of the shifts are read by their leading number: "0.5m" shifts
// the chainages by 0.5, "-0.5 m" lowers the ground levels by 0.5 and "0.25m"
// is the X of "FRL = GRL + X?". A shift without a number stops without a
// word; a decimal comma is refused naming the command.
TEST_F(AlterWindow, DistancesTypedWithTheirUnitAreReadAsTheirNumber) {
    auto w = query();
    // Presses keys on the window's widgets as a user would, so the handlers run through the
    // buttons.
    testsupport::UserKeys keys(w.get());
    setRange(w->cboFrChn, w->cboToChn, "00-040", "00-080");
    const QStringList readings = readingsOf("00-020");
    const double grl = lsect("00-020", ls::Grl).toDouble();

    // 0.5 m moves 00-040 to 00-080 by half a metre, e.g. 00-040 becomes 00-040.5.
    dialogs().expectInput("change then chainages", QStringLiteral("0.5m"));
    dialogs().expectMessage("Chainage Changes Successfully");
    keys.press(w->cmdChn, Qt::Key_Space);
    EXPECT_EQ(chainageTexts("LSect"), QStringList({"00-000", "00-020", "00-040.5", "00-060.5", "00-080.5"}));

    setRange(w->cboFrChn, w->cboToChn, "00-020", "00-020");
    dialogs().expectInput("change All GRL's", QStringLiteral("-0.5 m"));
    dialogs().expectMessage("GRL Changes Successfully");
    keys.press(w->cmdGRL, Qt::Key_Space);
    EXPECT_NEAR(lsect("00-020", ls::Grl).toDouble(), grl - 0.5, 1e-9);
    // The formation shift is overwritten by the transfer just after, so only the transfer's result
    // is checked.
    dialogs().expectInput("change the FRL's", QStringLiteral("0.25 m"));
    dialogs().expectMessage("Formation Levels Changes Successfully");
    keys.press(w->cmdFRL, Qt::Key_Space);
    dialogs().expectInput("Enter value to add in GRL and take as FRL (?)", QStringLiteral("0.25m"));
    dialogs().expectMessage("GRL now transfer to FRL Successfully");
    keys.press(w->cmdGRLFRL, Qt::Key_Space);
    EXPECT_NEAR(lsect("00-020", ls::FRL).toDouble(), grl - 0.25, 1e-9);

    // Without a number: the shifts stop silently; X would set every formation level, so it is refused.
    const QStringList shifted = readingsOf("00-020");
    // The messages shown so far are counted, so the silent stops below must add none.
    const int shown = dialogs().messages().size();
    for (QPushButton* button : {w->cmdChn, w->cmdGRL, w->cmdFRL}) {
        // "m0.5" has no leading number, just like "abc" and the empty answer.
        for (const char* answer : {"abc", "", "m0.5"}) {
            dialogs().expectInput("Enter", QString::fromLatin1(answer));
            keys.press(button, Qt::Key_Space);
        }
    }
    EXPECT_EQ(dialogs().messages().size(), shown);
    dialogs().expectInput("Enter value to add in GRL and take as FRL (?)", QStringLiteral("abc"));
    dialogs().expectMessage("\"FRL = GRL + X?\": \"abc\" is not a number.");
    keys.press(w->cmdGRLFRL, Qt::Key_Space);
    // Each command names its own box label in the comma message.
    const struct {
        QPushButton* button;
        const char* box;
    } commas[] = {{w->cmdChn, "+/- Chainages"}, {w->cmdGRL, "+/-  All GRL's"}, {w->cmdFRL, "+/-  FRL's"},
                  {w->cmdGRLFRL, "FRL = GRL + X?"}};
    for (const auto& c : commas) {
        dialogs().expectInput("Enter", QStringLiteral("0,5"));
        dialogs().expectMessage(QStringLiteral("\"%1\": \"0,5\" is not a number: write decimals with a point (\".\"), "
                                               "not a comma.")
                                    .arg(c.box));
        keys.press(c.button, Qt::Key_Space);
    }
    EXPECT_EQ(readingsOf("00-020"), shifted);
    EXPECT_EQ(chainageTexts("LSect"), QStringList({"00-000", "00-020", "00-040.5", "00-060.5", "00-080.5"}));
    // The unit cases earlier did change the readings, so the equality just above proves the
    // refusals changed nothing.
    EXPECT_NE(readings, shifted);
}

// A typed value that lies outside what a level or a chainage can be, or an X
// that is no number, is refused naming the command's box before anything
// changes.
TEST_F(AlterWindow, TypedValuesOutOfRangeAreRefusedNamingTheBox) {
    auto w = query();
    w->chkAll->setChecked(true);
    const QStringList chainages = chainageTexts("LSect");
    const QStringList readings = readingsOf("00-020");
    // 400 nines: the message shortens the typed text with "..." instead of quoting it whole.
    const QString nines(400, u'9');
    const struct {
        QPushButton* button;
        QString answer;
        QString message;
    } cases[] = {
        {w->cmdGRL, "1e308", "\"+/-  All GRL's\": \"1e308\" is out of range (-9999.999 to 9999.999)."},
        {w->cmdGRL, "1e999", "\"+/-  All GRL's\": \"1e999\" is out of range (-9999.999 to 9999.999)."},
        {w->cmdGRLFRL, "abc", "\"FRL = GRL + X?\": \"abc\" is not a number."},
        {w->cmdGRL, "9990", "\"+/-  All GRL's\": \"9990\" is out of range (-9999.999 to 9999.999) for the level "},
        {w->cmdFRL, nines, "\"+/-  FRL's\": \"9999999999999999999999999999999999999...\" is out of range"},
        {w->cmdGRLFRL, QString::fromUtf8("\u0663\u0665"), "\"FRL = GRL + X?\": \"\u0663\u0665\" is not a number."},
        {w->cmdGRLFRL, "1e308", "\"FRL = GRL + X?\": \"1e308\" is out of range (-9999.999 to 9999.999)."},
        {w->cmdChn, "99999999999",
         "\"+/- Chainages\": \"99999999999\" is out of range (-9999999.999 to 9999999.999)."},
        {w->cmdChn, "1e999", "\"+/- Chainages\": \"1e999\" is out of range (-9999999.999 to 9999999.999)."},
        {w->cmdChn, "9999990", "\"+/- Chainages\": \"9999990\" is out of range (-9999999.999 to 9999999.999) for the "
                               "chainage 00-020, nothing is changed."},
    };
    // Each answer is refused before anything is stored, so the checks after the loop cover all of
    // them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        dialogs().expectInput("Enter", c.answer);
        dialogs().expectMessage(c.message);
        c.button->click();
    }
    EXPECT_EQ(chainageTexts("LSect"), chainages);
    EXPECT_EQ(readingsOf("00-020"), readings);
}

// Every range command reads the whole project and stores its plan: while it
// works the wait cursor is on and the bar moves; before its message shows,
// and after it, both are gone, also when the store fails.
TEST_F(AlterWindow, RangeCommandsShowTheyWorkUntilTheirMessage) {
    auto w = query();
    w->chkAll->setChecked(true);
    // moves counts every change of the bar. movesShown counts only those seen with the wait cursor
    // on and the bar visible.
    int moves = 0, movesShown = 0;
    QObject::connect(w->pbr1, &QProgressBar::valueChanged, w.get(), [&] {
        ++moves;
        if (underWaitCursor() && !w->pbr1->isHidden()) ++movesShown;
    });
    w->chk[2]->setChecked(true);
    w->txt[2]->setText(QStringLiteral("3.75"));
    const struct {
        QPushButton* button;
        std::function<void()> ask;   // the questions and the end message
    } cases[] = {
        {w->cmdOK, [&] { dialogs().expectMessage("above Changes is now Apply sucessffully"); }},
        {w->cmdChn, [&] {
             dialogs().expectInput("change then chainages", QStringLiteral("10"));
             dialogs().expectMessage("Chainage Changes Successfully");
         }},
        {w->cmdGRL, [&] {
             dialogs().expectInput("change All GRL's", QStringLiteral("0.5"));
             dialogs().expectMessage("GRL Changes Successfully");
         }},
        {w->cmdFRL, [&] {
             dialogs().expectInput("change the FRL's", QStringLiteral("0.5"));
             dialogs().expectMessage("Formation Levels Changes Successfully");
         }},
        {w->cmdGRLFRL, [&] {
             dialogs().expectInput("take as FRL", QStringLiteral("0.25"));
             dialogs().expectMessage("GRL now transfer to FRL Successfully");
         }},
        {w->cmdFRLGRL, [&] {
             dialogs().expectMessage(alter::prompt::kGroundFromFormation, ui::Answer::Yes);
             dialogs().expectMessage("FRL now transfer to GRL Successfully");
         }},
    };
    testsupport::UserKeys keys(w.get());
    // After each press every bar move happened under the wait cursor with the bar shown. The
    // cursor and bar are gone afterwards, and no logged message was shown under the wait cursor.
    const auto pressed = [&](QPushButton* button) {
        SCOPED_TRACE(button->objectName().toStdString());
        moves = movesShown = 0;
        dialogs().clearLog();
        keys.press(button, Qt::Key_Space);
        EXPECT_GT(moves, 0);
        EXPECT_EQ(movesShown, moves);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(w->pbr1->isHidden());
        ASSERT_FALSE(dialogs().log().empty());
        for (const auto& shown : dialogs().log()) EXPECT_FALSE(shown.waitCursor) << shown.text.toStdString();
    };
    for (const auto& c : cases) {
        c.ask();
        pressed(c.button);
    }
    // A store that fails half way: the readings are stored, the section rows refused.
    exec("CREATE TRIGGER refused BEFORE UPDATE ON LSect BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    // 00-030 exists after the earlier take-all shift of 10 m moved 00-020.
    const QStringList readings = readingsOf("00-030");
    dialogs().expectInput("change All GRL's", QStringLiteral("0.5"));
    dialogs().expectMessage("were not successful");   // the database refused the update
    pressed(w->cmdGRL);
    EXPECT_EQ(readingsOf("00-030"), readings);   // nothing of the plan stays
}

namespace {

// The program's own dialog service for one test: real boxes, answered by keys.
struct RealBoxes {
    // Puts the program's real dialog service in and keeps the scripted one, which the destructor
    // puts back.
    std::unique_ptr<ui::DialogService> scripted = ui::setDialogs(std::make_unique<ui::QtDialogs>());
    ~RealBoxes() { ui::setDialogs(std::move(scripted)); }
};

} // namespace

// "+/-  All GRL's" with the program's own boxes, pressed by key as a user
// does: once "0.5" is typed and Enter pressed, the input box is gone and the
// area it uncovered is drawn before the bar first moves (not when the work
// is over), the wait cursor is on at every move, and "GRL Changes
// Successfully" shows without it and without the bar.
TEST_F(AlterWindow, GroundShiftLeavesNoBoxOnTheScreenAndWaitsUntilItsMessage) {
    auto w = query();
    testsupport::UserKeys keys(w.get());
    keys.press(w->chkAll, Qt::Key_Space);
    const double grl = lsect("00-040", ls::Grl).toDouble();
    const RealBoxes real;
    // Watches the window for the area a closed box uncovers. The test checks its sent and handled
    // members.
    testsupport::Uncovered uncovered(w.get());

    QPointer<QInputDialog> box;
    QString prompt, message;
    bool waitAtMessage = true, barAtMessage = true, answering = false;
    QTimer user;   // the user at the keyboard: answers each box as it comes up
    // answering keeps a timeout that arrives while a box is still being answered from starting a
    // second answer.
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (answering || !shown) return;
        answering = true;
        // Only the first input box is answered. The QPointer turns null once that box is
        // destroyed, so !box later means it is gone.
        if (auto* input = qobject_cast<QInputDialog*>(shown); input && !box) {
            box = input;
            prompt = input->labelText();
            uncovered.watch(input);
            QLineEdit* edit = input->findChild<QLineEdit*>();
            testsupport::UserKeys answer(input);
            answer.type(edit, QStringLiteral("0.5"));
            answer.press(edit, Qt::Key_Return);
        } else if (auto* end = qobject_cast<QMessageBox*>(shown)) {
            message = end->text();
            waitAtMessage = underWaitCursor();
            barAtMessage = !w->pbr1->isHidden();
            testsupport::UserKeys(end).press(end->defaultButton(), Qt::Key_Return);
        }
        answering = false;
    });
    user.start(10);

    int moves = 0, movesWaiting = 0, movesBoxGone = 0;
    QObject::connect(w->pbr1, &QProgressBar::valueChanged, w.get(), [&] {
        ++moves;
        if (underWaitCursor()) ++movesWaiting;
        // A move counts only once the input box is destroyed and its uncovered area has been
        // handled.
        if (!box && uncovered.handled) ++movesBoxGone;
    });
    // The press runs the whole command. The timer answers each box during its modal loop.
    keys.press(w->cmdGRL, Qt::Key_Space);
    user.stop();

    EXPECT_EQ(prompt, "Enter +/- Value in Meters to change All GRL's...");
    EXPECT_TRUE(uncovered.sent);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(movesWaiting, moves);
    EXPECT_EQ(movesBoxGone, moves);
    EXPECT_EQ(message, "GRL Changes Successfully");
    EXPECT_FALSE(waitAtMessage);
    EXPECT_FALSE(barAtMessage);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_NEAR(lsect("00-040", ls::Grl).toDouble(), grl + 0.5, 1e-6);
}

// A command's sections are read, worked out and stored under one wait
// cursor; what it ends with (its message, or the refusal with nothing
// stored) shows once the cursor and the bar are gone.
TEST_F(AlterWindow, ACommandIsWorkedOutUnderTheWaitCursorAndEndsWithoutIt) {
    auto w = query();
    testsupport::activate(w.get());
    const double grl = lsect("00-020", ls::Grl).toDouble();
    const struct {
        const char* distance;
        const char* message;
        double grl;   // the section's ground level after it
    } cases[] = {
        {"0.5", "GRL Changes Successfully", grl + 0.5},
        {"9990", "\"+/-  All GRL's\": \"9990\" is out of range (-9999.999 to 9999.999) for the level", grl + 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        bool waiting = false;
        // The command gets the sections read for it and records whether the wait cursor was on
        // while it worked. {{}, {}, true} is a take-all range.
        const alter::Command shift = [&](const std::vector<alter::Section>& sections) {
            waiting = underWaitCursor();
            return alter::shiftGroundLevels(sections, {{}, {}, true}, QString::fromLatin1(c.distance));
        };
        dialogs().clearLog();
        dialogs().expectMessage(c.message);
        alter::runCommand(w.get(), db(), true, shift, w->pbr1);
        EXPECT_TRUE(waiting);
        ASSERT_EQ(dialogs().log().size(), 1u);
        EXPECT_FALSE(dialogs().log().front().waitCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(w->pbr1->isHidden());
        EXPECT_NEAR(lsect("00-020", ls::Grl).toDouble(), c.grl, 1e-6);
    }
}

// "Change" opens the other window; chainage texts it rewrites reach the choosers.
TEST_F(AlterWindow, ChangeButtonRefillsTheChoosersAfterwards) {
    auto w = query();
    // The modal Change window is driven in place: three kilometre digits, then reformat. The
    // returned 0 is its result.
    dialogs().expectModal("Change/Add Records", [](QWidget& window) {
        auto& c = static_cast<frmChange&>(window);
        c.cboKmDgt->setCurrentText(QStringLiteral("3"));
        c.cmdChange_Click();
        return 0;
    });
    dialogs().expectMessage("Completed");
    w->cmdChange_Click();
    // The choosers show the three-digit texts, and the main list is refilled once.
    EXPECT_EQ(w->cboFrChn->currentText(), "000-000");
    EXPECT_EQ(w->cboToChn->currentText(), "000-080");
    EXPECT_EQ(refills, 1);
}

// ---- the typed range ------------------------------------------------------------------------------

// Sixty sections 00-000 .. 01-180: more than a kilometre in a project of two
// kilometre digits, where "1-000" sorts after "09-980" as a text.
class AlterLongRoad : public AlterWindow {
protected:
    // Sixty sections 20 m apart, each with three readings.
    int chainages() const override { return 60; }
    int readings() const override { return 3; }
    // Counts the section rows whose FSlp equals the slope, to see how many a command wrote.
    long long slopesOf(double slope) {
        db::Recordset rs = db().OpenQuery(QStringLiteral("SELECT COUNT(*) AS n FROM LSect WHERE FSlp = %1").arg(slope));
        return rs["n"].Value().toLongLong();
    }
};

// Each end typed is read as a chainage in the project's form: To "1-000" is
// 01-000, so Apply changes the 51 sections up to 1,000 m and shows the range so.
// An end that is no chainage is refused naming its box, before any question,
// and nothing changes.
TEST_F(AlterLongRoad, ATypedRangeIsReadAsChainagesOrRefusedNamingItsBox) {
    auto w = query();
    testsupport::UserKeys keys(w.get());
    w->chk[0]->setChecked(true);   // Left: Slope in Filling
    w->cboFill[0]->setCurrentText(QStringLiteral("2.5"));
    keys.retype(w->cboFrChn, QStringLiteral("00-000"));
    // "1-000" is read as 01-000. From 0 to 1000 m in 20 m steps gives the 51 sections checked
    // below.
    keys.retype(w->cboToChn, QStringLiteral("1-000"));
    dialogs().expectMessage("00-000 to 01-000 above Changes is now Apply sucessffully");
    // Alt+A from the To box runs Apply.
    keys.press(w->cboToChn, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(slopesOf(2.5), 51);
    EXPECT_DOUBLE_EQ(lsect("01-000", ls::FSlp).toDouble(), 2.5);
    EXPECT_NE(lsect("01-020", ls::FSlp).toDouble(), 2.5);
    // The To box is rewritten in the project's form.
    EXPECT_EQ(w->cboToChn->currentText(), "01-000");

    // Run again over the same range: nothing more changes.
    dialogs().expectMessage("00-000 to 01-000 above Changes is now Apply sucessffully");
    keys.press(w->cboToChn, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(slopesOf(2.5), 51);

    // A new slope of 3.0, so any section written by a refused command would show.
    w->cboFill[0]->setCurrentText(QStringLiteral("3.0"));
    const struct {
        const char* from;
        const char* to;
        QPushButton* button;
        const char* message;
    } refused[] = {
        {"0-40", "40", w->cmdOK, "To Chainage: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
        {"abc", "01-000", w->cmdOK, "From Chainage: \"abc\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
        {"00-000", "99999-000", w->cmdOK, "To Chainage: \"99999-000\" is out of range (0.000 to 9999999.999)."},
        {"40", "01-000", w->cmdGRL, "From Chainage: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
        {"40", "01-000", w->cmdChn, "From Chainage: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
    };
    const QStringList readings = readingsOf("00-020");
    // Each refusal names the box that is wrong. Commands that would ask a question give no input
    // box first, since none is scripted.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        keys.retype(w->cboFrChn, QString::fromLatin1(c.from));
        keys.retype(w->cboToChn, QString::fromLatin1(c.to));
        dialogs().expectMessage(c.message);
        keys.press(c.button, Qt::Key_Space);
        EXPECT_EQ(slopesOf(3.0), 0);
        EXPECT_EQ(slopesOf(2.5), 51);
        EXPECT_EQ(readingsOf("00-020"), readings);
        // A refused end stays as typed instead of being rewritten.
        EXPECT_EQ(w->cboToChn->currentText(), QString::fromLatin1(c.to));   // left as typed
    }
}

// "Change/Add Records" reads its range by the same rule.
TEST_F(AlterLongRoad, ChangeAddRecordsReadsTheTypedRangeAlike) {
    auto c = change();
    testsupport::UserKeys keys(c.get());
    // "0-980" and "1-0" are read as 00-980 and 01-000, so only those two get the left distance.
    keys.retype(c->cboFrChn, QStringLiteral("0-980"));
    keys.retype(c->cboToChn, QStringLiteral("1-0"));
    c->txtDGNp[0]->setText(QStringLiteral("1.5"));
    dialogs().expectMessage("Completed");
    keys.press(c->cmdOk3, Qt::Key_Space);
    db::Recordset rs = db().OpenQuery(QStringLiteral("SELECT chn FROM LSect WHERE LGDst = 1.5 ORDER BY chn"));
    QStringList changed;
    for (; !rs.Eof(); rs.MoveNext()) changed << rs["chn"].Value().toString();
    EXPECT_EQ(changed, QStringList({"00-980", "01-000"}));

    // A point instead of a dash is no chainage, so the distance of 2.5 is written nowhere.
    keys.retype(c->cboToChn, QStringLiteral("1.000"));
    c->txtDGNp[0]->setText(QStringLiteral("2.5"));
    dialogs().expectMessage("To Chainage: \"1.000\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    keys.press(c->cmdOk3, Qt::Key_Space);
    db::Recordset none = db().OpenQuery(QStringLiteral("SELECT COUNT(*) AS n FROM LSect WHERE LGDst = 2.5"));
    EXPECT_EQ(none["n"].Value().toLongLong(), 0);
}

// ---- Change/Add Records --------------------------------------------------------------------------

TEST_F(AlterWindow, DeletionAsksFirstAndHonoursTakeAll) {
    // The centre and four readings give 5 rows in CSect.
    addSection("00-100", 100, 101, {"L 2 99", "L 7 98", "R 5 99", "R 5.5 98"});
    auto c = change();
    setRange(c->cboFrChn, c->cboToChn, "00-100", "00-100");
    // Deletion beyond one offset of 5 removes L7 and R5.5 and keeps R5.
    c->optDel[2]->setChecked(true);
    c->txtOft->setText(QStringLiteral("5"));
    // Answering No stores nothing.
    dialogs().expectMessage(alter::prompt::kDeleteOffsets, ui::Answer::No, alter::prompt::kDeleteOffsetsTitle);
    c->cmdDelOft_Click();
    EXPECT_EQ(count("CSect", "00-100"), 5);
    dialogs().expectMessage(alter::prompt::kDeleteOffsets, ui::Answer::Yes);
    dialogs().expectMessage("Deletion Completed");
    c->cmdDelOft_Click();
    EXPECT_EQ(readingsOf("00-100"), QStringList({"C 0 100", "L 2 99", "R 5 99"}));

    // "Take All Chainages" means every chainage, whatever the hidden boxes hold.
    c->chkAll->setChecked(true);
    // The question names all chainages, and Yes sets every formation level in CSect to 0.
    dialogs().expectMessage("Formation Levels of every reading of all chainages will be set to 0", ui::Answer::Yes);
    dialogs().expectMessage("Frl Clear Completed");
    c->cmdFRL_Click();
    db::Recordset rs = db().OpenQuery(QStringLiteral("SELECT COUNT(*) AS n FROM CSect WHERE FRL <> 0"));
    EXPECT_EQ(rs["n"].Value().toLongLong(), 0);
}

TEST_F(AlterWindow, InsertionAndBermsOverTheRange) {
    // 00-020 is locked inside the range.
    exec("UPDATE LSect SET Lok = 1 WHERE chn = '00-020'");
    auto c = change();
    setRange(c->cboFrChn, c->cboToChn, "00-000", "00-020");
    c->optI[1]->setChecked(true);
    c->txtInsert->setText(QStringLiteral("1.25"));
    c->chkGRL->setChecked(true);
    EXPECT_FALSE(c->txtIGrl->isHidden());
    c->txtIGrl->setText(QStringLiteral("99.5"));
    dialogs().expectMessage("Completed, but AutoCAL all sections to get GRL FRL");
    c->cmdInsert_Click();
    // The new reading carries the ground level typed in the shown box.
    EXPECT_TRUE(readingsOf("00-000").contains("L 1.25 99.5"));
    // The locked section keeps its seven readings.
    EXPECT_EQ(count("CSect", "00-020"), 7);   // locked
    // An empty distance is refused with the same message as zero.
    c->txtInsert->clear();
    dialogs().expectMessage("Offset is not valid or Zero");
    c->cmdInsert_Click();

    // The left berm distance is 1.5 and the right is empty, so the right is written as 0 over the
    // same range. The locked section is skipped.
    c->txtDGNp[0]->setText(QStringLiteral("1.5"));
    dialogs().expectMessage("Completed");
    c->cmdOk3_Click();
    EXPECT_DOUBLE_EQ(lsect("00-000", ls::LGDst).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(lsect("00-000", ls::RGDst).toDouble(), 0);
    EXPECT_NE(lsect("00-020", ls::LGDst).toDouble(), 1.5);
}

TEST_F(AlterWindow, SideSwapTwiceGivesTheSectionsBack) {
    // L2 and R2 share an offset, while L6 has no partner.
    addSection("00-100", 100, 101, {"L 2 99", "R 2 98", "L 6 97"});
    exec("UPDATE LSect SET Lg = 1, Rg = 0, SElev = 'L', LRW = 4, RRW = 6 WHERE chn = '00-100'");
    auto c = change();
    setRange(c->cboFrChn, c->cboToChn, "00-100", "00-100");
    dialogs().expectMessage("Completed");
    c->cmdSide_Click();
    // L2 and R2 trade levels, and L6 moves to R6.
    EXPECT_EQ(readingsOf("00-100"), QStringList({"C 0 100", "L 2 98", "R 2 99", "R 6 97"}));
    EXPECT_EQ(lsect("00-100", ls::SElev).toString(), "R");
    EXPECT_DOUBLE_EQ(lsect("00-100", ls::LRW).toDouble(), 6);
    EXPECT_FALSE(lsect("00-100", ls::Lg).toBool());
    dialogs().expectMessage("Completed");
    c->cmdSide_Click();
    EXPECT_EQ(readingsOf("00-100"), QStringList({"C 0 100", "L 2 99", "L 6 97", "R 2 98"}));
    EXPECT_EQ(lsect("00-100", ls::SElev).toString(), "L");
    EXPECT_TRUE(lsect("00-100", ls::Lg).toBool());
}

// A seeded source: each changed level lies from Min up to Max in least-count steps.
TEST_F(AlterWindow, RandomChangeStaysWithinItsBounds) {
    class Fixed : public alter::RandomSource {
    public:
        // Starting from 0 it returns 0.3, 0.6, 0.9 and then 0, over and over.
        float next() override { return u = u >= 0.9f ? 0.0f : u + 0.3f; }
        float u = 0;
    };
    auto c = change();
    // Every random command builds its source from this factory, so the levels come out the same
    // each run.
    c->randomSource = [] { return std::make_unique<Fixed>(); };
    c->optGRL[0]->setChecked(true);
    c->txtMn->setText(QStringLiteral("0.05"));
    // Min above Max is refused before anything changes.
    c->txtMx->setText(QStringLiteral("-0.05"));
    dialogs().expectMessage("Please check min max change value (type -ve for min)");
    c->cmdRndCh_Click();

    const QStringList before = readingsOf("00-040"), neighbour = readingsOf("00-020");
    c->txtMn->setText(QStringLiteral("-0.05"));
    c->txtMx->setText(QStringLiteral("0.05"));
    c->cboLC->setCurrentText(QStringLiteral("0.01"));
    setRange(c->cboFrChn, c->cboToChn, "00-040", "00-040");
    dialogs().expectMessage("Task Completed");
    c->cmdRndCh_Click();
    const QStringList after = readingsOf("00-040");
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        // The third field of a reading text is its ground level.
        const double d = vb::Val(after[i].section(u' ', 2)) - vb::Val(before[i].section(u' ', 2));
        EXPECT_GE(d, -0.05 - 1e-6) << i;
        // Changes reach Min but stay below Max.
        EXPECT_LT(d, 0.05 - 1e-6) << i;
        // Each change is a whole number of the 0.01 least count.
        EXPECT_NEAR(d * 100, std::round(d * 100), 1e-4) << i;
    }
    EXPECT_EQ(readingsOf("00-020"), neighbour);
}

TEST_F(AlterWindow, ReformatRewritesEveryTextAndRefillsTheGrid) {
    auto c = change();
    // A non-numeric digit count is read as 2, and the box is set back to "2".
    c->cboKmDgt->setCurrentText(QStringLiteral("x"));   // not a number: two digits, and the box says so
    dialogs().expectMessage("Completed");
    c->cmdChange_Click();
    EXPECT_EQ(c->cboKmDgt->currentText(), "2");
    c->cboKmDgt->setCurrentText(QStringLiteral("3"));
    dialogs().expectMessage("Completed");
    c->cmdChange_Click();
    EXPECT_EQ(chainageTexts("LSect").first(), "000-000");
    EXPECT_EQ(count("CSect", "000-040"), 7);
    EXPECT_EQ(count("NLay", "000-040"), 1);
    // Grid row 1 is the first chainage. The grid is refilled with the new texts.
    EXPECT_EQ(c->grid.text(1, alter::boxcol::Chn), "000-000");
    EXPECT_EQ(c->cboFrChn->currentText(), "000-000");
    // One refill for each of the two reformats.
    EXPECT_EQ(refills, 2);
}

// The box frame's Apply and the grid's Update Table.
TEST_F(AlterWindow, BoxSettingsFromTheFrameAndTheGrid) {
    exec("UPDATE LSect SET Lok = 1 WHERE chn = '00-020'");
    auto c = change();
    // Ticking the middle box shows its depth boxes. The left depth typed is copied into the right
    // one.
    c->chkMid[0]->setChecked(true);
    EXPECT_FALSE(c->txtMidA[0]->isHidden());
    c->txtMidA[0]->setText(QStringLiteral("0.45"));
    EXPECT_EQ(c->txtMidA[1]->text(), "0.45");   // the left text is copied right
    c->chkBCS[0]->setChecked(true);
    // Ticking chkBCS hides the box length.
    EXPECT_TRUE(c->txtBoxLen[0]->isHidden());
    setRange(c->cboFrChn, c->cboToChn, "00-000", "00-020");
    dialogs().expectMessage("OK");
    c->cmdApply_Click();
    // The depths are stored in Rem as fixed three-plus-three digit fields after "D". The locked
    // 00-020 keeps its own text.
    EXPECT_EQ(lsect("00-000", ls::Rem).toString(), "D,000.450,000.000,000.000,000.000");
    EXPECT_NE(lsect("00-020", ls::Rem).toString(), "D,000.450,000.000,000.000,000.000");
    EXPECT_EQ(c->grid.text(1, alter::boxcol::LDep), "0.45");   // refilled

    // Right depth of 00-040 typed in the grid and written with Update Table.
    c->grid.setCurrent(3, alter::boxcol::RDep);
    c->MSFG->sendKey(ui::key::Delete);
    c->MSFG->typeText(QStringLiteral("0.5"));
    dialogs().expectMessage("Data updated..");
    c->cmdUpdate_Click();
    // The second field of Rem starts at character 10, and Mir is stored as "0".
    EXPECT_EQ(lsect("00-040", ls::Rem).toString().mid(10, 7), "000.500");
    EXPECT_EQ(lsect("00-040", ls::Mir).toString(), "0");

    // 1000 is outside 0 to 999.999, so Apply is refused and Rem keeps its earlier text.
    c->txtMidA[0]->setText(QStringLiteral("1000"));
    dialogs().expectMessage("Box Cut Depth and Box Length must be from 0 to 999.999...");
    c->cmdApply_Click();
    EXPECT_EQ(lsect("00-000", ls::Rem).toString(), "D,000.450,000.000,000.000,000.000");
}

// Keys as a user presses them. "Record Alternations" has no default button:
// Enter applies nothing; Esc closes it. In "Change/Add Records" "C&lose" is
// the default, so Enter closes the window unless another button has the
// focus; Esc closes it too, except from a box grid holding typed changes.
TEST_F(AlterWindow, Keys) {
    using testsupport::closes;
    using Q = frmQuery;
    const auto widthTyped = [](Q& w) {
        w.chk[2]->setChecked(true);
        w.txt[2]->setText(QStringLiteral("3.75"));
    };
    const auto nothingApplied = [&](Q& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_DOUBLE_EQ(lsect("00-000", ls::LRW).toDouble(), 6);
    };
    testsupport::runKeyCases<Q>([&] { return query(); }, {
        {"Enter in a value box", widthTyped, [](Q& w) { return w.txt[2]; }, Qt::Key_Return, {}, nothingApplied},
        {"Enter in From", widthTyped, [](Q& w) { return w.cboFrChn; }, Qt::Key_Return, {}, nothingApplied},
        {"Enter on a range command", widthTyped, [](Q& w) { return w.cmdChn; }, Qt::Key_Return, {}, nothingApplied},
        {"Esc in a value box closes", widthTyped, [](Q& w) { return w.txt[2]; }, Qt::Key_Escape, {}, closes<Q>()},
        {"Alt+A applies", [&](Q& w) {
             widthTyped(w);
             dialogs().expectMessage("above Changes is now Apply sucessffully");
         },
         [](Q& w) { return w.txt[2]; }, Qt::Key_A, Qt::AltModifier,
         [&](Q&) { EXPECT_DOUBLE_EQ(lsect("00-000", ls::LRW).toDouble(), 3.75); }},
    });

    using C = frmChange;
    // Counts every stored reading, so a case can show that nothing was inserted.
    const auto readings = [&] { return testsupport::rowCount(db(), "CSect"); };
    const long long stored = readings();
    const auto distance = [](C& w) { w.txtInsert->setText(QStringLiteral("2")); };
    // A depth typed into the grid is an unsaved change, and Esc then keeps the window open.
    const auto typedInTheGrid = [](C& w) {
        w.grid.setCurrent(1, alter::boxcol::RDep);
        w.MSFG->typeText(QStringLiteral("5"));
    };
    testsupport::runKeyCases<C>([&] { return change(); }, {
        {"Enter in the distance is the default Close", distance, [](C& w) { return w.txtInsert; }, Qt::Key_Return, {},
         [&](C& w) {
             EXPECT_FALSE(w.isVisible());
             EXPECT_EQ(readings(), stored);
         }},
        {"Enter on Insert neither inserts nor closes", distance, [](C& w) { return w.cmdInsert; }, Qt::Key_Return, {},
         [&](C& w) {
             EXPECT_TRUE(w.isVisible());
             EXPECT_EQ(readings(), stored);
         }},
        {"Esc in the distance closes", distance, [](C& w) { return w.txtInsert; }, Qt::Key_Escape, {}, closes<C>()},
        {"Esc in the box grid closes", {}, [](C& w) { return w.MSFG; }, Qt::Key_Escape, {}, closes<C>()},
        {"Esc in the box grid after typing stays", typedInTheGrid, [](C& w) { return w.MSFG; }, Qt::Key_Escape, {},
         testsupport::staysOpen<C>()},
        {"Esc in the distance after typing in the grid stays", typedInTheGrid, [](C& w) { return w.txtInsert; },
         Qt::Key_Escape, {}, testsupport::staysOpen<C>()},
        {"Enter in a depth moves down", [](C& w) { w.grid.setCurrent(1, alter::boxcol::LDep); },
         [](C& w) { return w.MSFG; }, Qt::Key_Return, {},
         [](C& w) {
             EXPECT_EQ(w.grid.row(), 2);
             EXPECT_TRUE(w.isVisible());
         }},
        {"A letter in the distance is dropped", distance, [](C& w) { return w.txtInsert; }, Qt::Key_X, {},
         [](C& w) { EXPECT_EQ(w.txtInsert->text(), "2"); }},
    });
}

} // namespace

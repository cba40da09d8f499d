/*
 * Tests the dialog service both scripted and real. Scripted expectations are matched by a part of
 * the text, the dialog kind, the title and the default button. An unexpected or mismatched prompt
 * is reported through a hook and given a dismissing answer. Modal expectations can run a driver
 * while the window shows. The tests also cover the conversion of legacy file filters to Qt filters
 * and the Qt-backed dialogs, answered from timers. Finally, an exception escaping an event handler
 * is shown as a message and the program goes on.
 */
#include "platform/ui/DialogService.h"
#include "platform/ui/FileFilter.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/QtDialogs.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using ui::Answer;
using ui::Buttons;

namespace {

// Installs a scripted service with a hook that only collects, so a test can
// check that a failure is reported without failing itself.
struct LocalScript {
    QStringList failures;
    ui::ScriptedDialogs* scripted = nullptr;
    // The service that was installed before; the destructor puts it back, so later tests are
    // unaffected.
    std::unique_ptr<ui::DialogService> previous;
    LocalScript() {
        auto s = std::make_unique<ui::ScriptedDialogs>([this](const QString& f) { failures << f; });
        scripted = s.get();
        // setDialogs returns the service it replaces, which is kept in previous.
        previous = ui::setDialogs(std::move(s));
    }
    ~LocalScript() { ui::setDialogs(std::move(previous)); }
};

// Q_OBJECT gives the class name "frmNotes" that a modal expectation can match; the moc file
// included below supplies its meta-object.
class frmNotes : public QDialog {
    Q_OBJECT
public:
    frmNotes() { setWindowTitle(QStringLiteral("Chainage Notes")); }
};

} // namespace

using DialogsTest = testsupport::ScriptedDialogsFixture;

TEST_F(DialogsTest, ScriptsAYesNoCancelQuestionAndAnInputBox) {
    // Expected texts are parts of the shown text: "Chainage is allready exists!…" matches the
    // prompt that starts with "00-540". An input answered with nullopt acts as a cancel.
    dialogs()
        .expectMessage(QStringLiteral("Chainage is allready exists! Do you want to overwrite?"), Answer::No,
                       QStringLiteral("Verify"))
        .expectInput(QStringLiteral("Enter Number to Add:"), QStringLiteral("0.1234"))
        .expectInput(QStringLiteral("Enter Number to Subtract:"), std::nullopt);
    // The scripted answer No is returned even though the box offers Cancel as well.
    EXPECT_EQ(ui::MsgBox(QStringLiteral("00-540 Chainage is allready exists! Do you want to overwrite?"),
                         Buttons::YesNoCancel, QStringLiteral("Verify")),
              Answer::No);
    EXPECT_EQ(ui::InputBox(QStringLiteral("Enter Number to Add:"), QStringLiteral("Addition")), QStringLiteral("0.1234"));
    // A cancelled input box gives an empty string.
    EXPECT_EQ(ui::InputBox(QStringLiteral("Enter Number to Subtract:"), QStringLiteral("Minus Value")), QString());
    EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("00-540 Chainage is allready exists! Do you want to overwrite?"));
    EXPECT_EQ(dialogs().inputs().size(), 2);
    // The log keeps every prompt in order; entry 1 is the first input box, titled "Addition".
    EXPECT_EQ(dialogs().log()[1].title, QStringLiteral("Addition"));
}

TEST_F(DialogsTest, AQuestionNamesItsDefaultButton) {
    // The first button unless told; a button the box does not offer gives the first.
    dialogs()
        .expectMessage(QStringLiteral("overwrite?"), Answer::Yes).withDefaultButton(Answer::Yes)
        .expectMessage(QStringLiteral("Are you sure to delete"), Answer::No).withDefaultButton(Answer::No)
        .expectMessage(QStringLiteral("Last Section")).withDefaultButton(Answer::OK);
    ui::MsgBox(QStringLiteral("00-540 Chainage is allready exists! Do you want to overwrite?"), Buttons::YesNoCancel);
    // This overload names No as the default button before the title.
    ui::MsgBox(QStringLiteral("Are you sure to delete 00-540 Reading..."), Buttons::YesNoCancel, Answer::No,
               QStringLiteral("Delete"));
    // OK-only box asked to default to No, which it does not offer: the default falls to OK, as the
    // third expectation requires.
    ui::MsgBox(QStringLiteral("Last Section"), Buttons::OK, Answer::No);
    EXPECT_EQ(dialogs().log()[1].defaultButton, Answer::No);
    EXPECT_EQ(dialogs().log()[1].title, QStringLiteral("Delete"));
}

TEST_F(DialogsTest, MessagesWithoutATitleShowTheApplicationTitle) {
    // A MsgBox without a title shows ui::appTitle().
    dialogs().expectMessage(QStringLiteral("Last Section"), Answer::OK, ui::appTitle());
    ui::MsgBox(QStringLiteral("Last Section"));
    EXPECT_EQ(dialogs().lastMessageTitle(), ui::appTitle());
}

TEST(ScriptedDialogs, AnUnexpectedMessageFiresTheHookWithItsText) {
    LocalScript local;
    const Answer a = ui::MsgBox(QStringLiteral("This Value Something Wrong..."));
    // An unexpected plain message is answered OK after the hook fires.
    EXPECT_EQ(a, Answer::OK);
    ASSERT_EQ(local.failures.size(), 1);
    EXPECT_TRUE(local.failures[0].contains(QStringLiteral("This Value Something Wrong...")));
    // A question nobody expected is dismissed: Cancel where offered, else No.
    EXPECT_EQ(ui::MsgBox(QStringLiteral("q1"), Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("q2"), Buttons::YesNo), Answer::No);
    // One failure for each of the three unexpected prompts, and all three texts are recorded.
    EXPECT_EQ(local.failures.size(), 3);
    EXPECT_EQ(local.scripted->messages(), (QStringList{"This Value Something Wrong...", "q1", "q2"}));
}

TEST(ScriptedDialogs, MismatchesAreReported) {
    struct Case {
        const char* name;
        std::function<void(ui::ScriptedDialogs&)> script;
        std::function<void()> run;
        bool used = false;  // the prompt matched the expectation but not its answer
    };
    // Each case should report exactly one failure; used tells whether the expectation still counts
    // as consumed. A message scripted as input is "other kind"; Yes from an OK-only box is "answer
    // not offered"; title "Login" against "Verify" is "other title"; the box's default Yes against
    // No is "other default button".
    const Case cases[] = {
        {"other text", [](auto& s) { s.expectMessage(QStringLiteral("Item not Found....")); },
         [] { ui::MsgBox(QStringLiteral("There is no Data Entry...")); }},
        {"other kind", [](auto& s) { s.expectInput(QStringLiteral("Enter angle"), QStringLiteral("45")); },
         [] { ui::MsgBox(QStringLiteral("Enter angle")); }},
        {"answer not offered", [](auto& s) { s.expectMessage(QStringLiteral("Last Section"), Answer::Yes); },
         [] { ui::MsgBox(QStringLiteral("Last Section")); }, true},
        {"other title", [](auto& s) { s.expectMessage(QStringLiteral("Invalid"), Answer::OK, QStringLiteral("Login")); },
         [] { ui::MsgBox(QStringLiteral("Invalid Password, try again!"), Buttons::OK, QStringLiteral("Verify")); }},
        {"other default button",
         [](auto& s) { s.expectMessage(QStringLiteral("Are you sure to delete"), Answer::No).withDefaultButton(Answer::No); },
         [] { ui::MsgBox(QStringLiteral("Are you sure to delete 00-120 Reading..."), Buttons::YesNoCancel); }, true},
        {"window", [](auto& s) { s.expectModal(QStringLiteral("frmGrl")); },
         [] {
             // A frmNotes window against an expectation for "frmGrl": the mismatch gives result 0.
             frmNotes w;
             EXPECT_EQ(ui::dialogs().showModal(w), 0);
         }},
    };
    for (const Case& c : cases) {
        // A fresh service for each case, so neither failures nor expectations carry over.
        LocalScript local;
        c.script(*local.scripted);
        c.run();
        EXPECT_EQ(local.failures.size(), 1) << c.name;
        EXPECT_EQ(local.scripted->allUsed(), c.used) << c.name;
    }
}

TEST(ScriptedDialogs, ExpectationsNeverShownAreReportedAtTheEnd) {
    LocalScript local;
    // The open-file expectation is never used, so verifyAllUsed fails and reports it once, naming
    // the dialog kind.
    local.scripted->expectMessage(QStringLiteral("Changes apply successfully..")).expectOpenFile(QStringLiteral("/tmp/a.kml"));
    ui::MsgBox(QStringLiteral("Changes apply successfully.."));
    EXPECT_FALSE(local.scripted->verifyAllUsed());
    ASSERT_EQ(local.failures.size(), 1);
    EXPECT_TRUE(local.failures[0].contains(QStringLiteral("open-file dialog")));
}

TEST_F(DialogsTest, FileFolderColourAndPrinterDialogs) {
    // nullopt for the save dialog and false for the printer stand for a cancel; the colour is
    // given as an unsigned value.
    dialogs()
        .expectOpenFile(QStringLiteral("/data/path.kml"))
        .expectSaveFile(std::nullopt)
        .expectFolder(QStringLiteral("/data/road"))
        .expectColour(255u)
        .expectPrinter(false);
    ui::FileDialogOptions options{QStringLiteral("Open KML"), QStringLiteral("KML (*.kml)|*.kml"), {}, {}, {}};
    EXPECT_EQ(ui::dialogs().openFile(options), QStringLiteral("/data/path.kml"));
    EXPECT_EQ(ui::dialogs().saveFile(options), std::nullopt);
    EXPECT_EQ(ui::dialogs().chooseFolder(QStringLiteral("Project"), {}), QStringLiteral("/data/road"));
    EXPECT_EQ(ui::dialogs().chooseColour(0), 255u);
    QPrinter printer;
    EXPECT_FALSE(ui::dialogs().choosePrinter(printer));
    // The file dialog's log entry keeps the filter string as passed, in its legacy form.
    EXPECT_EQ(dialogs().log()[0].detail, QStringLiteral("KML (*.kml)|*.kml"));
    ui::dialogs().beep();
    // The scripted service keeps the clipboard text, tab and carriage return included, and counts
    // beeps.
    ui::dialogs().setClipboardText(QStringLiteral("Left\t2\r"));
    EXPECT_EQ(dialogs().beeps(), 1);
    EXPECT_EQ(ui::dialogs().clipboardText(), QStringLiteral("Left\t2\r"));
}

TEST_F(DialogsTest, ModalWindowsRunTheirDriverWhileShown) {
    frmNotes notes;
    // The driver runs while the window is visible, and what it returns becomes showModal's result.
    // The MsgBox inside it is matched against the expectation queued next.
    dialogs().expectModal(QStringLiteral("frmNotes"), [&](QWidget& w) {
        EXPECT_TRUE(w.isVisible());
        ui::MsgBox(QStringLiteral("There is no Corrections.."));
        return 7;
    });
    dialogs().expectMessage(QStringLiteral("There is no Corrections.."));
    // Matched by window title; without a driver the second showModal gives 0.
    dialogs().expectModal(QStringLiteral("Chainage Notes"));
    EXPECT_EQ(ui::dialogs().showModal(notes), 7);
    EXPECT_FALSE(notes.isVisible());
    EXPECT_EQ(ui::dialogs().showModal(notes), 0);

    QWidget progress;
    ui::dialogs().showModeless(progress);
    EXPECT_TRUE(progress.isVisible());
    // Modeless windows are recorded by class name, here the plain QWidget.
    EXPECT_EQ(dialogs().modelessShown(), QStringList{QStringLiteral("QWidget")});
}

TEST(FileFilter, LegacyFiltersBecomeQtFilters) {
    // Filters are built from description|patterns pairs and joined with ";;". A ';' between
    // patterns becomes a space, and patterns already in a description's parentheses are rewritten
    // there, not repeated. An empty description takes the patterns as its text, and a string
    // without '|' is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Text (*.txt)", "Text (*.txt)"},
        {"Road database (*.jq2)|*.jq2", "Road database (*.jq2)"},
        {"Level files|*.grl|All files (*.*)|*.*", "Level files (*.grl);;All files (*.*)"},
        {"Sheets|*.xls;*.xlsx", "Sheets (*.xls *.xlsx)"},
        {"Point files (*.txt;*.csv)|*.txt;*.csv", "Point files (*.txt *.csv)"},
        {"Version (2)|*.v2", "Version (2) (*.v2)"},
        {"|*.kml", "*.kml (*.kml)"},
    };
    for (const auto& [legacy, qt] : cases)
        EXPECT_EQ(ui::qtFileFilter(QString::fromLatin1(legacy)), QString::fromLatin1(qt)) << legacy;
}

TEST(QtDialogs, MessageBoxShowsPlainTextAndMapsTheButtonPressed) {
    ui::QtDialogs qt;
    Qt::TextFormat format = Qt::RichText;
    QString shownText, shownTitle;
    int buttons = 0;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The timer fires once the message box's own loop runs. It records what the visible box shows,
    // then clicks Yes to end it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                format = box->textFormat();
                shownText = box->text();
                shownTitle = box->windowTitle();
                buttons = int(box->buttons().size());
                defaultButton = box->standardButton(box->defaultButton());
                box->button(QMessageBox::Yes)->click();
            }
    });
    // The markup must come out as literal text (PlainText), with three buttons and No as the
    // default.
    const Answer a = qt.message(QStringLiteral("<b>Are you sure</b> to delete 00-540 Reading..."), Buttons::YesNoCancel,
                                ui::Icon::Question, QStringLiteral("Delete"), Answer::No);
    EXPECT_EQ(a, Answer::Yes);
    EXPECT_EQ(defaultButton, QMessageBox::No);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shownText, QStringLiteral("<b>Are you sure</b> to delete 00-540 Reading..."));
    EXPECT_EQ(shownTitle, QStringLiteral("Delete"));
    EXPECT_EQ(buttons, 3);
}

TEST(QtDialogs, InputBoxGivesTheTextOrNothingOnCancel) {
    ui::QtDialogs qt;
    auto answerWith = [](std::optional<QString> typed) {
        // Queued before input() is called, so it finds the dialog once its loop runs. It checks
        // that every label is plain text, then accepts with the text or rejects.
        QTimer::singleShot(0, [typed] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<QInputDialog*>(w); dlg && dlg->isVisible()) {
                    for (QLabel* l : dlg->findChildren<QLabel*>()) EXPECT_EQ(l->textFormat(), Qt::PlainText);
                    if (typed) {
                        dlg->setTextValue(*typed);
                        dlg->accept();
                    } else {
                        dlg->reject();
                    }
                }
        });
    };
    answerWith(QStringLiteral("150"));
    EXPECT_EQ(qt.input(QStringLiteral("Enter Value for filling in mm...."), QStringLiteral("Trying.."), {}),
              QStringLiteral("150"));
    answerWith(std::nullopt);
    // Cancelling gives nullopt even though "5" was passed in as well.
    EXPECT_EQ(qt.input(QStringLiteral("Enter angle in degree ('-' for downward)"), {}, QStringLiteral("5")), std::nullopt);
}

TEST(QtDialogs, NonDialogWindowRunsModallyUntilHidden) {
    ui::QtDialogs qt;
    QWidget w;
    // A plain widget has no result of its own; showModal returns this property once the widget is
    // hidden.
    w.setProperty("modalResult", 3);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
        w.close();
    });
    EXPECT_EQ(qt.showModal(w), 3);
    // The modality set for the modal run is put back to NonModal afterwards.
    EXPECT_EQ(w.windowModality(), Qt::NonModal);
}

#include "DialogsTest.moc"

TEST(GuardedApplication, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
    testsupport::ScopedDialogs scoped;
    QPushButton button("Save");
    // The handler throws out of the button's click, so the exception has to be caught around the
    // event's delivery.
    QObject::connect(&button, &QPushButton::clicked, [] { throw vb::Error(6, "Overflow"); });
    button.resize(80, 30);
    button.show();
    scoped->expectMessage("Overflow");
    const QPointF at(10, 10);
    // A press and a release at (10, 10), inside the 80 by 30 button, make a click.
    QMouseEvent press(QEvent::MouseButtonPress, at, button.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &release);
    // From the event loop too, and a standard exception as well.
    QTimer::singleShot(0, [] { throw std::runtime_error("out of range"); });
    scoped->expectMessage("out of range");
    QCoreApplication::processEvents();
    int after = 0;
    // A later timer still runs, so the event loop went on after both errors.
    QTimer::singleShot(0, [&] { ++after; });
    QCoreApplication::processEvents();
    EXPECT_EQ(after, 1);
}

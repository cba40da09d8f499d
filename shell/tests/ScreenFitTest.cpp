// Every window the program opens, reached as a user reaches it on a generated
// project, on a 1280x800 screen at 100 % and at 150 % (the shell_screens and
// shell_screens_scaled runs, which give the test platform that screen): each
// lies within the screen with every button it shows in reach and every
// caption whole, and its controls scroll only where the screen has not the
// room for them.
#include "ShellFixture.h"

#include "core/ProjectKeys.h"
#include "levels/frmLsChk.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/frmFront.h"
#include "shell/Shell.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "shell/frmSplash.h"
#include "survey/SurveyGrids.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/UserKeys.h"
#include "xsection/edit/SectionEditor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Way is declared ahead so that WindowCase can store a callable taking it. The callable is only
// called in the test body, after Way is complete.
class Way;
// One row of the table: the name a case is printed and named by, and the steps that lead a Way to
// its window and check that window there.
struct WindowCase {
    const char* name;
    std::function<void(Way&)> open;
};

// gtest finds this overload beside WindowCase and prints a failing case by its name instead of by
// the bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// Clicks a button of a window, found by the name the program knows it by or
// by its caption.
void click(QWidget& window, const char* name) {
    // The object name is tried first. Captions are compared only if no child has that name, with
    // '&' removed, so a caption "&New Project..." matches "New Project...". If several captions
    // match, the first in findChildren order is kept.
    QAbstractButton* b = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
    for (QAbstractButton* c : window.findChildren<QAbstractButton*>())
        if (!b && c->text().remove(u'&') == QLatin1String(name)) b = c;
    // An ASSERT here returns from click only. The caller goes on, and its later steps and the
    // checked count then show the way broke off.
    ASSERT_NE(b, nullptr) << name;
    // A button that exists but is hidden or disabled fails as well, since a user could not press
    // it.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name << " cannot be clicked";
    QTest::mouseClick(b, Qt::LeftButton);
}

// The way to a window: the modal windows passed on it, what is done in each,
// and the window checked at its end.
class Way {
public:
    // main is a callable, so the project is opened only when a case first asks for the main
    // window. check is the screen test applied to each window reached.
    Way(ui::ScriptedDialogs& dialogs, std::function<frmMain*()> main, std::function<void(QWidget&)> check)
        : dialogs_(dialogs), main_(std::move(main)), check_(std::move(check)) {}

    // The main window on the project (opened through the chooser at first use).
    frmMain& main() { return *main_(); }
    ui::ScriptedDialogs& dialogs() { return dialogs_; }

    // A modal window on the way: `act` opens the next window from it.
    void through(const char* window, std::function<void(QWidget&)> act) {
        // The handler is registered by window class before the window appears. ScriptedDialogs
        // runs it when that modal is shown, and the 0 is handed back as the handler's result.
        dialogs().expectModal(QString::fromLatin1(window), [act](QWidget& w) {
            act(w);
            return 0;
        });
    }
    // The listed buttons are clicked in order, e.g. {"cmdEdit", "cmdGetData"} clicks cmdEdit and
    // then cmdGetData.
    void through(const char* window, std::vector<const char*> clicks) {
        through(window, [clicks](QWidget& w) {
            for (const char* name : clicks) click(w, name);
        });
    }
    // The modal window checked, after the buttons named are clicked in it
    // (a frame shown ...).
    void checks(const char* window, std::vector<const char*> clicks = {}) {
        // The handler holds this, so the Way must live until the modal is shown. In the test it
        // does, since the modal opens inside GetParam().open(way).
        through(window, [this, clicks](QWidget& w) {
            for (const char* name : clicks) click(w, name);
            check(w);
        });
    }
    // A window shown without waiting (modeless), checked as it is.
    void check(QWidget& window) {
        // A hidden window fails here, before check_ and the count, so checked stays at 0 and the
        // test reports the window as not reached.
        ASSERT_TRUE(window.isVisible());
        check_(window);
        // The test requires exactly one: 0 means the way broke off, and 2 means a case checked
        // more windows than it names.
        ++checked;
    }
    // The modeless window of that class the last step showed.
    void checkShown(const char* cls) {
        // Matches on the end of the class name, so a class in a namespace still matches its bare
        // name. The first visible top-level window that matches is checked, and the search stops
        // there.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()).endsWith(QLatin1String(cls)))
                return check(*w);
        // Reached only when no visible top-level window matched.
        ADD_FAILURE() << cls << " is not shown";
    }

    int checked = 0;

private:
    ui::ScriptedDialogs& dialogs_;
    std::function<frmMain*()> main_;
    std::function<void(QWidget&)> check_;
};

class EveryWindow : public shelltest::ShellFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Any other screen would make the fit checks meaningless, so the cases are skipped rather
        // than failed there.
        if (!testsupport::onA1280x800Screen())
            GTEST_SKIP() << "on the 1280x800 screen of the shell_screens runs only";
        // The database path below is this path with the file name appended directly, so the
        // project path must already end in a separator.
        project = makeGeneratedProject("Road1", 12, 9);
        // Three apexes of the plan (its settings frame wants them), 610 m apart.
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        d.Execute("INSERT INTO Plan (Apx, chn, FB, LW, RW) VALUES ('1', '00-000', 350, 0, 0), "
                  "('2', '00-610.28', 10, 0, 0), ('3', '01-220', 100, 0, 0)");
        // The connection is closed here, before any case opens the project through the program.
        d.Close();
    }

    // Opens the main window once, on first use, so cases that never touch it (splash, login, batch
    // progress) never pass the chooser. A null result stays null and is tried again next call.
    // show() is needed because check asserts visibility.
    frmMain* opened() {
        if (!main) {
            main = openThroughChooser(project);
            if (main) main->show();
        }
        return main;
    }

    QString project;
    frmMain* main = nullptr;
};

// The main window's section editor on the second chainage, loaded.
edit::SectionEditor& loaded(Way& w) {
    // Goes through w.main(), so this also opens the project if no earlier step did. The double
    // click loads the selected row, which the preview and layer cases then act on.
    edit::SectionEditor& ed = *w.main().editor;
    ed.list.setCurrent(1);
    ed.DoubleClick();
    return ed;
}

// Each case registers its modal windows, in the order they appear, before the step that shows the
// first of them, because the handlers must be in place when that modal opens. A modeless window is
// checked after the step that shows it.
const WindowCase kWindows[] = {
    // The shell.
    {"splash", [](Way& w) {
         shell::showSplash();
         w.check(*shell::splashWindow());
     }},
    {"login", [](Way& w) {
         shell::showLogin();
         w.check(*shell::loginWindow());
     }},
    {"chooser", [](Way& w) {
         shell::showChooser();
         w.check(*shell::chooserWindow());
         // The recent projects' columns whole, the folders giving up their room.
         const ui::GridView& recent = *shell::chooserWindow()->grdRecent;
         // EXPECT rather than ASSERT, so a case whose window fails the fit check still reports
         // this too.
         EXPECT_LE(recent.sizeHint().width(), recent.width()) << "the recent projects scroll sideways";
     }},
    {"new project", [](Way& w) {
         // The chooser is shown directly, not through w.main(), so the new-project window is
         // reached with no project open.
         w.checks("frmNew");
         shell::showChooser();
         click(*shell::chooserWindow(), "New Project...");
     }},
    {"main window", [](Way& w) { w.check(w.main()); }},
    {"project information", [](Way& w) {
         w.checks("frmInfo");
         w.main().mnuInfo->trigger();
     }},
    {"password", [](Way& w) {
         w.checks("frmPassword");
         w.main().mnuPassword->trigger();
     }},
    {"help", [](Way& w) {
         w.checks("frmHelp2");
         w.main().mnuContents->trigger();
     }},
    {"tip of the day", [](Way& w) {
         w.checks("frmTip");
         w.main().mnuTips->trigger();
     }},
    {"about", [](Way& w) {
         w.checks("frmAbout", {"System Info..."});
         w.main().mnuAbout->trigger();
     }},
    {"chainage notes", [](Way& w) {
         // The notes file is written before the menu opens the window, so the window has a line to
         // show.
         files::writeLines(files::join(w.main().projectFolder(), "Grr.grr"), {"00-020: the ground level taken again"});
         w.checks("frmNotes");
         w.main().mnuChn->trigger();
     }},
    {"drawings", [](Way& w) {
         w.main().mnuDrawings->trigger();
         w.checkShown("DrawingWindow");
     }},
    // The progress window of a batch run, as the run builds it.
    {"batch progress", [](Way& w) {
         // Built on the stack and destroyed when the lambda returns, after the check.
         frmFront front;
         front.show();
         w.check(front);
     }},
    {"section preview", [](Way& w) {
         w.checks("frmPrview");
         // Typing "p" into the loaded editor's grid is the step that opens frmPrview.
         loaded(w).MSFG->typeText("p");
     }},
    // Statements.
    {"statement", [](Way& w) {
         w.checks("frmStmt");
         click(w.main(), "cmdstat");
     }},
    {"statement, export frame", [](Way& w) {
         w.checks("frmStmt", {"cmdExp"});
         click(w.main(), "cmdstat");
     }},
    {"statement, saved ranges", [](Way& w) {
         w.checks("frmStmt", {"cmdSet"});
         click(w.main(), "cmdstat");
     }},
    {"statement, rate abstract", [](Way& w) {
         // A handler of its own, because the step in this window is a key press, not a click. The
         // statement window is checked after F7 in MSFGS.
         w.through("frmStmt", [&w](QWidget& s) {
             testsupport::UserKeys(&s).press(s.findChild<QWidget*>("MSFGS"), Qt::Key_F7);
             w.check(s);
         });
         click(w.main(), "cmdstat");
     }},
    {"haulage", [](Way& w) {
         // frmHollage opens from inside the frmStmt handler, so both expectations are registered
         // before cmdstat is clicked.
         w.through("frmStmt", {"cmdHollage"});
         w.checks("frmHollage");
         click(w.main(), "cmdstat");
     }},
    {"layer statement", [](Way& w) {
         w.through("frmStmt", {"cmdLayer"});
         w.checks("frmStmtLyr");
         click(w.main(), "cmdstat");
     }},
    {"camber statement", [](Way& w) {
         w.checks("frmStmt2");
         // Ctrl+Return on cmdstat, not a click, leads to frmStmt2.
         testsupport::UserKeys(&w.main()).press(w.main().cmdstat, Qt::Key_Return, Qt::ControlModifier);
     }},
    // The level book.
    {"level book", [](Way& w) {
         w.checks("frmGrl");
         w.main().mnuGRL->trigger();
     }},
    {"level book, settings", [](Way& w) {
         w.checks("frmGrl", {"cmdList"});
         w.main().mnuGRL->trigger();
     }},
    {"level book, import", [](Way& w) {
         w.checks("frmGrl", {"cmdImport"});
         w.main().mnuGRL->trigger();
     }},
    {"change points", [](Way& w) {
         w.through("frmGrl", {"cmdCP"});
         w.checks("frmCP");
         w.main().mnuGRL->trigger();
     }},
    // Levels and the L-section.
    {"level list", [](Way& w) {
         w.checks("frmRls");
         w.main().mnuFB->trigger();
     }},
    {"field-book review", [](Way& w) {
         w.through("frmRls", {"cmdFB"});
         w.checks("frmFB");
         w.main().mnuFB->trigger();
     }},
    {"curve lengths", [](Way& w) {
         w.checks("frmIRCTables");
         w.main().mnuIRCTables->trigger();
     }},
    {"L-section", [](Way& w) {
         w.checks("frmLSect");
         click(w.main(), "cmdLSect");
     }},
    {"L-section preview", [](Way& w) {
         w.through("frmLSect", [](QWidget& l) {
             click(l, "cmdShow");
             auto* grid = l.findChild<ui::GridView*>("MSFGS");
             ASSERT_NE(grid, nullptr);
             // After cmdShow, a right-button release at (20, 40), in the viewport's own
             // coordinates, opens frmPrvLSect from within this handler.
             QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, QPoint(20, 40));
         });
         w.checks("frmPrvLSect");
         click(w.main(), "cmdLSect");
     }},
    {"grade line", [](Way& w) {
         w.through("frmLSect", {"cmdFRL"});
         w.checks("frmFRL5");
         click(w.main(), "cmdLSect");
     }},
    {"vertical curves", [](Way& w) {
         w.through("frmLSect", {"cmdFRL"});
         // Three modals deep: frmLSect, then frmFRL5, then frmCurve, each opened from the handler
         // of the one before.
         w.through("frmFRL5", {"cmdVCurve"});
         w.checks("frmCurve");
         click(w.main(), "cmdLSect");
     }},
    {"drains", [](Way& w) {
         w.through("frmLSect", {"cmdDrainage"});
         w.checks("frmDrain");
         click(w.main(), "cmdLSect");
     }},
    {"drains, details", [](Way& w) {
         w.through("frmLSect", {"cmdDrainage"});
         w.checks("frmDrain", {"cmdDetails"});
         click(w.main(), "cmdLSect");
     }},
    // The values of the sheet a grade line is picked from, as the pick in a
    // drawing builds them.
    {"sheet values of a pick", [](Way& w) {
         // Shown directly on the stack with no main window opened. It lives until the lambda
         // returns, after the check.
         levels::frmLsChk check({"100", "00-000", "1000", "100"}, 2);
         check.show();
         w.check(check);
     }},
    // The plan.
    {"plan", [](Way& w) {
         w.checks("frmPlan");
         w.main().mnuPlan->trigger();
     }},
    {"plan, settings", [](Way& w) {
         w.checks("frmPlan", {"cmdSet"});
         w.main().mnuPlan->trigger();
     }},
    {"KML", [](Way& w) {
         w.through("frmPlan", {"cmdEdit", "cmdGetData"});
         w.checks("frmKML");
         w.main().mnuPlan->trigger();
     }},
    {"road details", [](Way& w) {
         w.through("frmPlan", {"cmdOthers"});
         w.checks("frmOthers");
         w.main().mnuPlan->trigger();
     }},
    {"design tables", [](Way& w) {
         w.main().mnuDesign->trigger();
         w.checkShown("frmDesign");
     }},
    {"horizontal curves", [](Way& w) {
         w.checks("frmHorCurve");
         w.main().mnuHCurve->trigger();
     }},
    // Layers.
    {"layer editor", [](Way& w) {
         w.checks("frmLayerQry");
         edit::SectionEditor& ed = loaded(w);
         // The key press on cmdEdit comes before the click. cmdLayer is clicked with QTest
         // directly, not through click(), so its visibility is not asserted first.
         testsupport::UserKeys(&w.main()).press(ed.cmdEdit, Qt::Key_Space);
         QTest::mouseClick(ed.cmdLayer, Qt::LeftButton);
     }},
    {"laying chart", [](Way& w) {
         w.checks("frmLaying");
         w.main().mnuLay->trigger();
     }},
    {"laying chart, settings", [](Way& w) {
         w.checks("frmLaying", {"cmdSet"});
         w.main().mnuLay->trigger();
     }},
    {"crust cases", [](Way& w) {
         w.checks("frmLayers");
         w.main().mnuCrust->trigger();
     }},
    // The survey.
    {"survey", [](Way& w) {
         // The message is expected on the way as well. verifyAllUsed fails the case if it never
         // appears.
         w.dialogs().expectMessage(survey::kNoStations);
         w.checks("frmTostn");
         w.main().mnuAStation->trigger();
     }},
    {"survey, drawing frame", [](Way& w) {
         w.dialogs().expectMessage(survey::kNoStations);
         w.checks("frmTostn", {"cmdShowDwg"});
         w.main().mnuAStation->trigger();
     }},
    // Alterations and views.
    {"record alterations", [](Way& w) {
         w.checks("frmQuery");
         w.main().mnuQry->trigger();
     }},
    {"section parameters", [](Way& w) {
         w.through("frmQuery", {"cmdRec"});
         w.checks("frmLData");
         w.main().mnuQry->trigger();
     }},
    {"layer editor of every chainage", [](Way& w) {
         w.through("frmQuery", {"cmdLayer"});
         w.checks("frmLayerQry");
         w.main().mnuQry->trigger();
     }},
    {"change records", [](Way& w) {
         w.checks("frmChange");
         w.main().mnuChange->trigger();
     }},
    {"road widths", [](Way& w) {
         w.checks("frmWidths");
         w.main().mnuWidths->trigger();
     }},
    {"stratum-wise entry", [](Way& w) {
         w.checks("frmStrata");
         w.main().mnuStrata->trigger();
     }},
    {"stratum-wise grid", [](Way& w) {
         w.checks("frmStrata2");
         w.main().mnuStrata2->trigger();
     }},
};

TEST_P(EveryWindow, FitsTheScreenWithItsButtonsInReachAndItsCaptionsWhole) {
    // Only the exact value "1.5" counts as scaled. Any other value, or none, is labelled 100 %.
    // The flag only labels failures.
    const bool scaled = qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("1.5");
    Way way(dialogs(), [this] { return opened(); }, [scaled](QWidget& window) {
        SCOPED_TRACE(scaled ? "at 150 %" : "at 100 %");
        testsupport::expectFitsTheScreen(&window);
        // Comparing with an empty list makes a failure print the captions that are cut.
        EXPECT_EQ(testsupport::cutTexts(&window), QStringList());
    });
    GetParam().open(way);
    // Every expected modal and message must have appeared. One left unused means the way took
    // another turn.
    EXPECT_TRUE(dialogs().verifyAllUsed());
    EXPECT_EQ(way.checked, 1) << "the window was not reached";
}

// gtest parameter names must be alphanumeric, so each run of other characters is dropped and the
// next letter is upper-cased. For example, "statement, export frame" gives StatementExportFrame
// and "L-section preview" gives LSectionPreview. Names must stay unique after this.
std::string caseName(const ::testing::TestParamInfo<WindowCase>& info) {
    std::string name;
    bool up = true;
    for (const char* c = info.param.name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += up ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            up = false;
        } else {
            up = true;
        }
    }
    return name;
}

// Each row of kWindows becomes its own test, named
// Windows/EveryWindow.FitsTheScreenWithItsButtonsInReachAndItsCaptionsWhole/ followed by its
// caseName.
INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(kWindows), caseName);

} // namespace

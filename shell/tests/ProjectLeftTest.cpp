// A project whose folder or files leave their place while it is open in the
// main window, and what the commands that keep files of their own in the
// folder say then: AutoCal, the statement and the files read and written
// from it, the drawing, the backup, Close. Each is pressed as a user presses
// it.
#include "ShellFixture.h"

#include "core/MdlRoad.h"
#include "core/ProjectFields.h"
#include "core/ProjectKeys.h"
#include "core/ProjectPlace.h"
#include "core/SectionStore.h"
#include "platform/cad/Application.h"
#include "platform/cadview/DrawingWindow.h"
#include "platform/sheet/Workbook.h"
#include "platform/widgets/GridView.h"
#include "shell/frmMain.h"
#include "statements/AreaDetail.h"
#include "statements/StatementWorkbook.h"
#include "statements/frmStmt.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/UserKeys.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/draw/frmPrview.h"
#include "xsection/edit/SectionEditor.h"
#include "xsection/edit/SectionRecord.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

namespace {

using testsupport::UserKeys;

class ProjectLeft : public shelltest::ShellFixture {
public:
    QString project;
    const QStringList chainages{"00-000", "00-020", "00-040", "00-060"};

    void SetUp() override {
        ShellFixture::SetUp();
        project = makeProject("Road1", "Village road");
        addPlainSections(project, chainages);
        // Drawings are shown in the program's drawing window.
        cad::DrawingWindow::installAsApplicationWindow();
    }

    void TearDown() override {
        cad::Application::instance().setVisibilityHandler({});
        cad::DrawingWindow::shared().hide();
        cad::Application::instance().Documents().CloseAll();
        ShellFixture::TearDown();
    }

    // A menu item chosen as a user does: Alt and the menu's letter, then the
    // item's letter in the menu that opened.
    static void choose(QWidget* window, Qt::Key menu, Qt::Key item) {
        UserKeys(window).press(nullptr, menu, Qt::AltModifier);
        QWidget* opened = QApplication::activePopupWidget();
        ASSERT_NE(opened, nullptr) << "no menu opened";
        QTest::keyClick(opened, item);
    }

    // The drawings open in the program, by their files.
    static QStringList openDrawings() {
        QStringList out;
        for (const auto& d : cad::Application::instance().Documents()) out << d->FullName();
        return out;
    }

    // The files of a folder moved into another, as a move to another disk
    // does: copied, then the originals deleted.
    static void moveFiles(const QString& from, const QString& to) {
        ASSERT_TRUE(QDir().mkpath(to));
        for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            ASSERT_TRUE(QFile::copy(from + name, to + name)) << name.toStdString();
            ASSERT_TRUE(QFile::remove(from + name)) << name.toStdString();
        }
    }

    // Another project put at a path by the user: a copy of the project in
    // `from` with rates and settings of its own.
    static void putAnotherProject(const QString& from, const QString& at) {
        ASSERT_TRUE(QDir().mkpath(at));
        for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
            if (name != MdlRoad::kProjectLockFile) ASSERT_TRUE(QFile::copy(from + name, at + name));
        for (const auto& [name, bytes] : {std::pair{"Rate.qz1", "111\r\n222\r\n333\r\n444\r\n"},
                                          std::pair{"tSet.ini", "the other project's settings\r\n"}}) {
            QFile f(at + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
    }

    const core::ChainageRange kRange{"00-000", "00-060"};

    // The files a user writes from the statement window, as a user does:
    // F7, a rate typed, OK; Export to Excel; Detail CSV File; Add to List.
    // `refusal` words the refusal of each (notWritten, again) once the
    // project's folder left its place; none: each is written. The rates are
    // written only at its place: once the folder left, F7 opens no rate frame
    // (the rates are not read), so the rates' OK is refused only in a frame
    // opened before (FilesOfAFolderThatLeftAreNotReadAsTheProjects).
    void writeFromStatement(stmt::frmStmt& s, const std::function<QString(QString, QString)>& refusal) {
        UserKeys keys(&s);
        if (!refusal) {
            keys.press(s.MSFGS, Qt::Key_F7);
            ASSERT_TRUE(s.fQty->isVisible());
            keys.retype(s.txtQRA[4], "999");
            keys.press(s.cmdOK, Qt::Key_Space);
            EXPECT_FALSE(s.fQty->isVisible());
            EXPECT_EQ(s.txtQRA[4]->text(), "999");
        }

        const QString workbook = stmt::statementWorkbookPath(project, kRange);
        dialogs().expectMessage(refusal ? refusal("the file '" + QFileInfo(workbook).fileName() +
                                                      "' was not written there", "do it again")
                                        : sheet::savedAsMessage(workbook));
        keys.press(s.cmdExp, Qt::Key_Space);
        keys.press(s.cmdExport, Qt::Key_Space);

        const QString detail = stmt::areaDetailPath(project, kRange);
        dialogs().expectMessage(refusal ? refusal("the file '" + QFileInfo(detail).fileName() +
                                                      "' was not written there", "do it again")
                                        : stmt::areaDetailCreated(detail));
        if (!s.Frame3->isVisible()) keys.press(s.cmdExp, Qt::Key_Space);
        keys.press(s.cmdDetail, Qt::Key_Space);

        const ui::GridModel& list = s.MSFG2->model();
        const auto lastListed = [&] { return QStringList{list.text(list.rows() - 1, 1), list.text(list.rows() - 1, 2)}; };
        const int listed = list.rows();
        const QStringList last = lastListed();
        if (refusal)
            dialogs().expectMessage(refusal("the range was not added to the saved ranges ('ssg.zq1')", "add it again"));
        keys.press(s.cmdSet, Qt::Key_Space);
        keys.press(s.cmdAdd, Qt::Key_Space);
        if (refusal) {
            EXPECT_EQ(list.rows(), listed);
            EXPECT_EQ(lastListed(), last);
        } else {
            EXPECT_EQ(lastListed(), (QStringList{kRange.from, kRange.to}));
        }
        keys.press(s.cmdExit, Qt::Key_Space);
    }

    // The stored ground levels of the project at a folder, opened there.
    QStringList storedLevels(const QString& at) {
        db::Database d = db::Database::Open(at + "Road.mdb", ProjectKeys::projectKey());
        QStringList out = testsupport::queryRows(d, "SELECT chn, Side, Grl FROM CSect ORDER BY chn, Side");
        d.Close();
        return out;
    }
};

// The project's files moved to another disk, or deleted, while the folder
// stays (or an empty folder is put back at its path): AutoCal with saving
// stops before its first section with the run's one message, naming the
// folder and what happened (its log is not written into the folder the
// project left), and the statement does not open as after a finished run;
// Close says the project's settings were not written there. The project
// where it went holds what it held.
TEST_F(ProjectLeft, AutoCalAfterTheProjectsFileWentStopsAtItsFirstSection) {
    for (const bool folderPutBack : {false, true}) {
        SCOPED_TRACE(folderPutBack ? "an empty folder put back" : "the files moved out of the folder");
        frmMain* m = openThroughChooser(project);
        ASSERT_TRUE(m);
        ASSERT_TRUE(MdlRoad::WaitForCheck());
        const QString away = folder(folderPutBack ? "Away2" : "Away1");
        const QStringList before = storedLevels(project);
        moveFiles(project, away);
        if (folderPutBack) {
            ASSERT_TRUE(QDir(project).removeRecursively());
            ASSERT_TRUE(QDir().mkpath(project));
        }
        UserKeys keys(m);
        keys.press(m->lstChn, Qt::Key_F9);
        dialogs().expectMessage("OrvaneMain-6, " +
                                MdlRoad::LeftPlaceMessage(project, files::HeldFile::Place::Gone,
                                                          "the run's log 'Grr.grr' could not be written there",
                                                          "start the run again"));
        keys.press(m->editor->cmdStart, Qt::Key_Space);
        EXPECT_TRUE(m->isVisible());
        // Closed, and opened where its files went, the project is as it was.
        dialogs().expectMessage("OrvaneMain-6, " +
                                MdlRoad::LeftPlaceMessage(project, files::HeldFile::Place::Gone,
                                                          "the project's settings ('tSet.ini') were not written there",
                                                          QString()));
        keys.press(m->cmdClose, Qt::Key_Space);
        processDeletes();
        shell::resetWindows();
        EXPECT_EQ(storedLevels(away), before);
        ASSERT_TRUE(QDir(project).removeRecursively());
        moveFiles(away, project);
        QFile::remove(project + MdlRoad::kProjectLockFile);
    }
}

// The folder renamed (nothing put at its path, or another project put
// there: a copy with rates and settings of its own), or deleted, while the
// project is open: AutoCal, the statement and Close write files of their own
// into it (the run's log, the statement's range, the workbook and the detail
// file, the saved ranges, the project's settings). Each is refused before it
// is written, naming the folder and what happened, not a bare "Path not
// found", and Close says the project's settings were not written, and
// closes. Nothing is written into whatever is at the folder's path.
TEST_F(ProjectLeft, FilesOfAFolderThatLeftAreRefusedNamingIt) {
    enum class Left { Renamed, RenamedAndAnotherPut, Deleted };
    for (const Left left : {Left::Renamed, Left::RenamedAndAnotherPut, Left::Deleted}) {
        SCOPED_TRACE(left == Left::Deleted ? "deleted" : left == Left::Renamed ? "renamed" : "another put in its place");
        frmMain* m = openThroughChooser(project);
        ASSERT_TRUE(m);
        ASSERT_TRUE(MdlRoad::WaitForCheck());
        const QString renamed = folder("Renamed");
        if (left == Left::Deleted) ASSERT_TRUE(QDir(project).removeRecursively());
        else ASSERT_TRUE(QDir().rename(project.chopped(1), renamed.chopped(1)));
        if (left == Left::RenamedAndAnotherPut) putAnotherProject(renamed, project);
        const auto atThePath = testsupport::filesUnder(project);
        const files::HeldFile::Place how =
            left == Left::Deleted ? files::HeldFile::Place::Gone : files::HeldFile::Place::Elsewhere;
        const auto refusal = [&](const QString& notWritten, const QString& again) {
            return MdlRoad::LeftPlaceMessage(project, how, notWritten, again);
        };

        UserKeys keys(m);
        keys.press(m->lstChn, Qt::Key_F9);
        dialogs().expectMessage("OrvaneMain-6, " + refusal("the run's log 'Grr.grr' could not be written there",
                                                           "start the run again"));
        keys.press(m->editor->cmdStart, Qt::Key_Space);
        EXPECT_TRUE(m->isVisible());

        // The statement window says so as it loads, then shows, and refuses
        // each file a user writes from it.
        dialogs().expectMessage(
            refusal("the statement's range 'sst.zq1' could not be written there", "show the statement again"));
        dialogs().expectModal("frmStmt", [&](QWidget& w) {
            writeFromStatement(static_cast<stmt::frmStmt&>(w), refusal);
            return 0;
        });
        keys.press(m->cmdstat, Qt::Key_Space);

        const QString closed = refusal("the project's settings ('tSet.ini') were not written there", QString());
        EXPECT_TRUE(closed.endsWith(left == Left::Deleted
                                        ? "The project is closed; if the folder was moved, open it at its new place."
                                        : "The project is closed; open it at its new place."));
        dialogs().expectMessage("OrvaneMain-6, " + closed);
        keys.press(m->cmdClose, Qt::Key_Space);
        processDeletes();
        EXPECT_FALSE(MdlRoad::PrjOpen());
        EXPECT_EQ(shell::mainWindow(), nullptr);
        shell::resetWindows();
        EXPECT_EQ(testsupport::filesUnder(project), atThePath);
        if (left != Left::RenamedAndAnotherPut) EXPECT_FALSE(QFileInfo::exists(project));
        if (left == Left::Deleted) {
            project = makeProject("Road1", "Village road");
            addPlainSections(project, chainages);
        } else {
            if (left == Left::RenamedAndAnotherPut) ASSERT_TRUE(QDir(project).removeRecursively());
            ASSERT_TRUE(QDir().rename(renamed.chopped(1), project.chopped(1)));
        }
    }
}

// At its place the same files are written: the rates, the workbook, the
// detail file, the saved ranges and, at Close, the project's settings.
TEST_F(ProjectLeft, FilesOfAProjectAtItsPlaceAreWritten) {
    frmMain* m = openThroughChooser(project);
    ASSERT_TRUE(m);
    UserKeys keys(m);
    dialogs().expectModal("frmStmt", [&](QWidget& w) {
        writeFromStatement(static_cast<stmt::frmStmt&>(w), {});
        return 0;
    });
    keys.press(m->cmdstat, Qt::Key_Space);
    EXPECT_EQ(files::readLines(project + "Rate.qz1"), (QStringList{"999", "", "", ""}));
    EXPECT_EQ(files::readLines(project + "ssg.zq1"), (QStringList{"00-000", "00-060"}));
    EXPECT_TRUE(QFileInfo::exists(stmt::statementWorkbookPath(project, kRange)));
    EXPECT_TRUE(QFileInfo::exists(stmt::areaDetailPath(project, kRange)));
    QFile::remove(project + "tSet.ini");
    keys.press(m->cmdClose, Qt::Key_Space);
    processDeletes();
    EXPECT_FALSE(MdlRoad::PrjOpen());
    EXPECT_TRUE(QFileInfo::exists(project + "tSet.ini"));
}

// The area labels' texts of the main window.
QStringList labelsOf(const edit::SectionEditor& ed) {
    QStringList out;
    for (const QLabel* l : {ed.lblFL, ed.lblFR, ed.lblFT, ed.lblCL, ed.lblCR, ed.lblCT, ed.lblGL, ed.lblGR, ed.lblGT})
        out << l->text();
    return out;
}

// The texts of the main window's reading grid, row by row.
QStringList gridOf(const edit::SectionEditor& ed) {
    QStringList out;
    for (int r = 0; r < ed.grid.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < ed.grid.cols(); ++c) row << ed.grid.text(r, c);
        out << row.join(u'|');
    }
    return out;
}

// A section's values: its area labels, then each reading (side, offset,
// ground and formation levels, area) as the store reads it.
QStringList valuesOf(const design::AreaLabels& a, const std::vector<store::Row>& readings) {
    QStringList out{a.lblFL, a.lblFR, a.lblFT, a.lblCL, a.lblCR, a.lblCT, a.lblGL, a.lblGR, a.lblGT};
    for (const store::Row& r : readings) {
        QStringList values;
        for (const fld::Field* f : {&fld::CSect::Side, &fld::CSect::oft, &fld::CSect::Grl, &fld::CSect::FRL,
                                    &fld::CSect::Area})
            values << r.valueText(*f);
        out << values.join(u' ');
    }
    return out;
}

// The values the main window shows, and those stored for a chainage.
QStringList shownIn(const edit::SectionEditor& ed) {
    design::AreaLabels a;
    const QStringList l = labelsOf(ed);
    QString* to[] = {&a.lblFL, &a.lblFR, &a.lblFT, &a.lblCL, &a.lblCR, &a.lblCT, &a.lblGL, &a.lblGR, &a.lblGT};
    for (int i = 0; i < 9; ++i) *to[i] = l[i];
    return valuesOf(a, edit::gridReadings(ed.grid).rows);
}
QStringList storedFor(const QString& chn) {
    const std::optional<store::Section> s = store::readSection(MdlRoad::DbRoad, chn);
    if (!s) return {};
    design::AreaLabels a;
    edit::showAreas(a, s->row);
    return valuesOf(a, s->readings);
}

// The section preview of a stored section: its left reading dragged 1 m up
// with the mouse, the areas worked out again, then Save, answered Yes to the
// overwrite. With the project's folder renamed meanwhile, the save is
// refused naming the folder and what happened, and the main window shows the
// section as stored, not the preview's worked-out one; the preview draws it
// too. With the folder at its place the same save stores the dragged level,
// and the main window shows the section as stored.
TEST_F(ProjectLeft, ThePreviewsSaveLeavesTheMainWindowShowingWhatIsStored) {
    const QString chn = "00-020";
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "the folder renamed" : "the folder at its place");
        frmMain* m = openThroughChooser(project);
        ASSERT_TRUE(m);
        ASSERT_TRUE(MdlRoad::WaitForCheck());
        edit::SectionEditor& ed = *m->editor;
        doubleClickEntry(m->lstChn, chn);
        ASSERT_EQ(ed.tpl.txtChn, chn);
        const QStringList before = shownIn(ed), screenBefore = labelsOf(ed) + gridOf(ed);
        ASSERT_EQ(before, storedFor(chn));
        const QString renamedTo = folder("Renamed");

        QStringList worked;
        double drawnAt = 0, drawnAfter = 0, oneMetre = 0;
        dialogs().expectModal("frmPrview", [&](QWidget& w) {
            auto& p = static_cast<draw::frmPrview&>(w);
            // The left reading (6 m left, at 99.8) dragged 1 m up, its pixels
            // per metre the sheet's own.
            drawnAt = p.sheet().ground[0].end[0].at.y();
            oneMetre = p.sheet().PxM;
            const QPoint from = p.sheet().ground[0].end[0].at.toPoint();
            const QPoint to = from - QPoint(0, p.sheet().PxM);
            QTest::mouseMove(p.pic, from);
            QTest::mousePress(p.pic, Qt::LeftButton, {}, from);
            for (int i = 1; i <= 10; ++i) QTest::mouseMove(p.pic, from + (to - from) * i / 10);
            QTest::mouseRelease(p.pic, Qt::LeftButton, {}, to);
            worked = shownIn(ed);
            if (renamed) EXPECT_TRUE(QDir().rename(project.chopped(1), renamedTo.chopped(1)));
            dialogs().expectMessage("Chainage is allready exists!", ui::Answer::Yes);
            if (renamed) dialogs().expectMessage(MdlRoad::MovedMessage(project));
            click(p.cmdSave);
            if (renamed) EXPECT_TRUE(dialogs().lastMessage().startsWith("OrvaneMain-SaveMe-"));
            drawnAfter = p.sheet().ground[0].end[0].at.y();
            click(p.cmdClose);
            return 0;
        });
        UserKeys(m).press(ed.MSFG, Qt::Key_P);
        ASSERT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
        ASSERT_NE(worked, before) << "the drag worked out the section again";
        EXPECT_EQ(shownIn(ed), storedFor(chn));
        if (renamed) {
            EXPECT_EQ(shownIn(ed), before);
            EXPECT_EQ(labelsOf(ed) + gridOf(ed), screenBefore);
            EXPECT_NEAR(drawnAfter, drawnAt, 0.01) << "the preview draws the section as stored";
        } else {
            EXPECT_NE(shownIn(ed), before);
            EXPECT_NEAR(drawnAfter, drawnAt - oneMetre, 1) << "the preview draws the section as stored";
        }
        EXPECT_FALSE(ed.EdtMode);
        EXPECT_FALSE(ed.UnSaved());

        if (renamed)
            dialogs().expectMessage("OrvaneMain-6, " + MdlRoad::LeftPlaceMessage(
                                                           project, files::HeldFile::Place::Elsewhere,
                                                           "the project's settings ('tSet.ini') were not written there",
                                                           QString()));
        UserKeys(m).press(m->cmdClose, Qt::Key_Space);
        processDeletes();
        shell::resetWindows();
        if (renamed) ASSERT_TRUE(QDir().rename(renamedTo.chopped(1), project.chopped(1)));
    }
}

// The folder renamed (nothing put at its path, or another project put there:
// a copy with rates, saved ranges, settings and a drawing of its own), or
// deleted, while the project is open: what the statement, the drawing and
// the backup read from the folder is refused, naming the folder and what
// happened, and nothing of the other project is shown as this one's. In the
// statement open as the folder left, F7 leaves the rate frame with this
// project's rates, and its OK is refused with the rate typed; opened again,
// the statement lists none of the other's saved ranges, F7 opens no rate
// frame and Add to List is refused. Connect AutoCAD opens no drawing and the
// drawing window stays closed, so Close asks about none. File > Backup makes
// nothing at the folder's path.
TEST_F(ProjectLeft, FilesOfAFolderThatLeftAreNotReadAsTheProjects) {
    enum class Left { Renamed, RenamedAndAnotherPut, Deleted };
    const QStringList ownRates{"7", "8", "9", "10"};
    for (const Left left : {Left::Renamed, Left::RenamedAndAnotherPut, Left::Deleted}) {
        SCOPED_TRACE(left == Left::Deleted ? "deleted" : left == Left::Renamed ? "renamed" : "another put in its place");
        files::writeLines(project + "Rate.qz1", ownRates);
        frmMain* m = openThroughChooser(project);
        ASSERT_TRUE(m);
        ASSERT_TRUE(MdlRoad::WaitForCheck());
        const QString renamed = folder("Renamed");
        const bool another = left == Left::RenamedAndAnotherPut;
        std::map<QString, QByteArray> atThePath;
        const auto leave = [&] {
            if (left == Left::Deleted) ASSERT_TRUE(QDir(project).removeRecursively());
            else ASSERT_TRUE(QDir().rename(project.chopped(1), renamed.chopped(1)));
            if (another) {
                putAnotherProject(renamed, project);
                testsupport::writeBytes(project + "ssg.zq1", "00-020\r\n00-040\r\n");
            }
            atThePath = testsupport::filesUnder(project);
        };
        const files::HeldFile::Place how =
            left == Left::Deleted ? files::HeldFile::Place::Gone : files::HeldFile::Place::Elsewhere;
        const auto refusal = [&](const QString& notDone, const QString& again) {
            return MdlRoad::LeftPlaceMessage(project, how, notDone, again);
        };
        const QString ratesNotRead =
            refusal("the rates ('Rate.qz1') were not read from there", "press F7 again to show the rates");
        const auto rateBoxes = [](stmt::frmStmt& s) {
            QStringList out;
            for (const int box : {4, 5, 6, 7}) out << s.txtQRA[size_t(box)]->text();
            return out;
        };
        UserKeys keys(m);

        // The rate frame open with the project's rates as its folder leaves.
        dialogs().expectModal("frmStmt", [&](QWidget& w) {
            auto& s = static_cast<stmt::frmStmt&>(w);
            UserKeys keys(&s);
            keys.press(s.MSFGS, Qt::Key_F7);
            EXPECT_EQ(rateBoxes(s), ownRates);
            leave();
            dialogs().expectMessage(ratesNotRead);
            keys.press(s.MSFGS, Qt::Key_F7);
            EXPECT_TRUE(s.fQty->isVisible());
            EXPECT_EQ(rateBoxes(s), ownRates);
            keys.retype(s.txtQRA[4], "999");
            dialogs().expectMessage(refusal("the rates ('Rate.qz1') were not written there", "enter the rates again"));
            keys.press(s.cmdOK, Qt::Key_Space);
            EXPECT_TRUE(s.fQty->isVisible()) << "the rate frame stays open while the rates are not written";
            EXPECT_EQ(s.txtQRA[4]->text(), "999");
            keys.press(s.cmdExit, Qt::Key_Space);
            return 0;
        });
        keys.press(m->cmdstat, Qt::Key_Space);

        // Opened again after the folder left.
        dialogs().expectMessage(
            refusal("the statement's range 'sst.zq1' could not be written there", "show the statement again"));
        if (another)
            dialogs().expectMessage(
                refusal("the saved ranges ('ssg.zq1') were not read from there", "open the statement again"));
        dialogs().expectModal("frmStmt", [&](QWidget& w) {
            auto& s = static_cast<stmt::frmStmt&>(w);
            UserKeys keys(&s);
            const ui::GridModel& list = s.MSFG2->model();
            const auto listed = [&] {
                QStringList out;
                for (int r = 0; r < list.rows(); ++r) out << list.text(r, 1) + " " + list.text(r, 2);
                return out;
            };
            EXPECT_FALSE(listed().contains("00-020 00-040"));
            const QStringList before = listed();
            dialogs().expectMessage(ratesNotRead);
            keys.press(s.MSFGS, Qt::Key_F7);
            EXPECT_FALSE(s.fQty->isVisible()) << "the rate frame opened without the rates";
            for (const int box : {4, 5, 6, 7, 8, 9, 10, 11, 20}) {
                EXPECT_EQ(s.txtQRA[size_t(box)]->text(), "") << box;
            }
            if (another) {
                dialogs().expectMessage(refusal("the range was not added to the saved ranges ('ssg.zq1')", "add it again"));
                keys.press(s.cmdSet, Qt::Key_Space);
                keys.press(s.cmdAdd, Qt::Key_Space);
                EXPECT_EQ(listed(), before);
            }
            keys.press(s.cmdExit, Qt::Key_Space);
            return 0;
        });
        keys.press(m->cmdstat, Qt::Key_Space);

        dialogs().expectMessage(refusal("the drawing 'Road.dxf' was not opened from there", "open the drawing again"));
        keys.press(m->cmdDraw, Qt::Key_Space);
        EXPECT_EQ(openDrawings(), QStringList());
        EXPECT_FALSE(cad::DrawingWindow::shared().isVisible());
        EXPECT_EQ(m->cmdDraw->text(), "Connect AutoCAD");

        dialogs().expectMessage("OrvaneMain-6, " + refusal("the backup was not made there", "make the backup again"));
        choose(m, Qt::Key_F, Qt::Key_B);
        EXPECT_EQ(QDir(project).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});

        // Close asks about no drawing: none was opened.
        dialogs().expectMessage(
            "OrvaneMain-6, " + refusal("the project's settings ('tSet.ini') were not written there", QString()));
        keys.press(m->cmdClose, Qt::Key_Space);
        processDeletes();
        EXPECT_FALSE(MdlRoad::PrjOpen());
        shell::resetWindows();
        EXPECT_EQ(testsupport::filesUnder(project), atThePath);
        if (left == Left::Deleted) {
            project = makeProject("Road1", "Village road");
            addPlainSections(project, chainages);
        } else {
            if (another) ASSERT_TRUE(QDir(project).removeRecursively());
            ASSERT_TRUE(QDir().rename(renamed.chopped(1), project.chopped(1)));
        }
    }
}

// The folder deleted and another project put at its path, which holds a
// workbook of the name the statement exports to: Export to Excel is refused
// before it asks whether to replace that file, which stays as it was.
TEST_F(ProjectLeft, AnExportOverAnotherProjectsWorkbookIsRefusedWithoutAskingToReplaceIt) {
    frmMain* m = openThroughChooser(project);
    ASSERT_TRUE(m);
    ASSERT_TRUE(MdlRoad::WaitForCheck());
    const QString copy = folder("Copy");
    putAnotherProject(project, copy);
    ASSERT_TRUE(QDir(project).removeRecursively());
    putAnotherProject(copy, project);
    const QString workbook = stmt::statementWorkbookPath(project, kRange);
    testsupport::writeBytes(workbook, "the other project's workbook");
    const auto atThePath = testsupport::filesUnder(project);
    const auto refusal = [&](const QString& notDone, const QString& again) {
        return MdlRoad::LeftPlaceMessage(project, files::HeldFile::Place::Elsewhere, notDone, again);
    };

    UserKeys keys(m);
    dialogs().expectMessage(
        refusal("the statement's range 'sst.zq1' could not be written there", "show the statement again"));
    dialogs().expectModal("frmStmt", [&](QWidget& w) {
        auto& s = static_cast<stmt::frmStmt&>(w);
        UserKeys keys(&s);
        dialogs().expectMessage(
            refusal("the file '" + QFileInfo(workbook).fileName() + "' was not written there", "do it again"));
        keys.press(s.cmdExp, Qt::Key_Space);
        keys.press(s.cmdExport, Qt::Key_Space);
        keys.press(s.cmdExit, Qt::Key_Space);
        return 0;
    });
    keys.press(m->cmdstat, Qt::Key_Space);
    dialogs().expectMessage(
        "OrvaneMain-6, " + refusal("the project's settings ('tSet.ini') were not written there", QString()));
    keys.press(m->cmdClose, Qt::Key_Space);
    processDeletes();
    shell::resetWindows();
    EXPECT_EQ(testsupport::filesUnder(project), atThePath);
}

// At its place the same files are read as before: the statement lists the
// saved ranges and F7 fills the rate boxes from Rate.qz1; Connect AutoCAD
// opens Road.dxf in the drawing window and draws the section into it.
TEST_F(ProjectLeft, FilesOfAProjectAtItsPlaceAreRead) {
    testsupport::writeBytes(project + "Rate.qz1", "111\r\n222\r\n333\r\n444\r\n");
    testsupport::writeBytes(project + "ssg.zq1", "00-020\r\n00-040\r\n");
    frmMain* m = openThroughChooser(project);
    ASSERT_TRUE(m);
    UserKeys keys(m);
    dialogs().expectModal("frmStmt", [&](QWidget& w) {
        auto& s = static_cast<stmt::frmStmt&>(w);
        UserKeys keys(&s);
        const ui::GridModel& list = s.MSFG2->model();
        EXPECT_EQ((QStringList{list.text(list.rows() - 1, 1), list.text(list.rows() - 1, 2)}),
                  (QStringList{"00-020", "00-040"}));
        keys.press(s.MSFGS, Qt::Key_F7);
        EXPECT_TRUE(s.fQty->isVisible());
        QStringList rates;
        for (const int box : {4, 5, 6, 7}) rates << s.txtQRA[size_t(box)]->text();
        EXPECT_EQ(rates, (QStringList{"111", "222", "333", "444"}));
        keys.press(s.cmdExit, Qt::Key_Space);
        return 0;
    });
    keys.press(m->cmdstat, Qt::Key_Space);

    m->editor->list.setCurrent(0);
    m->editor->DoubleClick();
    keys.press(m->cmdDraw, Qt::Key_Space);
    EXPECT_EQ(openDrawings(), QStringList{QFileInfo(project + "Road.dxf").absoluteFilePath()});
    EXPECT_TRUE(cad::DrawingWindow::shared().isVisible());
    EXPECT_EQ(m->cmdDraw->text(), "Draw");
    keys.press(m->cmdClose, Qt::Key_Space);
    processDeletes();
    EXPECT_FALSE(MdlRoad::PrjOpen());
}

// Renamed away and back before the check of its file read it, the
// project's next write waits while the file is read again (a second or more
// on a large project): Save shows the wait cursor from the start of that
// wait, and none is left after it.
TEST_F(ProjectLeft, ASaveThatWaitsForTheFileToBeReadAgainShowsTheWaitCursor) {
    testsupport::ProjectFolder large(300, 20);
    // The check reads nothing until the folder went.
    MdlRoad::HoldCheckForTests(true);
    frmMain* m = openThroughChooser(large.path());
    MdlRoad::HoldCheckForTests(false);
    ASSERT_TRUE(m);
    const QString away = folder("Away");
    ASSERT_TRUE(QDir().rename(large.path().chopped(1), away.chopped(1)));
    ASSERT_FALSE(MdlRoad::WaitForCheck()) << "the check read the file before its folder went";
    ASSERT_TRUE(QDir().rename(away.chopped(1), large.path().chopped(1)));

    const auto shown = MdlRoad::OnWaitForCheck;
    ASSERT_TRUE(shown) << "the main window shows a write that waits for the check";
    int waits = 0;
    bool waitCursor = false;
    MdlRoad::OnWaitForCheck = [&] {
        std::shared_ptr<void> held = shown();
        ++waits;
        waitCursor = testsupport::underWaitCursor();
        return held;
    };
    edit::SectionEditor& ed = *m->editor;
    ed.list.setCurrent(1);
    ed.DoubleClick();
    click(ed.cmdEdit);
    dialogs().expectMessage("Chainage is allready exists!", ui::Answer::Yes);
    UserKeys(m).press(ed.cmdSave, Qt::Key_Space);
    MdlRoad::OnWaitForCheck = shown;
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(waitCursor);
    EXPECT_FALSE(ed.EdtMode) << "saved";
    EXPECT_TRUE(MdlRoad::WaitForCheck());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    UserKeys(m).press(m->cmdClose, Qt::Key_Space);
    processDeletes();
}

} // namespace

#pragma once
// The project fixture without a generated project (the shell makes its projects
// itself, in the fixture's folder): a program folder without the shell's files,
// the user's settings kept in a temporary folder, and no window left behind.
#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "shell/NewProject.h"
#include "shell/Shell.h"
#include "shell/frmOpen.h"
#include "shell/frmTip.h"
#include "tests/project/ProjectFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace shelltest {

class ShellFixture : public testsupport::ProjectFixture {
protected:
    QTemporaryDir userSettings;

    int chainages() const override { return -1; }

    void SetUp() override {
        ProjectFixture::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
        frmTip::setShowAtStartup(false);
        for (const char* name : {"Tovrik.tmp", "QJX.QJX", "set.ini", "setup.ini", "suprt.dll"})
            QFile::remove(files::programFile(name));
        // The default road path of the chooser stays inside the test's folder.
        files::writeLines(files::programFile("set.ini"), {files::withSeparator(tempPath("Road"))});
    }

    void TearDown() override {
        shell::resetWindows();
        processDeletes();
        ProjectFixture::TearDown();
    }

    // A path in the test's folder (the folder itself without a name).
    QString tempPath(const QString& name = {}) const {
        return name.isEmpty() ? QDir(ProjectFixture::folder).absolutePath() : ProjectFixture::folder + name;
    }
    // A folder of the test's folder, with the separator.
    QString folder(const QString& name) const { return files::withSeparator(tempPath(name)); }

    // A new project folder with Road.mdb and the given name of work.
    QString makeProject(const QString& name, const QString& work = "Test Road") {
        const QString f = folder(name);
        shell::createProject(f, {work, "Sub Div", "Division", "Surveyor"});
        return f;
    }

    // A new project folder with a generated Road.mdb of `chainages` sections
    // of `readings` readings each.
    QString makeGeneratedProject(const QString& name, int chainages, int readings) {
        const QString f = folder(name);
        QDir().mkpath(f);
        ProjectGenerator::Options o;
        o.chainages = chainages;
        o.readings = readings;
        ProjectGenerator::makeFile(f + "Road.mdb", o);
        return f;
    }

    // Sections of three readings at the chainages (the centre at 100, and 6 m
    // to the left and right at the levels given), formation 100.5, added to
    // the project in `folder`.
    static void addPlainSections(const QString& folder, const QStringList& chainages, double left = 99.8,
                                 double right = 100.2) {
        db::Database d = db::Database::Open(folder + "Road.mdb", ProjectKeys::projectKey());
        for (const QString& chn : chainages) {
            d.Execute("INSERT INTO LSect (chn, Grl, FRL, LRW, RRW) VALUES (?1, 100, 100.5, 3.5, 3.5)", {chn});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?1, 'C', 0, 100, 100.5)", {chn});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?1, 'L', 6, ?2)", {chn, left});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?1, 'R', 6, ?2)", {chn, right});
        }
        d.Close();
    }

    // Opens a project folder through the chooser, as a user does: its path typed, OK.
    frmMain* openThroughChooser(const QString& path) {
        shell::showChooser();
        shell::chooserWindow()->txtPath->setText(path);
        shell::chooserWindow()->cmdOK_Click();
        return shell::mainWindow();
    }

    void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A click on a control the user can reach (shown and enabled).
    static void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, button);
    }
    // A double click on the one entry of the list that reads `text`.
    static void doubleClickEntry(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QPoint at = list->visualItemRect(found.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace shelltest

#pragma once
// A program folder without the shell's files, project folders in a temporary
// folder, the user's settings kept in a temporary folder, scripted dialogs,
// and no window or open project left behind.
#include "core/MdlRoad.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "shell/NewProject.h"
#include "shell/Shell.h"
#include "shell/frmTip.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace shelltest {

class ShellFixture : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir temp;
    QTemporaryDir userSettings;

    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
        frmTip::setShowAtStartup(false);
        for (const char* name : {"Tovrik.tmp", "QJX.QJX", "set.ini", "setup.ini", "suprt.dll"})
            QFile::remove(files::programFile(name));
        // The default road path of the chooser stays inside the test's folder.
        files::writeLines(files::programFile("set.ini"), {files::withSeparator(temp.filePath("Road"))});
    }

    void TearDown() override {
        shell::resetWindows();
        MdlRoad::ClsPrj();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScriptedDialogsFixture::TearDown();
    }

    // A folder of the test's temporary folder, with the separator.
    QString folder(const QString& name) const { return files::withSeparator(temp.filePath(name)); }

    // A new project folder with Road.mdb and the given name of work.
    QString makeProject(const QString& name, const QString& work = "Test Road") {
        const QString f = folder(name);
        shell::createProject(f, {work, "Sub Div", "Division", "Surveyor"});
        return f;
    }

    void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace shelltest

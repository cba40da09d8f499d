// Opens a generated project in the program's main window, loads one of its
// sections and shows the section's preview as the grid's "p" key does, to look
// at them as a user sees them:
//   prevwin [preview|main|drawn] [chainage index] [readings]
//   prevwin batch [chainages]
// "main" stops at the main window; "drawn" draws the section into the project
// drawing first (the Draw button then reads "Draw"); "batch" runs AutoCal over
// a project of that many chainages (3000 by default) half a second after the
// main window shows. The project, the program folder and the user's settings
// are temporary.
#include "core/MdlRoad.h"
#include "core/ProjectGenerator.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/GridView.h"
#include "shell/Shell.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "shell/frmTip.h"
#include "xsection/edit/SectionCommands.h"
#include "xsection/edit/SectionEditor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("ORVANE_HOME", QFile::encodeName(home.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = app.arguments().mid(1);
    const QString what = args.value(0, QStringLiteral("preview"));
    const int index = args.value(1, QStringLiteral("3")).toInt();

    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath() + QStringLiteral("/Road1/");
    try {
        QDir().mkpath(folder);
        ProjectGenerator::Options o;
        const bool batch = what == QLatin1String("batch");
        o.chainages = batch ? args.value(1, QStringLiteral("3000")).toInt() : 12;
        o.readings = batch ? 7 : args.value(2, QStringLiteral("15")).toInt();
        ProjectGenerator::makeFile(folder + MdlRoad::kProjectFile, o);
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "prevwin: %s\n", qPrintable(e.description()));
        return 1;
    }

    shell::registerStartup();
    frmTip::setShowAtStartup(false);
    shell::showChooser();
    shell::chooserWindow()->txtPath->setText(folder);
    shell::chooserWindow()->cmdOK_Click();
    frmMain* m = shell::mainWindow();
    if (!m) {
        std::fprintf(stderr, "prevwin: the project did not open\n");
        return 1;
    }
    edit::SectionEditor& ed = *m->editor;
    if (what == QLatin1String("batch")) {
        QTimer::singleShot(500, m, [m] {
            edit::SectionCommands& c = *m->editor->commands;
            c.mnuAutoCal_Click();
            c.cmdStart_Click();
        });
        return app.exec();
    }
    ed.list.setCurrent(qBound(0, index, ed.list.count() - 1));
    ed.DoubleClick();
    if (what == QLatin1String("drawn")) {
        m->cmdDraw->click();
        return app.exec();
    }
    if (what != QLatin1String("main"))
        QTimer::singleShot(200, m, [m] { m->editor->MSFG->typeText(QStringLiteral("p")); });
    return app.exec();
}

/*
 * Supplies the program's name, description and version, and a system report of several lines built
 * from Qt's system, screen and application queries. version falls back to a fixed string when no
 * application version was set. systemInformation collects one labelled line per fact and joins
 * them with newlines.
 */
#include "shell/AppInfo.h"

#include "platform/files/ProgramFolder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QSysInfo>
#include <QThread>

namespace shell {

QString productName() { return "Orvane"; }

QString productDescription() {
    return "Road earthwork design and estimate: cross sections, quantities, L-sections and plans";
}

QString version() {
    const QString v = QCoreApplication::applicationVersion();
    // An empty application version means none was set.
    return v.isEmpty() ? QStringLiteral("0.1.0") : v;
}

QString systemInformation() {
    QStringList lines;
    lines << "Operating system: " + QSysInfo::prettyProductName();
    lines << "Kernel: " + QSysInfo::kernelType() + " " + QSysInfo::kernelVersion();
    lines << "Processor: " + QSysInfo::currentCpuArchitecture() +
                 QString(" (%1 threads)").arg(QThread::idealThreadCount());
    lines << "Computer name: " + QSysInfo::machineHostName();
    lines << QString("Qt: %1 (built with %2)").arg(qVersion(), QT_VERSION_STR);
    // The screen line is added only when there is a primary screen; its dpi is the logical value
    // rounded to a whole number.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        lines << QString("Screen: %1 x %2 pixels, %3 dpi")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(qRound(screen->logicalDotsPerInch()));
    }
    lines << "Program: " + QCoreApplication::applicationFilePath();
    lines << "Program folder: " + files::programFolder();
    return lines.join('\n');
}

} // namespace shell

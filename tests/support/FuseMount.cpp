#include "tests/support/FuseMount.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace testsupport {
namespace {

// How long the mount keeps attributes and names (the default is a second;
// shorter keeps the tests quick, and the cases are the same past it).
constexpr int kCacheMs = 250;

} // namespace

FuseMount::FuseMount(const QString& source) {
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    if (bindfs.isEmpty()) {
        why_ = QStringLiteral("bindfs is not installed (Debian package bindfs)");
        return;
    }
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
        why_ = QStringLiteral("this machine has no /dev/fuse");
        return;
    }
    const QString timeout = QString::number(kCacheMs / 1000.0);
    QProcess p;
    p.start(bindfs, {QStringLiteral("--no-allow-other"), QStringLiteral("-o"),
                     QStringLiteral("attr_timeout=%1,entry_timeout=%1,negative_timeout=%1").arg(timeout), source,
                     at_.path()});
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why_ = QStringLiteral("bindfs could not mount a folder here: ") +
               QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return;
    }
    mounted_ = true;
}

FuseMount::~FuseMount() {
    if (!mounted_) return;
    // Unmounted lazily should a file still be open on it. A mount that stays
    // is left with its folder: removing that would remove the files beneath.
    at_.setAutoRemove(false);
    for (const QStringList& how : {QStringList{QStringLiteral("fusermount3"), QStringLiteral("-u"), at_.path()},
                                   QStringList{QStringLiteral("fusermount3"), QStringLiteral("-uz"), at_.path()},
                                   QStringList{QStringLiteral("umount"), QStringLiteral("-l"), at_.path()}}) {
        QProcess p;
        p.start(how[0], how.mid(1));
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            at_.setAutoRemove(true);
            break;
        }
    }
}

void FuseMount::pastItsCache() { QThread::msleep(2 * kCacheMs); }

bool FuseMount::seen(const QString& path) {
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(path)) {
        if (waited.elapsed() > 10000) return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace testsupport

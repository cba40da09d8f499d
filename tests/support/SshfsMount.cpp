#include "tests/support/SshfsMount.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {
namespace {

// How long sshd may take to answer and the mount to come up; a slow machine
// takes a second or two.
constexpr int kStartMs = 20000;

// A program by its name, sshd's folder searched too (it is not on a user's PATH).
QString tool(const QString& name) {
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                            : onPath;
}

// Runs a program to its end; false with what it said when it failed.
bool run(const QString& program, const QStringList& args, QString* said) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok = p.waitForFinished(kStartMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && said) *said = QString::fromLocal8Bit(p.readAll()).trimmed();
    return ok;
}

// Waits until `done` holds (true), or `watched` ends or `ms` pass (false).
bool waitFor(QProcess& watched, const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired() || watched.state() == QProcess::NotRunning || watched.waitForFinished(20))
            return false;
    }
    return true;
}

// A port of 127.0.0.1 that nothing listens on now (0 when none was given).
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool answers(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// Whether a file system is mounted at `point` (a canonical path), as the
// kernel lists its mounts: asked without a look at the mount itself, which
// blocks or fails while sshfs is not answering.
bool mountedAt(const QString& point) {
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5) continue;
        QByteArray at = fields[4];   // spaces and the like as \040
        for (qsizetype i = at.indexOf('\\'); i >= 0 && i + 3 < at.size(); i = at.indexOf('\\', i + 1))
            at.replace(i, 4, QByteArray(1, char(at.mid(i + 1, 3).toInt(nullptr, 8))));
        if (QFile::decodeName(at) == point) return true;
    }
    return false;
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The live child processes of `pid` (those ended but not yet reaped left out).
QList<pid_t> childrenOf(qint64 pid) {
    QList<pid_t> out;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t child = pid_t(name.toInt(&number));
        if (!number) continue;
        QFile f(QStringLiteral("/proc/%1/stat").arg(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray stat = f.readAll();
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[0] != "Z" && rest[1].toLongLong() == pid) out << child;
    }
    return out;
}

} // namespace

SshfsMount::SshfsMount(const QString& source, int cacheSeconds, Reconnect reconnect)
    : cacheSeconds_(cacheSeconds), reconnect_(reconnect) {
    for (const char* name : {"sshfs", "ssh", "sshd", "ssh-keygen", "fusermount3"}) {
        if (tool(QString::fromLatin1(name)).isEmpty()) {
            why_ = QStringLiteral("%1 is not installed (Debian packages sshfs openssh-server openssh-client fuse3)")
                       .arg(QString::fromLatin1(name));
            return;
        }
    }
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
        why_ = QStringLiteral("this machine has no /dev/fuse");
        return;
    }
    if (!home_.isValid() || !at_.isValid()) {
        why_ = QStringLiteral("no temporary folder could be made");
        return;
    }
    // A key of its own for the server and for the client, made afresh.
    for (const QString& key : {QStringLiteral("host_key"), QStringLiteral("client_key")}) {
        QString said;
        if (!run(tool(QStringLiteral("ssh-keygen")),
                 {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(),
                  QStringLiteral("-C"), QString(), QStringLiteral("-f"), home_.filePath(key)},
                 &said)) {
            why_ = QStringLiteral("ssh-keygen made no key: ") + said;
            return;
        }
    }
    if (!QFile::copy(home_.filePath(QStringLiteral("client_key.pub")), home_.filePath(QStringLiteral("authorized_keys")))) {
        why_ = QStringLiteral("the client's key could not be authorised");
        return;
    }
    if (startSshd()) mounted_ = mount(source);
}

bool SshfsMount::startSshd() {
    // sshd's folder of privilege separation, which the package makes at boot.
    const QString privsep = QStringLiteral("/run/sshd");
    if (!QFileInfo::exists(privsep) && ::geteuid() == 0) ::mkdir(QFile::encodeName(privsep).constData(), 0755);
    const QString config = home_.filePath(QStringLiteral("sshd_config"));
    // A port free when looked at may be taken before sshd binds it: another is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = freePort();
        QFile f(config);
        if (port_ == 0 || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            why_ = QStringLiteral("no port of 127.0.0.1 is free for sshd");
            return false;
        }
        const auto quoted = [this](const char* name) { return u'"' + home_.filePath(QString::fromLatin1(name)) + u'"'; };
        f.write(QStringLiteral("ListenAddress 127.0.0.1\n"
                               "Port %1\n"
                               "HostKey %2\n"
                               "AuthorizedKeysFile %3\n"
                               "PidFile %4\n"
                               "PermitRootLogin prohibit-password\n"
                               "PasswordAuthentication no\n"
                               "KbdInteractiveAuthentication no\n"
                               "UsePAM no\n"
                               "StrictModes no\n"
                               "AllowTcpForwarding no\n"
                               "X11Forwarding no\n"
                               "Subsystem sftp internal-sftp\n"
                               "LogLevel ERROR\n")
                    .arg(port_)
                    .arg(quoted("host_key"), quoted("authorized_keys"), quoted("sshd.pid"))
                    .toLocal8Bit());
        f.close();
        if (launchSshd()) return true;
        if (!why_.contains(QStringLiteral("already in use"))) return false;
    }
    return false;
}

// Starts sshd with the configuration written, and waits until it answers.
bool SshfsMount::launchSshd() {
    const QString log = home_.filePath(QStringLiteral("sshd.log"));
    sshd_ = std::make_unique<QProcess>();
    sshd_->setProcessChannelMode(QProcess::MergedChannels);
    sshd_->start(tool(QStringLiteral("sshd")), {QStringLiteral("-D"), QStringLiteral("-f"),
                                                home_.filePath(QStringLiteral("sshd_config")), QStringLiteral("-E"), log});
    if (waitFor(*sshd_, [this] { return answers(port_); }, kStartMs)) return true;
    QFile logFile(log);
    const QString said = (QString::fromLocal8Bit(sshd_->readAll()) + u' ' +
                          QString::fromLocal8Bit(logFile.open(QIODevice::ReadOnly) ? logFile.readAll() : QByteArray()))
                             .simplified();
    stopSshd();
    why_ = said.isEmpty() ? QStringLiteral("sshd did not answer on 127.0.0.1 within %1 s").arg(kStartMs / 1000)
                          : QStringLiteral("sshd would not start: ") + said;
    return false;
}

bool SshfsMount::stopServer() {
    if (!sshd_ || !sshfs_) {
        why_ = QStringLiteral("the share's server is not running");
        return false;
    }
    // sshfs's connection is an ssh process of its own, which ends with the
    // connection: once it has, sshfs has seen the server go.
    const QList<pid_t> connection = childrenOf(sshfs_->processId());
    // Each session, and the processes it has started, end at once.
    QList<pid_t> sessions = childrenOf(sshd_->processId());
    for (qsizetype i = 0; i < sessions.size(); ++i) sessions += childrenOf(sessions[i]);
    for (const pid_t session : sessions) ::kill(session, SIGKILL);
    sshd_->kill();
    sshd_->waitForFinished();
    sshd_.reset();
    const auto ended = [&] {
        const QList<pid_t> now = childrenOf(sshfs_->processId());
        return std::none_of(connection.begin(), connection.end(), [&](pid_t p) { return now.contains(p); });
    };
    const QDeadlineTimer deadline(kStartMs);
    while (!ended()) {
        if (deadline.hasExpired()) {
            why_ = QStringLiteral("sshfs did not see its connection end within %1 s").arg(kStartMs / 1000);
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

bool SshfsMount::startServer() {
    if (sshd_ || !sshfs_) {
        why_ = sshd_ ? QStringLiteral("the share's server is running") : QStringLiteral("the share is not mounted");
        return false;
    }
    return launchSshd();
}

bool SshfsMount::mount(const QString& source) {
    const QString from = QDir(source).absolutePath();
    point_ = QFileInfo(at_.path()).canonicalFilePath();
    sshfs_ = std::make_unique<QProcess>();
    QStringList args{QStringLiteral("-f"), QStringLiteral("127.0.0.1:") + from, at_.path(), QStringLiteral("-p"),
                     QString::number(port_), QStringLiteral("-F"), QStringLiteral("/dev/null"), QStringLiteral("-o"),
                     QStringLiteral("IdentityFile=%1,IdentitiesOnly=yes,StrictHostKeyChecking=no,"
                                    "UserKnownHostsFile=/dev/null,BatchMode=yes,LogLevel=ERROR")
                         .arg(home_.filePath(QStringLiteral("client_key"))),
                     QStringLiteral("-o"), QStringLiteral("dcache_timeout=%1").arg(cacheSeconds_)};
    if (reconnect_ == Reconnect::Yes) args << QStringLiteral("-o") << QStringLiteral("reconnect");
    // In the foreground, so that the process is this object's to end.
    sshfs_->start(tool(QStringLiteral("sshfs")), args);
    // Up once the kernel lists the mount and its root is the folder beneath
    // (the mount of a missing folder is listed a moment before sshfs ends).
    const auto up = [&] {
        return mountedAt(point_) && QFileInfo(at_.path()).isDir() && namesIn(at_.path()) == namesIn(from);
    };
    if (waitFor(*sshfs_, up, kStartMs)) return true;
    const QString said = QString::fromLocal8Bit(sshfs_->readAllStandardError()).simplified();
    why_ = said.isEmpty() ? QStringLiteral("the sshfs mount of %1 did not come up within %2 s").arg(from).arg(kStartMs / 1000)
                          : QStringLiteral("sshfs could not mount %1: %2").arg(from, said);
    return false;
}

SshfsMount::~SshfsMount() {
    if (sshfs_) {
        const QString fusermount = tool(QStringLiteral("fusermount3"));
        if (mountedAt(point_) && !run(fusermount, {QStringLiteral("-u"), point_}, nullptr))
            run(fusermount, {QStringLiteral("-uz"), point_}, nullptr);
        // sshfs ends with its mount (a lazy one once its last file is
        // closed); one that does not is ended, and its mount let go.
        if (sshfs_->state() != QProcess::NotRunning && !sshfs_->waitForFinished(10000)) {
            sshfs_->kill();
            sshfs_->waitForFinished();
            if (mountedAt(point_)) run(fusermount, {QStringLiteral("-uz"), point_}, nullptr);
        }
        // A mount that stays is left with its folder: removing that would
        // remove the files beneath.
        at_.setAutoRemove(!mountedAt(point_));
    }
    stopSshd();
}

void SshfsMount::stopSshd() {
    if (!sshd_) return;
    // Its session for sshfs ends once sshfs's connection has closed; one
    // that does not is ended with it.
    const qint64 pid = sshd_->processId();   // 0 once it has ended
    if (pid > 0) {
        waitFor(*sshd_, [pid] { return childrenOf(pid).isEmpty(); }, 10000);
        for (const pid_t child : childrenOf(pid)) ::kill(child, SIGKILL);
    }
    sshd_->terminate();
    if (sshd_->state() != QProcess::NotRunning && !sshd_->waitForFinished(10000)) {
        sshd_->kill();
        sshd_->waitForFinished();
    }
    sshd_.reset();
}

void SshfsMount::pastItsCache() const {
    // The cache keeps an entry for whole seconds, and the kernel keeps what
    // it was told for a second more: nothing but time ends them.
    QThread::msleep(ulong(cacheSeconds_ + 2) * 1000);
}

} // namespace testsupport

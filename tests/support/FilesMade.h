#pragma once
// The names of the files and folders made in a folder while the object
// lives, as the disk holding it sees them (inotify): one made and removed
// again at once counts too, as does one renamed into the folder. Watch the
// folder on the disk beneath a mount to see what a file server makes there.
//
//   FilesMadeIn made(beneath);
//   ASSERT_TRUE(made.watching()) << made.why().toStdString();
//   ... refused writes ...
//   EXPECT_EQ(made.names(), QStringList());
//
// The disk tells of a file made before the call that made it returns, so
// names() asked after the calls sees every file they made.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

class FilesMadeIn {
public:
    explicit FilesMadeIn(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0 || ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) < 0)
            why_ = QStringLiteral("'%1' cannot be watched: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~FilesMadeIn() {
        if (fd_ >= 0) ::close(fd_);
    }
    FilesMadeIn(const FilesMadeIn&) = delete;
    FilesMadeIn& operator=(const FilesMadeIn&) = delete;

    bool watching() const { return why_.isEmpty(); }
    QString why() const { return why_; }

    // Every name made in the folder since the object was made, in order.
    QStringList names() {
        alignas(inotify_event) char buffer[8192];
        ssize_t n;
        while (fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0) names_ << QFile::decodeName(QByteArray(e->name));
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return names_;
    }

private:
    int fd_;
    QString why_;
    QStringList names_;
};

} // namespace testsupport

#pragma once
// A folder reached through a user-space file system (FUSE), as sshfs, a share
// opened from the desktop, a sync client or some USB-disk drivers reach one:
// `bindfs` mounts `source` at a folder of its own for as long as the object
// lives. Where the machine cannot mount one (no bindfs, no /dev/fuse, no
// right to mount), mounted() is false and why() says why, for the test to
// skip with.
//
//   FuseMount mount(scratch.path());
//   if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
//   ... mount.path() + "/Project/" ...
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class FuseMount {
public:
    explicit FuseMount(const QString& source);
    ~FuseMount();
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    // Where `source` is seen through the mount (no trailing separator).
    QString path() const { return at_.path(); }
    // Waits until what the mount keeps of its files' attributes and names
    // has expired, so that the next look goes to the disk beneath.
    static void pastItsCache();
    // Waits until `path` is seen through the mount: a name the mount still
    // remembers as missing (looked up there before it was made, or while it
    // was renamed away) shows once that memory expires. False when it is
    // not seen within ten seconds.
    static bool seen(const QString& path);

private:
    QTemporaryDir at_;
    bool mounted_ = false;
    QString why_;
};

} // namespace testsupport

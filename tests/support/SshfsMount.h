#pragma once
// A folder of this host reached through sshfs, as a user reaches a project on
// a network share: an sshd of the test's own on 127.0.0.1 (a free port, fresh
// keys and a configuration in a temporary folder) serves `source`, and sshfs
// mounts it at a folder of its own for as long as the object lives, with
// sshfs's own caches on, as a user's mount has them. Where the machine cannot
// (no sshfs, sshd or /dev/fuse, no right to mount, sshd will not start),
// mounted() is false and why() says why, for the test to skip with.
//
//   SshfsMount mount(scratch.path(), 2);   // a cache of 2 s in place of 20 s
//   if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
//   ... mount.path() + "/Project/" ...
//   mount.pastItsCache();                  // the next look goes to the disk beneath
//
// Made with Reconnect::Yes, sshfs connects again when its server comes back
// (`-o reconnect`, as a user's mount of a share that restarts often is);
// stopServer() stops the server, ending its connection, and startServer()
// starts it again as it was:
//
//   SshfsMount mount(scratch.path(), 2, SshfsMount::Reconnect::Yes);
//   ASSERT_TRUE(mount.stopServer()) << mount.why().toStdString();
//   ...                                    // the mount's calls fail
//   ASSERT_TRUE(mount.startServer()) << mount.why().toStdString();
//
// What the mount shows may lag behind the disk beneath by its cache: a file
// renamed or deleted beneath keeps showing under its old name until then.
// The constructor has looked at the root's names (to see the mount up), so
// they are in the cache from then on.
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace testsupport {

class SshfsMount {
public:
    // sshfs's own default for how long it keeps names and attributes.
    static constexpr int kDefaultCacheSeconds = 20;

    // What sshfs does when its connection ends: gives up, every later call
    // failing, or connects again at the next call.
    enum class Reconnect { No, Yes };

    explicit SshfsMount(const QString& source, int cacheSeconds = kDefaultCacheSeconds,
                        Reconnect reconnect = Reconnect::No);
    // Unmounts (lazily should a file still be open on it) and stops sshd,
    // waiting until neither leaves a process behind.
    ~SshfsMount();
    SshfsMount(const SshfsMount&) = delete;
    SshfsMount& operator=(const SshfsMount&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    // Where `source` is seen through the mount (no trailing separator).
    QString path() const { return at_.path(); }
    int cacheSeconds() const { return cacheSeconds_; }
    // Waits until what the mount keeps of its files' names and attributes
    // (sshfs's cache, and the kernel's second in front of it) has expired,
    // so that the next look goes to the disk beneath.
    void pastItsCache() const;
    // Stops the server as a machine shut down stops it (sshd and the session
    // serving the mount end at once) and waits until sshfs has seen its
    // connection end. The mount stays, and its calls fail while the server
    // is stopped. False, with why(), when sshfs did not see it.
    bool stopServer();
    // Starts the stopped server again on the same port with the same keys.
    // Made with Reconnect::Yes, the mount's next call connects again; the
    // files it had open are no longer open on the server. False, with
    // why(), when sshd would not start.
    bool startServer();

private:
    bool startSshd();
    bool launchSshd();
    bool mount(const QString& source);
    void stopSshd();

    const int cacheSeconds_;
    const Reconnect reconnect_;
    QTemporaryDir home_;   // keys, configuration and log of sshd
    QTemporaryDir at_;     // the mount point
    QString point_;        // the same, as the kernel lists its mounts
    std::unique_ptr<QProcess> sshd_, sshfs_;
    int port_ = 0;
    bool mounted_ = false;
    QString why_;
};

} // namespace testsupport

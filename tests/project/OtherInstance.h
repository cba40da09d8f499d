#pragma once
// Another instance of the program on this host, for tests of what two
// instances do to one project: a child process forked when the object is
// made, so it carries none of a project this process opens later along. Told
// to, it opens a project (MdlRoad::OpnPrj) and runs a piece of work on it,
// then holds the project until the test ends it; it closes the project then,
// or ends without closing it, as a killed instance does.
//
//   OtherInstance other([] { ... change rows of MdlRoad::DbRoad ... });
//   MdlRoad::OpnPrj(folder);              // this instance
//   ...
//   ASSERT_TRUE(other.open(folder)) << other.failure().toStdString();
//
// Made with PidSpace::Own, it runs as a sandboxed desktop program runs: in a
// process-number space of its own, where it is process 1, so the number it
// writes in a lock (pidInItsSpace()) names another process, or none, here.
//
//   QString why;
//   if (!OtherInstance::canRunInOwnPidSpace(&why)) GTEST_SKIP() << why.toStdString();
//   OtherInstance boxed(PidSpace::Own);
//   ASSERT_TRUE(boxed.open(folder)) << boxed.failure().toStdString();
//
// Made with Permissions::Bound, the files' permissions stop it as they stop
// a user: a child of a process of root, whom they never stop, runs as the
// user "nobody" (the test opens to every user what it must reach), any other
// as this process's user, whom they stop already.
//
//   if (!OtherInstance::canBeBoundByPermissions(&why)) GTEST_SKIP() << why.toStdString();
//   OtherInstance user(Permissions::Bound);
#include <QString>

#include <functional>

namespace testsupport {

// The process numbers the instance lives among: this process's, or a space
// of its own.
enum class PidSpace { Shared, Own };
// What the files' permissions stop: what they stop for this process, or
// what they stop for a user (see above).
enum class Permissions { AsThisProcess, Bound };

class OtherInstance {
public:
    // The child waits to be told to open a project; it runs `work` after the
    // open.
    explicit OtherInstance(std::function<void()> work = {}, bool closes = true);
    // The child opens `folder` at once (see opened()).
    OtherInstance(const QString& folder, bool closes);
    // As the first, the child in the process-number space `space`. Where the
    // machine refuses a space of its own, the child ends at once: open()
    // fails and failure() says why.
    OtherInstance(PidSpace space, std::function<void()> work = {}, bool closes = true);
    // As the first, the child bound by the files' permissions as `permissions`
    // says. Where it cannot be, the child ends at once, as above.
    OtherInstance(Permissions permissions, std::function<void()> work = {}, bool closes = true);
    ~OtherInstance();
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;

    // Opens the project in the child and runs the work there; false when the
    // open or the work raised (failure() tells what) or the child ended.
    // Told again, the child opens that project instead, closing the one it
    // had open first, as the program does.
    bool open(const QString& folder);
    // The same in two steps, so that several instances open at once: the
    // child is told to open `folder` and starts at once; awaitOpen() waits
    // for its answer.
    void beginOpen(const QString& folder);
    bool awaitOpen();
    bool opened() const { return opened_; }
    QString failure() const { return failure_; }
    // The instance's process number as seen here, and as it sees it itself:
    // 1 in a space of its own, pid() in this process's; -1 when none started.
    qint64 pid() const { return pid_; }
    qint64 pidInItsSpace() const { return pidInItsSpace_; }
    // Whether this machine lets a child run in a process-number space of its
    // own (it needs the right to make one: root, or no container that
    // forbids it); false with why when not.
    static bool canRunInOwnPidSpace(QString* why = nullptr);
    // Whether a child bound by the files' permissions can be started (a
    // process of root needs the user "nobody" for it); false with why when
    // not.
    static bool canBeBoundByPermissions(QString* why = nullptr);
    // The child closes the project (or not) and ends; letGo() does not wait
    // for it (so that several end at once), end() does.
    void letGo();
    void end();

private:
    OtherInstance(PidSpace space, Permissions permissions, std::function<void()> work, bool closes);

    qint64 pid_ = -1, pidInItsSpace_ = -1;
    qint64 child_ = -1;   // the child forked here, waited for at the end
    QString notStarted_;  // why the child could not start
    int toChild_ = -1, fromChild_ = -1;
    bool opened_ = false;
    bool told_ = false;   // told to open, its answer not read yet
    bool waited_ = false;
    QString failure_;
};

} // namespace testsupport

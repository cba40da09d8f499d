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
#include <QString>

#include <functional>

namespace testsupport {

class OtherInstance {
public:
    // The child waits to be told to open a project; it runs `work` after the
    // open.
    explicit OtherInstance(std::function<void()> work = {}, bool closes = true);
    // The child opens `folder` at once (see opened()).
    OtherInstance(const QString& folder, bool closes);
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
    qint64 pid() const { return pid_; }
    // The child closes the project (or not) and ends; letGo() does not wait
    // for it (so that several end at once), end() does.
    void letGo();
    void end();

private:
    qint64 pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    bool opened_ = false;
    bool told_ = false;   // told to open, its answer not read yet
    bool waited_ = false;
    QString failure_;
};

} // namespace testsupport

#include "tests/project/OtherInstance.h"

#include "core/MdlRoad.h"
#include "platform/vb/VbError.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// A message: its length on a line, then its bytes. Empty when the other end closed.
bool readMessage(int fd, QByteArray& out) {
    QByteArray head;
    char c = 0;
    while (::read(fd, &c, 1) == 1) {
        if (c == '\n') {
            out.resize(head.toLongLong());
            qsizetype got = 0;
            while (got < out.size()) {
                const ssize_t n = ::read(fd, out.data() + got, size_t(out.size() - got));
                if (n <= 0) return false;
                got += n;
            }
            return true;
        }
        head += c;
    }
    return false;
}

bool writeMessage(int fd, const QByteArray& bytes) { return writeAll(fd, QByteArray::number(bytes.size()) + '\n' + bytes); }

// The test process's ends of the pipes to the other instances alive. A child
// closes them at once: holding another's end, it would keep that one from
// seeing the test let go. So does every program the test starts later (an
// sshfs or bindfs mount stays for the test's length): the pipes are closed on
// an exec.
std::vector<int>& testEnds() {
    static std::vector<int> ends;
    return ends;
}

// What the child does: waits to be told a folder, opens it and runs the work
// there, answers, and holds the project until the test lets go.
void serve(int in, int out, const std::function<void()>& work, bool closes) {
    // Each folder told is opened (the project open before closed first, as
    // the program does), until the test lets go.
    bool told = false;
    for (QByteArray folder; readMessage(in, folder); told = true) {
        QByteArray answer = "y";
        try {
            MdlRoad::OpnPrj(QString::fromUtf8(folder));
            if (work) work();
        } catch (const vb::Error& e) {
            answer = "n" + e.description().toUtf8();
        } catch (...) {
            answer = "n?";
        }
        writeMessage(out, answer);
    }
    if (told && closes) MdlRoad::ClsPrj();
}

QByteArray refused(const char* call) {
    return QByteArray("this machine gives no process-number space of its own to a child (") + call + ": " +
           std::strerror(errno) + ')';
}

void reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// The child in a space of its own: it makes the space and forks the instance
// as the space's first process (its process 1), tells it its number here,
// and waits for it. The instance's ending ends the space and everything in
// it. The instance's first message to the test is "p<pid here> <pid there>",
// or "n<why>" when the space was refused.
[[noreturn]] void serveInOwnSpace(int in, int out, const std::function<void()>& work, bool closes) {
    int gate[2];
    if (::unshare(CLONE_NEWPID) != 0) {
        writeMessage(out, "n" + refused("unshare"));
        _exit(1);
    }
    if (pipe(gate) != 0) {
        writeMessage(out, "n" + refused("pipe"));
        _exit(1);
    }
    const pid_t instance = fork();
    if (instance == 0) {
        ::close(gate[1]);
        QByteArray here;
        if (!readMessage(gate[0], here)) _exit(1);
        ::close(gate[0]);
        writeMessage(out, "p" + here + ' ' + QByteArray::number(QCoreApplication::applicationPid()));
        serve(in, out, work, closes);
        _exit(0);
    }
    if (instance < 0) writeMessage(out, "n" + refused("fork"));
    // The pipes are the instance's alone, so that the test sees it end.
    ::close(in);
    ::close(out);
    ::close(gate[0]);
    if (instance > 0) writeMessage(gate[1], QByteArray::number(instance));
    ::close(gate[1]);
    if (instance > 0) reap(instance);
    _exit(0);
}

// The user a child of root runs as where the files' permissions are to stop
// it: "nobody", looked up before the fork; empty with why when there is none.
struct BoundUser {
    uid_t uid = 0;
    gid_t gid = 0;
    QByteArray why;   // why none can be run as
};

BoundUser boundUser() {
    if (::geteuid() != 0) return {::geteuid(), ::getegid(), {}};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return {0, 0, "this machine has no user 'nobody' for a child whom the files' permissions stop"};
    if (nobody->pw_uid == 0) return {0, 0, "the user 'nobody' of this machine is root, whom no permission stops"};
    return {nobody->pw_uid, nobody->pw_gid, {}};
}

// The child bound by the files' permissions, as `user` says; its first
// message to the test is "p<pid> <pid>", or "n<why>" when it could not be.
void bindByPermissions(int out, const BoundUser& user) {
    if (!user.why.isEmpty()) {
        writeMessage(out, "n" + user.why);
        _exit(1);
    }
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
        writeMessage(out, QByteArray("nthe child could not run as the user 'nobody' (") + std::strerror(errno) + ')');
        _exit(1);
    }
    const QByteArray pid = QByteArray::number(::getpid());
    writeMessage(out, "p" + pid + ' ' + pid);
}

} // namespace

OtherInstance::OtherInstance(std::function<void()> work, bool closes)
    : OtherInstance(PidSpace::Shared, std::move(work), closes) {}

OtherInstance::OtherInstance(PidSpace space, std::function<void()> work, bool closes)
    : OtherInstance(space, Permissions::AsThisProcess, std::move(work), closes) {}

OtherInstance::OtherInstance(Permissions permissions, std::function<void()> work, bool closes)
    : OtherInstance(PidSpace::Shared, permissions, std::move(work), closes) {}

OtherInstance::OtherInstance(PidSpace space, Permissions permissions, std::function<void()> work, bool closes) {
    const BoundUser user = permissions == Permissions::Bound ? boundUser() : BoundUser{};
    int up[2], down[2];
    if (pipe2(up, O_CLOEXEC) != 0) return;
    if (pipe2(down, O_CLOEXEC) != 0) {
        ::close(up[0]);
        ::close(up[1]);
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(up[0]);
        ::close(down[1]);
        for (const int fd : testEnds()) ::close(fd);
        if (permissions == Permissions::Bound) bindByPermissions(up[1], user);
        if (space == PidSpace::Own) serveInOwnSpace(down[0], up[1], work, closes);
        serve(down[0], up[1], work, closes);
        _exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    if (pid < 0) {
        ::close(up[0]);
        ::close(down[1]);
        return;
    }
    child_ = pid_ = pidInItsSpace_ = pid;
    toChild_ = down[1];
    fromChild_ = up[0];
    testEnds().insert(testEnds().end(), {toChild_, fromChild_});
    if (space == PidSpace::Own || permissions == Permissions::Bound) {
        QByteArray hello;
        const bool started = readMessage(fromChild_, hello) && hello.startsWith('p');
        const QList<QByteArray> pids = hello.mid(1).split(' ');
        if (started && pids.size() == 2) {
            pid_ = pids[0].toLongLong();
            pidInItsSpace_ = pids[1].toLongLong();
        } else {
            notStarted_ = hello.startsWith('n') ? QString::fromUtf8(hello.mid(1))
                                                : QStringLiteral("the other instance ended before it started");
            pid_ = pidInItsSpace_ = -1;
            end();
        }
    }
}

OtherInstance::OtherInstance(const QString& folder, bool closes) : OtherInstance(std::function<void()>(), closes) {
    open(folder);
}

OtherInstance::~OtherInstance() { end(); }

bool OtherInstance::open(const QString& folder) {
    beginOpen(folder);
    return awaitOpen();
}

void OtherInstance::beginOpen(const QString& folder) {
    opened_ = false;
    told_ = toChild_ >= 0 && writeMessage(toChild_, folder.toUtf8());
}

bool OtherInstance::awaitOpen() {
    opened_ = false;
    failure_ = notStarted_.isEmpty() ? QStringLiteral("the other instance has ended") : notStarted_;
    QByteArray answer;
    if (!std::exchange(told_, false) || !readMessage(fromChild_, answer)) return false;
    opened_ = answer == "y";
    failure_ = opened_ ? QString() : QString::fromUtf8(answer.mid(1));
    return opened_;
}

void OtherInstance::letGo() {
    if (toChild_ < 0) return;
    std::erase_if(testEnds(), [this](int fd) { return fd == toChild_ || fd == fromChild_; });
    ::close(toChild_);
    ::close(fromChild_);
    toChild_ = fromChild_ = -1;
}

void OtherInstance::end() {
    letGo();
    if (child_ <= 0 || std::exchange(waited_, true)) return;
    reap(pid_t(child_));
}

bool OtherInstance::canRunInOwnPidSpace(QString* why) {
    // Asked once, of an instance that starts and ends at once.
    static const QString refusal = [] {
        OtherInstance probe(PidSpace::Own);
        return probe.pid() > 0 ? QString() : probe.notStarted_;
    }();
    if (why) *why = refusal;
    return refusal.isEmpty();
}

bool OtherInstance::canBeBoundByPermissions(QString* why) {
    static const QString refusal = [] {
        OtherInstance probe(Permissions::Bound);
        return probe.pid() > 0 ? QString() : probe.notStarted_;
    }();
    if (why) *why = refusal;
    return refusal.isEmpty();
}

} // namespace testsupport
